#pragma once
// Field lists of a few known fields for the field selection tests, installed in the process-wide
// lists for a test's span.
#include "importexport/FieldLists.h"

namespace settingstest {

inline CVDFieldInfo Field(int key, const char* description, int classType) {
  return CVDFieldInfo(key, QString::fromLatin1(description), 0, classType);
}

// Ingredient (0), nutrient (1), recipe (2), item (3), label (4) and person (10, 11) fields.
inline void FillFieldLists(CVDFieldLists& lists) {
  lists.Clear();
  lists.SetFieldList(0, {Field(10000, "Name", 0), Field(10001, "Ingredient Code", 0), Field(10090, "Blank", 0),
                         Field(10075, "Label Statement", 0), Field(10002, "Yield", 0)});
  lists.SetFieldList(
      1, {Field(1001, "Calories", 1), Field(1002, "Protein", 1), Field(1003, "PROTEIN", 1), Field(1004, "Fat", 1)});
  lists.SetFieldList(2, {Field(10000, "Name", 2), Field(10002, "Yield", 2), Field(10010, "Recipe Code", 2)});
  lists.SetFieldList(3, {Field(10050, "Item Name", 3)});
  lists.SetFieldList(4, {Field(10060, "Serving Size", 4), Field(11010, "Person Only", 4)});
  lists.SetFieldList(10, {Field(11000, "Person Summary", 10)});
  lists.SetFieldList(11, {Field(11001, "Person Name", 11), Field(11002, "Birth Date", 11)});
}

// The process-wide lists hold the fields above while it lives.
class ScopedFieldLists {
 public:
  ScopedFieldLists() { FillFieldLists(FieldLists()); }
  ~ScopedFieldLists() { FieldLists().Clear(); }
};

}  // namespace settingstest
