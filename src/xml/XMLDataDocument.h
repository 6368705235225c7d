#pragma once
// The bridge between files and CXMLDataNode trees, on Qt's XML stream reader and writer.
//
// Reading is safe for files from anywhere: only a regular file is read (a FIFO or device is
// refused at once), a document type declaration is refused (so no entity of the file's own is
// ever expanded and nothing outside the file is ever read), the file must not be larger than
// kMaxFileSize, elements may not nest deeper than kMaxDepth, and no element may carry more than
// kMaxAttributes attributes (the parser compares each attribute with every other, so each tag's
// count is checked before the parser sees it). The file is read a piece at a time, so neither
// its bytes nor its text are ever held whole: what a read holds is its node tree, which takes
// many times the file (a node costs a few hundred bytes, more than a small element's text). A
// file whose tree would take more than the document's memory bound (kMaxTreeBytes) is refused
// while it is read, before it takes it. A read may stop after the first child of the document
// element of given names (SetStopAfter): the rest of the file is then never read, nor judged.
// A file that is not well-formed is refused with the line and column of the fault.
//
// Selections ("queries") copy elements of the loaded document under a target node:
//   "*"      the element children of the document element;
//   "//name" every element of that name anywhere in the file, the document element included,
//            in document order (nested ones as well; each becomes a direct child).
// Selected elements that lie apart (each selected once, none inside another, as in the
// program's own files) are moved out of the read document, which is then dropped. Otherwise
// they are copied: a nested element once more with each element of the name around it, so a
// file of elements nested in one another would copy itself many times over: a selection that
// would copy the document more than kMaxSelectionCopies times is refused, and so is one whose
// copies and document together would pass the memory bound.
// An element's text is its own text (an element with element children: its text pieces joined
// and trimmed, so that indentation is never taken for text); when its first child is a CDATA
// section, each line feed of the text becomes carriage return and line feed.
//
// Writing: the XML declaration (version 1.0, UTF-8), then the node tree, indented; each
// element's attributes in ascending byte order of their names, the text of a node with the
// CData flag as a CDATA section (an empty text writes none).
#include <QByteArray>
#include <QString>
#include <QStringList>

class CXMLDataNode;

class CXMLDataDocument {
 public:
  static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
  static constexpr int kMaxDepth = 256;
  static constexpr int kMaxAttributes = 1000;
  static constexpr int kMaxSelectionCopies = 4;
  // What a read may take in memory, by its estimate of the file's nodes, attributes and texts,
  // which the whole read's peak stays within: a file of about 200 MB of the program's items,
  // 38 MB of elements of one short attribute.
  static constexpr qint64 kMaxTreeBytes = 2LL * 1024 * 1024 * 1024;
  // The title of a load failure's message.
  static constexpr const char* kLoadErrorTitle = "Data Document Load Error";

  CXMLDataDocument() = default;
  virtual ~CXMLDataDocument() = default;

  // Appends the elements each query selects, query by query, under the target. A failure
  // leaves the target as it was and appends its reason to errorText.
  bool Load(const QString& fileName, CXMLDataNode* target, const QStringList& queries, QString& errorText);
  bool LoadBytes(const QByteArray& bytes, CXMLDataNode* target, const QStringList& queries, QString& errorText);
  // Reads of this document end with the first child of the document element whose name is one
  // of these (compared without regard to case); none (the default): the whole document is read.
  void SetStopAfter(const QStringList& names) { StopAfter = names; }
  // The memory bound of this document's reads (kMaxTreeBytes unless set).
  void SetMaxTreeBytes(qint64 bytes) { MaxTreeBytes = bytes; }
  // What the last read took in memory at its most, by the estimate that the memory bound holds
  // it to, as far as it read: its node tree, the pieces of the file and the reader's buffer.
  qint64 GetLastReadBytes() const { return LastReadBytes; }

  // Writes the tree to the file (replaced as a whole only when everything was written).
  bool Save(const CXMLDataNode& root, const QString& fileName, QString& errorText);
  // The file's bytes for the tree.
  static QByteArray GetXML(const CXMLDataNode& root);

 private:
  bool LoadFrom(class QIODevice& source, CXMLDataNode* target, const QStringList& queries, QString& errorText);

  qint64 MaxTreeBytes = kMaxTreeBytes;
  qint64 LastReadBytes = 0;
  QStringList StopAfter;
};
