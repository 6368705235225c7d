#!/usr/bin/env bash
# A run whose export file or error log is a file it must keep: the open SQLite database or its
# -wal file, the connection settings file, the settings document, the import source or the
# export's key file, named directly, by another spelling, through a symbolic link or by a second
# hard link; and an export onto its own error log (a file of the user's, by its name or a second
# hard link). Each run ends with status 1 and a line naming both files, and every one of those
# files keeps its bytes.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

db="$work/test.db"
"$vardolin_db" create --sqlite "$db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$db" >"$ini"
cp "$examples/ingredients-create.vdp" "$examples/export-ingredients.vdp" "$examples/export-recipe-ingredients.vdp" \
  "$examples/ingredients.txt" "$examples/recipe-keys.txt" "$work/"
"$vardolin" /File "$work/ingredients-create.vdp" "IEF=$work/ingredients.txt" "ELF=$work/setup.log" ||
  { echo "cannot import the examples"; cat "$work/setup.log"; exit 1; }
# The program keeps its settings in the database as it ends: a first export stores this run's.
"$vardolin" /File "$work/export-ingredients.vdp" "IEF=$work/setup.csv" "ELF=$work/setup.log" ||
  { echo "cannot export the examples"; cat "$work/setup.log"; exit 1; }
ln -s "$db" "$work/db-link"
ln "$work/export-ingredients.vdp" "$work/doc-hard-link"
# The user's own settings file, which names the same database.
user_ini="$XDG_DATA_HOME/Tarq Research/vardolin/VardolinSQL.ini"
mkdir -p "$(dirname "$user_ini")"
cp "$ini" "$user_ini"
# A second database in a folder of its own, opened through a symbolic link in the work folder:
# SQLite keeps its -wal and -shm beside the real file.
mkdir "$work/real"
"$vardolin_db" create --sqlite "$work/real/linked.db" >/dev/null || { echo "cannot create the linked database"; exit 1; }
ln -s "$work/real/linked.db" "$work/linked.db"
linked_ini="$work/linked-home/Tarq Research/vardolin/VardolinSQL.ini"
mkdir -p "$(dirname "$linked_ini")"
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/linked.db" >"$linked_ini"
XDG_DATA_HOME="$work/linked-home" "$vardolin" /File "$work/export-ingredients.vdp" "IEF=$work/setup.csv" "ELF=$work/setup.log" ||
  { echo "cannot export from the linked database"; cat "$work/setup.log"; exit 1; }

# A file of the user's named as both the export file and its error log, by its name or a second
# hard link.
printf 'user line 1\r\nuser line 2\r\n' >"$work/users.csv"
ln "$work/users.csv" "$work/users-hard.log"

kept=("$db" "$db-wal" "$db-shm" "$work/export-ingredients.vdp" "$work/export-recipe-ingredients.vdp"
  "$work/ingredients-create.vdp" "$work/ingredients.txt" "$work/recipe-keys.txt" "$ini" "$user_ini"
  "$work/real/linked.db-wal" "$linked_ini" "$work/users.csv")
snapshot() { for f in "${kept[@]}"; do if [ -e "$f" ]; then md5sum <"$f"; else echo "$f missing"; fi; done; }

# refused DESCRIPTION LINE-PATTERN ARGUMENTS...
refused() {
  local what=$1 pattern=$2
  shift 2
  local before
  before=$(snapshot)
  rm -f "$work/run.log"
  timeout -k 5 300 "$vardolin" "$@" >"$work/out" 2>&1 </dev/null
  local got=$?
  local said
  said="$(cat "$work/run.log" "$work/out" 2>/dev/null)"
  if [ "$got" -ne 1 ]; then
    echo "FAILED: $what: exit $got, expected 1"
  elif ! grep -Eq "^Fatal Error - The $pattern" <<<"$said"; then
    echo "FAILED: $what: no line names the conflict"
  elif [ "$(snapshot)" != "$before" ]; then
    echo "FAILED: $what: a file the run must keep changed"
    diff <(echo "$before") <(snapshot)
  else
    echo "ok: $what"
    return
  fi
  failed=1
  sed 's/^/  | /' <<<"$said"
}

export_doc="$work/export-ingredients.vdp"
log="ELF=$work/run.log"
csv="IEF=$work/out.csv"
refused "export file = the database" "export file \"$db\" is the open database \"$db\"" \
  /File "$export_doc" "IEF=$db" "$log"
refused "export file = the database, spelt otherwise" "export file .* is the open database " \
  /File "$export_doc" "IEF=$work/../$(basename "$work")/./test.db" "$log"
refused "export file = a link to the database" "export file .* is the open database " \
  /File "$export_doc" "IEF=$work/db-link" "$log"
refused "export file = the database's -wal, which is not there yet" "export file .* is the open database's write-ahead log" \
  /File "$export_doc" "IEF=$db-wal" "$log"
refused "export file = the shared connection settings file" "export file \"$ini\" is the connection settings file " \
  /File "$export_doc" "IEF=$ini" "$log"
refused "export file = the user's connection settings file" "export file .* is the connection settings file " \
  /File "$export_doc" "IEF=$user_ini" "$log"
refused "error log = the user's connection settings file" "error log .* is the connection settings file " \
  /File "$export_doc" "$csv" "ELF=$user_ini"
XDG_DATA_HOME="$work/linked-home" refused "export file = the real -wal of a database opened through a link" \
  "export file \"$work/real/linked.db-wal\" is the open database's write-ahead log " \
  /File "$export_doc" "IEF=$work/real/linked.db-wal" "$log"
refused "export file = its own error log" "export file \"$work/run.log\" is the error log \"$work/run.log\"" \
  /File "$export_doc" "IEF=$work/run.log" "$log"
refused "export file = its own error log, a file of the user's" \
  "export file \"$work/users.csv\" is the error log \"$work/users.csv\"" \
  /File "$export_doc" "IEF=$work/users.csv" "ELF=$work/users.csv"
refused "export file = a second hard link of its own error log" "export file .* is the error log " \
  /File "$export_doc" "IEF=$work/users.csv" "ELF=$work/users-hard.log"
refused "export file = the settings document" "export file .* is the settings document " \
  /File "$export_doc" "IEF=$export_doc" "$log"
refused "export file = a hard link to the settings document" "export file .* is the settings document " \
  /File "$export_doc" "IEF=$work/doc-hard-link" "$log"
refused "export file = the key file" "export file .* is the key file " \
  /File "$work/export-recipe-ingredients.vdp" "IEF=$work/recipe-keys.txt" "Key=$work/recipe-keys.txt" "$log"
refused "error log = the database" "error log \"$db\" is the open database \"$db\"" \
  /File "$export_doc" "$csv" "ELF=$db"
refused "error log = the database's -wal" "error log .* is the open database's write-ahead log" \
  /File "$export_doc" "$csv" "ELF=$db-wal"
refused "error log = the database's -shm" "error log .* is the open database's shared-memory index" \
  /File "$export_doc" "$csv" "ELF=$db-shm"
refused "error log = the settings document" "error log .* is the settings document " \
  /File "$export_doc" "$csv" "ELF=$export_doc"
refused "error log = the key file" "error log .* is the key file " \
  /File "$work/export-recipe-ingredients.vdp" "$csv" "Key=$work/recipe-keys.txt" "ELF=$work/recipe-keys.txt"
refused "import: error log = the import source" "error log .* is the import source " \
  /File "$work/ingredients-create.vdp" "IEF=$work/ingredients.txt" "ELF=$work/ingredients.txt"
refused "import: error log = the database" "error log .* is the open database " \
  /File "$work/ingredients-create.vdp" "IEF=$work/ingredients.txt" "ELF=$db"
refused "import: error log = the settings document" "error log .* is the settings document " \
  /File "$work/ingredients-create.vdp" "IEF=$work/ingredients.txt" "ELF=$work/ingredients-create.vdp"
[ -e "$work/out.csv" ] && { echo "FAILED: a refused export wrote its file"; failed=1; }

# The same files apart: the runs go through.
expect 0 "an export beside the database" /File "$export_doc" "$csv" "$log"
expect 0 "an import beside its source" /File "$work/ingredients-create.vdp" "IEF=$work/ingredients.txt" "$log"
exit $failed
