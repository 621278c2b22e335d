#!/usr/bin/env bash
# scripts/backup and scripts/restore: a backup of a worked month (the demo workshop, last month)
# restored into a new database gives every sheet's export equal cell by cell, the same catalog and
# settings and the same rows; an existing database is refused unless --replace is given, which
# swaps it for the restored one even while a session is on it; a restore that fails leaves
# nothing of itself and the database it would have replaced as it was; a backup that fails leaves
# no file and keeps an older backup of the same name.
#
#   backup-restore.sh PROGRAM      (PROGRAM: build/varnek-erp; VARNEK_TEST_PGHOST: the test cluster)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
PROGRAM=${1:?usage: backup-restore.sh PROGRAM}
export QT_QPA_PLATFORM=offscreen

backup() { "$ROOT/scripts/backup" --host "$PGHOST" "$@" 2>>"$WORK/scripts.log"; }
restore() { "$ROOT/scripts/restore" --host "$PGHOST" "$@" 2>>"$WORK/scripts.log"; }
# Every table's rows, counted.
rows() {
    q "$1" "SELECT string_agg(format('%s %s', t, (xpath('/row/c/text()',
                query_to_xml(format('SELECT count(*) AS c FROM %s', t), false, true, '')))[1]), ', ' ORDER BY t)
              FROM (SELECT (schemaname || '.' || tablename) AS t FROM pg_tables
                     WHERE schemaname NOT IN ('pg_catalog', 'information_schema')) tables"
}
# exports DB: every sheet's export of the month, into $WORK/DB/.
sheets=(piecework all average auxiliary payroll hours groups-auxiliary groups-average)
exports() {
    mkdir -p "$WORK/$1"
    local sheet
    for sheet in "${sheets[@]}"; do
        "$PROGRAM" "$1" "$PGHOST" --login 5829 --export "$sheet" --month "$month" --year "$year" \
            --out "$WORK/$1/$sheet.xlsx" >/dev/null 2>>"$WORK/$1/errors" || return 1
    done
}

# The month before this one is complete in the demo: its records, hours grid and average rate.
first=$(date +%Y-%m-01)
month=$(date -d "$first -1 month" +%-m)
year=$(date -d "$first -1 month" +%Y)

worked=${PREFIX}worked
"$ROOT/scripts/db-create" --host "$PGHOST" "$worked" --demo 2>"$WORK/create.log" ||
    { cat "$WORK/create.log"; echo "backup-restore.sh: cannot create the demo database"; exit 2; }
# The month is closed, as a paid month is: the restored one must be closed too.
q "$worked" "SELECT accounts_dep.set_month_closed($year, $month, true)" >/dev/null
[ "$(q "$worked" "SELECT count(*) FROM accounts_dep.smena WHERE extract(month FROM data) = $month")" -gt 500 ] ||
    { echo "backup-restore.sh: the demo's month $month.$year has too few records"; exit 2; }

echo "# a backup of a worked month, restored into a new database"
backup "$worked" "$WORK/worked.dump"
verdict "backup writes the file"
[ -s "$WORK/worked.dump" ] && [ ! -e "$WORK/worked.dump.part" ]
verdict "and nothing beside it"
restored=${PREFIX}restored
restore "$WORK/worked.dump" "$restored"
verdict "restore makes the new database"
if exports "$worked" && exports "$restored"; then
    pass "every sheet of $month.$year is exported from both"
else
    fail "every sheet of $month.$year is exported from both" "$(cat "$WORK"/*/errors)"
fi
for sheet in "${sheets[@]}"; do
    "$OPS/same-workbooks.py" "$WORK/$worked/$sheet.xlsx" "$WORK/$restored/$sheet.xlsx" >"$WORK/$sheet.compare" 2>&1
    verdict "the export \"$sheet\" is the same, cell by cell ($(head -1 "$WORK/$sheet.compare"))"
done
catalog "$worked" >"$WORK/worked.catalog"
same_catalog "its catalog, settings (day-first dates) and reserved rows are the original's" "$restored" "$WORK/worked.catalog"
[ "$(rows "$restored")" = "$(rows "$worked")" ]
verdict "every table has the original's rows, the history of changes among them"
[ "$(q "$restored" "SELECT count(*) FROM accounts_dep.month_state WHERE closed")" = 1 ] &&
    ! q "$restored" "UPDATE accounts_dep.smena SET kol_vo = kol_vo WHERE extract(month FROM data) = $month" 2>/dev/null
verdict "its rules hold: the closed month stays closed"

echo "# refusals"
q "$restored" "UPDATE accounts_dep.person SET fio = fio || ' (после копии)' WHERE id = (SELECT min(id) FROM accounts_dep.person)" >/dev/null
marked=$(q "$restored" "SELECT fio FROM accounts_dep.person ORDER BY id LIMIT 1")
! restore "$WORK/worked.dump" "$restored" && [ "$(q "$restored" "SELECT fio FROM accounts_dep.person ORDER BY id LIMIT 1")" = "$marked" ]
verdict "an existing database is refused without --replace and left as it is"
head -c 20000 "$WORK/worked.dump" >"$WORK/broken.dump"
! restore "$WORK/broken.dump" "$restored" --replace &&
    [ "$(q "$restored" "SELECT fio FROM accounts_dep.person ORDER BY id LIMIT 1")" = "$marked" ] &&
    [ "$(q postgres "SELECT count(*) FROM pg_database WHERE datname LIKE '${restored}_%'")" = 0 ]
verdict "a broken backup fails, leaves nothing of itself and the database it would replace as it was"
! restore "$WORK/broken.dump" "${PREFIX}new" && ! exists "${PREFIX}new"
verdict "a broken backup into a new name leaves no database"
echo "not a backup" >"$WORK/text.dump"
! restore "$WORK/text.dump" "${PREFIX}new" && ! exists "${PREFIX}new" && grep -q "is not a backup" "$WORK/scripts.log"
verdict "a file that is no backup is refused before anything is made"
cp "$WORK/worked.dump" "$WORK/kept.dump"
! backup "${PREFIX}missing" "$WORK/kept.dump" && cmp -s "$WORK/worked.dump" "$WORK/kept.dump" && [ ! -e "$WORK/kept.dump.part" ]
verdict "a backup that fails keeps the older backup of that name and leaves no part"
! backup "$worked" "$WORK/no/such/folder/x.dump"
verdict "a backup into a missing folder is refused"

echo "# --replace"
psql -X -q -d "$restored" -c "SELECT pg_sleep(60)" >/dev/null 2>&1 &
session=$!
for _ in $(seq 50); do
    [ "$(q postgres "SELECT count(*) FROM pg_stat_activity WHERE datname = '$restored'")" -gt 0 ] && break
    sleep 0.1
done
restore "$WORK/worked.dump" "$restored" --replace
verdict "restore --replace succeeds while a session is on the database"
wait "$session" 2>/dev/null
[ "$(q "$restored" "SELECT fio FROM accounts_dep.person ORDER BY id LIMIT 1")" != "$marked" ] &&
    [ "$(rows "$restored")" = "$(rows "$worked")" ] &&
    [ "$(q postgres "SELECT count(*) FROM pg_database WHERE datname LIKE '${restored}_%'")" = 0 ]
verdict "the database is the backup's again, and no temporary database is left"

finish
