#!/usr/bin/env bash
# A stored value that does not read as its column's type (a text where a number is stored, as a
# hand edit or another program leaves one in an SQLite file) is a failure of the database, on
# every route that loads its item: each export of examples/ that reads it ends with status 3 and
# one line naming the item, the column and the text, and leaves its file, and the label export its
# panels, byte for byte as the run before left them. The exports that do not read it still end
# with status 0.
#
# The cases are a table: the statement that leaves the text, the item and column the line names
# (a value of the rows an export selects from, read before any item is loaded, is named with the
# row's item too), and the exports that read it. Every typed read of an item's load is one of the columns of its
# tables, read by the data layer's typed reads, which count every value that does not read; the
# cases cover one of each kind of figure (a nutrient value, a line's quantity, a measure's
# weight, a person's weight, an item's key of the selection) on every export.
#
# Then every typed read of the item libraries (data/unread-values.table, which
# FailedReadRoutes.EveryTypedReadOfAnItemHasItsRow holds to the sources): each that an export of
# examples/ reaches is run on the exports its row names. The judge of a run counts every value the
# typed reads could not read, whichever column it was, so the columns are run on one route each and
# the routes on one column of each kind above.
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
cp -r "$examples" "$work/examples"
ex="$work/examples"
expect 0 "the ingredients" /File "$ex/ingredients-create.vdp"
"$vardolin_db" import-xml "$ex/allergens.xml" >/dev/null || { echo "cannot import the allergens"; exit 1; }
"$vardolin_db" import-xml "$ex/person.xml" >/dev/null || { echo "cannot import the person"; exit 1; }
expect 0 "the recipes" /File "$ex/recipes-create.vdp"

exports=(export-ingredients export-recipe-analysis export-recipe-ingredients label-export export-person)
declare -A logs=([export-ingredients]=ingredients-export.log [export-recipe-analysis]=recipe-analysis.log
  [export-recipe-ingredients]=recipe-ingredients.log [label-export]=label-export.log
  [export-person]=person-summary.log)
# What the exports leave: their files and the label export's panels.
fingerprint() {
  (cd "$ex" && find . -type f \( -name '*.csv' -o -path './panels/*' \) -print0 | sort -z | xargs -0 sha256sum)
}
for name in "${exports[@]}"; do expect 0 "$name before" /File "$ex/$name.vdp"; done
fingerprint >"$work/before"
[ "$(grep -c panels/ "$work/before")" -ge 2 ] || { echo "FAILED: no panels were drawn"; failed=1; }
cp "$work/test.db" "$work/sound.db"

butter="(SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'EX-BUTTER')"
bread="(SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'EX-BANANABREAD')"
# statement | the line names | the exports that read it (the others end with status 0)
cases=(
  "UPDATE BaseFoodNutrientData SET NutrientValue = '5,76' WHERE NutrientValue = 643 AND NutrientRefNum =
     (SELECT NutrientRefNum FROM BaseFoodName WHERE PrimaryKey = $butter)
   |(Butter, salted) holds \"5,76\" in its column NutrientValue, which is no number.
   |export-ingredients export-recipe-analysis export-recipe-ingredients label-export"
  "UPDATE RecipeItem SET Quantity = '8 tbsp' WHERE ItemKey = $butter
   |(Banana bread) holds \"8 tbsp\" in its column Quantity, which is no number.
   |export-recipe-analysis export-recipe-ingredients label-export"
  "UPDATE BaseFoodMeasure SET Weight = '14,2' WHERE PrimaryKey = $butter
   |(Butter, salted) holds \"14,2\" in its column Weight, which is no number.
   |export-ingredients export-recipe-analysis export-recipe-ingredients label-export"
  "UPDATE Person SET CurrentWeightInKgs = '62 kg'
   |(Maren Holt) holds \"62 kg\" in its column CurrentWeightInKgs, which is no number.
   |export-person"
  "UPDATE BaseFoodName SET NutrientRefNum = 'none' WHERE PrimaryKey = $bread
   |(Banana bread) holds \"none\" in its column NutrientRefNum, which is no whole number within the column's range.
   |export-recipe-analysis export-recipe-ingredients label-export"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r statement named readers <<<"$(printf '%s' "$entry" | tr '\n' ' ')"
  named="$(printf '%s' "$named" | sed 's/^ *//; s/ *$//')"
  cp "$work/sound.db" "$work/test.db"
  changed=$(sqlite3 "$work/test.db" "$statement; SELECT changes();")
  [ "${changed:-0}" -ge 1 ] || { echo "FAILED: no row changed by: $statement"; failed=1; continue; }
  for name in "${exports[@]}"; do
    log="$ex/${logs[$name]}"
    rm -f "$log"
    case " $readers " in
      *" $name "*)
        expect 3 "$name over ${named%% holds*}" /File "$ex/$name.vdp"
        lines=$(wc -l <"$log" 2>/dev/null || echo 0)
        if [ "$lines" -ne 1 ] || ! grep -qF "$named" "$log"; then
          echo "FAILED: $name: the log is not the one line that names \"$named\":"; sed 's/^/  | /' "$log"
          failed=1
        fi
        ;;
      *) expect 0 "$name, which does not read it" /File "$ex/$name.vdp" ;;
    esac
  done
  fingerprint >"$work/after"
  if ! cmp -s "$work/before" "$work/after"; then
    echo "FAILED: a file or panel changed:"; diff "$work/before" "$work/after" | sed 's/^/  | /'; failed=1
  fi
done

# The table of every typed read of the item libraries (data/unread-values.table): each read an
# export of examples/ reaches is run on the exports its row names, which the cases above cover route
# by route; the line names the item, the text and "in its column".
table="$(dirname "$0")/data/unread-values.table"
ran=0
while IFS='|' read -r file column count statement named readers; do
  case "$file" in '#'* | '') continue ;; esac
  statement="$(printf '%s' "$statement" | sed 's/^ *//; s/ *$//')"
  [ "$statement" = - ] && continue
  named="$(printf '%s' "$named" | sed 's/^ *//; s/ *$//')"
  statement="${statement//\{butter\}/$butter}"
  statement="${statement//\{bread\}/$bread}"
  cp "$work/sound.db" "$work/test.db"
  changed=$(sqlite3 "$work/test.db" "$statement; SELECT changes();")
  [ "${changed:-0}" -ge 1 ] || { echo "FAILED: no row changed by: $statement"; failed=1; continue; }
  for name in $readers; do
    log="$ex/${logs[$name]}"
    rm -f "$log"
    expect 3 "$name over the column $column of ${file// /}" /File "$ex/$name.vdp"
    lines=$(wc -l <"$log" 2>/dev/null || echo 0)
    if [ "$lines" -ne 1 ] || ! grep -qF "$named" "$log"; then
      echo "FAILED: $name: the log is not the one line that names '$named':"; sed 's/^/  | /' "$log"
      failed=1
    fi
  done
  ran=$((ran + 1))
  fingerprint >"$work/after"
  if ! cmp -s "$work/before" "$work/after"; then
    echo "FAILED: a file or panel changed:"; diff "$work/before" "$work/after" | sed 's/^/  | /'; failed=1
  fi
done <"$table"
[ "$ran" -gt 0 ] || { echo "FAILED: no row of the table was read"; failed=1; }
exit $failed
