#!/usr/bin/env bash
# The exit statuses of an unattended run of the program, end to end: a created SQLite database,
# a settings document, and the command lines of each outcome.
set -u
vardolin="$1" vardolin_db="$2" fixture="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
cp "$fixture" "$work/doc.vdp"
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"

expect 2 "an unrecognised switch" /File "$work/doc.vdp" -x
expect 2 "'/x' after the document is a parameter that matches nothing" /File "$work/doc.vdp" /x
expect 2 "a missing document" /File "$work/missing.vdp"
head -c 20 "$work/doc.vdp" >"$work/cut.vdp"
expect 2 "a truncated document" /File "$work/cut.vdp"
# The document exports to a file in a folder that does not exist here: the run logs a fatal line.
expect 1 "a run that logs an error line" /File "$work/doc.vdp" "ELF=$work/run.log" DontClose
grep -q "^Fatal Error - " "$work/run.log" || { echo "FAILED: the run's log holds no fatal line"; failed=1; }
rm -f "$work/run.log"
for date in CF=2/30/2024 CT=12/17/26 MF=1/1/2020x MT=1/1/0026; do
  expect 2 "a date override that is no four-digit-year date: $date" /File "$work/doc.vdp" "ELF=$work/run.log" "$date"
  grep -q "${date%%=*}= is not a date.*a year has four digits" "$work/out" ||
    { echo "FAILED: the bad date $date is not named"; failed=1; }
  [ -e "$work/run.log" ] && { echo "FAILED: the run began"; failed=1; }
done

# --help and -h: the usage on standard output, status 0; a wrong vardolin-db command line gets it
# on standard error with status 2.
for program in "$vardolin" "$vardolin_db"; do
  for option in --help -h; do
    "$program" "$option" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 0 ] && [ "$(head -n 1 "$work/out")" = "Usage:" ] && [ ! -s "$work/err" ]; then
      echo "ok: $(basename "$program") $option"
    else
      echo "FAILED: $(basename "$program") $option: exit $status"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
    fi
  done
done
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

printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/none.db" >"$ini"
expect 3 "a database that does not exist" /File "$work/doc.vdp"
exit $failed
