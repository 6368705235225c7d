#!/usr/bin/env bash
# A damaged page met by a delimited import, an export and an XML import, each of which reads and
# writes the item it lies under: each ends with status 3 and one line, writes nothing into the
# database file and leaves the export's file as it was. The kinds of damage: the root page of the
# items' table with its cell pointers overwritten (its cells point past the page) or its first free
# block past the page's end; or the chains of overflow pages that hold the ingredients' long notes
# pointing past the file's end. A free block is a page's room for new cells: a read never looks at it,
# nor does a row written again at its own size, and the cells read back whole.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
cp -r "$examples" "$work/examples"
ex="$work/examples"
expect 0 "the ingredients" /File "$ex/ingredients-create.vdp"
expect 0 "the export before" /File "$ex/export-ingredients.vdp"
cp "$ex/ingredients-export.csv" "$work/export-before"
# One ingredient, which the Create replaces.
head -1 "$ex/ingredients.txt" >"$work/one.txt"
sed -n 3p "$ex/ingredients.txt" >>"$work/one.txt"
sqlite3 "$work/test.db" "PRAGMA wal_checkpoint(TRUNCATE)" >/dev/null
cp "$work/test.db" "$work/sound.db"
# The same with notes longer than a page on every ingredient, each held in a chain of overflow pages.
sqlite3 "$work/test.db" "INSERT INTO BaseFoodMemo (PrimaryKey, Memo) SELECT PrimaryKey,
  (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300)
   SELECT group_concat('Kept cool and dry, away from light. ', '') FROM c) FROM BaseFoodName
   WHERE PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodUserCode); PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
cp "$work/test.db" "$work/notes.db"

damage() {  # kind: rewrites the bytes of one page of the database file
  python3 - "$work/test.db" "$1" "$(sqlite3 "$work/test.db" "PRAGMA page_size")" \
    "$(sqlite3 "$work/test.db" "SELECT rootpage FROM sqlite_master WHERE name = 'BaseFoodName'")" \
    "$(sqlite3 "$work/test.db" "SELECT pageno FROM dbstat WHERE name = 'BaseFoodMemo' AND pagetype = 'overflow'")" <<'PY'
import sys
path, kind, size, root = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
overflow = [int(page) for page in sys.argv[5].split()]
data = bytearray(open(path, "rb").read())
page = (root - 1) * size
header = page + (100 if root == 1 else 0)
leaf = data[header] in (0x0D, 0x0A)
cells = int.from_bytes(data[header + 3:header + 5], "big")
pointers = header + (8 if leaf else 12)
if kind == "cell pointers":
    for i in range(cells):
        data[pointers + 2 * i:pointers + 2 * i + 2] = (size - 1).to_bytes(2, "big")
elif kind == "free block":
    data[header + 1:header + 3] = (size - 2).to_bytes(2, "big")
elif kind == "overflow chain":
    # Each page of a chain but its last points past the end of the file.
    if not overflow: sys.exit(1)
    for page in overflow:
        at = (page - 1) * size
        if int.from_bytes(data[at:at + 4], "big"): data[at:at + 4] = (len(data) // size + 50).to_bytes(4, "big")
open(path, "wb").write(data)
PY
}

for kind in "cell pointers" "free block" "overflow chain"; do
  for route in import export xml; do
    if [ "$kind" = "overflow chain" ]; then cp "$work/notes.db" "$work/test.db"; else cp "$work/sound.db" "$work/test.db"; fi
    rm -f "$work/test.db-wal" "$work/test.db-shm"
    damage "$kind" || { echo "FAILED: cannot damage the $kind"; failed=1; continue; }
    sum=$(sha256sum <"$work/test.db")
    cp "$work/export-before" "$ex/ingredients-export.csv"
    case $route in
      import) "$vardolin" /File "$ex/ingredients-create.vdp" IEF="$work/one.txt" ELF="$work/run.log" >/dev/null 2>&1 ;;
      export) "$vardolin" /File "$ex/export-ingredients.vdp" ELF="$work/run.log" >/dev/null 2>&1 ;;
      xml) "$vardolin_db" import-xml "$ex/allergens.xml" >/dev/null 2>"$work/run.log" ;;
    esac
    status=$?
    what="$kind, $route"
    if [ "$kind" = "free block" ] && [ "$route" != import ]; then
      # A read takes no free space, nor does a row written again at its own size (the XML import's
      # update of an item): the cells are whole and read back as they are.
      [ "$status" -eq 0 ] && echo "ok: $what (exit 0, the cells read whole)" ||
        { echo "FAILED: $what: exit $status"; sed 's/^/  | /' "$work/run.log"; failed=1; }
      continue
    fi
    if [ "$status" -ne 3 ] || [ "$(wc -l <"$work/run.log")" -ne 1 ]; then
      echo "FAILED: $what: exit $status, expected 3 and one line:"; sed 's/^/  | /' "$work/run.log"; failed=1
    else
      echo "ok: $what (exit 3): $(cat "$work/run.log")"
    fi
    [ "$(sha256sum <"$work/test.db")" = "$sum" ] || { echo "FAILED: $what: the database file changed"; failed=1; }
    if [ -s "$work/test.db-wal" ]; then echo "FAILED: $what: the log holds a change"; failed=1; fi
    cmp -s "$work/export-before" "$ex/ingredients-export.csv" || { echo "FAILED: $what: the export changed"; failed=1; }
  done
done
exit $failed
