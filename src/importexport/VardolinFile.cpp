#include "importexport/VardolinFile.h"

#include <QByteArrayView>
#include <QFile>
#include <limits>

#include "importexport/ErrorLog.h"
#include "importexport/FieldLookup.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "reference/FieldInfo.h"
#include "util/FileText.h"
#include "util/QualifiedText.h"

namespace {

void RemoveLineEnds(QString& text) {
  while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n'))) text.chop(1);
}

bool IsCellBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

const QString kNothingImported = QStringLiteral("nothing of the file was imported.");

// The index in the selected fields of the first field of the row whose text holds a NUL; -1 when
// none does.
int FieldHoldingNul(const ImportRow& row, const CLongVector& selectedFields) {
  if (!row.HoldsNul()) return -1;
  QString text;
  for (int i = 0; i < selectedFields.GetCount(); ++i)
    if (row.Find(selectedFields.GetAt(i), text) && text.contains(QChar(0))) return i;
  return -1;
}

// The NUL of a line where the log can show it: "<NUL>".
QString VisibleNul(QString text) { return text.replace(QChar(0), QStringLiteral("<NUL>")); }

void LogNulRow(CErrorLog& log, const QString& line, int fieldKey, const QString& key) {
  log.WriteLine(QStringLiteral("Error: \"%1\"    The field %2 holds a NUL character (U+0000), which would end its "
                               "text there; the item with key - %3 is not imported.")
                    .arg(VisibleNul(line), GetFieldInfo(fieldKey).GetFieldDesc(), VisibleNul(key)),
                1);
}

}  // namespace

int CVardolinFile::OpenImportFile(const QString& path, const CLongVector& selectedFields, bool skipFirstRow,
                                  CErrorLog& log) {
  // A FIFO or device as the source would hang the run or never end.
  QByteArray bytes;
  QString why;
  if (!platform::ReadRegularFile(path, std::numeric_limits<qint64>::max(), bytes, why)) {
    log.WriteLine(QStringLiteral("Fatal Error - Failed to open import source file. Reason: %1").arg(why), 1);
    return 0;
  }
  return OpenImportBytes(bytes, selectedFields, skipFirstRow, log);
}

int CVardolinFile::OpenImportBytes(const QByteArray& bytes, const CLongVector& selectedFields, bool skipFirstRow,
                                   CErrorLog& log) {
  if (!AcceptEncoding(bytes, log)) return 0;
  return OpenImportLines(bytes, selectedFields, skipFirstRow, log);
}

bool CVardolinFile::AcceptEncoding(const QByteArray& bytes, CErrorLog& log) {
  Bytes.clear();
  LinePos = 0;
  NextLine = 0;
  Cursor = 0;
  Items.clear();
  // A UTF-8 mark is skipped by the decoder; UTF-16 is not read at all.
  switch (DetectByteOrderMark(bytes.left(3))) {
    case 2:
      log.WriteLine(QStringLiteral("Fatal Error - File encoding is UTF-16 BE Unicode.  Convert the file to ANSI "
                                   "before importing."),
                    1);
      return false;
    case 3:
      log.WriteLine(QStringLiteral("Fatal Error - File encoding is UTF-16 LE Unicode.  Convert the file to ANSI "
                                   "before importing."),
                    1);
      return false;
    default:
      break;
  }
  // UTF-16 without its mark, as an editor's "Unicode" saves it: its NULs and the halves of its
  // line ends would be read as text.
  if (!platform::HasUtf16Bom(bytes) && platform::Utf16OrderOf(bytes) != platform::Utf16Order::None) {
    log.WriteLine(QStringLiteral("Fatal Error - File encoding is UTF-16 %1 Unicode without a byte-order mark.  Convert "
                                 "the file to ANSI before importing.")
                      .arg(platform::Utf16OrderOf(bytes) == platform::Utf16Order::BigEndian ? QStringLiteral("BE")
                                                                                            : QStringLiteral("LE")),
                  1);
    return false;
  }
  if (bytes.size() == 2 && platform::HasUtf16Bom(bytes)) {
    log.WriteLine(QStringLiteral("Fatal Error - File encoding is UTF-16 LE Unicode.  Convert the file to ANSI "
                                 "before importing."),
                  1);
    return false;
  }
  return true;
}

int CVardolinFile::OpenImportLines(const QByteArray& bytes, const CLongVector& selectedFields, bool skipFirstRow,
                                   CErrorLog& log) {
  Bytes = bytes;
  // A UTF-8 mark is skipped; each line is then decoded on its own, as UTF-8 when it is valid
  // UTF-8 and else as Windows-1252, so that one row pasted from an older file does not turn
  // every other row of a UTF-8 file into other characters.
  LinePos = platform::HasUtf8Bom(Bytes) ? 3 : 0;
  // Lines end at LF (a CR before it belongs to the line end); a file without any LF ends them
  // at CR, as old Macintosh programs write them. Read at LF, such a file is one line: its
  // heading, then nothing.
  CrLines = !Bytes.contains('\n') && Bytes.contains('\r');
  NextLine = 0;
  Cursor = 0;
  Items.clear();
  if (skipFirstRow) {
    QString heading;
    ReadLine(heading);
  }
  return ReadImportRows(selectedFields, log);
}

// Lines end at LF, or at CR in a file of CR line ends; the line end of the last line makes no
// line of its own.
bool CVardolinFile::ReadLine(QString& line) {
  StrayCR = false;
  if (LinePos >= Bytes.size()) return false;
  qsizetype end = Bytes.indexOf(CrLines ? '\r' : '\n', LinePos);
  if (end < 0) end = Bytes.size();
  RowBytes += end - LinePos;
  // A line past the bound is not decoded: the row that holds it is refused whole (RowTooLong).
  if (RowBytes > kMaxRowBytes) {
    LinePos = end + 1;
    ++NextLine;
    line.clear();
    return true;
  }
  QByteArrayView bytes = QByteArrayView(Bytes).sliced(LinePos, end - LinePos);
  // The CR of a CR LF line end; any other CR ends no line of the file.
  if (!CrLines && bytes.endsWith('\r')) bytes.chop(1);
  StrayCR = !CrLines && bytes.contains('\r');
  // A second mark at the file's start (two files joined) is no part of its first line either.
  if (NextLine == 0 && bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  line = platform::DecodeTextLine(bytes);
  LinePos = end + 1;
  ++NextLine;
  return true;
}

bool CVardolinFile::RowTooLong(CErrorLog& log) {
  if (RowBytes <= kMaxRowBytes) return false;
  log.WriteLine(
      QStringLiteral("Fatal Error - The row at line %1 of the import file is longer than %2 bytes, the most a "
                     "row may take; nothing was imported.")
          .arg(RowFirstLine)
          .arg(kMaxRowBytes),
      1);
  return true;
}

bool CVardolinFile::HasMoreRows() const {
  for (qsizetype i = LinePos; i < Bytes.size(); ++i)
    if (Bytes[i] != '\r' && Bytes[i] != '\n') return true;
  return false;
}

bool CVardolinFile::QualifierMisplaced(const QString& field) const {
  if (Qualifier.isNull() || !field.contains(Qualifier)) return false;
  qsizetype start = 0;
  while (start < field.size() && IsCellBlank(field[start])) ++start;
  const QStringView text = QStringView(field).mid(start);
  // No qualifier opens the field, or none closes it.
  const qsizetype closed = util::QualifiedFieldEnd(text, Qualifier);
  if (closed < 0) return true;
  for (qsizetype i = closed; i < text.size(); ++i)
    if (!IsCellBlank(text[i])) return true;
  return false;
}

int CVardolinFile::RefuseFile(CErrorLog& log, const QString& why) {
  log.WriteLine(why + QLatin1Char(' ') + kNothingImported, 1);
  return -1;
}

QString CVardolinFile::TakeField(QString& rest, bool atLineStart) const {
  if (rest.isEmpty()) return QString();
  if (!atLineStart && rest.front() == Separator) rest.remove(0, 1);
  const qsizetype first = rest.indexOf(Separator);
  QString field;
  if (first < 0) {
    field = rest;
    rest.clear();
  } else if (!Qualifier.isNull() && rest.startsWith(Qualifier)) {
    // A qualified value ends at the first separator after its closing qualifier; a doubled
    // qualifier inside it is text, whatever follows it.
    const qsizetype closed = util::QualifiedFieldEnd(rest, Qualifier);
    const qsizetype end = closed < 0 ? -1 : rest.indexOf(Separator, closed);
    if (end < 0) {
      field = rest;
      rest.clear();
    } else {
      field = rest.left(end);
      rest.remove(0, end);
    }
  } else {
    field = rest.left(first);
    rest.remove(0, first);
  }
  RemoveLineEnds(field);
  return field;
}

int CVardolinFile::SplitImportRow(const CLongVector& selectedFields, ImportRow& row, CErrorLog& log, QString& line) {
  row.Clear();
  RowBytes = 0;
  RowFirstLine = NextLine + 1;
  if (!ReadLine(line)) return 0;
  if (RowTooLong(log)) return -1;
  const auto strayCR = [&] {
    return RefuseFile(log, QStringLiteral("Error: Line %1 of the import file holds a carriage return (CR) that ends "
                                          "no line: the file ends its lines with a line feed (LF), so the CR splits "
                                          "no row and stays inside a field;")
                               .arg(NextLine));
  };
  if (line.isEmpty()) {
    // An empty line ends the rows; rows after it would be lost without a word, and an import
    // lands whole or not at all.
    if (HasMoreRows())
      return RefuseFile(log, QStringLiteral("Error: An empty line at line %1 stands between rows of the import file; "
                                            "rows after an empty line are not read, so")
                                 .arg(NextLine));
    return 0;
  }
  if (StrayCR) return strayCR();
  LastFieldCount = 0;
  QString working = line;
  bool atLineStart = true;
  int index = 0;
  while (!working.isEmpty() || atLineStart) {
    QString field = TakeField(working, atLineStart);
    atLineStart = false;
    // A qualified value without its closing qualifier goes on over the next lines, joined
    // without their line breaks; the row's further fields follow on the last of them.
    while (!field.isEmpty() && !Qualifier.isNull() && field.front() == Qualifier &&
           util::QualifiedFieldEnd(field, Qualifier) < 0) {
      QString next;
      if (!ReadLine(next))
        return RefuseFile(log, QStringLiteral("Error: \"\"    Could not find end of text field. The qualified field "
                                              "that opens on line %1 is not closed by the end of the file;")
                                   .arg(RowFirstLine));
      if (RowTooLong(log)) return -1;
      if (StrayCR) return strayCR();
      working = field + next + working;
      field = TakeField(working, true);
    }
    if (index >= selectedFields.GetCount()) {
      // The fields the row holds, counted to the end of its last line.
      int count = index + 1;
      while (!working.isEmpty()) {
        TakeField(working, false);
        ++count;
      }
      return RefuseFile(log, QStringLiteral("Error: \"%1\"    There are more fields in the source file than fields "
                                            "selected. Items cannot be displayed. The row at line %2 holds %3 fields "
                                            "(a separator after its last field makes one more) where %4 are "
                                            "selected;")
                                 .arg(VisibleNul(line), QString::number(RowFirstLine), QString::number(count),
                                      QString::number(selectedFields.GetCount())));
    }
    // A qualifier inside a field's text would be dropped from it: the text is not read whole.
    if (QualifierMisplaced(field))
      return RefuseFile(log, QStringLiteral("Error: \"%1\"    The field %2 of the row at line %3 (%4) holds the text "
                                            "qualifier %5 inside its text: a qualified field opens and closes with "
                                            "it, and one inside its text is written twice (%5%5);")
                                 .arg(VisibleNul(line), GetFieldInfo(selectedFields.GetAt(index)).GetFieldDesc(),
                                      QString::number(RowFirstLine), VisibleNul(field), QString(Qualifier)));
    // A field selected twice keeps its first text.
    row.Add(selectedFields.GetAt(index), field);
    ++index;
  }
  LastFieldCount = index;
  return 1;
}

int CVardolinFile::ReadImportRows(const CLongVector& selectedFields, CErrorLog& log) {
  ImportItem current;
  QString currentKey;
  // The item being read holds a row with a NUL: it is not kept (its line said why).
  bool currentRefused = false;
  const auto keep = [&] {
    if (current.GetRowCount() > 0 && !currentRefused) Items.push_back(std::move(current));
    current.Clear();
    currentRefused = false;
  };
  ImportRow row;
  QString line;
  int result = 0;
  while ((result = SplitImportRow(selectedFields, row, log, line)) == 1) {
    // The fields split from the line count, so that a field selected twice (the empty field)
    // does not make every row fail.
    if (LastFieldCount != selectedFields.GetCount()) {
      RefuseFile(log, QStringLiteral("The number of fields in the source file does not match the selected fields to "
                                     "be imported. The row at line %1 (\"%2\") holds %3 fields where %4 are selected;")
                          .arg(QString::number(RowFirstLine), VisibleNul(line), QString::number(LastFieldCount),
                               QString::number(selectedFields.GetCount())));
      Items.clear();
      Bytes = QByteArray();
      return 0;
    }
    if (current.GetRowCount() > 0) {
      QString rowKey;
      FindRowFieldText(row, current.GetKeyField(), Qualifier, rowKey);
      if (rowKey != currentKey) keep();
    }
    // A NUL ends a text wherever the program or the database takes it as one: a code or name
    // holding one would be looked up, and stored, as the text before it, and so match or change
    // another item. The row is not read; the item it belongs to is not imported.
    const int nulField = FieldHoldingNul(row, selectedFields);
    if (current.GetRowCount() > 0) {
      current.AddRow(row);
      if (nulField >= 0 && !currentRefused) LogNulRow(log, line, selectedFields.GetAt(nulField), currentKey);
      currentRefused = currentRefused || nulField >= 0;
      continue;
    }
    int keyField = -1;
    if (FindKeyField(row, Qualifier, keyField)) {
      current.SetKeyField(keyField);
      current.AddRow(row);
      current.GetKeyText(currentKey, Qualifier);
      if (nulField >= 0) LogNulRow(log, line, selectedFields.GetAt(nulField), currentKey);
      currentRefused = nulField >= 0;
    } else {
      log.WriteLine(
          QStringLiteral("Error: \"%1\"    Row does not have a valid key field. Row skipped").arg(VisibleNul(line)), 1);
    }
  }
  if (result < 0) {
    Items.clear();
    Bytes = QByteArray();
    return 0;
  }
  // An empty item (no rows read, or only rows without a key) is not kept.
  keep();
  // The bytes are not needed once the rows are split.
  Bytes = QByteArray();
  LinePos = 0;
  NextLine = 0;
  return 1;
}

int CVardolinFile::GetNextItem(ImportItem& item) {
  if (Cursor >= GetItemCount()) return 0;
  // Each item is handed out once: the run's memory shrinks as it goes.
  item = std::move(Items[static_cast<size_t>(Cursor++)]);
  return 1;
}
