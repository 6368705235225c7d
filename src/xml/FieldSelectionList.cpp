#include "xml/FieldSelectionList.h"

void CFieldSelectionList::AddField(int id, const QString& caption, bool chosen) {
  Fields.push_back(std::make_unique<CFieldInfo>(id, caption, chosen));
}

int CFieldSelectionList::CopyFrom(const CFieldSelectionList& other) {
  if (&other == this) return GetCount();
  Clear();
  for (const auto& field : other.Fields) AddCopy(*field);
  return GetCount();
}

CFieldInfo* CFieldSelectionList::GetAt(int position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return Fields[static_cast<size_t>(position)].get();
}

CFieldInfo* CFieldSelectionList::FindById(int id) const {
  for (const auto& field : Fields)
    if (field->GetId() == id) return field.get();
  return nullptr;
}

CFieldInfo* CFieldSelectionList::FindByCaption(const QString& caption) const {
  for (const auto& field : Fields)
    if (field->GetCaption() == caption) return field.get();
  return nullptr;
}

bool CFieldSelectionList::IsSelected(int id) const {
  const CFieldInfo* field = FindById(id);
  return field && field->IsChosen();
}

bool CFieldSelectionList::IsSelectedByCaption(const QString& caption) const {
  const CFieldInfo* field = FindByCaption(caption);
  return field && field->IsChosen();
}

CFieldInfo* CFieldSelectionList::SetSelected(int id, bool chosen) {
  CFieldInfo* field = FindById(id);
  if (field) field->SetChosen(chosen);
  return field;
}

int CFieldSelectionList::SelectAll(bool chosen) {
  for (int id = 0; id < GetCount(); ++id) SetSelected(id, chosen);
  return GetCount();
}

bool CFieldSelectionList::AreAllSelected() const {
  for (int id = 0; id < GetCount(); ++id)
    if (!IsSelected(id)) return false;
  return true;
}

void CBaseFoodFieldSelectionList::Populate() {
  AddField(FieldDescription, QStringLiteral("Description"), false);
  AddField(FieldCommonName, QStringLiteral("Common Name"), false);
  AddField(FieldUserCode, QStringLiteral("User Code"), false);
  AddField(FieldSupplier, QStringLiteral("Supplier"), false);
  AddField(FieldProduct, QStringLiteral("Product"), false);
  AddField(FieldNotes, QStringLiteral("Notes"), false);
  AddField(FieldNutrientData, QStringLiteral("Nutrient Data"), false);
  AddField(FieldGroups, QStringLiteral("Groups"), false);
  AddField(FieldYields, QStringLiteral("Yields"), false);
  AddField(FieldCost, QStringLiteral("Cost"), false);
  AddField(FieldMeasures, QStringLiteral("Measures"), false);
  AddField(FieldQuantity, QStringLiteral("Quantity"), false);
}
