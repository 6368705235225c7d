/*
 * Answers questions about numbered report sections and manages an ordered list of the user's
 * section choices. RangeOf ties a kind to its id range and caption table, and the caption lookup,
 * the validity check and the default texts rest on it. The three id ranges do not overlap, so an
 * id alone identifies a section, which the hidden-section check relies on. The choice list finds
 * its entries by id through FindReportSectionChoiceIndex, and it is checked against its kind only
 * when IsReportSectionChoiceListValid is called, not while choices are added.
 */
#include "settings/ReportSectionInfo.h"

namespace {

// Captions are found by position, so inserting or removing one shifts the captions of the ids
// after it. The range in RangeOf has to change along with the table.
const char* const kPersonCaptions[] = {"Client",
                                       "Medical",
                                       "Personal",
                                       "Diet",
                                       "Exercises",
                                       "Clinical",
                                       "Recommendations",
                                       "Weight Gain/Loss",
                                       "Groups",
                                       "Notes",
                                       "Audit",
                                       "Spreadsheet",
                                       "Multi-Column",
                                       "Single Nutrient",
                                       "Bar Graph",
                                       "Calories and Fats Pie Chart",
                                       "Calories and Fats Bar Graph",
                                       "Source of Total Calories Bar Graph",
                                       "Source of Calories from Fat Bar Graph",
                                       "MyPlate"};  // ids 2..21
const char* const kRecipeCaptions[] = {"Recipe Info",
                                       "Foodlist",
                                       "Recipe Items",
                                       "Nutrients",
                                       "Yields and Measures",
                                       "Groups",
                                       "Preparation Method",
                                       "Preparation Instructions",
                                       "Notes",
                                       "HACCP",
                                       "Audit",
                                       "Ingredient Statement",
                                       "Allergen Statement",
                                       "Nutrient Content Claims",
                                       "Ingredients by Percent Weight",
                                       "Label Display",
                                       "Spreadsheet",
                                       "Spreadsheet (Label Rounded)",
                                       "Multi-Column",
                                       "Single Nutrient",
                                       "Bar Graph",
                                       "Calories and Fats Pie Chart",
                                       "Calories and Fats Bar Graph",
                                       "Source of Total Calories Bar Graph",
                                       "Source of Calories from Fat Bar Graph",
                                       "MyPlate"};  // ids 31..56
const char* const kIngredientCaptions[] = {
    "Ingredient Info",    "Nutrients", "Yields and Measures", "Costs", "Groups", "Notes", "Ingredient Statement",
    "Allergen Statement", "Audit"};  // ids 71..79

// Both ends are inclusive, so the caption table needs last - first + 1 strings: 20 for persons, 26
// for recipes and 9 for ingredients.
struct KindRange {
  int first;
  int last;
  const char* const* captions;
};

// Leaves r unset for an unknown kind, so callers must test the result before they read it.
bool RangeOf(int kind, KindRange& r) {
  switch (kind) {
    case 3:
      r = {2, 21, kPersonCaptions};
      return true;
    case 2:
      r = {31, 56, kRecipeCaptions};
      return true;
    case 1:
      r = {71, 79, kIngredientCaptions};
      return true;
    default:
      return false;
  }
}

}  // namespace

QString ReportSectionId2Text(int id, int kind) {
  KindRange r;
  if (!RangeOf(kind, r)) return QStringLiteral("missing object type in ReportSectionId2Text");
  if (id < r.first || id > r.last) return QStringLiteral("missing id = %1 in ReportSectionId2Text").arg(id);
  // For a recipe, id 33 gives index 33 - 31 = 2, "Recipe Items". The range check above keeps the
  // index inside the table.
  return QString::fromLatin1(r.captions[id - r.first]);
}

bool IsValidReportSectionId(int kind, int id) {
  KindRange r;
  return RangeOf(kind, r) && id >= r.first && id <= r.last;
}

// Tests literal ids without calling IsValidReportSectionId. For a person this leaves out 7
// (Clinical) and the range from Audit up, 12 to 21; for an ingredient only 79 (Audit) is left out.
bool IsReportSectionSelectedByDefault(int kind, int id) {
  switch (kind) {
    case 3:
      return (id >= 4 && id <= 6) || (id >= 8 && id <= 11);
    case 2:
      return id == 31 || id == 32 || id == 34 || id == 39;
    case 1:
      return id >= 71 && id <= 78;
    default:
      return false;
  }
}

bool IsReportSectionIdTextValid(int kind, const QString& idsText) {
  CLongVector ids(idsText);
  for (int id : ids.Keys())
    if (!IsValidReportSectionId(kind, id)) return false;
  return true;
}

// Ids outside the kind's range are skipped, so the caller may pass a wider span. For kind 1 with
// firstId 71 and endId 80, the ordered ids are 71 to 79 and the selected ones 71 to 78. Both
// output texts are replaced.
void GetDefaultReportSectionTexts(int kind, int firstId, int endId, QString& orderedText, QString& selectedText) {
  CLongVector ordered, selected;
  for (int id = firstId; id < endId; ++id) {
    if (!IsValidReportSectionId(kind, id)) continue;
    ordered.Add(id);
    if (IsReportSectionSelectedByDefault(kind, id)) selected.Add(id);
  }
  orderedText = ordered.ToString();
  selectedText = selected.ToString();
}

// A default-constructed choice fails here, since its name is "undefined" and its id is -1.
bool IsReportSectionChoiceValid(const CReportSectionChoice& choice) {
  return !choice.name.isEmpty() && choice.name != QLatin1String("undefined") && choice.id >= 0;
}

// The fixed ids are the two "Source of" bar graphs of persons (19, 20) and of recipes (54, 55),
// Recipe Items (33) and Preparation Instructions (38). Id 74 is the ingredient's Costs section.
bool IsReportSectionHiddenInLists(const CReportSectionChoice& choice, bool costsShown) {
  switch (choice.id) {
    case 19:
    case 20:
    case 33:
    case 38:
    case 54:
    case 55:
      return true;
    case 74:
      return !costsShown;
    default:
      return false;
  }
}

void CReportSectionChoiceList::AssignReportSectionChoiceList(const CReportSectionChoiceList& other) {
  // Without this test, assigning a list to itself would clear the choices before they could be
  // copied.
  if (&other == this) return;
  m_choices.clear();
  for (const CReportSectionChoice& c : other.m_choices) AddReportSectionChoice(c);
  m_kind = other.m_kind;
}

// A choice whose id is already present is dropped without notice; the earlier one keeps its place
// and its selected state. SetReportSectionChoice is the way to change it.
void CReportSectionChoiceList::AddReportSectionChoice(const CReportSectionChoice& choice) {
  int index;
  if (!FindReportSectionChoiceIndex(choice.id, index)) m_choices.append(choice);
}

// On a bad index the output choice is left as the caller had it.
bool CReportSectionChoiceList::GetReportSectionChoiceAt(int index, CReportSectionChoice& choice) const {
  if (index < 0 || index >= m_choices.size()) return false;
  choice = m_choices[index];
  return true;
}

bool CReportSectionChoiceList::FindReportSectionChoiceIndex(int id, int& index) const {
  for (int i = 0; i < m_choices.size(); ++i) {
    if (m_choices[i].id == id) {
      index = i;
      return true;
    }
  }
  // Callers that ignore the result still get an index that matches no entry.
  index = -1;
  return false;
}

bool CReportSectionChoiceList::FindReportSectionChoice(int id, CReportSectionChoice& choice) const {
  int index;
  if (!FindReportSectionChoiceIndex(id, index)) return false;
  choice = m_choices[index];
  return true;
}

// The id argument only locates the entry. The whole choice, its own id included, then takes that
// position, so the order of the list is kept.
bool CReportSectionChoiceList::SetReportSectionChoice(int id, const CReportSectionChoice& choice) {
  int index;
  if (!FindReportSectionChoiceIndex(id, index)) return false;
  m_choices[index] = choice;
  return true;
}

bool CReportSectionChoiceList::RemoveReportSectionChoice(int id) {
  int index;
  if (!FindReportSectionChoiceIndex(id, index)) return false;
  m_choices.removeAt(index);
  return true;
}

void CReportSectionChoiceList::GetReportSectionChoiceIds(int mode, CLongVector& ids) const {
  // The output is emptied before the mode is checked, so an unknown mode yields no ids rather than
  // the caller's old ones.
  ids.Clear();
  if (mode != 0 && mode != 1) return;
  for (const CReportSectionChoice& c : m_choices)
    if (mode == 0 || c.selected) ids.Add(c.id);
}

// An empty list is valid for any kind. A list of the default kind 0 becomes invalid with its first
// choice, because RangeOf knows no such kind.
bool CReportSectionChoiceList::IsReportSectionChoiceListValid() const {
  for (const CReportSectionChoice& c : m_choices)
    if (!IsReportSectionChoiceValid(c) || !IsValidReportSectionId(m_kind, c.id)) return false;
  return true;
}
