#pragma once
// The bridge between files and CXMLDataNode trees, on Qt's XML stream reader and writer.
//
// Reading is safe for files from anywhere: only a regular file is read (a FIFO or device is
// refused at once), a document type declaration is refused (so no entity of the file's own is
// ever expanded and nothing outside the file is ever read), the file must not be larger than
// kMaxFileSize, elements may not nest deeper than kMaxDepth, and no element may carry more than
// kMaxAttributes attributes (the parser compares each attribute with every other, so their
// count is checked before it starts). The node tree takes many times the file (a node costs a
// few hundred bytes, more than a small element's text): a file whose tree would take more than
// the document's memory bound (kMaxTreeBytes) is refused while it is read, before it takes it.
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
  // What a read's node tree may take in memory, by its estimate of the file's nodes,
  // attributes and texts: a file of about 170 MB of the program's items, 40 MB of elements of
  // one short attribute.
  static constexpr qint64 kMaxTreeBytes = 2LL * 1024 * 1024 * 1024;
  // The title of a load failure's message.
  static constexpr const char* kLoadErrorTitle = "Data Document Load Error";

  CXMLDataDocument() = default;
  virtual ~CXMLDataDocument() = default;

  // Appends the elements each query selects, query by query, under the target. A failure
  // leaves the target as it was and appends its reason to errorText.
  bool Load(const QString& fileName, CXMLDataNode* target, const QStringList& queries, QString& errorText);
  bool LoadBytes(const QByteArray& bytes, CXMLDataNode* target, const QStringList& queries, QString& errorText);
  // The memory bound of this document's reads (kMaxTreeBytes unless set).
  void SetMaxTreeBytes(qint64 bytes) { MaxTreeBytes = bytes; }

  // Writes the tree to the file (replaced as a whole only when everything was written).
  bool Save(const CXMLDataNode& root, const QString& fileName, QString& errorText);
  // The file's bytes for the tree.
  static QByteArray GetXML(const CXMLDataNode& root);

 private:
  qint64 MaxTreeBytes = kMaxTreeBytes;
};
