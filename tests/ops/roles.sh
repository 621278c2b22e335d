#!/usr/bin/env bash
# The role wall, in plain SQL on the sessions the program opens: the program's account (sys) logs
# in, and as itself, then as each role of the login (SET ROLE, as the program does after the
# login), tries writes. Each write a role may not make is refused by the database (SQLSTATE
# 42501), each it may make succeeds; the history of changes is appended to by every role's writes
# and changed by none; the program's account is no superuser and owns nothing.
#
#   roles.sh        (VARNEK_TEST_PGHOST: the test cluster)
set -uo pipefail
source "$(dirname "$0")/lib.sh"

db=${PREFIX}roles
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE varnek_tpl" ||
    { echo "roles.sh: cannot create the database"; exit 2; }

# attempt ROLE SQL: runs SQL on a session of the program's account, after SET ROLE ROLE (none: the
# account's own rights), in a transaction that is rolled back, so that the cases do not meet. Prints
# "ok" or the error's SQLSTATE.
attempt() {
    local role=$1 sql=$2 set_role="" out state rc
    [ "$role" = none ] || set_role="SET ROLE varnek_$role;"
    out=$(PGUSER=sys psql -X -q -tA -d "$db" -v ON_ERROR_STOP=1 2>&1 >/dev/null <<SQL
\set VERBOSITY sqlstate
BEGIN;
$set_role
$sql;
ROLLBACK;
SQL
    )
    rc=$?
    state=$(printf '%s\n' "$out" | sed -n 's/^.*ERROR: *\([0-9A-Z]\{5\}\).*$/\1/p' | head -n 1)
    if [ -n "$state" ]; then echo "$state"; elif [ "$rc" -eq 0 ]; then echo ok; else echo "failed: $out"; fi
}

# check ROLE EXPECTED SQL: EXPECTED is ok or a SQLSTATE (42501 refused for want of rights).
check() {
    local role=$1 expected=$2 sql=$3 got
    got=$(attempt "$role" "$sql")
    if [ "$got" = "$expected" ]; then
        pass "$role: $sql -> $expected"
    else
        fail "$role: $sql -> $expected" "got: $got"
    fi
}

echo "# the program's account"
[ "$(q postgres "SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolinherit OR rolbypassrls FROM pg_roles WHERE rolname = 'sys'")" = f ]
verdict "sys is a plain login: no superuser, no role or database making, inherits nothing"
[ "$(q "$db" "SELECT (SELECT count(*) FROM pg_class WHERE relowner = 'sys'::regrole)
                   + (SELECT count(*) FROM pg_proc WHERE proowner = 'sys'::regrole)
                   + (SELECT count(*) FROM pg_namespace WHERE nspowner = 'sys'::regrole)
                   + (SELECT count(*) FROM pg_database WHERE datdba = 'sys'::regrole)")" = 0 ]
verdict "sys owns no table, function, schema or database"
[ "$(q "$db" "SELECT string_agg(b.rolname, ' ' ORDER BY b.rolname) FROM pg_auth_members m
                JOIN pg_roles b ON b.oid = m.roleid WHERE m.member = 'sys'::regrole")" = \
  "varnek_administrator varnek_planner varnek_shift_leader varnek_storekeeper" ]
verdict "sys is a member of the four roles and of nothing else"
[ "$(q "$db" "SELECT count(*) FROM pg_roles WHERE rolname LIKE 'varnek\_%' AND (rolcanlogin OR rolsuper)")" = 0 ]
verdict "the roles cannot log in"

echo "# before a role is taken: the login window only"
check none ok "SELECT d, t, delim FROM accounts_dep.ver"
check none ok "SELECT max(version) FROM accounts_dep.schema_version"
check none ok "SELECT * FROM accounts_dep.user_by_code('5829')"
check none ok "UPDATE accounts_dep.ver SET d = 20991231, t = 1"
check none ok "INSERT INTO accounts_dep.receipt (token) VALUES (gen_random_uuid())"
check none 42501 "SELECT count(*) FROM accounts_dep.smena"
check none 42501 "SELECT count(*) FROM accounts_dep.app_user"
check none 42501 "SELECT count(*) FROM cmn_contractor.person"
check none 42501 "UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = 2"
check none 42501 "INSERT INTO accounts_dep.history (table_name, record_id, action, changes) VALUES ('x', '1', 'insert', '{}')"
check none 42501 "SELECT accounts_dep.user_save(NULL, 'Чужой', 'administrator', 'x-1', true)"
check none 42501 "SET ROLE postgres"
check none 42501 "CREATE TABLE accounts_dep.t (i integer)"

echo "# the storekeeper reads and accepts shift records"
check storekeeper ok "SELECT count(*) FROM accounts_dep.smena JOIN cmn_contractor.person p ON p.id = w_id"
check storekeeper ok "UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = 2"
check storekeeper 42501 "UPDATE accounts_dep.smena SET kol_vo = 100 WHERE id = 2"
check storekeeper 42501 "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, data, smena) VALUES (1, 1, 1, '2024-05-07', 1)"
check storekeeper 42501 "DELETE FROM accounts_dep.smena WHERE id = 2"
check storekeeper 42501 "INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, cnt) VALUES (1, 7777, 4, '2024-05-07', 2)"
check storekeeper 42501 "UPDATE accounts_dep.h_tabel SET d5 = 9 WHERE id = 1"
check storekeeper 42501 "UPDATE accounts_dep.person SET fio = 'x' WHERE id = 1"
check storekeeper 42501 "UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption = 'x' WHERE id = 1"
check storekeeper 42501 "SELECT count(*) FROM accounts_dep.app_user"
check storekeeper 42501 "SELECT accounts_dep.set_month_closed(2024, 5, true)"

echo "# the shift leader adds shift records and auxiliary works, and accepts nothing"
check shift_leader ok "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, data, smena, kol_vo, cena, time) VALUES (1, 1, 1, '2024-05-07', 1, 5, 10, 8)"
check shift_leader ok "INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price) VALUES (1, 7777, 4, '2024-05-07', 5, 2024, 2, 150)"
check shift_leader ok "INSERT INTO accounts_dep.h_tabel (w_id, month, year, smena, d7) VALUES (1, 5, 2024, 1, 8)"
check shift_leader ok "UPDATE accounts_dep.h_tabel SET d5 = 8 WHERE id = 1"
check shift_leader 42501 "UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = 2"
check shift_leader 42501 "UPDATE accounts_dep.smena SET kol_vo = 100 WHERE id = 2"
check shift_leader 42501 "DELETE FROM accounts_dep.smena WHERE id = 2"
check shift_leader 42501 "UPDATE accounts_dep.fatigue SET cnt = 9 WHERE id = 1"
check shift_leader 42501 "DELETE FROM accounts_dep.fatigue WHERE id = 1"
check shift_leader 42501 "UPDATE accounts_dep.norm SET price = 1 WHERE id = 1"
check shift_leader 42501 "INSERT INTO accounts_dep.vid_oper (vid) VALUES ('x')"
check shift_leader 42501 "INSERT INTO cmn_classifier.item (s_caption) VALUES ('x')"
check shift_leader 42501 "SELECT accounts_dep.user_save(NULL, 'Чужой', 'administrator', 'x-1', true)"

echo "# the planner reads what the journal, the reports, the statements and the charts read"
check planner ok "SELECT sum(f_sum) FROM accounts_dep.v_nom_f"
check planner ok "SELECT sum(f_sum) FROM accounts_dep.v_nom_s"
check planner ok "SELECT count(*) FROM accounts_dep.h_tabel JOIN accounts_dep.fatigue f ON true JOIN cmn_classifier.item i ON true JOIN cmn_gds_and_srv.gds_and_srv g ON true"
check planner ok "UPDATE accounts_dep.ver SET d = 20991231, t = 1"
check planner 42501 "UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = 2"
check planner 42501 "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, data, smena) VALUES (1, 1, 1, '2024-05-07', 1)"
check planner 42501 "DELETE FROM accounts_dep.h_tabel WHERE month = 5 AND year = 2024"
check planner 42501 "INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, cnt) VALUES (1, 7777, 4, '2024-05-07', 2)"
check planner 42501 "UPDATE accounts_dep.fatigue SET price = 1 WHERE id_o = 7778"
check planner 42501 "UPDATE accounts_dep.oper SET cena_new = 1 WHERE id = 1"

echo "# the administrator writes every table the system writes"
check administrator ok "DELETE FROM accounts_dep.smena WHERE id = 2"
check administrator ok "UPDATE accounts_dep.fatigue SET cnt = 9 WHERE id = 1"
check administrator ok "DELETE FROM accounts_dep.h_tabel WHERE month = 5 AND year = 2024"
check administrator ok "UPDATE accounts_dep.norm SET price = 1 WHERE id = 1"
check administrator ok "INSERT INTO accounts_dep.vid_oper (vid) VALUES ('x')"
check administrator ok "INSERT INTO accounts_dep.person (fio) VALUES ('Новиков Н. Н.')"
check administrator ok "DELETE FROM accounts_dep.person WHERE id = 5"
check administrator ok "INSERT INTO cmn_classifier.item (s_caption) VALUES ('x')"
check administrator ok "UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption = 'x' WHERE id = 1"
check administrator ok "SELECT accounts_dep.user_save(NULL, 'Новый', 'planner', 'x-1', true)"
check administrator ok "SELECT accounts_dep.set_month_closed(2024, 5, true)"
check administrator 42501 "UPDATE accounts_dep.schema_version SET version = 99"
check administrator 42501 "CREATE TABLE accounts_dep.t (i integer)"

echo "# the history is appended to by every role's writes and changed by none"
for role in none administrator planner shift_leader storekeeper; do
    check "$role" 42501 "UPDATE accounts_dep.history SET user_name = 'x'"
    check "$role" 42501 "DELETE FROM accounts_dep.history"
    check "$role" 42501 "TRUNCATE accounts_dep.history"
    check "$role" 42501 "INSERT INTO accounts_dep.history (table_name, record_id, action, changes) VALUES ('x', '1', 'insert', '{}')"
done
PGUSER=sys psql -X -q -d "$db" -v ON_ERROR_STOP=1 -c "SET ROLE varnek_storekeeper" \
    -c "SELECT set_config('varnek.user_name', 'Кладовщик', false)" \
    -c "UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = 2" >/dev/null
[ "$(q "$db" "SELECT user_name || ' ' || db_user || ' ' || action || ' ' || changes::text FROM accounts_dep.history
                WHERE table_name = 'accounts_dep.smena' AND record_id = '2' ORDER BY id DESC LIMIT 1")" = \
  'Кладовщик sys update {"ok": ["no", "ok"]}' ]
verdict "an acceptance by the storekeeper is in the history, under its user and the program's account"

finish
