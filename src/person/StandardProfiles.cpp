/*
 * Holds the reference persons as one constant table and finds a row by its key. Both functions
 * hand out pointers into that table, which lives as long as the program, so callers neither free
 * nor change a row. The end row lets a caller walk the table without knowing its length, and the
 * lookup here stops the same way.
 */
#include "person/StandardProfiles.h"

namespace {

// The initializers are positional: key, name, age, height, weight, gender, activity level, method.
// Two whole numbers swapped within a row still compile, so check a new row field by field. Ages
// are in years, also for infants: 0.25 is three months and 0.75 is nine. Keys do not ascend (4700
// stands second), so the table cannot be searched by halving.
constexpr StandardProfile kProfiles[] = {
    {100, "US Label Adult", 45, 180, 70, 0, 1, 0},
    {4700, "Canadian Label Adult", 35, 175, 74, 3, 1, 1},
    {200, "DRI Infant (2-6 months)", 0.25, 62, 6, 0, 1, 0},
    {300, "DRI Infant (7-11 months)", 0.75, 71, 9, 0, 1, 0},
    {400, "DRI Child (1-3 years)", 2, 86, 12, 0, 1, 0},
    {500, "DRI Child (4-8 years)", 6, 115, 20, 0, 1, 0},
    {600, "DRI Male (9-13 years)", 11, 144, 36, 0, 1, 0},
    {700, "DRI Male (14-18 years)", 16, 174, 61, 0, 1, 0},
    {800, "DRI Male (19-30 years)", 22, 177, 70, 0, 1, 0},
    {900, "DRI Male (31-50 years)", 40, 177, 70, 0, 1, 0},
    {1000, "DRI Male (51-70 years)", 60, 177, 70, 0, 1, 0},
    {1100, "DRI Male (71+ years)", 72, 177, 70, 0, 1, 0},
    {1200, "DRI Female (9-13 years)", 11, 144, 37, 1, 1, 0},
    {1300, "DRI Female (14-18 years)", 16, 163, 54, 1, 1, 0},
    {1400, "DRI Female (19-30 years)", 22, 163, 57, 1, 1, 0},
    {1500, "DRI Female (31-50 years)", 40, 163, 57, 1, 1, 0},
    {1600, "DRI Female (51-70 years)", 60, 163, 57, 1, 1, 0},
    {1700, "DRI Female (71+ years)", 72, 163, 57, 1, 1, 0},
    {1800, "DRI Female - Pregnant (<19 years)", 17, 163, 57, 2, 1, 0},
    {1900, "DRI Female - Pregnant (19-30 years)", 22, 163, 61, 2, 1, 0},
    {2000, "DRI Female - Pregnant (31-50 years)", 40, 163, 61, 2, 1, 0},
    {2100, "DRI Female - Lactating (<19 years)", 17, 163, 57, 3, 1, 0},
    {2200, "DRI Female - Lactating (19-30 years)", 22, 163, 61, 3, 1, 0},
    {2300, "DRI Female - Lactating (31-50 years)", 40, 163, 61, 3, 1, 0},
    {2400, "Canadian RNI Infant (0-4 months)", 0.25, 58, 6, 0, 1, 1},
    {2500, "Canadian RNI Infant (5-12 months)", 0.75, 68, 9, 0, 1, 1},
    {2600, "Canadian RNI Child (1 year)", 1, 89, 11, 0, 1, 1},
    {2700, "Canadian RNI Child   (2-3 years)", 2.5, 89, 14, 0, 1, 1},
    {2800, "Canadian RNI Child (4-6 years)", 5, 112, 18, 0, 1, 1},
    {2900, "Canadian RNI Male (7-9 years)", 8, 130, 25, 0, 1, 1},
    {3000, "Canadian RNI Male (10-12 years)", 11, 155, 34, 0, 1, 1},
    {3100, "Canadian RNI Male (13-15 years)", 14, 163, 50, 0, 1, 1},
    {3200, "Canadian RNI Male (16-18 years)", 17, 173, 62, 0, 1, 1},
    {3300, "Canadian RNI Male (19-24 years)", 21, 175, 71, 0, 1, 1},
    {3400, "Canadian RNI Male (25-49 years)", 35, 175, 74, 0, 1, 1},
    {3500, "Canadian RNI Male (50-74 years)", 60, 173, 73, 0, 1, 1},
    {3600, "Canadian RNI Male (75+ years)", 76, 173, 69, 0, 1, 1},
    {3700, "Canadian RNI Female (7-9 years)", 8, 130, 25, 1, 1, 1},
    {3800, "Canadian RNI Female (10-12 years)", 11, 150, 36, 1, 1, 1},
    {3900, "Canadian RNI Female (13-15 years)", 14, 155, 48, 1, 1, 1},
    {4000, "Canadian RNI Female (16-18 years)", 17, 157, 53, 1, 1, 1},
    {4100, "Canadian RNI Female (19-24 years)", 21, 163, 58, 1, 1, 1},
    {4200, "Canadian RNI Female (25-49 years)", 35, 163, 59, 1, 1, 1},
    {4300, "Canadian RNI Female (50-74 years)", 60, 157, 63, 1, 1, 1},
    {4400, "Canadian RNI Female (75+ years)", 76, 157, 64, 1, 1, 1},
    {4500, "Canadian RNI Female - Pregnant", 26, 162, 59, 2, 1, 1},
    {4600, "Canadian RNI Female - Lactating", 26, 162, 59, 3, 1, 1},
    {-1, "", 0, 0, 0, 666, 4, -1},
};
// Counts the end row too: 47 profiles and 1 make 48. Adding or removing a profile fails to compile
// until kStandardProfileCount follows.
static_assert(sizeof(kProfiles) / sizeof(kProfiles[0]) == kStandardProfileCount + 1);

}  // namespace

const StandardProfile* GetStandardProfiles() { return kProfiles; }

// Compares row by row, so key 200 is found at the third row, and the first of two equal keys would
// win. The end row is never compared, which is why -1 finds nothing.
const StandardProfile* FindStandardProfile(int key) {
  // Any key of 0 or below ends the walk, so such a row in the middle would hide all rows after it.
  for (const StandardProfile* row = kProfiles; row->key > 0; ++row)
    if (row->key == key) return row;
  return nullptr;
}
