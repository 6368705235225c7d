/*
 * Packs a file row's texts into one UTF-8 buffer and cuts them out again by their end offsets,
 * keeping null and empty texts apart. ImportItem groups such rows, and its key text comes from the
 * first row alone. Qualifiers stay in the stored text and are stripped only on reading, for the
 * name and the user code.
 */
#include "importexport/ImportItem.h"

#include "util/QualifiedText.h"

namespace {

bool IsComparedAsText(int fieldKey) { return fieldKey == KeyFieldName || fieldKey == KeyFieldUserCode; }

constexpr int kKeyFieldOrder[] = {KeyFieldPrimaryKey, KeyFieldTarqCode,  KeyFieldUserCode,
                                  KeyFieldName,       KeyFieldPersonKey, KeyFieldPersonUserCode};

}  // namespace

void ImportRow::Add(int fieldKey, const QString& text) {
  if (Contains(fieldKey)) return;
  Keys.append(fieldKey);
  Text += text.toUtf8();
  // A null text (a row that ended before the field) stays null.
  const auto end = static_cast<qint32>(Text.size());
  // The complement is negative even for offset 0, so the sign alone marks a null: "ab", null, "c"
  // store 2, -3, 3.
  Ends.push_back(text.isNull() ? ~end : end);
}

bool ImportRow::Find(int fieldKey, QString& text) const {
  const qsizetype index = Keys.indexOf(fieldKey);
  if (index < 0) return false;
  const auto at = static_cast<size_t>(index);
  const qint32 end = Ends[at];
  // A text starts where the one before it ends; a null's end is complemented back first, so -3
  // gives 2.
  const qint32 start = at == 0 ? 0 : (Ends[at - 1] < 0 ? ~Ends[at - 1] : Ends[at - 1]);
  if (end < 0)
    text = QString();
  else if (end == start)
    text = QString(QLatin1String(""));
  else
    text = QString::fromUtf8(Text.constData() + start, end - start);
  return true;
}

void ImportRow::Clear() {
  Text.clear();
  Keys.clear();
  Ends.clear();
}

void ImportRow::Squeeze() {
  Text.squeeze();
  Ends.shrink_to_fit();
  thread_local QList<int> lastKeys;
  if (Keys == lastKeys) {
    // The lists are equal already; assigning makes this row share the other's buffer and drop its
    // own.
    Keys = lastKeys;
  } else {
    Keys.squeeze();
    lastKeys = Keys;
  }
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
    // Emptiness is judged after any stripping, and a field that is present but empty lets the next
    // key field be tried.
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
  // A key field that the first row lacks counts as no key, even if later rows hold it.
  if (KeyField == -1 || Rows.empty() || !FindRowFieldText(Rows.front(), KeyField, qualifier, text)) {
    text.clear();
    return -1;
  }
  return KeyField;
}
