#pragma once
// Field selections: small owned lists of selectable fields (id, caption, chosen flag). The XML
// update record of a base food carries only the fields whose ids are chosen in a
// CBaseFoodFieldSelectionList.
#include <QString>
#include <memory>
#include <vector>

class CFieldInfo {
 public:
  CFieldInfo(int id, const QString& caption, bool chosen) : Id(id), Caption(caption), Chosen(chosen) {}
  virtual ~CFieldInfo() = default;

  int GetId() const { return Id; }
  QString GetCaption() const { return Caption; }
  bool IsChosen() const { return Chosen; }
  void SetChosen(bool chosen) { Chosen = chosen; }

 private:
  int Id;
  QString Caption;
  bool Chosen;
};

class CFieldSelectionList {
 public:
  CFieldSelectionList() = default;
  CFieldSelectionList(const CFieldSelectionList&) = delete;
  CFieldSelectionList& operator=(const CFieldSelectionList&) = delete;
  virtual ~CFieldSelectionList() = default;

  // Fills the list of a concrete kind.
  virtual void Populate() = 0;

  void AddField(int id, const QString& caption, bool chosen);
  void AddCopy(const CFieldInfo& field) { AddField(field.GetId(), field.GetCaption(), field.IsChosen()); }
  // Replaces the fields by copies of the other's; the new count.
  int CopyFrom(const CFieldSelectionList& other);
  void Clear() { Fields.clear(); }
  int GetCount() const { return static_cast<int>(Fields.size()); }
  // The field at a 0-based position; null outside the list.
  CFieldInfo* GetAt(int position) const;
  CFieldInfo* FindById(int id) const;
  // Exact comparison, case counts.
  CFieldInfo* FindByCaption(const QString& caption) const;
  bool IsSelected(int id) const;
  bool IsSelectedByCaption(const QString& caption) const;
  // The field of the id with the flag set; null (nothing set) when there is none.
  CFieldInfo* SetSelected(int id, bool chosen);
  // SetSelected for every id from 0 to the count minus one; the count.
  int SelectAll(bool chosen);
  // IsSelected for every id from 0 to the count minus one (true for an empty list).
  bool AreAllSelected() const;

 private:
  std::vector<std::unique_ptr<CFieldInfo>> Fields;
};

// The selectable fields of a base food (BaseFoodFieldId).
enum BaseFoodFieldId : int {
  FieldDescription = 0,
  FieldUserCode = 1,
  FieldSupplier = 2,
  FieldProduct = 3,
  FieldNotes = 4,
  FieldNutrientData = 5,
  FieldGroups = 6,
  FieldYields = 7,
  FieldCost = 8,
  FieldMeasures = 9,
  FieldQuantity = 10,
  FieldCommonName = 11,
};

class CBaseFoodFieldSelectionList : public CFieldSelectionList {
 public:
  // The twelve fields, none chosen.
  CBaseFoodFieldSelectionList() { CBaseFoodFieldSelectionList::Populate(); }
  void Populate() override;
};
