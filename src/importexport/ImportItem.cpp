#include "importexport/ImportItem.h"

#include "util/QualifiedText.h"

namespace {

bool IsComparedAsText(int fieldKey) { return fieldKey == KeyFieldName || fieldKey == KeyFieldUserCode; }

constexpr int kKeyFieldOrder[] = {KeyFieldPrimaryKey, KeyFieldTarqCode,  KeyFieldUserCode,
                                  KeyFieldName,       KeyFieldPersonKey, KeyFieldPersonUserCode};

}  // namespace

int FindRowFieldText(const ImportRow& row, int fieldKey, QChar qualifier, QString& text) {
  const auto found = row.find(fieldKey);
  if (found == row.end()) return 0;
  text = IsComparedAsText(fieldKey)
             ? util::UnqualifyText(found->second, qualifier.isNull() ? QString() : QString(qualifier))
             : found->second;
  return 1;
}

int FindKeyField(const ImportRow& row, QChar qualifier, int& keyField) {
  for (const int key : kKeyFieldOrder) {
    QString text;
    if (FindRowFieldText(row, key, qualifier, text) && !text.isEmpty()) {
      keyField = key;
      return 1;
    }
  }
  keyField = -1;
  return 0;
}

bool ImportItem::GetRow(int index, ImportRow& row) const {
  if (index < 0 || index >= GetRowCount()) return false;
  row = Rows[static_cast<size_t>(index)];
  return true;
}

void ImportItem::Clear() {
  Rows.clear();
  KeyField = -1;
}

int ImportItem::GetFieldText(int rowIndex, int fieldKey, QString& text) const {
  if (rowIndex < 0 || rowIndex >= GetRowCount()) return 0;
  return RowText(Rows[static_cast<size_t>(rowIndex)], fieldKey, text) ? 1 : 0;
}

int ImportItem::GetKeyText(QString& text, QChar qualifier) const {
  text.clear();
  if (KeyField == -1 || Rows.empty() || !FindRowFieldText(Rows.front(), KeyField, qualifier, text)) {
    text.clear();
    return -1;
  }
  return KeyField;
}
