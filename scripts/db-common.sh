# What the database scripts share (sourced by db-create, db-upgrade, backup and restore): the
# connection (port 5432; PGUSER, default postgres, the administrator account that owns the schema,
# never the program's account sys; its password from PGPASSWORD or the PostgreSQL password file,
# PGPASSFILE or ~/.pgpass, and without either the demo and test clusters' password), messages in
# the script's name, and the checks of the PostgreSQL client tools.
#
# The sourcing script sets ME (its name) first.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PSQL=${PSQL:-psql}
export PGUSER=${PGUSER:-postgres} PGPORT=5432
if [ -z "${PGPASSWORD+set}" ] && [ ! -f "${PGPASSFILE:-$HOME/.pgpass}" ]; then
    export PGPASSWORD=plomvak
fi
unset PGDATABASE PGSERVICE

say() { echo "$ME: $*" >&2; }
die() { echo "$ME: error: $*" >&2; exit 1; }

# needs TOOL...: stops when a client tool is missing.
needs() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || die "$tool not found (apt-get install postgresql-client-15)"
    done
}

# admin ARGS...: psql on the maintenance database, quiet, stopping at the first error.
admin() { "$PSQL" -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }

# database_exists NAME: whether the cluster has a database of that name.
database_exists() {
    [ "$(admin -tA -v db="$1" <<'SQL'
SELECT count(*) FROM pg_database WHERE datname = :'db';
SQL
)" != 0 ]
}

# drop_database NAME: drops it, ending the sessions still on it.
drop_database() {
    admin -v db="$1" <<'SQL'
DROP DATABASE IF EXISTS :"db" WITH (FORCE);
SQL
}
