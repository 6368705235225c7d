#pragma once
// The delimited import file: rows of the document's selected fields in their order, separated
// by the field separator, a value optionally enclosed in the text qualifier (which may carry
// it over line ends). The file is read whole, checked and split before the run touches the
// database, and consecutive rows with the same key text are grouped into one import item.
//
// Text is UTF-8 (a byte-order mark is skipped), each line on its own read as Windows-1252 when
// it is not valid UTF-8 (one row pasted from an older file changes no other row); UTF-16 files,
// with their byte-order mark or without, are refused. CR LF and LF both end a line; a file without an LF ends its
// lines with CR alone. An import lands whole or not at all, so a file whose rows cannot be told
// apart with certainty is refused whole, its row named: a row of more or fewer fields than the
// selection, a qualified field not closed by the end of the file, a qualifier inside a field's
// text, a CR alone where the lines end with LF, an empty line with rows after it.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <vector>

#include "importexport/ImportItem.h"
#include "util/LongVector.h"

class CErrorLog;

class CVardolinFile {
 public:
  // The most bytes one row may take in the file, its lines joined where a qualified value runs
  // over line ends. Reading a row takes several times its size (its decoded text, its fields, the
  // row kept), so a file whose row is longer is refused before any of it is read into rows.
  static constexpr qsizetype kMaxRowBytes = 16 * 1024 * 1024;

  CVardolinFile(QChar separator, QChar qualifier) : Separator(separator), Qualifier(qualifier) {}

  // Reads the file, checks its encoding, drops the first row when asked and reads every item.
  // 1 on success; 0 after logging a fatal error (nothing is to be imported then).
  int OpenImportFile(const QString& path, const CLongVector& selectedFields, bool skipFirstRow, CErrorLog& log);
  // The same for the bytes of a file.
  int OpenImportBytes(const QByteArray& bytes, const CLongVector& selectedFields, bool skipFirstRow, CErrorLog& log);
  // Reads the remaining rows into items. 1, or 0 after logging the error that refuses the file
  // (no item is kept then).
  int ReadImportRows(const CLongVector& selectedFields, CErrorLog& log);
  // Reads one row (more than one line when a qualified value runs over line ends) into the
  // row map; the row's first line in line. 1 for a row; 0 at the end of the file or at an empty
  // line that ends it; -1 after logging the error that refuses the file.
  int SplitImportRow(const CLongVector& selectedFields, ImportRow& row, CErrorLog& log, QString& line);
  // Removes the next field from the front of the text, which afterwards starts at the
  // separator that ended the field (or is empty). A text that starts a line keeps an empty
  // first field; any other starts with the separator that is dropped first.
  QString TakeField(QString& rest, bool atLineStart) const;

  int GetItemCount() const { return static_cast<int>(Items.size()); }
  // Hands out the item at the cursor (once) and moves on; 0 when none is left.
  int GetNextItem(ImportItem& item);
  // The item that many places after the cursor (0: the next one), not handed out; null past the
  // last.
  const ImportItem* PeekItem(int ahead) const {
    const qsizetype at = Cursor + ahead;
    if (ahead < 0 || at >= GetItemCount()) return nullptr;
    ++ItemsPeeked;
    return &Items[static_cast<size_t>(at)];
  }
  // How many items PeekItem has given: the work of looking ahead, which a run keeps in
  // proportion to its items.
  qint64 GetItemsPeeked() const { return ItemsPeeked; }

 private:
  // Clears what an earlier file left; false after logging a fatal error for a UTF-16 file.
  bool AcceptEncoding(const QByteArray& bytes, CErrorLog& log);
  // The run over the file's bytes (shared, not copied), as OpenImportBytes does after the check.
  int OpenImportLines(const QByteArray& bytes, const CLongVector& selectedFields, bool skipFirstRow, CErrorLog& log);
  // The next line, without its line end; false at the end of the file. StrayCR tells whether it
  // held a CR that ends no line.
  bool ReadLine(QString& line);
  // After ReadLine: whether the row read so far (RowBytes) is longer than kMaxRowBytes; logs the
  // fatal line that refuses the file when it is.
  bool RowTooLong(CErrorLog& log);
  bool HasMoreRows() const;
  // Whether the qualifier stands in the field where it cannot: a field that holds one is the
  // qualifier, its text with each qualifier in it doubled, and the qualifier again, blanks
  // (spaces, tabs) beside it allowed.
  bool QualifierMisplaced(const QString& field) const;
  // Logs the error that refuses the file: the reason, then that nothing of the file was imported.
  // -1, SplitImportRow's answer for it.
  int RefuseFile(CErrorLog& log, const QString& why);

  QChar Separator;
  QChar Qualifier;
  // The file's bytes while its rows are split, each line decoded as it is read from LinePos:
  // neither the decoded text nor a copy of its lines is held beside the rows.
  QByteArray Bytes;
  qsizetype LinePos = 0;
  // The file ends its lines with CR alone (it holds no LF).
  bool CrLines = false;
  bool StrayCR = false;
  int NextLine = 0;  // lines read so far
  int RowFirstLine = 0;    // the line the row being split starts on
  qsizetype RowBytes = 0;  // the bytes of the lines of the row being split
  int LastFieldCount = 0;
  int Cursor = 0;
  std::vector<ImportItem> Items;
  mutable qint64 ItemsPeeked = 0;
};
