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
expect 1 "a bad date override" /File "$work/doc.vdp" "ELF=$work/run.log" CF=2/30/2024
grep -q 'CF= is not a date' "$work/run.log" || { echo "FAILED: the bad date is not logged"; failed=1; }

printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/none.db" >"$ini"
expect 3 "a database that does not exist" /File "$work/doc.vdp"
exit $failed
