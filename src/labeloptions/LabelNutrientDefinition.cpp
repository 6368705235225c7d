/*
 * Holds the nutrient rows of a label as constant tables and hands them out as plain pointers. Each
 * table ends with a terminator row instead of carrying a length, so code that walks one stops at
 * that row. The US adult and Canadian tables are written out; the toddler and infant tables are
 * derived from the adult one on first request and then kept. A caller picks a table by index,
 * looks up a row by nutrient key, and asks the row for the form of its name used in running text.
 * The rows stay in place until the program ends, so callers neither free nor copy them.
 */
#include "labeloptions/LabelNutrientDefinition.h"

#include <vector>

namespace {

// Gives the name as it reads in the middle of a sentence. An explicit text wins unchanged; without
// one the name is lower-cased. The explicit text is needed where lower-casing would spoil the
// name: "Vitamin A" would become "vitamin a", so its row gives "vitamin A", while "Total Fat"
// needs none and becomes "total fat".
QString RunningForm(const char* given, const char* name) {
  // Only a null pointer selects the fallback. An empty string counts as given and yields an empty
  // text, as in the second-language texts of the kilojoules row. Decoding from UTF-8 comes before
  // toLower so that accented letters are handled as characters, not as single bytes.
  return given ? QString::fromUtf8(given) : QString::fromUtf8(name).toLower();
}

// The end mark copied to the end of every table, and also the row returned for a search in a null
// table. A new table must end with it, because no function here knows a table's length.
constexpr CLabelNutrientDefinition kTerminator{};

// The rows as the labelling rules give them; texts are UTF-8. Rows without a daily value hold -1.
const CLabelNutrientDefinition kUSAdult[] = {
    {1, 0, -1, 0, -1, 0x903, "Calories", "Calories", "Calorías", "Calorías", nullptr, nullptr, nullptr, nullptr},
    {2, 0, -1, 1004, 0, 0x101, "Calories from Fat", "Fat Cal.", "Calorías de Grasa", "Cal. de Grasa", nullptr, nullptr,
     nullptr, nullptr},
    {3, 0, -1, 1005, 0, 0x100, "Calories from Saturated Fat", "Sat. Fat Cal.", "Calorías de Grasa Saturada",
     "Cal. de Gras. Sat.", nullptr, nullptr, nullptr, nullptr},
    {4, 0, 65, 17, -1, 0xA03, "Total Fat", "Total Fat", "Grasa Total", "Grasa Total", nullptr, nullptr, nullptr,
     nullptr},
    {5, 0, 20, 18, 17, 0x201, "Saturated Fat", "Sat. Fat", "Grasa Saturada", "Grasa Sat.", "saturated Fat", "sat. fat",
     "grasa saturada", "grasa sat."},
    {6, 0, -1, 21, 17, 0x201, "Trans Fat", "Trans Fat", "Grasa Trans", "Grasa Trans", nullptr, nullptr, nullptr,
     nullptr},
    {7, 0, -1, 71, 17, 0x200, "Stearic Acid", "Stearic Acid", "Acido Esteárico", "Acido Esteárico", nullptr, nullptr,
     nullptr, nullptr},
    {8, 0, -1, 20, 17, 0x200, "Polyunsaturated Fat", "Polyunsat. Fat", "Grasa Poliinsaturada", "Grasa Poliinsat.",
     "polyunsaturated fat", "polyunsat. fat", "grasa poliinsat.", "grasa poliinsat."},
    {9, 0, -1, 19, 17, 0x200, "Monounsaturated Fat", "Monounsat. Fat", "Grasa Monoinsaturada", "Grasa Mono.", nullptr,
     nullptr, nullptr, nullptr},
    {10, 0, 300, 22, -1, 0xA01, "Cholesterol", "Cholest.", "Colesterol", "Colest.", nullptr, nullptr, nullptr, nullptr},
    {11, 0, 2400, 60, -1, 0xA03, "Sodium", "Sodium", "Sodio", "Sodio", nullptr, nullptr, nullptr, nullptr},
    {12, 0, 3500, 58, -1, 0xA00, "Potassium", "Potassium", "Potasio ", "Potasio", nullptr, nullptr, nullptr, nullptr},
    {13, 0, 300, 2, -1, 0xA03, "Total Carbohydrate", "Total Carb.", "Carbohidratos Total", "Carb. Total", nullptr,
     nullptr, nullptr, nullptr},
    {14, 0, 25, 3, 2, 0x201, "Dietary Fiber", "Fiber", "Fibra Dietética", "Fibra", nullptr, nullptr, nullptr, nullptr},
    {15, 0, -1, 4, 3, 0x200, "Soluble Fiber", "Sol. Fiber", "Fibra Soluble", "Fibra Sol.", nullptr, nullptr, nullptr,
     nullptr},
    {16, 0, -1, 5, 3, 0x200, "Insoluble Fiber", "Insol. Fiber", "Fibra Insoluble", "Fibra Insol.", nullptr, nullptr,
     nullptr, nullptr},
    {17, 0, -1, 6, 2, 0x201, "Sugars", "Sugars", "Azúcares", "Azúcares", nullptr, nullptr, nullptr, nullptr},
    {18, 0, -1, 116, 2, 0x200, "Sugar Alcohol", "Sugar Alc.", "Alcohol de Azúcares", "Alc. de Azucar", nullptr, nullptr,
     nullptr, nullptr},
    {19, 0, -1, 16, 2, 0x200, "Other Carbohydrate", "Other Carb.", "Otros Carbohidrato", "Otros Carb.", nullptr,
     nullptr, nullptr, nullptr},
    {20, 0, 50, 1, -1, 0xA03, "Protein", "Protein", "Proteínas", "Proteínas", nullptr, nullptr, nullptr, nullptr},
    {21, 0, 5000, 25, -1, 0x401, "Vitamin A", "Vitamin A", "Vitamina A", "Vitamina A", "vitamin A", "vitamin A",
     "vitamina A", "vitamina A"},
    {22, 0, 60, 37, -1, 0x401, "Vitamin C", "Vitamin C", "Vitamina C", "Vitamina C", "vitamin C", "vitamin C",
     "vitamina C", "vitamina C"},
    {23, 0, 1000, 47, -1, 0x401, "Calcium", "Calcium", "Calcio", "Calcio", nullptr, nullptr, nullptr, nullptr},
    {24, 0, 18, 53, -1, 0x401, "Iron", "Iron", "Hierro", "Hierro", nullptr, nullptr, nullptr, nullptr},
    {25, 0, 400, 38, -1, 0x400, "Vitamin D", "Vitamin D", "Vitamina D", "Vitamina D", "vitamin D", "vitamin D",
     "vitamina D", "vitamina D"},
    {26, 0, 30, 41, -1, 0x400, "Vitamin E", "Vitamin E", "Vitamina E", "Vitamina E", "vitamin E", "vitamin E",
     "vitamina E", "vitamina E"},
    {27, 0, 80, 44, -1, 0x400, "Vitamin K", "Vitamin K", "Vitamina K", "Vitamina K", "vitamin K", "vitamin K",
     "vitamina K", "vitamina K"},
    {28, 0, 1.5, 30, -1, 0x400, "Thiamin", "Thiamin", "Tiamina", "Tiamina", nullptr, nullptr, nullptr, nullptr},
    {29, 0, 1.7, 31, -1, 0x400, "Riboflavin", "Riboflavin", "Riboflavina", "Riboflavina", nullptr, nullptr, nullptr,
     nullptr},
    {30, 0, 20, 32, -1, 0x400, "Niacin", "Niacin", "Niacina", "Niacina", nullptr, nullptr, nullptr, nullptr},
    {31, 0, 2, 34, -1, 0x400, "Vitamin B6", "Vitamin B6", "Vitamina B6", "Vitamina B6", "vitamin B6", "vitamin B6",
     "vitamina B6", "vitamina B6"},
    {32, 0, 400, 43, -1, 0x400, "Folate", "Folate", "Folato", "Folato", nullptr, nullptr, nullptr, nullptr},
    {33, 0, 6, 35, -1, 0x400, "Vitamin B12", "Vitamin B12", "Vitamina B12", "Vitamina B12", "vitamin B12",
     "vitamin B12", "vitamina B12", "vitamina B12"},
    {34, 0, 300, 36, -1, 0x400, "Biotin", "Biotin", "Biotina", "Biotina", nullptr, nullptr, nullptr, nullptr},
    {35, 0, 10, 45, -1, 0x400, "Pantothenic Acid", "Pantothenic Acid", "Acido Pantoténico", "Acido Pantoténico",
     nullptr, nullptr, nullptr, nullptr},
    {36, 0, 1000, 57, -1, 0x400, "Phosphorus", "Phosphorus", "Fósforo", "Fósforo", nullptr, nullptr, nullptr, nullptr},
    {37, 0, 150, 52, -1, 0x400, "Iodine", "Iodine", "Yodo", "Yodo", nullptr, nullptr, nullptr, nullptr},
    {38, 0, 400, 54, -1, 0x400, "Magnesium", "Magnesium", "Magnesio", "Magnesio", nullptr, nullptr, nullptr, nullptr},
    {39, 0, 15, 61, -1, 0x400, "Zinc", "Zinc", "Zinc", "Zinc", nullptr, nullptr, nullptr, nullptr},
    {40, 0, 70, 59, -1, 0x400, "Selenium", "Selenium", "Selenio", "Selenio", nullptr, nullptr, nullptr, nullptr},
    {41, 0, 2, 50, -1, 0x400, "Copper", "Copper", "Cobre", "Cobre", nullptr, nullptr, nullptr, nullptr},
    {42, 0, 2, 55, -1, 0x400, "Manganese", "Manganese", "Manganeso", "Manganeso", nullptr, nullptr, nullptr, nullptr},
    {43, 0, 120, 49, -1, 0x400, "Chromium", "Chromium", "Cromo", "Cromo", nullptr, nullptr, nullptr, nullptr},
    {44, 0, 75, 56, -1, 0x400, "Molybdenum", "Molybdenum", "Molibdeno", "Molibdeno", nullptr, nullptr, nullptr,
     nullptr},
    {45, 0, 3400, 48, -1, 0x400, "Chloride", "Chloride", "Cloruro", "Cloruro", nullptr, nullptr, nullptr, nullptr},
    kTerminator,
};

// The child tables hold the adult rows in the same order with the daily values of their age,
// without the rows that have none for children; two short names read differently.
struct ChildDailyValues {
  // Matched against the row's NutrientKey, not against the row's number or position, so the
  // entries below may stand in any order.
  int nutrientKey;
  // Daily value used when the table is built with infants false.
  double toddlers;
  // Daily value used when the table is built with infants true. It is not always the smaller one:
  // key 53 has 10 for toddlers and 15 for infants.
  double infants;
};

// Daily values that replace the adult ones. For key 37 the adult row holds 60, the toddler row
// gets 40 and the infant row 35. A row kept for children but missing from this list ends up with
// -1, even if adults have a value. An entry whose key has no row in the adult table, or is left
// out for children, has no effect.
constexpr ChildDailyValues kChildDailyValues[] = {
    {1, 16, 14},    {25, 2500, 1500}, {37, 40, 35}, {47, 800, 600}, {53, 10, 15},   {38, 400, 400}, {41, 10, 5},
    {30, 0.7, 0.5}, {31, 0.8, 0.6},   {32, 9, 8},   {34, 0.7, 0.4}, {43, 200, 100}, {35, 3, 2},     {36, 150, 50},
    {45, 5, 3},     {57, 800, 500},   {52, 70, 45}, {54, 200, 70},  {61, 8, 5},     {50, 1, 0.6},
};

// Rows of the adult table that the child tables leave out.
bool IsAbsentForChildren(int nutrientKey) {
  // By the adult table these keys are vitamin K, selenium, manganese, chromium, molybdenum and
  // chloride. No other adult row refers to any of them in its fifth value, so leaving them out
  // breaks no link between rows.
  switch (nutrientKey) {
    case 44:
    case 59:
    case 55:
    case 49:
    case 56:
    case 48:
      return true;
    default:
      return false;
  }
}

// Builds one child table by copying the adult rows in order and changing only the daily value and
// two short names. An edit to any other text or flag in the adult table therefore reaches both
// child tables as well.
std::vector<CLabelNutrientDefinition> MakeChildTable(bool infants) {
  std::vector<CLabelNutrientDefinition> table;
  // The terminator ends the loop and is not copied here; it is added once after the loop.
  for (const CLabelNutrientDefinition* row = kUSAdult; !row->IsTerminator(); ++row) {
    // The remaining rows keep their first value, so those numbers have gaps in the child tables:
    // 26 is followed by 28, because key 44 carried 27. Don't use that number as an index.
    if (IsAbsentForChildren(row->NutrientKey)) continue;
    // A copy is changed because the adult table is constant and serves both child tables. The name
    // pointers are shared, which is fine as they point to string literals.
    CLabelNutrientDefinition child = *row;
    // Clears the adult value first. Without this, key 17 would keep its adult 65 in the child
    // tables, since it has no entry in the list of child values.
    child.DailyValue = -1;
    // The search runs through the whole list without stopping, so if a key were entered twice the
    // later entry would win.
    for (const ChildDailyValues& values : kChildDailyValues)
      if (values.nutrientKey == row->NutrientKey) child.DailyValue = infants ? values.infants : values.toddlers;
    // Only the short name changes. This row has its own running short name, so its running form
    // stays the same as in the adult table.
    if (row->NutrientKey == 20) child.ShortName = "Polyunsat. fat";
    if (row->NutrientKey == 19) child.ShortName = "Monounsat. fat";
    table.push_back(child);
  }
  // Must come last: searches stop only at this row and would otherwise run past the end of the
  // vector.
  table.push_back(kTerminator);
  return table;
}

// The table is built on the first call, and C++ guarantees that this happens once even if several
// threads call together. The vector is constant afterwards, so the returned pointer stays valid.
const CLabelNutrientDefinition* ToddlerTable() {
  static const std::vector<CLabelNutrientDefinition> table = MakeChildTable(false);
  return table.data();
}

// Kept apart from the toddler table, so pointers into both can be used at the same time.
const CLabelNutrientDefinition* InfantTable() {
  static const std::vector<CLabelNutrientDefinition> table = MakeChildTable(true);
  return table.data();
}

// Second-language texts are French here and Spanish in the US tables. The first values skip 5 and
// 9, so they are not positions. The fifth value is -1 or the nutrient key of an earlier row:
// soluble fibre, key 4, refers to 3, which refers to 2. Some nutrients have other keys than in the
// US tables: vitamin A is 26 here and 25 there, so a key must be searched in the table it belongs
// to.
const CLabelNutrientDefinition kCanada[] = {
    {1, 0, -1, 0, -1, 0x903, "Calories", "Calories", "Calories", "Calories", nullptr, nullptr, nullptr, nullptr},
    {2, 0, -1, 129, -1, 0x200, "kilojoules", "kJ", "", "", "kilojoules", "kJ", "", ""},
    {3, 0, -1, 1004, -1, 0x100, "Calories from Fat", "Calories from Fat", "Calories des lipides",
     "Calories des lipides", nullptr, nullptr, nullptr, nullptr},
    {4, 0, -1, 1005, -1, 0x100, "Calories from Saturated", "Calories from Saturated", "calories des lipides saturés",
     "calories des lipides saturés", "calories from Saturated", "calories des lipides saturés",
     "calories des lipides saturés", ""},
    {6, 0, 65, 17, -1, 0xA03, "Fat", "Fat", "Lipides", "Lipides", nullptr, nullptr, nullptr, nullptr},
    {7, 0, 20, 18, 17, 0x201, "Saturated", "Saturated", "saturés", "saturés", "saturated fat", "saturated fat",
     "saturés", "saturés"},
    {8, 0, 20, 21, 17, 0x201, "Trans", "Trans", "trans", "trans", "trans fat", "trans fat", "trans fat", "trans fat"},
    {10, 0, -1, 20, 17, 0x200, "Polyunsaturated Fat", "Polyunsaturated Fat", "polyinsaturés", "polyinsaturés", nullptr,
     nullptr, nullptr, nullptr},
    {11, 0, -1, 92, 17, 0x200, "Omega-6 Polyunsaturated Fat", "Omega-6 Polyunsaturated Fat", "oméga-6 polyinsaturés",
     "oméga-6 polyinsaturés", nullptr, nullptr, nullptr, nullptr},
    {12, 0, -1, 91, 17, 0x200, "Omega-3 Polyunsaturated Fat", "Omega-3 Polyunsaturated Fat", "oméga-3 polyinsaturés",
     "oméga-3 polyinsaturés", nullptr, nullptr, nullptr, nullptr},
    {13, 0, -1, 19, 17, 0x200, "Monounsaturated Fat", "Monounsaturated Fat", "monoinsaturés", "monoinsaturés",
     "monounsaturated Fat", "monounsaturated Fat", "monoinsaturés", "monoinsaturés"},
    {14, 0, 300, 22, -1, 0xA01, "Cholesterol", "Cholesterol", "Cholestérol", "Cholestérol", nullptr, nullptr, nullptr,
     nullptr},
    {15, 0, 2400, 60, -1, 0xA01, "Sodium", "Sodium", "Sodium", "Sodium", nullptr, nullptr, nullptr, nullptr},
    {16, 0, 3500, 58, -1, 0xA00, "Potassium", "Potassium", "Potassium", "Potassium", nullptr, nullptr, nullptr,
     nullptr},
    {17, 0, 300, 2, -1, 0xA03, "Carbohydrate", "Carbohydrate", "Glucides", "Glucides", nullptr, nullptr, nullptr,
     nullptr},
    {18, 0, 25, 3, 2, 0x201, "Fibre", "Fibre", "Fibres", "Fibres", nullptr, nullptr, nullptr, nullptr},
    {19, 0, -1, 4, 3, 0x200, "Soluble Fiber", "Soluble Fiber", "Fibres solubles", "Fibres solubles", nullptr, nullptr,
     nullptr, nullptr},
    {20, 0, -1, 5, 3, 0x200, "Insoluble Fiber", "Insoluble Fiber", "Fibres insolubles", "Fibres insolubles",
     "insoluble Fiber", "insoluble Fiber", "fibres insolubles", "fibres insolubles"},
    {21, 0, -1, 6, 2, 0x201, "Sugars", "Sugars", "Sucres", "Sucres", nullptr, nullptr, nullptr, nullptr},
    {22, 0, -1, 116, 2, 0x200, "Sugar Alcohol", "Sugar Alcohol", "Polyalcools", "Polyalcools", nullptr, nullptr,
     nullptr, nullptr},
    {23, 0, -1, 180, 2, 0x200, "Starch", "Starch", "Amidon", "Amidon", nullptr, nullptr, nullptr, nullptr},
    {24, 0, 50, 1, -1, 0xA03, "Protein", "Protein", "Protéines", "Protéines", nullptr, nullptr, nullptr, nullptr},
    {25, 0, 1000, 26, -1, 0x401, "Vitamin A", "Vit A", "Vitamine A", "Vit A", "vitamin A", "vit A", "vitamine A",
     "vit A"},
    {26, 0, 60, 37, -1, 0x401, "Vitamin C", "Vit C", "Vitamine C", "Vit C", "vitamin C", "vit C", "vitamine C",
     "vit C"},
    {27, 0, 1100, 47, -1, 0x401, "Calcium", "Calcium", "Calcium", "Calcium", nullptr, nullptr, nullptr, nullptr},
    {28, 0, 14, 53, -1, 0x401, "Iron", "Iron", "Fer", "Fer", nullptr, nullptr, nullptr, nullptr},
    {29, 0, 5, 39, -1, 0x400, "Vitamin D", "Vit D", "Vitamine D", "Vit D", "vitamin D", "vit D", "vitamine D", "vit D"},
    {30, 0, 10, 42, -1, 0x400, "Vitamin E", "Vit E", "Vitamine E", "Vit E", "vitamin E", "vit E", "vitamine E",
     "vit E"},
    {31, 0, 80, 44, -1, 0x400, "Vitamin K", "Vit K", "Vitamine K", "Vit K", "vitamin K", "vit K", "vitamine K",
     "vit K"},
    {32, 0, 1.3, 30, -1, 0x400, "Thiamine", "Thiamine", "Thiamine", "Thiamine", nullptr, nullptr, nullptr, nullptr},
    {33, 0, 1.6, 31, -1, 0x400, "Riboflavin", "Riboflavin", "Riboflavine", "Riboflavine", nullptr, nullptr, nullptr,
     nullptr},
    {34, 0, 23, 33, -1, 0x400, "Niacin", "Niacin", "Niacine", "Niacine", nullptr, nullptr, nullptr, nullptr},
    {35, 0, 1.8, 34, -1, 0x400, "Vitamin B6", "Vit B6", "Vitamine B6", "Vit B6", "vitamin B6", "vit B6", "vitamine B6",
     "vit B6"},
    {36, 0, 220, 43, -1, 0x400, "Folate", "Folate", "Folate", "Folate", nullptr, nullptr, nullptr, nullptr},
    {37, 0, 2, 35, -1, 0x400, "Vitamin B12", "Vit B12", "Vitamine B12", "Vit B12", "vitamin B12", "vit B12",
     "vitamine B12", "vit B12"},
    {38, 0, 30, 36, -1, 0x400, "Biotin", "Biotin", "Biotine", "Biotine", nullptr, nullptr, nullptr, nullptr},
    {39, 0, 7, 45, -1, 0x400, "Pantothenate", "Pantothenate", "Pantothénate", "Pantothénate", nullptr, nullptr, nullptr,
     nullptr},
    {40, 0, 1100, 57, -1, 0x400, "Phosphorus", "Phosphorus", "Phosphore", "Phosphore", nullptr, nullptr, nullptr,
     nullptr},
    {41, 0, 160, 52, -1, 0x400, "Iodide", "Iodide", "Iodure", "Iodure", nullptr, nullptr, nullptr, nullptr},
    {42, 0, 250, 54, -1, 0x400, "Magnesium", "Magnesium", "Magnésium", "Magnésium", nullptr, nullptr, nullptr, nullptr},
    {43, 0, 9, 61, -1, 0x400, "Zinc", "Zinc", "Zinc", "Zinc", nullptr, nullptr, nullptr, nullptr},
    {44, 0, 50, 59, -1, 0x400, "Selenium", "Selenium", "Sélénium", "Sélénium", nullptr, nullptr, nullptr, nullptr},
    {45, 0, 2, 50, -1, 0x400, "Copper", "Copper", "Cuivre", "Cuivre", nullptr, nullptr, nullptr, nullptr},
    {46, 0, 2, 55, -1, 0x400, "Manganese", "Manganese", "Manganèse", "Manganèse", nullptr, nullptr, nullptr, nullptr},
    {47, 0, 120, 49, -1, 0x400, "Chromium", "Chromium", "Chrome", "Chrome", nullptr, nullptr, nullptr, nullptr},
    {48, 0, 75, 56, -1, 0x400, "Molybdenum", "Molybdenum", "Molybdène", "Molybdène", nullptr, nullptr, nullptr,
     nullptr},
    {49, 0, 3400, 48, -1, 0x400, "Chloride", "Chloride", "Chlorure", "Chlorure", nullptr, nullptr, nullptr, nullptr},
    kTerminator,
};
// A table without nutrients: the first row is already the terminator, so a walk ends at once and
// every search fails.
const CLabelNutrientDefinition kEmpty[] = {kTerminator};

}  // namespace

// Each of these four functions falls back on its own counterpart, never on another length or
// language. For the Canadian key 17 the name "Fat" gives "fat" and the second name "Lipides" gives
// "lipides".
QString CLabelNutrientDefinition::GetRunningName() const { return RunningForm(RunningName, Name); }
QString CLabelNutrientDefinition::GetRunningShortName() const { return RunningForm(RunningShortName, ShortName); }
QString CLabelNutrientDefinition::GetSecondRunningName() const { return RunningForm(SecondRunningName, SecondName); }
QString CLabelNutrientDefinition::GetSecondRunningShortName() const {
  return RunningForm(SecondRunningShortName, SecondShortName);
}

// Picks a table by its NutrientTable constant. The first request for a child table also builds it;
// later ones only return the pointer.
const CLabelNutrientDefinition* GetLabelNutrientTable(int index) {
  switch (index) {
    case NutrientTableUSAdult:
      return kUSAdult;
    case NutrientTableUSToddlers:
      return ToddlerTable();
    case NutrientTableUSInfants:
      return InfantTable();
    case NutrientTableCanada:
      return kCanada;
    default:
      // An unknown index gives null, not the empty table. FindLabelNutrientRow accepts that null,
      // but code that walks the rows itself must test for it first.
      return nullptr;
  }
}

// Gives a table that can be walked without a null test, for use where there are no nutrients to
// offer.
const CLabelNutrientDefinition* GetEmptyLabelNutrientTable() { return kEmpty; }

// Searches from the top and returns the first row with the key. It always returns a row, so the
// caller must test IsTerminator to learn whether the key was found. For example, key 25 finds
// vitamin A in the US adult table but ends at the terminator in the Canadian one.
const CLabelNutrientDefinition& FindLabelNutrientRow(const CLabelNutrientDefinition* table, int nutrientKey) {
  // A null table is treated like one without a match, so the result of GetLabelNutrientTable can
  // be passed on unchecked.
  if (!table) return kTerminator;
  const CLabelNutrientDefinition* row = table;
  while (!row->IsTerminator() && row->NutrientKey != nutrientKey) ++row;
  // Either the match or the table's own terminator. The reference points into the table, so it
  // lives as long as the table does.
  return *row;
}
