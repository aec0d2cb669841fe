#!/usr/bin/env bash
# A PostgreSQL server of the test run's own, from Debian's postgresql
# package: a cluster in a temporary folder, owned by and run as the
# unprivileged user nobody (the tests run as root), listening on a Unix
# socket in that folder only, with password authentication. Runs the
# command given with the server up and these set:
#   KASSANDO_PG_URI      postgresql URI of database caisse as role caisse (the
#                        role lecteur, with no rights of its own, may log in too)
#   KASSANDO_PG_SOCKET   the socket's folder
#   KASSANDO_PG_CONTROL  "<this script> control <folder>": its stop and start
#                        commands stop and start the same server
#   KASSANDO_PG_ADMIN    the superuser's name; PGPASSFILE holds the passwords
# and stops the server when the command ends, whatever happens.
#   postgres-server.sh COMMAND [ARGS...]
#   postgres-server.sh control FOLDER stop|start
set -euo pipefail

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bindir" ] || [ ! -x "$bindir/pg_ctl" ]; then
    echo "postgres-server.sh: no PostgreSQL server (Debian package postgresql); scripts/setup.sh test installs it" >&2
    exit 1
fi
as_owner() {
    # runuser lives in /usr/sbin, which a plain user's PATH may lack.
    if [ "$(id -u)" -eq 0 ]; then /usr/sbin/runuser -u nobody -- "$@"; else "$@"; fi
}

if [ "${1:-}" = control ]; then
    folder="$2"
    case "$3" in
    stop) as_owner "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null ;;
    start) as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w start >/dev/null ;;
    *) exit 2 ;;
    esac
    exit 0
fi

folder="$(mktemp -d /tmp/kassando-pg.XXXXXX)"
stop() {
    local status=$?
    as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$folder"
    exit "$status"
}
trap stop EXIT INT TERM HUP
chmod 0755 "$folder"
[ "$(id -u)" -eq 0 ] && chown nobody "$folder"

admin_password="admin-$RANDOM$RANDOM"
till_password="caisse-$RANDOM$RANDOM"
reader_password="lecteur-$RANDOM$RANDOM"
as_owner sh -c "printf '%s\n' '$admin_password' > '$folder/admin-password'"
as_owner "$bindir/initdb" -D "$folder/data" -U kassando_admin --pwfile="$folder/admin-password" \
    --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log" >&2; exit 1; }
cat >>"$folder/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$folder'
fsync = on
synchronous_commit = on
CONF
as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w start >/dev/null ||
    { cat "$folder/server.log" >&2; exit 1; }

# The passwords where libpq looks for them, never in a URI.
umask 077
printf '%s:*:*:%s:%s\n' "$folder" kassando_admin "$admin_password" "$folder" caisse "$till_password" \
    "$folder" lecteur "$reader_password" >"$folder/pgpass"
export PGPASSFILE="$folder/pgpass"
psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$folder" -U kassando_admin -d postgres)
"${psql[@]}" -c "CREATE ROLE caisse LOGIN PASSWORD '$till_password'" \
    -c "CREATE ROLE lecteur LOGIN PASSWORD '$reader_password'" \
    -c "CREATE DATABASE caisse OWNER caisse"

encoded="$(printf '%s' "$folder" | sed 's|/|%2F|g')"
export KASSANDO_PG_URI="postgresql://caisse@$encoded/caisse"
export KASSANDO_PG_SOCKET="$folder"
export KASSANDO_PG_CONTROL="$(cd "$(dirname "$0")" && pwd)/$(basename "$0") control $folder"
export KASSANDO_PG_ADMIN=kassando_admin
"$@"
