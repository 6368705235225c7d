#!/usr/bin/env bash
# The label export end to end: the example ingredients and recipes imported into a created
# SQLite database, then the example label export run once per image type, each writing one
# nutrition facts panel image per recipe, read back with Pillow (not the writer's decoder):
# 1200 x 2400 pixels of 1 bit at 600 pixels per inch (GIF keeps no resolution).
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"
image_info="$(dirname "$0")/../nutritionpanel/data/image_info.py"
check() {  # description, actual, expected
  if [ "$2" != "$3" ]; then echo "FAILED: $1: '$2', expected '$3'"; failed=1; else echo "ok: $1"; fi
}

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
expect 0 "the example ingredients" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" \
  "ELF=$work/log.txt"
expect 0 "the example recipes" /File "$examples/recipes-create.vdp" "IEF=$examples/recipes.txt" "ELF=$work/log.txt"

for type in png gif tif bmp; do
  # The same document with another image type: the type is a string of the same length.
  /usr/bin/python3 -c "import sys; d = open(sys.argv[1], 'rb').read(); open(sys.argv[2], 'wb').write(d.replace(b'\x04.png', b'\x04.' + sys.argv[3].encode()))" \
    "$examples/label-export.vdp" "$work/label-export-$type.vdp" "$type"
  mkdir -p "$work/panels-$type"
  expect 0 "the label export as .$type" /File "$work/label-export-$type.vdp" "IEF=$work/label-export-$type.csv" \
    "ELF=$work/label-$type.log" "NutrFacts=$work/panels-$type"
  images=("$work/panels-$type"/*)
  check "two .$type images" "$(ls "$work/panels-$type" | tr '\n' '|')" "Banana bread.$type|Honey oat porridge.$type|"
  # Width, height, bits per pixel, horizontal and vertical dpi, black pixels.
  /usr/bin/python3 "$image_info" "${images[@]}" >"$work/info" || { echo "FAILED: Pillow cannot read the images"; failed=1; }
  dpi="600 600"
  [ "$type" = gif ] && dpi="0 0"
  while read -r width height bits x y black; do
    check ".$type image size, depth and resolution" "$width $height $bits $x $y" "1200 2400 1 $dpi"
    # A panel is black on white: some black, mostly white.
    if [ "$black" -le 0 ] || [ "$black" -ge 1440000 ]; then echo "FAILED: $black black pixels"; failed=1; fi
  done <"$work/info"
done
exit $failed
