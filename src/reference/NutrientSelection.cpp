/*
 * Works out what a view of the chosen nutrient keys shows: the keys in their own order, or a
 * leading run followed by category headings with their nutrients. Definitions come from the loaded
 * reference lists, filtered by a subset in which an empty key list stands for every loaded
 * nutrient. For a category view the keys behind the leading run are spread over one list per
 * category and read back in the order of the loaded categories. GetNutrientsToView and
 * GetIndexesToView walk the selection separately but must agree row by row, so a change to one
 * needs the same change in the other.
 */
#include "reference/NutrientSelection.h"

#include <algorithm>

#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

bool IsNutrientCategoryKey(int key) { return key >= 60001 && key <= 60014; }

bool IsNutrientKey(int key) { return HasNutrientInfo(key); }

QString GetNutrientDisplayName(int key, bool withUnit, CNutrientInfo* info) {
  if (IsNutrientCategoryKey(key)) return GetNutrientCategoryInfo(key).GetName();
  const CNutrientInfo nutrient = GetNutrientInfo(key);
  if (info) *info = nutrient;
  return withUnit ? nutrient.GetNameWithUnit() : nutrient.GetName();
}

// --- Subset --------------------------------------------------------------------------------

CAvailableNutrientsSubset::CAvailableNutrientsSubset(const CLongVector* keys, bool subsetFlag)
    : SubsetFlag(subsetFlag) {
  // A null pointer and an empty vector have the same effect: Keys stays empty and the subset
  // covers every loaded nutrient.
  if (keys) Keys.Assign(*keys);
}

CNutrientInfo CAvailableNutrientsSubset::GetNutrientInfo(int key) const {
  // The :: is needed: an unqualified call would find this member function again and recurse
  // without end.
  if (Keys.IsEmpty() || Keys.Contains(key)) return ::GetNutrientInfo(key);
  return CNutrientInfo();
}

int CAvailableNutrientsSubset::GetCount() const { return Keys.IsEmpty() ? GetNutrientCount() : Keys.GetCount(); }

CNutrientInfo CAvailableNutrientsSubset::GetAt(int i) const {
  if (Keys.IsEmpty()) return GetNutrientInfoAt(i);
  if (i < 0 || i >= Keys.GetCount()) return CNutrientInfo();
  return ::GetNutrientInfo(Keys.GetAt(i));
}

bool CAvailableNutrientsSubset::Contains(int key) const {
  return Keys.IsEmpty() ? HasNutrientInfo(key) : Keys.Contains(key);
}

// --- Selection -----------------------------------------------------------------------------

void CNutrientSelection::AddNutrient(int key) {
  // Duplicates are let in and the subset is not asked; CNutrientSelectionEditor::Add tests both
  // before it calls this.
  if (IsNutrientKey(key)) SelectedKeys.Add(key);
}

void CNutrientSelection::InsertNutrient(int position, int key) {
  if (IsNutrientKey(key)) SelectedKeys.InsertAt(position, key);
}

void CNutrientSelection::AddMissingFrom(const CNutrientSelection& other) {
  // Contains looks at the growing list, so a key listed twice in the other selection is added
  // once. The limit count stays as it is.
  for (int key : other.SelectedKeys)
    if (!SelectedKeys.Contains(key) && IsNutrientKey(key)) SelectedKeys.Add(key);
}

bool CNutrientSelection::IsValid() const {
  for (int key : SelectedKeys)
    if (!IsNutrientKey(key)) return false;
  return true;
}

CLongVector CNutrientSelection::GetNutrientKeys(const CLongVector* exclusion) const {
  CLongVector keys(SelectedKeys);
  if (exclusion)
    for (int key : *exclusion) keys.Remove(key);
  return keys;
}

CLongVector CNutrientSelection::GetNutrientsToView(bool byCategory, const CLongVector* exclusion) const {
  if (SelectedKeys.IsEmpty()) return CLongVector();
  if (!byCategory) return GetNutrientKeys(exclusion);

  // The run is measured before exclusion: with a limit of 2 and keys a, b, c, excluding a leaves
  // only b in front, and c does not move up into the run.
  const int leading = GetLeadingCount();
  CNutrientsByCategory groups;
  for (int i = leading; i < SelectedKeys.GetCount(); ++i) {
    const CNutrientInfo info = AvailableNutrients.GetNutrientInfo(SelectedKeys.GetAt(i));
    // Key -1 marks a nutrient outside the subset. It is dropped here, whereas the leading run is
    // copied without this test.
    if (info.GetNutrientKey() == -1) continue;
    groups.AddNutrient(info, false);
  }
  const CLongVector grouped = groups.GetKeys(exclusion);
  CLongVector result;
  for (int i = 0; i < leading; ++i) {
    const int key = SelectedKeys.GetAt(i);
    if (!exclusion || !exclusion->Contains(key)) result.Add(key);
  }
  result.Append(grouped);
  return result;
}

// A negative limit counts as 0, so callers can use the result as a loop bound: limit 5 with 3 keys
// gives 3, limit -1 gives 0.
int CNutrientSelection::GetLeadingCount() const {
  // A nutrient file may ask for a longer leading run than it lists.
  return std::max(0, std::min(MaxCount, SelectedKeys.GetCount()));
}

std::vector<int> CNutrientSelection::GetIndexesToView(bool byCategory) const {
  std::vector<int> indexes;
  const int count = SelectedKeys.GetCount();
  const int leading = byCategory ? GetLeadingCount() : count;
  for (int i = 0; i < leading; ++i) indexes.push_back(i);
  if (!byCategory) return indexes;
  // The categories as CNutrientsByCategory::GetKeys walks them: those without a list of their
  // own, and nutrients outside the available subset, are never shown by category.
  const CNutrientsByCategory lists;
  for (int c = 0; c < GetNutrientCategoryCount(); ++c) {
    const int category = GetNutrientCategoryInfoAt(c).GetKey();
    // No keys are put into lists; it only tells whether a category has a slot, as GetCategoryKeys
    // returns even an empty list.
    if (!lists.GetCategoryKeys(category)) continue;
    bool heading = false;
    for (int i = leading; i < count; ++i) {
      const CNutrientInfo info = AvailableNutrients.GetNutrientInfo(SelectedKeys.GetAt(i));
      if (info.GetNutrientKey() == -1 || info.GetPrimaryGroup() != category) continue;
      // The heading waits for the first match, so a category without nutrients gets none. With a
      // leading run of 1, indexes 1 and 3 in the first category and 2 in the second, the result is
      // 0, -1, 1, 3, -1, 2.
      if (!heading) indexes.push_back(-1);
      heading = true;
      indexes.push_back(i);
    }
  }
  return indexes;
}

// --- Grouping by category ------------------------------------------------------------------

int CNutrientsByCategory::SlotOf(int categoryKey) {
  // 60010 has no list and the second range closes the gap: 60009 gives slot 8, 60011 slot 9 and
  // 60014 slot 12.
  if (categoryKey >= 60001 && categoryKey <= 60009) return categoryKey - 60001;
  if (categoryKey >= 60011 && categoryKey <= 60014) return categoryKey - 60002;
  return -1;
}

const CLongVector* CNutrientsByCategory::GetCategoryKeys(int categoryKey) const {
  const int slot = SlotOf(categoryKey);
  return slot < 0 ? nullptr : &Lists[static_cast<size_t>(slot)];
}

void CNutrientsByCategory::AddNutrient(const CNutrientInfo& nutrient, bool ranked) {
  const int slot = SlotOf(nutrient.GetPrimaryGroup());
  if (slot < 0) return;
  CLongVector& list = Lists[static_cast<size_t>(slot)];
  if (ranked) {
    for (int i = 0; i < list.GetCount(); ++i) {
      // Only a greater rank stops the search, so equal ranks keep their order of arrival: rank 2
      // added to ranks 1, 2, 3 goes to index 2.
      if (GetNutrientInfo(list.GetAt(i)).GetSecondaryGroup() > nutrient.GetSecondaryGroup()) {
        list.InsertAt(i, nutrient.GetNutrientKey());
        return;
      }
    }
  }
  list.Add(nutrient.GetNutrientKey());
}

CLongVector CNutrientsByCategory::GetKeys(const CLongVector* exclusion) const {
  CLongVector result;
  for (int c = 0; c < GetNutrientCategoryCount(); ++c) {
    const int category = GetNutrientCategoryInfoAt(c).GetKey();
    const CLongVector* keys = GetCategoryKeys(category);
    if (!keys || keys->IsEmpty()) continue;
    CLongVector kept;
    for (int key : *keys)
      if (!exclusion || !exclusion->Contains(key)) kept.Add(key);
    if (kept.IsEmpty()) continue;
    result.Add(category);
    result.Append(kept);
  }
  return result;
}

// --- Available nutrients -------------------------------------------------------------------

int NutrientListSource::GetCount() const {
  return Selection ? Selection->GetAvailableNutrients().GetCount() : GetNutrientCount();
}

CNutrientInfo NutrientListSource::GetAt(int i) const {
  return Selection ? Selection->GetAvailableNutrients().GetAt(i) : GetNutrientInfoAt(i);
}

CNutrientInfo NutrientListSource::GetNutrientInfo(int key) const {
  return Selection ? Selection->GetNutrientInfo(key) : ::GetNutrientInfo(key);
}

bool NutrientListSource::IsListed(int key) const {
  // When given, ListedKeys replaces the selection's keys for this test, even if it is empty.
  if (ListedKeys) return ListedKeys->Contains(key);
  if (Selection) return Selection->GetSelectedKeys().Contains(key);
  return false;
}

CLongVector GetAvailableNutrientKeys(NutrientListOptions options, const NutrientListSource* sourceOrNull,
                                     const CLongVector* exclusion) {
  const NutrientListSource none;
  const NutrientListSource& source = sourceOrNull ? *sourceOrNull : none;
  CNutrientsByCategory groups;
  CLongVector byName;
  for (int i = 0; i < source.GetCount(); ++i) {
    const CNutrientInfo info = source.GetAt(i);
    const int key = info.GetNutrientKey();
    if (source.IsListed(key) || (exclusion && exclusion->Contains(key))) continue;
    if (options.GroupByCategory) {
      groups.AddNutrient(info, true);
      continue;
    }
    const QString name = info.GetName();
    int at = byName.GetCount();
    for (int j = 0; j < byName.GetCount(); ++j) {
      const int cmp = source.GetNutrientInfo(byName.GetAt(j)).GetName().compare(name, Qt::CaseInsensitive);
      // Equal names do not stop the search, so they keep the source's order. Ascending, a name
      // between the two already listed stops at the second and is inserted at index 1.
      if (options.Ascending ? cmp > 0 : cmp < 0) {
        at = j;
        break;
      }
    }
    byName.InsertAt(at, key);
  }
  return options.GroupByCategory ? groups.GetKeys(nullptr) : byName;
}
