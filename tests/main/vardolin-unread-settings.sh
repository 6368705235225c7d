#!/usr/bin/env bash
# A per-user settings file that is there but cannot be read (a folder, a FIFO, a file over
# 4 MiB, a link to nothing, a loop of links), beside a program folder's settings file naming one
# database and the default database of the per-user data folder: the unattended run and every
# vardolin-db command that reads the settings stop with status 3 and name the file, within their
# timeout (a FIFO holds nothing up), and nothing is written anywhere: both databases keep their
# bytes, and no log, journal or new database is made. The same for a shared settings file beside
# the programs that is a link to nothing, which is never passed over for /etc/vardolin's, and for
# a per-user data folder that is a link to nothing or a loop of links.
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
  md5sum "$ini" 2>&1
}

# stopped DESCRIPTION PROGRAM ARGUMENTS...: status 3 within 30 seconds, the file named with why,
# and nothing changed.
stopped() {
  local what=$1 program=$2
  shift 2
  local before
  before="$(state)"
  timeout -k 5 300 "$program" "$@" >"$work/out" 2>&1 </dev/null
  local got=$?
  if [ "$got" -ne 3 ]; then
    echo "FAILED: $what: exit $got, expected 3"; sed 's/^/  | /' "$work/out"; failed=1
  elif ! grep -qF "${named:-The settings file $file is there but cannot be read ($why)}" "$work/out"; then
    echo "FAILED: $what: the settings file is not named with why"; sed 's/^/  | /' "$work/out"; failed=1
  elif [ "$(state)" != "$before" ]; then
    echo "FAILED: $what: a file was written"; diff <(echo "$before") <(state) | sed 's/^/  | /'; failed=1
  else
    echo "ok: $what"
  fi
}

file="$user/VardolinSQL.ini"
for kind in folder fifo large dangling loop nul sectionless misspelt; do
  rm -rf "$file"
  case $kind in
    nul) printf '[DatabaseConnection]\r\nDatabaseName=%s\0x\r\n' "$work/shared.db" >"$file"
      why="its line 2 holds a NUL character, which no settings file holds" ;;
    sectionless) printf 'DatabaseName=%s\r\n' "$work/shared.db" >"$file"
      why="it holds text but no [section] line, so none of its settings would be read" ;;
    misspelt) printf '; mine\r\n[DatabaseConection]\r\nDatabaseName=%s\r\n[Application]\r\nCheckForUpdates=0\r\n' \
      "$work/shared.db" >"$file"
      why="its line 3 sets a database setting in the section [DatabaseConection], which the program does not read, and it has no [DatabaseConnection] section" ;;
    folder) mkdir "$file"; why="it is a folder, not a file" ;;
    fifo) mkfifo "$file"; why="it is not a regular file" ;;
    large) { printf '[DatabaseConnection]\r\n'; head -c 4194305 /dev/zero | tr '\0' ';'; } >"$file"
      why="the file is larger than 4194304 bytes" ;;
    dangling) ln -s "$work/unmounted/VardolinSQL.ini" "$file"
      why="it is a link to $work/unmounted/VardolinSQL.ini, which does not exist" ;;
    loop) ln -s "$file" "$file"; why="it is a link to $file, which leads round a loop of links" ;;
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
rm -rf "$file"

# The shared settings file beside the programs a link to nothing, and no file of the user's.
mv "$ini" "$work/shared.ini"
ln -s "$work/unmounted/VardolinSQL.ini" "$ini"
file="$ini" why="it is a link to $work/unmounted/VardolinSQL.ini, which does not exist"
stopped "an export, the shared settings a link to nothing" "$vardolin" /File "$examples/export-ingredients.vdp" \
  "IEF=$work/export.csv" "ELF=$work/run.log"
stopped "vardolin-db version, the shared settings a link to nothing" "$vardolin_db" version
rm "$ini"
mv "$work/shared.ini" "$ini"

# The per-user data folder, the maker's or the program's under it, a link to a folder that is not
# there (a share not mounted) or round a loop of links: the user's settings file in it cannot be
# read either, and every run and command stops, naming the folder, where the program folder's
# settings would name another database.
mv "$XDG_DATA_HOME/Tarq Research" "$work/kept"
for folder in "Tarq Research" "Tarq Research/vardolin"; do
  for kind in dangling loop; do
    at="$XDG_DATA_HOME/$folder"
    mkdir -p "$(dirname "$at")"
    case $kind in
      dangling) ln -s "$work/unmounted/share" "$at"; why="it is a link to $work/unmounted/share, which does not exist" ;;
      loop) ln -s "$at" "$at"; why="it is a link to $at, which leads round a loop of links" ;;
    esac
    named="The per-user data folder $at is there but cannot be used ($why)"
    stopped "an import, the data folder $folder a $kind link" "$vardolin" /File "$examples/ingredients-create.vdp" \
      "IEF=$examples/ingredients.txt" "ELF=$work/run.log"
    stopped "an export, the data folder $folder a $kind link" "$vardolin" /File "$examples/export-ingredients.vdp" \
      "IEF=$work/export.csv" "ELF=$work/run.log"
    for command in version lists create; do
      stopped "vardolin-db $command, the data folder $folder a $kind link" "$vardolin_db" "$command"
    done
    stopped "vardolin-db import-xml, the data folder $folder a $kind link" "$vardolin_db" import-xml "$examples/person.xml"
    rm -rf "$XDG_DATA_HOME/Tarq Research"
  done
done
unset named
mv "$work/kept" "$XDG_DATA_HOME/Tarq Research"

# The user's settings in UTF-16 without its byte-order mark, as an editor's "Unicode" saves it,
# naming a database that is not there, beside the default one and the shared settings' database:
# read in its encoding, in either byte order, the run stops on the database it names (read as
# empty, it ran on another).
for order in UTF-16LE UTF-16BE; do
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/u.db" |
    iconv -f UTF-8 -t "$order" >"$file"
  head -c 2 "$file" | od -An -tx1 | grep -qE 'ff fe|fe ff' && { echo "FAILED: $order has a mark"; failed=1; }
  timeout -k 5 300 "$vardolin_db" version >"$work/out" 2>&1 </dev/null
  got=$?
  if [ "$got" -eq 3 ] && grep -qF "The database file \"$work/u.db\" does not exist" "$work/out"; then
    echo "ok: the user's settings in $order without a mark name u.db"
  else
    echo "FAILED: the user's settings in $order without a mark: exit $got"; sed 's/^/  | /' "$work/out"; failed=1
  fi
done
rm -f "$file"
exit $failed
