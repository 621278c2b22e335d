#!/usr/bin/env bash
# scripts/db-upgrade brings any database up to the current schema: one made by the system's first
# version (before schema versions were kept: made-by-f17c4b5.sql), one made when the version was
# one row (made-by-7710ed7.sql), and an installation's database as it stands without the system's
# additions (version 0 stripped by strip-additions.sql). Each, upgraded, has the catalog and the
# reserved and reference rows of a database made new by db-create, keeps its own rows, and a
# second upgrade changes nothing. The program refuses an old database and works on it upgraded.
#
#   upgrade.sh PROGRAM      (PROGRAM: build/varnek-erp; VARNEK_TEST_PGHOST: the test cluster)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
PROGRAM=${1:?usage: upgrade.sh PROGRAM}
export QT_QPA_PLATFORM=offscreen

upgrade() { "$ROOT/scripts/db-upgrade" --host "$PGHOST" "$@"; }
# restore_dump DB FILE: a database as an earlier version left it.
restore_dump() { createdb "$1" && psql -X -q -v ON_ERROR_STOP=1 -f "$2" -d "$1" >/dev/null; }
# What must survive an upgrade: the records, their money, the workers and the sequences' next ids.
records() {
    q "$1" "SELECT (SELECT count(*) || ' ' || sum(kol_vo) FROM accounts_dep.smena) || ' | ' ||
                   (SELECT count(*) || ' ' || sum(cnt * price) FROM accounts_dep.fatigue) || ' | ' ||
                   (SELECT count(*) || ' ' || sum(coalesce(d5, 0) + coalesce(d6, 0)) FROM accounts_dep.h_tabel) || ' | ' ||
                   (SELECT string_agg(id || ' ' || fio, ', ' ORDER BY id) FROM accounts_dep.person) || ' | ' ||
                   (SELECT string_agg(id || ' ' || s_caption || ' ' || s_code, ', ' ORDER BY id) FROM cmn_contractor.person)"
}
# export_hours DB: the program's export of May 2024's hours sheet; its status.
export_hours() {
    "$PROGRAM" "$1" "$PGHOST" --login 5829 --export hours --month 5 --year 2024 --out "$WORK/$1.xlsx" \
        >"$WORK/$1.out" 2>"$WORK/$1.err"
}

fresh=${PREFIX}fresh
"$ROOT/scripts/db-create" --host "$PGHOST" "$fresh" --fixture 2>"$WORK/create.log" ||
    { cat "$WORK/create.log"; echo "upgrade.sh: cannot create the fresh database"; exit 2; }
catalog "$fresh" >"$WORK/fresh.catalog"
grep -q '^view accounts_dep.v_nom_s' "$WORK/fresh.catalog" && grep -q '^row version 0$' "$WORK/fresh.catalog" ||
    { cat "$WORK/fresh.catalog"; echo "upgrade.sh: the catalog of the fresh database is incomplete"; exit 2; }

echo "# a database made by the first version, before schema versions were kept"
old=${PREFIX}first
restore_dump "$old" "$OPS/made-by-f17c4b5.sql" || { echo "upgrade.sh: cannot restore made-by-f17c4b5.sql"; exit 2; }
before=$(records "$old")
export_hours "$old"
# (The program's account may not read the record of an old database's steps: the rights came with step 006.)
[ $? = 4 ] && grep -q "База данных устарела (версия схемы ниже 6, нужна" "$WORK/$old.err" &&
    [ ! -e "$WORK/$old.xlsx" ] && [ "$(q "$old" "SELECT d FROM accounts_dep.ver")" = 0 ]
verdict "the program refuses it with exit 4, says why and records no build"
upgrade "$old" --quiet
verdict "db-upgrade brings it up"
same_catalog "its catalog and reserved rows are those of a new database" "$old" "$WORK/fresh.catalog"
[ "$(records "$old")" = "$before" ]
verdict "its records, workers and contractors are kept"
upgrade "$old" 2>"$WORK/again.log" && grep -q "nothing to do" "$WORK/again.log"
verdict "a second upgrade has nothing to do"
same_catalog "and changes nothing" "$old" "$WORK/fresh.catalog"
export_hours "$old" && [ -s "$WORK/$old.xlsx" ]
verdict "the program works on it: the hours sheet is exported"

echo "# a database made when the schema version was one row (steps 001 and 003)"
onerow=${PREFIX}onerow
restore_dump "$onerow" "$OPS/made-by-7710ed7.sql" || { echo "upgrade.sh: cannot restore made-by-7710ed7.sql"; exit 2; }
before=$(records "$onerow")
upgrade "$onerow" --quiet
verdict "db-upgrade records version 0 and runs the steps it has no row of"
same_catalog "its catalog and reserved rows are those of a new database" "$onerow" "$WORK/fresh.catalog"
[ "$(records "$onerow")" = "$before" ]
verdict "its records are kept"

echo "# an installation's database as it stands, without the system's additions"
# Version 0 with the test data, then stripped; its contractors' sequence was left behind its rows
# and its shift records' sequence ahead of them.
install=${PREFIX}installation
files=()
for f in "$ROOT"/db/schema/*.sql "$ROOT"/db/installation/*.sql "$ROOT/tests/support/fixture.sql" "$OPS/strip-additions.sql"; do
    files+=(-f "$f")
done
createdb "$install" &&
    psql -X -q -v ON_ERROR_STOP=1 -1 -c 'SET client_min_messages = warning' "${files[@]}" -d "$install" >/dev/null ||
    { echo "upgrade.sh: cannot make the installation's database"; exit 2; }
# A copy with a shift record of a worker the installation deleted long ago.
orphans=${PREFIX}orphans
createdb -T "$install" "$orphans" &&
    q "$orphans" "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena, time)
                  VALUES (999, 1, 1, 10, 1, '2020-01-10', 1, 8)" >/dev/null ||
    { echo "upgrade.sh: cannot make the installation's database with an orphan"; exit 2; }
before=$(records "$install")
[ "$(q "$install" "SELECT (SELECT count(*) FROM pg_views WHERE schemaname = 'accounts_dep') +
                          (SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal) +
                          (SELECT count(*) FROM accounts_dep.vid_oper WHERE id >= 7777)")" = 0 ]
verdict "it has no view, no trigger and no pseudo record to begin with"
# A schema file that fails: version 0 is made in one transaction, so nothing of it stays.
mkdir -p "$WORK/tree/scripts" "$WORK/tree/db/upgrade"
cp "$ROOT/scripts/db-upgrade" "$ROOT/scripts/db-common.sh" "$WORK/tree/scripts/"
cp -r "$ROOT/db/schema" "$WORK/tree/db/"
echo "SELECT no_such_function();" >"$WORK/tree/db/schema/99_broken.sql"
catalog "$install" >"$WORK/stripped.catalog"
! "$WORK/tree/scripts/db-upgrade" --host "$PGHOST" "$install" --quiet 2>/dev/null
verdict "a schema file that fails stops the upgrade"
same_catalog "and leaves the database as it was" "$install" "$WORK/stripped.catalog"
# Two administrators upgrading at once: one makes each step, the other waits and finds it done.
upgrade "$install" --quiet 2>"$WORK/first.log" &
first=$!
upgrade "$install" --quiet 2>"$WORK/second.log"
second=$?
wait "$first" && [ "$second" = 0 ]
verdict "two upgrades at once both succeed"
[ "$(q "$install" "SELECT count(*) = count(DISTINCT version) FROM accounts_dep.schema_version")" = t ]
verdict "and record each step once"
same_catalog "the additions are made: its catalog and reserved rows are those of a new database" \
    "$install" "$WORK/fresh.catalog"
[ "$(records "$install")" = "$before" ]
verdict "its records, workers and contractors are kept"
[ "$(q "$install" "INSERT INTO accounts_dep.person (fio) VALUES ('Новиков') RETURNING id")" = 6 ] &&
    [ "$(q "$install" "SELECT s_caption || ' ' || s_code FROM cmn_contractor.person WHERE id = 6")" = "Новиков 6" ]
verdict "a new worker gets the number after the contractors' largest, and is named among them"
[ "$(q "$install" "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena, time)
                   VALUES (1, 1, 1, 10, 1, '2024-05-07', 1, 8) RETURNING id")" = 41 ]
verdict "a new shift record takes the sequence's next number"

upgrade "$orphans" --quiet 2>"$WORK/orphans.log" && grep -q "WARNING:  ключ smena_w_id_fkey таблицы accounts_dep.smena не проверен" "$WORK/orphans.log"
verdict "old rows that break a foreign key do not stop the upgrade; a warning names the key"
[ "$(q "$orphans" "SELECT string_agg(conname || ' ' || convalidated, ', ' ORDER BY conname) FROM pg_constraint
                   WHERE conrelid = 'accounts_dep.smena'::regclass AND contype = 'f'")" = \
  "smena_i_id_fkey true, smena_o_id_fkey true, smena_w_id_fkey false" ] &&
    [ "$(q "$orphans" "SELECT count(*) FROM accounts_dep.smena WHERE w_id = 999")" = 1 ] &&
    ! q "$orphans" "INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena, time)
                    VALUES (998, 1, 1, 10, 1, '2024-05-07', 1, 8)" 2>/dev/null
verdict "the key keeps the old row and refuses a new one"

finish
