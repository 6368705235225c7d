#!/usr/bin/env bash
# The database commands that README.md and docs/DATABASE.md give a user, run as written.
#   database-recipes.sh sqlite VARDOLIN VARDOLIN-DB SOURCE-DIR
#     copying and backing up an SQLite database with the sqlite3 shell, and restoring the copy;
#   database-recipes.sh postgres VARDOLIN VARDOLIN-DB SOURCE-DIR
#     on a PostgreSQL server of its own (the roles are the whole server's, and the test needs a
#     server where they do not exist yet): a login without CREATEROLE creating a database and
#     the administrator's statements after it, databases in SQL_ASCII and LATIN1, the README's
#     recipe and settings file, and the copies of pg_dump, pg_restore and createdb -T. Runs
#     only beside scripts/with-postgres (VARDOLIN_TEST_PG set), as the other PostgreSQL tests;
#     skipped (status 77) without it unless VARDOLIN_REQUIRE_PG is set.
set -u
part="$1" vardolin="$2" vardolin_db="$3" source_dir="$4"
if [ "$part" = postgres ] && [ -z "${PG_RECIPES_OWN_SERVER:-}" ]; then
  if [ -z "${VARDOLIN_TEST_PG:-}" ]; then
    if [ -n "${VARDOLIN_REQUIRE_PG:-}" ]; then echo "VARDOLIN_TEST_PG names no server"; exit 1; fi
    echo "skipped: run beside scripts/with-postgres"
    exit 77
  fi
  PG_RECIPES_OWN_SERVER=1 exec "$source_dir/scripts/with-postgres" "$0" "$@"
fi
if [ "$part" = sqlite ]; then
  source "$(dirname "$0")/run-support.sh"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
  failed=0
fi
check() {  # description, actual, expected
  if [ "$2" != "$3" ]; then echo "FAILED: $1: '$2', expected '$3'"; failed=1; else echo "ok: $1"; fi
}
run() {  # expected status, description, command...: output in $work/out and $work/err
  local want=$1 what=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: exit $got, expected $want"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
  else
    echo "ok: $what (exit $got)"
  fi
}

if [ "$part" = sqlite ]; then
  db="$work/vardolin.vdb"
  "$vardolin_db" create --sqlite "$db" >/dev/null || { echo "cannot create the database"; exit 1; }
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$db" >"$ini"
  expect 0 "the example ingredients" /File "$source_dir/examples/ingredients-create.vdp" \
    "IEF=$source_dir/examples/ingredients.txt" "ELF=$work/log.txt"
  items() { sqlite3 "$1" 'SELECT COUNT(*) FROM BaseFoodName;'; }
  "$vardolin_db" lists --sqlite "$db" >"$work/lists" 2>&1
  mkdir "$work/backups"

  # While the database is in use: the shell's .backup, read by a reader the test keeps open.
  coproc reader {
    python3 -u -c '
import sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("BEGIN")
print(connection.execute("SELECT COUNT(*) FROM BaseFoodName").fetchone()[0])
sys.stdin.readline()
connection.execute("COMMIT")' "$db"
  }
  read -r -t 60 open_count <&"${reader[0]}"
  check "a reader holds the database open" "$open_count" 12
  run 0 ".backup while the database is open" sqlite3 "$db" ".backup $work/backups/vardolin-copy.vdb"
  echo >&"${reader[1]}"
  wait "$reader_PID"
  run 0 "the copy's version" "$vardolin_db" version --sqlite "$work/backups/vardolin-copy.vdb"
  check "the copy's items" "$(items "$work/backups/vardolin-copy.vdb")" 12
  "$vardolin_db" lists --sqlite "$work/backups/vardolin-copy.vdb" >"$work/copy-lists" 2>&1
  cmp -s "$work/lists" "$work/copy-lists" && echo "ok: the copy's reference lists" ||
    { echo "FAILED: the copy's reference lists differ"; failed=1; }
  # A second backup to the same file replaces it.
  run 0 ".backup over an earlier backup" sqlite3 "$db" ".backup $work/backups/vardolin-copy.vdb"
  check "the replaced copy's items" "$(items "$work/backups/vardolin-copy.vdb")" 12

  # While no program has it open: a plain copy of the file.
  cp "$db" "$work/backups/closed-copy.vdb"
  run 0 "a copy of the closed file" "$vardolin_db" version --sqlite "$work/backups/closed-copy.vdb"

  # The shell cannot rebuild the file: VACUUM and VACUUM INTO need ci(), which only the program
  # has, and change nothing (VACUUM INTO leaves at most an empty file).
  before="$(sha256sum <"$db")"
  run 1 "VACUUM INTO in the sqlite3 shell" sqlite3 "$db" "VACUUM INTO '$work/backups/vacuumed.vdb'"
  grep -q "no such function: ci" "$work/err" || { echo "FAILED: VACUUM INTO failed otherwise"; failed=1; }
  [ -s "$work/backups/vacuumed.vdb" ] && { echo "FAILED: VACUUM INTO wrote a file"; failed=1; }
  run 1 "VACUUM in the sqlite3 shell" sqlite3 "$db" "VACUUM"
  grep -q "no such function: ci" "$work/err" || { echo "FAILED: VACUUM failed otherwise"; failed=1; }
  check "the database after the shell's VACUUM" "$(sha256sum <"$db")" "$before"

  # Checking the file: the shell's quick_check says ok, and finds damage in a copy with two
  # pages overwritten; its integrity_check cannot run (the ci() indexes).
  run 0 "quick_check in the sqlite3 shell" sqlite3 "$db" "PRAGMA quick_check"
  check "quick_check of a sound file" "$(cat "$work/out")" ok
  cp "$db" "$work/backups/damaged.vdb"
  head -c 8192 /dev/zero | tr '\0' '\377' | dd of="$work/backups/damaged.vdb" bs=4096 seek=20 conv=notrunc status=none
  sqlite3 "$work/backups/damaged.vdb" "PRAGMA quick_check" >"$work/out" 2>&1 &&
    { echo "FAILED: quick_check passed a damaged file"; failed=1; } || echo "ok: quick_check of a damaged file fails"
  run 1 "integrity_check in the sqlite3 shell" sqlite3 "$db" "PRAGMA integrity_check"
  grep -q "unknown function: ci()" "$work/err" || { echo "FAILED: integrity_check failed otherwise"; failed=1; }

  # Restoring: the copy in place of the file, no -wal or -shm left beside it; then the program
  # sees the database of the copy.
  updated() { sqlite3 "$db" "SELECT COUNT(*) FROM BaseFoodMemo WHERE Memo LIKE '%less salted%';"; }
  expect 0 "an update after the backup" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt"
  check "the updated note" "$(updated)" 1
  rm -f "$db" "$db-wal" "$db-shm"
  cp "$work/backups/vardolin-copy.vdb" "$db"
  run 0 "the restored database's version" "$vardolin_db" version
  expect 0 "an export from the restored database" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/restored.csv" "ELF=$work/log.txt"
  check "the restored database's items" "$(($(wc -l <"$work/restored.csv") - 1))" 12
  check "the note as it was before the update" "$(updated)" 0
  exit $failed
fi

# PostgreSQL, on the server of this test's own.
pg_value() { tr ';' '\n' <<<"$VARDOLIN_TEST_PG" | sed -n "s/^$1=//p"; }
export PGHOST="$(pg_value Host)" PGPORT="$(pg_value Port)" PGUSER=postgres
server="Host=$PGHOST;Port=$PGPORT"
tables() { psql -tA -d "$1" -c "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'"; }
cd "$work"

# A login that may not create roles makes the database its own, and is told what is missing.
run 0 "createuser alice" createuser alice
run 0 "createdb -O alice" createdb -E UTF8 -T template0 -O alice vardolin_alice
run 0 "create as a login without CREATEROLE" \
  "$vardolin_db" create --postgres "Database=vardolin_alice;$server;User=alice"
check "its line" "$(cat "$work/err")" \
  'This login may not create roles, so the roles "MKRole" and "MKAdmin" were not made and other logins cannot use the database yet: an administrator runs the statements of "Roles and security" in docs/DATABASE.md in it.'
check "the roles" "$(psql -tA -d postgres -c "SELECT COUNT(*) FROM pg_roles WHERE rolname IN ('MKRole', 'MKAdmin')")" 0
# The administrator's statements, as docs/DATABASE.md gives them.
sed -n '/^  ```sql$/,/^  ```$/p' "$source_dir/docs/DATABASE.md" | sed '1d;$d' >"$work/roles.sql"
[ -s "$work/roles.sql" ] || { echo "FAILED: docs/DATABASE.md gives no statements"; failed=1; }
run 0 "the administrator's statements" psql -X -q -v ON_ERROR_STOP=1 -d vardolin_alice -f "$work/roles.sql"
check "what they grant" "$(psql -tA -d vardolin_alice -c "SELECT has_table_privilege('MKRole', 'basefoodname', 'INSERT'),
  has_table_privilege('MKRole', 'usecurity', 'INSERT'), has_table_privilege('MKRole', 'usecurity', 'SELECT'),
  has_table_privilege('MKAdmin', 'usecurity', 'INSERT')" | tr '|' ' ')" "t f t t"

# A database in another encoding than UTF8 is refused before anything is written.
for encoding in SQL_ASCII LATIN1; do
  name="vardolin_$(tr 'A-Z' 'a-z' <<<"$encoding")"
  run 0 "createdb -E $encoding" createdb -E "$encoding" -T template0 --locale=C "$name"
  run 1 "create in $encoding" "$vardolin_db" create --postgres "Database=$name;$server"
  check "its line" "$(cat "$work/err")" \
    "The database uses the encoding $encoding: the database must use UTF8 (createdb -E UTF8 -T template0); nothing was changed."
  check "the tables it made" "$(tables "$name")" 0
done

# The README's recipe, with this server's socket folder and port.
run 0 "createdb -E UTF8 -T template0 vardolin" createdb -E UTF8 -T template0 vardolin
run 0 "vardolin-db create --postgres" "$vardolin_db" create --postgres "Database=vardolin;$server"
check "nothing on standard error" "$(cat "$work/err")" ""
"$vardolin_db" lists --postgres "Database=vardolin;$server" >"$work/lists" 2>&1
# The README's settings file: the program, and vardolin-db without an option, use that database
# (the port and the login come from PGPORT and PGUSER).
mkdir -p "$XDG_DATA_HOME/Tarq Research/vardolin"
printf '[DatabaseConnection]\nProvider=QPSQL\nServerName=%s\nDatabaseName=vardolin\n' "$PGHOST" \
  >"$XDG_DATA_HOME/Tarq Research/vardolin/VardolinSQL.ini"
run 0 "vardolin-db version by the settings" "$vardolin_db" version
run 0 "the example ingredients by the settings" "$vardolin" /File "$source_dir/examples/ingredients-create.vdp" \
  "IEF=$source_dir/examples/ingredients.txt" "ELF=$work/log.txt"
check "the ingredients stored" "$(psql -tA -d vardolin -c "SELECT COUNT(*) FROM BaseFoodName WHERE Type = 1")" 12

# Copies: pg_dump and pg_restore, the roles apart, and createdb -T.
run 0 "pg_dump -Fc" pg_dump -Fc -f vardolin.dump vardolin
run 0 "pg_dumpall --roles-only" pg_dumpall --roles-only -f roles.sql
grep -q '"MKRole"' roles.sql || { echo "FAILED: the roles' dump holds no MKRole"; failed=1; }
run 0 "createdb and pg_restore" bash -c \
  'createdb -E UTF8 -T template0 -O alice vardolin2 && pg_restore -d vardolin2 vardolin.dump'
run 0 "createdb -T" createdb -T vardolin vardolin3
for copy in vardolin2 vardolin3; do
  run 0 "$copy's version" "$vardolin_db" version --postgres "Database=$copy;$server"
  "$vardolin_db" lists --postgres "Database=$copy;$server" >"$work/copy-lists" 2>&1
  cmp -s "$work/lists" "$work/copy-lists" && echo "ok: $copy's reference lists" ||
    { echo "FAILED: $copy's reference lists differ"; failed=1; }
done
exit $failed
