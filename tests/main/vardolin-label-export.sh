#!/usr/bin/env bash
# The label export end to end: the example ingredients and recipes imported into a created
# SQLite database, then the example label export run once per image type, each writing one
# nutrition facts panel image per recipe, read back with Pillow (not the writer's decoder):
# 1 bit at 600 pixels per inch (GIF keeps no resolution), at the panel's own size since the
# program sizes the recipes' labels: 1200 pixels for its 2 inches, and as high as the panel is,
# the same in every type. A second run writes the same bytes.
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
  heights=""
  while read -r width height bits x y black; do
    check ".$type image width, depth and resolution" "$width $bits $x $y" "1200 1 $dpi"
    heights="$heights$height|"
    # A panel is black on white: some black, mostly white.
    if [ "$black" -le 0 ] || [ "$black" -ge $((width * height / 2)) ]; then
      echo "FAILED: $black black pixels"; failed=1
    fi
  done <"$work/info"
  [ "$type" = png ] && png_heights="$heights"
  check ".$type image heights as the .png images'" "$heights" "$png_heights"
done

# The same export again: the same bytes in every file.
mkdir -p "$work/panels-png-again"
expect 0 "the label export as .png again" /File "$work/label-export-png.vdp" "IEF=$work/label-export-again.csv" \
  "ELF=$work/label-again.log" "NutrFacts=$work/panels-png-again"
for image in "$work/panels-png"/*; do
  if cmp -s "$image" "$work/panels-png-again/$(basename "$image")"; then
    echo "ok: $(basename "$image") written alike twice"
  else
    echo "FAILED: $(basename "$image") differs from the first run's"; failed=1
  fi
done
exit $failed
