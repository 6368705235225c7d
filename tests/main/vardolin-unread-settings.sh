#!/usr/bin/env bash
# A per-user settings file that is there but cannot be read (a folder, a FIFO, a file over
# 4 MiB), beside a program folder's settings file naming one database and the default database
# of the per-user data folder: the unattended run and every vardolin-db command that reads the
# settings stop with status 3 and name the file, within their timeout (a FIFO holds nothing up),
# and nothing is written anywhere: both databases keep their bytes, and no log, journal or new
# database is made.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

user="$XDG_DATA_HOME/Tarq Research/vardolin"
mkdir -p "$user"
"$vardolin_db" create --sqlite "$work/shared.db" >/dev/null &&
  "$vardolin_db" create --sqlite "$user/TARQDATA.db" >/dev/null || { echo "cannot create the databases"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/shared.db" >"$ini"
# Every entry of the work folder (the per-user data folder is in it) and the bytes of its files
# and of the program folder's settings: the same after every refused run.
state() {
  (cd "$work" && find . -path ./out -prune -o -print | sort &&
    find . -path ./out -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
  md5sum "$ini"
}

# stopped DESCRIPTION PROGRAM ARGUMENTS...: status 3 within 30 seconds, the file named with why,
# and nothing changed.
stopped() {
  local what=$1 program=$2
  shift 2
  local before
  before="$(state)"
  timeout -k 5 30 "$program" "$@" >"$work/out" 2>&1 </dev/null
  local got=$?
  if [ "$got" -ne 3 ]; then
    echo "FAILED: $what: exit $got, expected 3"; sed 's/^/  | /' "$work/out"; failed=1
  elif ! grep -qF "The settings file $user/VardolinSQL.ini is there but cannot be read ($why)" "$work/out"; then
    echo "FAILED: $what: the settings file is not named with why"; sed 's/^/  | /' "$work/out"; failed=1
  elif [ "$(state)" != "$before" ]; then
    echo "FAILED: $what: a file was written"; diff <(echo "$before") <(state) | sed 's/^/  | /'; failed=1
  else
    echo "ok: $what"
  fi
}

for kind in folder fifo large; do
  rm -rf "$user/VardolinSQL.ini"
  case $kind in
    folder) mkdir "$user/VardolinSQL.ini"; why="it is a folder, not a file" ;;
    fifo) mkfifo "$user/VardolinSQL.ini"; why="it is not a regular file" ;;
    large) { printf '[DatabaseConnection]\r\n'; head -c 4194305 /dev/zero | tr '\0' ';'; } >"$user/VardolinSQL.ini"
      why="the file is larger than 4194304 bytes" ;;
  esac
  stopped "an import, the user's settings a $kind" "$vardolin" /File "$examples/ingredients-create.vdp" \
    "IEF=$examples/ingredients.txt" "ELF=$work/run.log"
  stopped "an export, the user's settings a $kind" "$vardolin" /File "$examples/export-ingredients.vdp" \
    "IEF=$work/export.csv" "ELF=$work/run.log"
  for command in version lists create; do
    stopped "vardolin-db $command, the user's settings a $kind" "$vardolin_db" "$command"
  done
  stopped "vardolin-db import-xml, the user's settings a $kind" "$vardolin_db" import-xml "$examples/person.xml"
done
exit $failed
