#pragma once
// The fields each kind of import and export offers: eleven lists of CVDFieldInfo, one per
// FieldClassType 0 to 7 and 9 to 11 (none for 8), built once at start-up from the general
// fields of UFieldInfo, the nutrient list and the nutrient rows of the United States and
// Canadian adult labels, and read-only afterwards.
#include <QList>
#include <QString>
#include <array>
#include <vector>

#include "reference/FieldInfo.h"
#include "util/DialogHelpers.h"
#include "util/LongVector.h"

// One nutrient row of a country's adult label, as the field lists need it.
struct LabelFieldRow {
  int nutrientKey = -1;
  int flags = 0;               // 0x400: in the vitamins and minerals block (no label value field)
  bool hasDailyValue = false;  // the label gives the nutrient a daily value above 0
};
constexpr int kLabelVitaminsAndMinerals = 0x400;

using FieldList = std::vector<CVDFieldInfo>;

class CVDFieldLists {
 public:
  // Builds every list afresh: from the loaded UFieldInfo list and nutrient list, and the rows of
  // the United States and Canadian adult labels.
  void Build(const std::vector<LabelFieldRow>& unitedStatesRows, const std::vector<LabelFieldRow>& canadaRows);
  void Clear();
  // Replaces the list of a class type (not 8 nor outside 0 to 11): for lists built elsewhere,
  // as tests do.
  void SetFieldList(int classType, FieldList list);

  // The list of a class type; null for 8 and outside 0 to 11.
  const FieldList* GetFieldList(int classType) const;
  // 0 and no field for a class without a list.
  int GetFieldCount(int classType) const;
  CVDFieldInfo GetField(int classType, int index) const;
  // The first field of the list with the key.
  static bool FindFieldInList(const FieldList& list, int fieldKey, CVDFieldInfo& field);
  // The first match over the lists in the order of classes 0, 1, 2, 3, 4, 5, 6, 9, 10, 7, 11.
  bool FindField(int fieldKey, CVDFieldInfo& field) const;
  // The list-box lines of the keys that FindField finds, in order, each with its key as data;
  // with maxLength above 0 a description at least that long shows its first maxLength - 3
  // characters and "...".
  QList<ComboItem> FieldListBoxItems(const CLongVector& keys, int maxLength) const;

  // Appends the UFieldInfo fields of a class type, in the loaded list's order.
  static void AddFieldsOfClass(int classType, FieldList& list);
  // The fields of both countries (United States order, no suffix), then those only on the
  // United States label (" US" appended), then those only on the Canadian one (" Canada").
  static void MergeCountryFieldLists(FieldList& destination, FieldList unitedStates, FieldList canada);

 private:
  // Indexed by class type; 8 stays empty and is never answered.
  std::array<FieldList, 12> Lists;
};

// The process-wide lists.
CVDFieldLists& FieldLists();
// The nutrient rows of a country's adult label (0 United States, 1 Canada) as its label option
// gives them, up to the end row.
std::vector<LabelFieldRow> LabelFieldRows(int country);
// Builds the process-wide lists at start-up, after the field information and nutrient lists
// are loaded.
void BuildFieldLists();

// The heading of a field key in a heading row: a nutrient field's name with its unit in
// parentheses (a %DV field keeps its listed description, a recommendation its " RCMD" and the
// unit), a general field's description, "Undefined" for a key no list holds.
QString GetFieldHeading(int fieldKey);
