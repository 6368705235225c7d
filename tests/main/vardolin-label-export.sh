#!/usr/bin/env bash
# The label export end to end: the example ingredients and recipes imported into a created
# SQLite database, then the example label export run once per image type, each writing one
# nutrition facts panel image per recipe, read back with Pillow (not the writer's decoder):
# 1200 x 2400 pixels of 1 bit at 600 pixels per inch (GIF keeps no resolution).
set -u
vardolin="$1" vardolin_db="$2" examples="$3"
source "$(dirname "$0")/run-support.sh"

"$vardolin_db" create --sqlite "$work/test.db" >/dev/null || { echo "cannot create the database"; exit 1; }
printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/test.db" >"$ini"
expect 0 "the example ingredients" /File "$examples/ingredients-create.vdp" "IEF=$examples/ingredients.txt" \
  "ELF=$work/log.txt"
expect 0 "the example recipes" /File "$examples/recipes-create.vdp" "IEF=$examples/recipes.txt" "ELF=$work/log.txt"

for type in png gif tif bmp; do
  # The same document with another image type: the type is a string of the same length.
  python3 -c "import sys; d = open(sys.argv[1], 'rb').read(); open(sys.argv[2], 'wb').write(d.replace(b'\x04.png', b'\x04.' + sys.argv[3].encode()))" \
    "$examples/label-export.vdp" "$work/label-export-$type.vdp" "$type"
  mkdir -p "$work/panels-$type"
  expect 0 "the label export as .$type" /File "$work/label-export-$type.vdp" "IEF=$work/label-export-$type.csv" \
    "ELF=$work/label-$type.log" "NutrFacts=$work/panels-$type"
  python3 - "$work/panels-$type" "$type" <<'PY' || failed=1
import os, sys
from PIL import Image
folder, kind = sys.argv[1], sys.argv[2]
names = sorted(os.listdir(folder))
ok = len(names) == 2 and all(n.endswith('.' + kind) for n in names)
print(('ok' if ok else 'FAILED') + ': %s images: %s' % (kind, names))
for name in names:
    image = Image.open(os.path.join(folder, name))
    dpi = image.info.get('dpi')
    good = image.size == (1200, 2400) and image.mode == '1'
    if kind != 'gif':
        good = good and dpi is not None and tuple(round(float(v)) for v in dpi) == (600, 600)
    # A panel is black on white: some black, mostly white.
    black = image.convert('L').histogram()[0]
    good = good and 0 < black < 1200 * 2400 // 2
    print(('ok' if good else 'FAILED') + ': %s %s mode %s dpi %s black %d' % (name, image.size, image.mode, dpi, black))
    ok = ok and good
sys.exit(0 if ok else 1)
PY
done
exit $failed
