# Shared settings of the database scripts; sourced, not run.
# The private cluster lives outside the checkout, in a folder the unprivileged
# server user can reach (a checkout under /root is closed to it); var/pg in the
# checkout points at it.

TALPO_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
TALPO_PGPORT=${TALPO_PGPORT:-54329}
TALPO_PGROOT=${TALPO_PGROOT:-/var/lib/talpo-pg/$(printf '%s' "$TALPO_TOP" | md5sum | cut -c1-12)}
TALPO_PGDATA=$TALPO_PGROOT/data
TALPO_PGPASS=$TALPO_PGROOT/pgpass
TALPO_ADMIN=talpo_admin

# Runs a command as the server's user when we are root (the server refuses root).
as_server_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Connection settings for libpq clients (psql, the tests, the host).
export_client_env() {
  export PGHOST=127.0.0.1 PGPORT=$TALPO_PGPORT PGUSER=$TALPO_ADMIN PGPASSFILE=$TALPO_PGPASS
  unset PGPASSWORD
}

psql_admin() {
  export_client_env
  psql -X -q -v ON_ERROR_STOP=1 "$@"
}
