/*
 * Gathers the fields on offer into one list per class type and answers lookups by class, position
 * or key. Build fills the lists from the loaded field information, the nutrient list and two
 * countries' label rows, so those must be loaded before it runs. Lookups read the shared instance
 * that FieldLists returns, and they find nothing until it is filled. GetFieldHeading turns a key
 * into column heading text.
 */
#include "importexport/FieldLists.h"

#include <algorithm>

#include "importexport/FieldLookup.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace {

// The order of the search by key.
constexpr int kSearchOrder[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 7, 11};

// Guards each index taken from a caller: the array has a slot 8, but it is refused like a number
// out of range.
bool HasList(int classType) { return classType >= 0 && classType <= 11 && classType != 8; }

}  // namespace

void CVDFieldLists::Clear() {
  for (FieldList& list : Lists) list.clear();
}

void CVDFieldLists::SetFieldList(int classType, FieldList list) {
  if (HasList(classType)) Lists[static_cast<size_t>(classType)] = std::move(list);
}

void CVDFieldLists::AddFieldsOfClass(int classType, FieldList& list) {
  const int count = GetFieldInfoCount();
  for (int i = 0; i < count; ++i) {
    const CVDFieldInfo field = GetFieldInfoAt(i);
    if (field.GetFieldClassType() == classType) list.push_back(field);
  }
}

// The two source lists are taken by value because matched fields are erased from them, leaving
// just the one-country fields for the suffix loops. With United States keys 1, 2, 3 and Canadian
// keys 2, 4 the result is 2, 1 US, 3 US, 4 Canada.
void CVDFieldLists::MergeCountryFieldLists(FieldList& destination, FieldList unitedStates, FieldList canada) {
  for (size_t i = 0; i < unitedStates.size();) {
    const int key = unitedStates[i].GetFieldKey();
    auto match =
        std::find_if(canada.begin(), canada.end(), [key](const CVDFieldInfo& f) { return f.GetFieldKey() == key; });
    if (match == canada.end()) {
      ++i;
      continue;
    }
    destination.push_back(unitedStates[i]);
    // Erasing moves the next field into position i, so i advances only when nothing matched.
    unitedStates.erase(unitedStates.begin() + static_cast<qsizetype>(i));
    canada.erase(match);
  }
  for (CVDFieldInfo& f : unitedStates) {
    f.SetFieldDesc(f.GetFieldDesc() + QStringLiteral(" US"));
    destination.push_back(f);
  }
  for (CVDFieldInfo& f : canada) {
    f.SetFieldDesc(f.GetFieldDesc() + QStringLiteral(" Canada"));
    destination.push_back(f);
  }
}

void CVDFieldLists::Build(const std::vector<LabelFieldRow>& unitedStatesRows,
                          const std::vector<LabelFieldRow>& canadaRows) {
  // The steps below append, so a second Build without this would double the fields.
  Clear();
  AddFieldsOfClass(0, Lists[0]);
  AddFieldsOfClass(2, Lists[2]);
  // Copies list 0, which must already be filled; list 10 depends on list 9 in the same way.
  Lists[2].insert(Lists[2].end(), Lists[0].begin(), Lists[0].end());
  AddFieldsOfClass(3, Lists[3]);
  AddFieldsOfClass(4, Lists[4]);
  AddFieldsOfClass(9, Lists[9]);
  AddFieldsOfClass(10, Lists[10]);
  Lists[10].insert(Lists[10].end(), Lists[9].begin(), Lists[9].end());
  AddFieldsOfClass(9, Lists[11]);
  AddFieldsOfClass(11, Lists[11]);

  FieldList values[2], dailyValues[2];
  const std::vector<LabelFieldRow>* rows[2] = {&unitedStatesRows, &canadaRows};
  for (int country = 0; country < 2; ++country) {
    for (const LabelFieldRow& row : *rows[country]) {
      if (row.nutrientKey < 0) break;  // the end of a label's rows
      // The two tests are independent: a flagged row with a daily value gives no value field but
      // still gives a %DV field.
      if (!(row.flags & kLabelVitaminsAndMinerals)) values[country].push_back(MakeLabelValueField(row.nutrientKey));
      if (row.hasDailyValue) dailyValues[country].push_back(MakeLabelDVField(row.nutrientKey));
    }
  }
  MergeCountryFieldLists(Lists[5], values[0], values[1]);
  MergeCountryFieldLists(Lists[6], dailyValues[0], dailyValues[1]);

  const int nutrients = GetNutrientCount();
  for (int i = 0; i < nutrients; ++i) {
    // Lists 1 and 7 grow together, so the same index means the same nutrient in both.
    const int key = GetNutrientInfoAt(i).GetNutrientKey();
    Lists[1].push_back(GetFieldInfo(key));
    Lists[7].push_back(MakeRecommendationField(key));
  }
}

const FieldList* CVDFieldLists::GetFieldList(int classType) const {
  return HasList(classType) ? &Lists[static_cast<size_t>(classType)] : nullptr;
}

int CVDFieldLists::GetFieldCount(int classType) const {
  const FieldList* list = GetFieldList(classType);
  return list ? static_cast<int>(list->size()) : 0;
}

CVDFieldInfo CVDFieldLists::GetField(int classType, int index) const {
  const FieldList* list = GetFieldList(classType);
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return CVDFieldInfo();
  return (*list)[static_cast<size_t>(index)];
}

// On false, field keeps what the caller had in it.
bool CVDFieldLists::FindFieldInList(const FieldList& list, int fieldKey, CVDFieldInfo& field) {
  for (const CVDFieldInfo& f : list) {
    if (f.GetFieldKey() == fieldKey) {
      field = f;
      return true;
    }
  }
  return false;
}

bool CVDFieldLists::FindField(int fieldKey, CVDFieldInfo& field) const {
  for (int classType : kSearchOrder)
    if (FindFieldInList(Lists[static_cast<size_t>(classType)], fieldKey, field)) return true;
  return false;
}

QList<ComboItem> CVDFieldLists::FieldListBoxItems(const CLongVector& keys, int maxLength) const {
  QList<ComboItem> items;
  for (int key : keys) {
    CVDFieldInfo field;
    // Unknown keys are skipped, so a line's position can differ from its key's position in keys.
    if (!FindField(key, field)) continue;
    QString text = field.GetFieldDesc();
    // A text exactly at the limit is cut too: with maxLength 10, ten characters become seven plus
    // the dots. The max keeps the count from going negative, for which left would return the whole
    // text.
    if (maxLength > 0 && text.size() >= maxLength) text = text.left(std::max(maxLength - 3, 0)) + QStringLiteral("...");
    items.append(ComboItem{text, key});
  }
  return items;
}

CVDFieldLists& FieldLists() {
  static CVDFieldLists lists;
  return lists;
}

QString GetFieldHeading(int fieldKey) {
  const bool recommendation = fieldKey >= 40000 && fieldKey <= 49999;
  // Key 40005 gives the recommendation field of nutrient 5, without a search for the key 40005.
  const CVDFieldInfo field = recommendation ? MakeRecommendationField(fieldKey - 40000) : GetListedFieldInfo(fieldKey);
  QString text = field.GetFieldDesc();
  // The record of a key that no list holds has key 0 but is no nutrient field.
  int nutrientKey = -1;
  if (field.GetFieldClassType() != -1 && field.GetNutrientKey(nutrientKey)) {
    const CNutrientInfo nutrient = GetNutrientInfo(nutrientKey);
    if (recommendation)
      text += QStringLiteral("(") + nutrient.GetUnitOfMeasure() + QStringLiteral(")");
    else if (field.GetFieldClassType() != 6)
      text = nutrient.GetNameWithUnit();
  }
  return text;
}
