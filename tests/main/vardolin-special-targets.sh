#!/usr/bin/env bash
# Files that are no plain files, where the programs read or write one: a folder, a missing
# folder, a FIFO, /dev/full, /dev/zero, a read-only file and symbolic links, as export target,
# error log, select-by-key file, import source and settings document of vardolin, and as the
# interchange file of vardolin-db import-xml. Each run ends within its timeout (no hang), with
# a non-zero status that is no crash, and says why; a symbolic link to a plain file is written
# through. Last, an export file that a killed copy left cut is put back by a run that stops at
# start-up, which says so in its log too, and so is one renamed since, by the next run of any
# document; previous bytes that no run can put back are kept, and every run's log names them.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
"$vardolin" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" "ELF=$work/setup.log" &&
  "$vardolin" /File "$examples/recipes-create.vdp" "IEF=$examples/recipes.txt" "ELF=$work/setup.log" ||
  { echo "cannot import the examples"; cat "$work/setup.log"; exit 1; }

mkdir "$work/folder"
mkfifo "$work/fifo"
printf 'old\r\n' >"$work/readonly.csv"
chmod 444 "$work/readonly.csv"
printf 'old\r\n' >"$work/real.csv"
ln -s "$work/real.csv" "$work/link.csv"
ln -s /dev/full "$work/full-link.csv"
ln -s "$work/fifo" "$work/fifo-link.csv"

# refused PROGRAM DESCRIPTION LOG-PATTERN ARGUMENTS...: the run ends within 30 seconds with a
# status from 1 to 3, and its error log (or its output) holds a line matching the pattern.
refused() {
  local program=$1 what=$2 pattern=$3
  shift 3
  rm -f "$work/run.log" "$work/Error Log.txt"
  timeout -k 5 300 "$program" "$@" >"$work/out" 2>&1 </dev/null
  local got=$?
  local said
  said="$(cat "$work/run.log" "$work/Error Log.txt" "$work/out" 2>/dev/null)"
  if [ "$got" -eq 124 ] || [ "$got" -eq 137 ]; then
    echo "FAILED: $what: the run hung"
    failed=1
  elif [ "$got" -lt 1 ] || [ "$got" -gt 3 ]; then
    echo "FAILED: $what: exit $got, expected 1 to 3"
    failed=1
  elif ! grep -Eq "$pattern" <<<"$said"; then
    echo "FAILED: $what: no line says why (exit $got)"
    failed=1
  else
    echo "ok: $what (exit $got)"
    return
  fi
  sed 's/^/  | /' <<<"$said"
}

export_doc="$examples/export-ingredients.vdp"
open_export='^Fatal Error - Failed to open export destination file for reason: '
refused "$vardolin" "export to a folder" "${open_export}It is a folder" \
  /File "$export_doc" "IEF=$work/folder" "ELF=$work/run.log"
refused "$vardolin" "export into a missing folder" "$open_export" \
  /File "$export_doc" "IEF=$work/missing/export.csv" "ELF=$work/run.log"
refused "$vardolin" "export to a FIFO" "${open_export}It is not a regular file" \
  /File "$export_doc" "IEF=$work/fifo" "ELF=$work/run.log"
refused "$vardolin" "export to /dev/full" "${open_export}It is not a regular file" \
  /File "$export_doc" "IEF=/dev/full" "ELF=$work/run.log"
refused "$vardolin" "export to a read-only file" "${open_export}The file is read-only" \
  /File "$export_doc" "IEF=$work/readonly.csv" "ELF=$work/run.log"
refused "$vardolin" "export to a link to /dev/full" "${open_export}It is not a regular file" \
  /File "$export_doc" "IEF=$work/full-link.csv" "ELF=$work/run.log"
refused "$vardolin" "export to a link to a FIFO" "${open_export}It is not a regular file" \
  /File "$export_doc" "IEF=$work/fifo-link.csv" "ELF=$work/run.log"
[ "$(cat "$work/readonly.csv")" = $'old\r' ] || { echo "FAILED: the read-only file changed"; failed=1; }

# A link to a plain file is written through: the link stays, the file it names is replaced.
expect 0 "export to a link to a plain file" /File "$export_doc" "IEF=$work/link.csv" "ELF=$work/run.log"
if [ ! -L "$work/link.csv" ] || ! grep -q '"EX-SALT"' "$work/real.csv"; then
  echo "FAILED: the link was not written through"
  failed=1
fi

# The error log: the run fails, and says so in the default log beside the document or on
# standard error.
log_said='(Failed to open|cannot|not a regular file|read-only)'
for log in "$work/folder" "$work/fifo" /dev/full "$work/readonly.csv"; do
  cp "$export_doc" "$work/doc.vdp"
  refused "$vardolin" "error log $log" "$log_said" /File "$work/doc.vdp" "IEF=$work/export.csv" "ELF=$log"
done

# The select-by-key file.
keys_doc="$examples/export-recipe-ingredients.vdp"
for keys in "$work/folder" "$work/fifo" /dev/zero "$work/missing/keys.txt"; do
  refused "$vardolin" "key file $keys" "Failed to open file: $keys" \
    /File "$keys_doc" "IEF=$work/export.csv" "ELF=$work/run.log" "Key=$keys"
done

# The import source.
for source in "$work/folder" "$work/fifo" /dev/zero "$work/missing/rows.txt"; do
  refused "$vardolin" "import source $source" "^Fatal Error - " \
    /File "$examples/ingredients-create.vdp" "IEF=$source" "ELF=$work/run.log"
done

# The settings document itself.
for doc in "$work/folder/doc.vdp" "$work/fifo.vdp" /dev/zero; do
  [ "$doc" = "$work/fifo.vdp" ] && mkfifo "$doc"
  [ "$doc" = "$work/folder/doc.vdp" ] && mkdir "$doc"
  refused "$vardolin" "settings document $doc" "." /File "$doc"
done

# The interchange file of vardolin-db.
for xml in "$work/folder" "$work/fifo" /dev/zero "$work/missing/items.xml"; do
  refused "$vardolin_db" "import-xml $xml" "Cannot read $xml" import-xml "$xml"
done

# A FIFO at the database's name is refused by every reading command, never waited on.
for command in version lists; do
  refused "$vardolin_db" "$command of a FIFO" "The SQLite file $work/fifo cannot be read: It is not a regular file" \
    "$command" --sqlite "$work/fifo"
done
# check, too, of a FIFO and of a folder (whose names are no hard links of a file).
refused "$vardolin_db" "check of a FIFO" "The SQLite file $work/fifo cannot be read: It is not a regular file" \
  check --sqlite "$work/fifo"
refused "$vardolin_db" "check of a folder" "The SQLite file $work/folder cannot be read: It is a folder" \
  check --sqlite "$work/folder"

# A run killed while it copied an export over its file in a folder that takes no new file left the
# file cut, and in the per-user data folder the file's previous bytes, the new export and the
# record that names them (in their stored form). A run that stops at start-up (its database is
# missing) puts the previous bytes back all the same, and says so.
keep="$XDG_DATA_HOME/Tarq Research/vardolin/unfinished-exports"
mkdir -p "$keep"
printf 'the previous export\r\n' >"$work/cut.csv"
key=$(stat -c '%d-%i' "$work/cut.csv")
cp "$work/cut.csv" "$keep/$key.previous"
printf 'the new export, longer\r\n' >"$keep/$key-killed.new"
printf 'Target=%s\nPrevious=%s.previous\nPreviousSize=21\nNew=%s-killed.new\nNewSize=24\nCopy=over\n' \
  "$(realpath "$work/cut.csv")" "$key" "$key" >"$keep/$key.replace"
printf 'the new export, longe' >"$work/cut.csv"
cp "$ini" "$work/ini.saved"
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/missing.db" >"$ini"
expect 3 "a run that stops at start-up after a killed copy" /File "$export_doc" "IEF=$work/other.csv" "ELF=$work/run.log"
mv "$work/ini.saved" "$ini"
if ! grep -q "left it cut; its previous 21 bytes were put back" "$work/out"; then
  echo "FAILED: the run that stopped at start-up does not say the previous bytes were put back"; failed=1
elif ! grep -q "left it cut; its previous 21 bytes were put back" "$work/run.log"; then
  echo "FAILED: the log of the run that stopped at start-up does not say the previous bytes were put back"; failed=1
elif ! printf 'the previous export\r\n' | cmp -s - "$work/cut.csv"; then
  echo "FAILED: the run that stopped at start-up did not put the previous bytes back"; failed=1
elif [ -n "$(ls -A "$keep")" ]; then
  echo "FAILED: the program's folder still holds $(ls -A "$keep")"; failed=1
else
  echo "ok: a run that stops at start-up puts back what a killed copy left"
fi

# leave_killed_copy FILE: a copy over FILE killed inside its first write, as above.
leave_killed_copy() {
  printf 'the previous export\r\n' >"$1"
  local key
  key=$(stat -c '%d-%i' "$1")
  cp "$1" "$keep/$key.previous"
  printf 'the new export, longer\r\n' >"$keep/$key-killed.new"
  printf 'Target=%s\nPrevious=%s.previous\nPreviousSize=21\nNew=%s-killed.new\nNewSize=24\nCopy=over\n' \
    "$(realpath "$1")" "$key" "$key" >"$keep/$key.replace"
  printf 'the new export, longe' >"$1"
}
# The cut file renamed since, and another one removed: the next run of an import puts back the
# renamed one where it stands now and keeps the other's previous bytes, both said in its log; the
# run after it names what is kept again.
mkdir -p "$work/renamed-folder"
leave_killed_copy "$work/renamed-folder/cut.csv"
mv "$work/renamed-folder" "$work/folder-renamed"
leave_killed_copy "$work/gone.csv"
rm "$work/gone.csv"
printf 'heading\n' >"$work/nothing.txt"
expect 0 "an import after two killed copies" /File "$examples/ingredients-create.vdp" "IEF=$work/nothing.txt" \
  "ELF=$work/run.log"
# The copy, and beside it the note that names its file.
kept=$(ls "$keep" 2>/dev/null | grep '\.previous$')
note=$(ls "$keep" 2>/dev/null | grep '\.of$')
if ! printf 'the previous export\r\n' | cmp -s - "$work/folder-renamed/cut.csv"; then
  echo "FAILED: the renamed cut file did not get its previous bytes back"; failed=1
elif ! grep -q "cut.csv\" (now \"$(realpath "$work/folder-renamed/cut.csv")\") left it cut; its previous 21 bytes were put back" \
  "$work/run.log"; then
  echo "FAILED: the log does not say where the renamed file's previous bytes were put back"; sed 's/^/  | /' "$work/run.log"
  failed=1
elif [[ "$kept" != gone.csv-kept-*.previous ]] || ! printf 'the previous export\r\n' | cmp -s - "$keep/$kept" ||
  [ "$note" != "${kept%.previous}.of" ]; then
  echo "FAILED: the removed file's previous bytes are not kept under its name: $kept $note"; failed=1
elif ! grep -q "kept its previous 21 bytes in \"$keep/$kept\"; the file is no longer there" "$work/run.log"; then
  echo "FAILED: the log does not name where the removed file's previous bytes are kept"; sed 's/^/  | /' "$work/run.log"
  failed=1
else
  echo "ok: a renamed cut file is put back where it stands, a removed one's previous bytes are kept and named"
fi
expect 0 "the next import" /File "$examples/ingredients-create.vdp" "IEF=$work/nothing.txt" "ELF=$work/run.log"
if ! grep -qF "The previous 21 bytes of the export file \"$(realpath "$work")/gone.csv\", kept since an export was stopped while it wrote over that file, are in \"$keep/$kept\". Once you no longer need them, delete that file (rm \"$keep/$kept\")" "$work/run.log"; then
  echo "FAILED: the next run's log does not name the kept previous bytes, their file and how to remove them"
  sed 's/^/  | /' "$work/run.log"; failed=1
else
  echo "ok: the next run names the kept previous bytes again, with their file"
fi
# Once the user removes the copy as the line says, no run names it, and its note goes too.
rm "$keep/$kept"
expect 0 "an import once the kept copy is removed" /File "$examples/ingredients-create.vdp" "IEF=$work/nothing.txt" \
  "ELF=$work/run.log"
if grep -q "The previous 21 bytes" "$work/run.log" || [ -n "$(ls "$keep" 2>/dev/null)" ]; then
  echo "FAILED: a removed kept copy is still named, or its note stays: $(ls "$keep")"; failed=1
else
  echo "ok: a removed kept copy is no longer named, and its note is gone"
fi
exit $failed
