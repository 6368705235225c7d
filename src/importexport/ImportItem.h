#pragma once
// One item of an import file: an ingredient is one row, a recipe one row per recipe item.
// Each row holds for each FieldKey the field's text exactly as it stood in the file (qualifiers
// kept); the item's key field is the field that identifies it in the database.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

// One row of the file: the texts of its fields one after the other in one UTF-8 string (half
// the room of the decoded text), and for each field its key and where its text lies. A file
// of 100,000 rows of thirty fields is held in about its own size instead of a map node and a
// string per field.
class ImportRow {
 public:
  // Adds the text of the field of the key; a key that the row holds keeps its first text.
  void Add(int fieldKey, const QString& text);
  // The text of the key as it stood in the file; false when the row lacks the key.
  bool Find(int fieldKey, QString& text) const;
  bool Contains(int fieldKey) const { return Keys.indexOf(fieldKey) >= 0; }
  // Whether the text of a field holds a NUL character (a byte 0 of its UTF-8).
  bool HoldsNul() const { return Text.contains('\0'); }
  int GetFieldCount() const { return static_cast<int>(Keys.size()); }
  void Clear();
  // Gives back the room that adding the fields left over; rows of the same keys, one after the
  // other, share one list of them.
  void Squeeze();

 private:
  QByteArray Text;
  QList<int> Keys;            // the fields' keys in their order
  std::vector<qint32> Ends;  // where each field's text ends in Text; ~end for a null text
};

// The key fields, in the order in which a row's key field is chosen: the first whose text is
// not empty.
enum ImportKeyField : int {
  KeyFieldName = 10000,
  KeyFieldPrimaryKey = 10001,
  KeyFieldTarqCode = 10002,
  KeyFieldUserCode = 10003,
  KeyFieldPersonUserCode = 15002,
  KeyFieldPersonKey = 15003,
};

// The row's text of the key as it stood in the file; false when the row lacks the key.
inline bool RowText(const ImportRow& row, int fieldKey, QString& text) { return row.Find(fieldKey, text); }

// 1 with the row's text of the key when the row holds it, stripped for the name and the user
// code (the only key fields compared as texts); 0 otherwise.
int FindRowFieldText(const ImportRow& row, int fieldKey, QChar qualifier, QString& text);
// 1 with the row's first key field whose text is not empty; -1 and 0 when it has none.
int FindKeyField(const ImportRow& row, QChar qualifier, int& keyField);

class ImportItem {
 public:
  void AddRow(ImportRow row) {
    row.Squeeze();
    Rows.push_back(std::move(row));
  }
  int GetRowCount() const { return static_cast<int>(Rows.size()); }
  bool GetRow(int index, ImportRow& row) const;
  const ImportRow& RowAt(int index) const { return Rows[static_cast<size_t>(index)]; }
  void Clear();
  void SetKeyField(int keyField) { KeyField = keyField; }
  int GetKeyField() const { return KeyField; }
  // 1 when the row exists and holds the key (its text as in the file).
  int GetFieldText(int rowIndex, int fieldKey, QString& text) const;
  // The first row's text of the key field (stripped for the name and the user code); the key
  // field, or -1 with an empty text when the item has none.
  int GetKeyText(QString& text, QChar qualifier) const;

 private:
  std::vector<ImportRow> Rows;
  int KeyField = -1;
};
