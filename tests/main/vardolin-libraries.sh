#!/usr/bin/env bash
# The shared libraries the programs load, as the dynamic linker reports them (LD_DEBUG=files):
# a run on SQLite loads no libpq, and a run that draws nothing (an ingredient import, an
# ingredient export, a recipe export without panel images, the database tool's version) loads
# no Qt Gui either; a label export that writes panel images loads the panel module and Qt Gui,
# and still no libpq. A fact of the build, not a timing. Every one of these runs closes its
# database at its exit, the connections it kept idle included: SQLite removes the write-ahead log
# when the last connection to the file closes, and a connection left open (one that Qt Sql's own
# clean-up reached before the program's, with statements still open) leaves the log behind.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

# loads DESCRIPTION PATTERN EXPECTED: whether the last run's loaded files match the pattern
# ("yes" or "no").
loads() {
  local got=no
  grep -Eq "file=[^ ]*($2)" "$work/libraries" && got=yes
  if [ "$got" != "$3" ]; then
    echo "FAILED: $1: loads $2: $got, expected $3"
    grep -Eo "file=[^ ]*" "$work/libraries" | sort -u | sed 's/^/  | /'
    failed=1
  else
    echo "ok: $1: loads $2: $got"
  fi
}
# closed DESCRIPTION: whether the last run closed the database.
closed() {
  if [ -e "$work/test.db-wal" ] || [ -e "$work/test.db-shm" ]; then
    echo "FAILED: $1: the database's write-ahead log is left behind"
    failed=1
  else
    echo "ok: $1: the database is closed at the exit"
  fi
}
# traced STATUS DESCRIPTION ARGUMENTS...: expect, with the loaded files in $work/libraries.
traced() {
  local want=$1 what=$2
  shift 2
  rm -f "$work"/ld.*
  LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" expect "$want" "$what" "$@"
  cat "$work"/ld.* >"$work/libraries" 2>/dev/null
}

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"

traced 0 "an ingredient import" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" \
  "ELF=$work/log.txt"
loads "an ingredient import" 'libpq\.so' no
loads "an ingredient import" 'libQt6Gui\.so' no
closed "an ingredient import"
expect 0 "the example recipes" /File "$examples/recipes-create.vdp" "IEF=$examples/recipes.txt" "ELF=$work/log.txt"

traced 0 "an ingredient export" /File "$examples/export-ingredients.vdp" "IEF=$work/ingredients.csv" \
  "ELF=$work/log.txt"
loads "an ingredient export" 'libpq\.so' no
loads "an ingredient export" 'libQt6Gui\.so|libvardolin_panels\.so' no
closed "an ingredient export"

traced 0 "a recipe export" /File "$examples/export-recipe-analysis.vdp" "IEF=$work/recipes.csv" "ELF=$work/log.txt"
loads "a recipe export" 'libQt6Gui\.so|libvardolin_panels\.so' no

mkdir -p "$work/panels"
traced 0 "a label export with panel images" /File "$examples/label-export.vdp" "IEF=$work/labels.csv" \
  "ELF=$work/log.txt" "NutrFacts=$work/panels"
loads "a label export with panel images" 'libvardolin_panels\.so' yes
loads "a label export with panel images" 'libQt6Gui\.so' yes
loads "a label export with panel images" 'libpq\.so' no
closed "a label export with panel images"
[ -n "$(ls "$work/panels")" ] || { echo "FAILED: the label export wrote no panel image"; failed=1; }

rm -f "$work"/ld.*
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$vardolin_db" version --sqlite "$work/test.db" >"$work/out" 2>&1 ||
  { echo "FAILED: vardolin-db version"; cat "$work/out"; failed=1; }
cat "$work"/ld.* >"$work/libraries" 2>/dev/null
loads "vardolin-db version" 'libpq\.so' no
loads "vardolin-db version" 'libQt6Gui\.so' no
closed "vardolin-db version"
exit $failed
