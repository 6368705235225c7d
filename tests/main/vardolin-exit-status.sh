#!/usr/bin/env bash
# The exit statuses of an unattended run of the program, end to end: a created SQLite database,
# a settings document, and the command lines of each outcome; what the run prints; and --help
# of every program and command.
set -u
vardolin="$1" vardolin_db="$2" fixture="$3" examples="$4" screenshots="$5"
at_step="$(cd "$(dirname "$vardolin")/../.." && pwd)/tests/libvardolin_kill_at_step.so"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
cp "$fixture" "$work/doc.vdp"
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"

expect 2 "an unrecognised switch" /File "$work/doc.vdp" -x
grep -q 'The switch "-x" is none the program knows' "$work/out" || { echo "FAILED: -x is not named"; failed=1; }
expect 2 "'/x' after the document is a parameter that matches nothing" /File "$work/doc.vdp" /x
expect 2 "a missing document" /File "$work/missing.vdp"
head -c 20 "$work/doc.vdp" >"$work/cut.vdp"
expect 2 "a truncated document" /File "$work/cut.vdp"
# The document exports to a file in a folder that does not exist here: the run logs a fatal line.
expect 1 "a run that logs an error line" /File "$work/doc.vdp" "ELF=$work/run.log" DontClose
grep -q "^Fatal Error - " "$work/run.log" || { echo "FAILED: the run's log holds no fatal line"; failed=1; }
rm -f "$work/run.log"
for date in CF=2/30/2024 CT=12/17/26 MF=1/1/2020x MT=1/1/0026 CF= ModifiedTo=; do
  expect 2 "a date override that is no four-digit-year date: $date" /File "$work/doc.vdp" "ELF=$work/run.log" "$date"
  # Named in the form the command line gave it.
  given="${date%%=*}"
  grep -q "parameter $given=: .*; a date is month/day/year, the year in four digits" "$work/out" ||
    { echo "FAILED: the bad date $date is not named"; failed=1; }
  [ -e "$work/run.log" ] && { echo "FAILED: the run began"; failed=1; }
done

# An argument that is not UTF-8 (a Latin-1 file name, as older systems and shares hold them): the
# program names files by text, so it would reach another file (its byte made U+FFFD). Refused with
# status 2, the argument named with its byte, before anything is read or written.
latin1=$(printf 'caf\xe9')
before_args="$(cd "$work" && find . | sort)"
for arg in "IEF=$work/$latin1.csv" "ELF=$work/$latin1.log" "Key=$work/$latin1.txt" "UC=$latin1"; do
  expect 2 "an argument that is not UTF-8: ${arg%%=*}=" /File "$work/doc.vdp" "$arg"
  grep -qF "is not UTF-8 text (its byte" "$work/out" && grep -qF 'caf\xE9' "$work/out" ||
    { echo "FAILED: the argument ${arg%%=*}= is not named"; sed 's/^/  | /' "$work/out"; failed=1; }
done
expect 2 "a document name that is not UTF-8" /File "$work/$latin1.vdp"
"$vardolin_db" version --sqlite "$work/$latin1.db" >"$work/out" 2>&1
status=$?
[ "$status" -eq 2 ] && grep -qF 'caf\xE9.db' "$work/out" ||
  { echo "FAILED: vardolin-db with a file name that is not UTF-8: exit $status"; sed 's/^/  | /' "$work/out"; failed=1; }
[ "$(cd "$work" && find . | sort)" = "$before_args" ] ||
  { echo "FAILED: a refused argument made a file"; (cd "$work" && find . | sort); failed=1; }

# --help and -h of every program and vardolin-db command: the usage on standard output, status 0,
# nothing else done (no window, no database, no file read); a wrong vardolin-db command line gets
# it on standard error with status 2.
window="$(dirname "$vardolin")/vardolin-window"
before_help="$(cd "$work" && find . | sort)"
while IFS='|' read -r program arguments line; do
  for option in --help -h; do
    # shellcheck disable=SC2086
    timeout -k 5 300 "${!program}" $arguments "$option" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    if [ "$status" -eq 0 ] && [ "$(head -n 1 "$work/out")" = "Usage:" ] && grep -qF -- "$line" "$work/out" &&
      [ ! -s "$work/err" ]; then
      echo "ok: $program $arguments $option"
    else
      echo "FAILED: $program $arguments $option: exit $status"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
    fi
  done
done <<'TABLE'
vardolin||vardolin /File DOCUMENT.vdp
window||vardolin-window --help
vardolin_db||vardolin-db create
vardolin_db|create|vardolin-db create
vardolin_db|version|vardolin-db version
vardolin_db|lists|vardolin-db lists
vardolin_db|import-xml|vardolin-db import-xml FILE
vardolin_db|create --sqlite|vardolin-db create
screenshots||vardolin-screenshots FOLDER
TABLE
# vardolin-db's usage says what each command does, and vardolin's own switch forms of help ask
# for the usage, not the desktop program.
"$vardolin_db" --help >"$work/out" 2>&1
for line in "create      makes the database" "version     prints the database's version record" \
  "lists       prints the reference lists" "import-xml  reads the items of an interchange file"; do
  grep -qF -- "  $line" "$work/out" || { echo "FAILED: vardolin-db --help does not say: $line"; failed=1; }
done
# usage ARGUMENTS...: vardolin prints the usage on standard output alone, with status 0.
usage() {
  timeout -k 5 300 "$vardolin" "$@" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  if [ "$status" -eq 0 ] && [ "$(head -n 1 "$work/out")" = "Usage:" ] && [ ! -s "$work/err" ]; then
    echo "ok: vardolin $*"
  else
    echo "FAILED: vardolin $*: exit $status"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
  fi
}
for option in "/help" "/?" "/HELP" "-help" "-?"; do usage "$option"; done
# After the document too, where no database exists: the usage, not a start-up failure.
cp "$ini" "$work/ini.kept"
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/none.db" >"$ini"
for option in "/help" "/?" "-h" "--help" "-HELP"; do usage /File "$work/doc.vdp" "$option"; done
cp "$work/ini.kept" "$ini" && rm "$work/ini.kept"
[ "$(cd "$work" && find . | grep -v '^./\(out\|err\)$' | sort)" = "$(grep -v '^./\(out\|err\)$' <<<"$before_help")" ] ||
  { echo "FAILED: --help made or removed a file"; failed=1; }
"$vardolin" --help >"$work/out" 2>&1
for option in IEF= ImportExportFile= ELF= ErrorLogFile= CF= CreationFrom= CT= CreationTo= MF= ModifiedFrom= MT= \
  ModifiedTo= UC= UserCode= Key= KeyFile= NutrFacts= NutritionFacts= /IgnoreUsers /Vintrellomark DontClose; do
  grep -q -- " $option" "$work/out" || { echo "FAILED: the usage does not name $option"; failed=1; }
done
"$vardolin_db" frobnicate >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(head -n 1 "$work/err")" = "Usage:" ]; then
  echo "ok: a wrong vardolin-db command"
else
  echo "FAILED: a wrong vardolin-db command: exit $status"; failed=1
fi

# An option or argument the run leaves unread is a warning: a run that did its work keeps status
# 0, one that logged an error line has 1 all the same. Every line of the log goes to standard
# error once as well.
# once FILE TEXT: the text stands on exactly one line of the file.
once() {
  local count
  count=$(grep -cF -- "$2" "$1")
  [ "$count" -eq 1 ] || { echo "FAILED: \"$2\" stands on $count lines of $(basename "$1")"; failed=1; }
}
"$vardolin_db" create --sqlite "$work/unread.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/unread.db" >"$ini"
# unread STATUS DESCRIPTION LINE ARGUMENTS...: the run ends with the status, and the line stands
# once in its log and once on standard error, and so does the log's fatal line where there is one.
unread() {
  local status=$1 what=$2 line=$3
  shift 3
  rm -f "$work/unread.log"
  expect "$status" "$what" "$@" "ELF=$work/unread.log"
  once "$work/unread.log" "$line"
  once "$work/out" "$line"
  if [ "$status" -eq 1 ]; then
    local fatal
    fatal="$(grep '^Fatal Error - ' "$work/unread.log" | tr -d '\r')"
    if [ -n "$fatal" ]; then once "$work/out" "$fatal"; else echo "FAILED: $what: no fatal line"; failed=1; fi
  fi
}
unread 0 "UC= given to an import" "Warning: The command-line option UC= is not used" \
  /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" UC=EX-SALT
unread 0 "an unknown switch before /File" 'Warning: The command-line argument "-x" is not used' \
  -x /File "$examples/export-ingredients.vdp" "IEF=$work/export.csv"
unread 0 "/IgnoreUsers given to an export" "Warning: The command-line switch /IgnoreUsers is not used" \
  /IgnoreUsers /File "$examples/export-ingredients.vdp" "IEF=$work/export.csv"
unread 0 "a date an export of every record does not read" "Warning: The command-line date MF= is not used" \
  /File "$examples/export-ingredients.vdp" "IEF=$work/export.csv" MF=1/1/2024
unread 1 "an unread option beside an error line" "Warning: The command-line switch /IgnoreUsers is not used" \
  /File "$examples/export-ingredients.vdp" "IEF=$work/nowhere/export.csv" /IgnoreUsers

# A run that committed, and then could not write its changes into the database file because another
# program moved the file under it (after the run's last commit, as its end begins to write the log
# into the file): the changes stay in the log, the run ends with status 3, and the line that says so
# stands in the run's error log as well as on standard error.
"$vardolin_db" create --sqlite "$work/moved.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/moved.db" >"$ini"
cp "$work/moved.db" "$work/moved.sound"
rm -f "$work/steps"
VARDOLIN_STEP_TRACE="$work/moved.db|$work/steps" LD_PRELOAD="$at_step" \
  "$vardolin" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" "ELF=$work/moved.log" \
  >/dev/null 2>&1
committed=$(grep -n '^sync wal' "$work/steps" | tail -1 | cut -d: -f1)
if [ -z "$committed" ]; then
  echo "FAILED: the run wrote no log"; failed=1
else
  rm -f "$work/moved.db"* && cp "$work/moved.sound" "$work/moved.db"
  VARDOLIN_MOVE_STEP="$work/moved.db|$((committed + 1))" LD_PRELOAD="$at_step" \
    "$vardolin" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" "ELF=$work/moved.log" \
    >"$work/out" 2>&1
  status=$?
  last="$(tail -1 "$work/out")"
  if [ "$status" -ne 3 ] || [ "${last#*stay in its write-ahead log}" = "$last" ] || ! grep -qF "$last" "$work/moved.log"
  then
    echo "FAILED: a run whose file was moved under it: exit $status, and its last line is not in its log:"
    sed 's/^/  | /' "$work/out"; echo "  the log:"; sed 's/^/  | /' "$work/moved.log"; failed=1
  else
    echo "ok: a run whose file was moved under it (exit 3): $last"
  fi
fi

printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/none.db" >"$ini"
expect 3 "a database that does not exist" /File "$work/doc.vdp"
exit $failed
