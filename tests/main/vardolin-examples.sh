#!/usr/bin/env bash
# Every settings document of examples/ run as it stands, on a fresh database, from a copy of the
# folder (the documents name their files relative to their own folder): the imports first, as
# the README orders them (the ingredients' allergens of allergens.xml after the ingredients),
# then every other document. Each ends with exit status 0, prints nothing and leaves an empty
# error log; the label export's rows name panel images that exist, and the recipes name the
# allergens of their ingredients. The allergens imported before their ingredients give one line
# for each record.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
cp -r "$examples" "$work/examples"
import_xml() {  # file, expected line
  "$vardolin_db" import-xml "$work/examples/$1" >"$work/out" 2>&1 || { echo "FAILED: import-xml $1"; failed=1; }
  if [ "$(cat "$work/out")" != "$2" ]; then echo "FAILED: import-xml $1 printed:"; sed 's/^/  | /' "$work/out"; failed=1; fi
}
import_xml person.xml "Imported 1 of 1 items of $work/examples/person.xml."
# The allergens before their ingredients: one line for each record that finds no item, the
# count, and status 1.
"$vardolin_db" import-xml "$work/examples/allergens.xml" >"$work/out" 2>"$work/err"
status=$?
expected="$(for key in $(seq 3000001 3000012); do echo "Update failed: Unable to find item $key."; done)"
if [ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "$expected" ] &&
  [ "$(cat "$work/out")" = "Imported 0 of 12 items of $work/examples/allergens.xml." ]; then
  echo "ok: the allergens before their ingredients"
else
  echo "FAILED: the allergens before their ingredients: exit $status"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
fi

documents=("$work/examples/ingredients-create.vdp" "$work/examples/recipes-create.vdp")
for document in "$work/examples"/*.vdp; do
  case " ${documents[*]} " in *" $document "*) ;; *) documents+=("$document") ;; esac
done
for document in "${documents[@]}"; do
  name="$(basename "$document" .vdp)"
  expect 0 "$name.vdp" /File "$document"
  if [ -s "$work/out" ]; then echo "FAILED: $name.vdp printed:"; sed 's/^/  | /' "$work/out"; failed=1; fi
  # The ingredients' allergens follow the ingredients, as in the demo.
  [ "$name" = ingredients-create ] &&
    import_xml allergens.xml "Imported 0 and updated 12 of 12 items of $work/examples/allergens.xml."
done
for log in "$work/examples"/*.log; do
  if [ -s "$log" ]; then echo "FAILED: $(basename "$log") is not empty:"; sed 's/^/  | /' "$log"; failed=1; fi
done

# The label export's last column names each recipe's panel image, in the folder "panels" beside
# the document, which the run made.
rows=0
while IFS= read -r image; do
  rows=$((rows + 1))
  if [ -f "$image" ]; then echo "ok: $(basename "$image") written"; else echo "FAILED: no image $image"; failed=1; fi
done < <(tail -n +2 "$work/examples/label-export.csv" | tr -d '\r' | sed 's/.*,"\([^"]*\)"$/\1/')
[ "$rows" -eq 2 ] || { echo "FAILED: $rows rows in label-export.csv, expected 2"; failed=1; }
case "$(sed -n 2p "$work/examples/label-export.csv")" in
  *"\"$work/examples/panels/Banana bread.png\""*) echo "ok: the row names the image in examples/panels" ;;
  *) echo "FAILED: the row names another image"; failed=1 ;;
esac

# The recipes name the allergens of their ingredients (allergens.xml), and only those.
python3 - "$examples/make-settings.py" "$work/allergens.vdp" <<'PY'
import sys
writer = {}
exec(open(sys.argv[1]).read().split("\nDOCUMENTS = {")[0], writer)
open(sys.argv[2], "wb").write(writer["export_document"]("Allergens", 1, "allergens.csv", "allergens.log",
                                                        [10000, 11004]))
PY
expect 0 "the recipes' allergen statements" /File "$work/allergens.vdp"
# The field holds the allergen statement alone.
statements="$(tail -n +2 "$work/allergens.csv" | tr -d '\r')"
expected='"Banana bread","Contains Eggs, Milk, Wheat."
"Honey oat porridge","Contains Milk."'
if [ "$statements" = "$expected" ]; then echo "ok: the allergen statements"; else
  echo "FAILED: the allergen statements:"; printf '%s\n' "$statements" | sed 's/^/  | /'; failed=1
fi
exit $failed
