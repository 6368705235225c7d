#include "importexport/ImportItem.h"

#include "util/QualifiedText.h"

namespace {

bool IsComparedAsText(int fieldKey) { return fieldKey == KeyFieldName || fieldKey == KeyFieldUserCode; }

constexpr int kKeyFieldOrder[] = {KeyFieldPrimaryKey, KeyFieldTarqCode,  KeyFieldUserCode,
                                  KeyFieldName,       KeyFieldPersonKey, KeyFieldPersonUserCode};

}  // namespace

void ImportRow::Add(int fieldKey, const QString& text) {
  if (Contains(fieldKey)) return;
  // A null text (a row that ended before the field) stays null: length -1.
  const QByteArray utf8 = text.toUtf8();
  Fields.push_back({fieldKey, static_cast<int>(Text.size()), text.isNull() ? -1 : static_cast<int>(utf8.size())});
  Text += utf8;
}

const ImportRow::Field* ImportRow::Locate(int fieldKey) const {
  // A row has a few dozen fields: a look along them beats any index.
  for (const Field& field : Fields)
    if (field.key == fieldKey) return &field;
  return nullptr;
}

bool ImportRow::Find(int fieldKey, QString& text) const {
  const Field* field = Locate(fieldKey);
  if (!field) return false;
  if (field->length < 0)
    text = QString();
  else if (field->length == 0)
    text = QString(QLatin1String(""));
  else
    text = QString::fromUtf8(Text.constData() + field->start, field->length);
  return true;
}

void ImportRow::Clear() {
  Text.clear();
  Fields.clear();
}

void ImportRow::Squeeze() {
  Text.squeeze();
  Fields.shrink_to_fit();
}

int FindRowFieldText(const ImportRow& row, int fieldKey, QChar qualifier, QString& text) {
  QString found;
  if (!row.Find(fieldKey, found)) return 0;
  text = IsComparedAsText(fieldKey) ? util::UnqualifyText(found, qualifier.isNull() ? QString() : QString(qualifier))
                                    : found;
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
