# What the administrator's scripts' tests share (sourced): the test cluster of ctest
# (VARNEK_TEST_PGHOST), databases of their own that are dropped at the end, a folder of their own,
# and the checks that count and print "N passed, M failed".

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OPS=$ROOT/tests/ops
: "${VARNEK_TEST_PGHOST:?the socket directory of the test cluster, set by ctest}"
export PGHOST=$VARNEK_TEST_PGHOST PGPORT=5432 PGUSER=postgres PGPASSWORD=plomvak
unset PGDATABASE PGSERVICE

WORK=$(mktemp -d /tmp/varnek-ops.XXXXXX)
PREFIX=ops_$$_
passed=0
failed=0

cleanup() {
    local db
    for db in $(psql -X -q -tA -d postgres -c "SELECT datname FROM pg_database WHERE datname LIKE '${PREFIX}%'"); do
        psql -X -q -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" >/dev/null 2>&1
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

pass() { passed=$((passed + 1)); echo "ok - $1"; }
fail() { failed=$((failed + 1)); echo "not ok - $1"; shift; for l in "$@"; do echo "    $l"; done; }
# verdict NAME, right after a command or a chain of them: passes when it succeeded.
verdict() { if [ $? -eq 0 ]; then pass "$1"; else fail "$1"; fi; }
finish() { echo "$passed passed, $failed failed"; [ "$failed" -eq 0 ]; }

# q DB SQL: the answer as unaligned text.
q() { psql -X -q -tA -v ON_ERROR_STOP=1 -d "$1" -c "$2"; }
exists() { [ "$(q postgres "SELECT count(*) FROM pg_database WHERE datname = '$1'")" = 1 ]; }

# catalog DB: the database's schema and reserved rows as comparable text (catalog.sql).
catalog() { psql -X -q -tA -v ON_ERROR_STOP=1 -f "$OPS/catalog.sql" -d "$1"; }

# same_catalog NAME DB REFERENCE_FILE: passes when DB's catalog equals the reference, else shows the difference.
same_catalog() {
    catalog "$2" >"$WORK/$2.catalog" 2>&1
    if diff -u "$3" "$WORK/$2.catalog" >"$WORK/$2.diff"; then
        pass "$1"
    else
        fail "$1" "$(head -40 "$WORK/$2.diff")"
    fi
}
  