#include "xml/XMLDataDocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"
#include "platform/TextCodec.h"
#include "xml/XMLDataNode.h"

namespace {

// A parse failure in the form the program's messages have always had.
QString ParseErrorText(int code, qint64 line, qint64 column, const QString& reason) {
  return QStringLiteral("%1:\nCode = 0x%2\nSource = Line : %3; Char : %4\nError Description = %5\n")
      .arg(QString::fromLatin1(CXMLDataDocument::kLoadErrorTitle))
      .arg(code, 0, 16)
      .arg(line)
      .arg(column)
      .arg(reason);
}

// An element being read. White space around elements is not kept: the text of an element with
// element children is its text pieces joined and trimmed, while a leaf keeps all of its text.
struct OpenElement {
  CXMLDataNode* node = nullptr;
  bool hasElementChild = false;
  QString allText;
  int firstChild = 0;               // of any kind: 0 none yet, 1 CDATA, 2 other
  int firstChildWithoutBlanks = 0;  // the same, blank text passed over
};

// A scan of bytes of a file that looks only at the characters that shape the markup: where the
// first start tag with more than the allowed attributes begins, and how many bytes hold only
// whole constructs (a tag, comment, CDATA section, processing instruction or declaration that
// the bytes cut off waits for more of the file; at its end, nothing waits). Each attribute has
// one quoted value, and quotes count only inside a tag, outside comments, CDATA sections,
// processing instructions and declarations. A file that is not well-formed may be miscounted;
// the parser refuses it anyway.
struct MarkupScan {
  qsizetype crowdedAt = -1;  // the crowded tag's '<'; -1 when there is none
  qsizetype complete = 0;    // the bytes before the first construct not yet complete
};
MarkupScan ScanMarkup(QByteArrayView bytes, bool atEnd, int maxAttributes) {
  const qsizetype size = bytes.size();
  const char* data = bytes.data();
  // The end of the construct from its end mark on, or -1 while the mark is not in the bytes.
  const auto endPast = [&](qsizetype from, const char* end) {
    const qsizetype at = bytes.indexOf(QByteArrayView(end), from);
    return at < 0 ? qsizetype(-1) : at + qsizetype(std::strlen(end));
  };
  // A construct that does not end in the bytes (at the very end, it never does).
  const auto incomplete = [&](qsizetype start) { return MarkupScan{-1, atEnd ? size : start}; };
  for (qsizetype i = 0; i < size;) {
    if (data[i] != '<') {
      ++i;
      continue;
    }
    const qsizetype start = i;
    const QByteArrayView rest = bytes.sliced(i);
    // What kind of markup it is may depend on bytes still to come.
    if (!atEnd && rest.size() < 9 &&
        (QByteArrayView("<![CDATA[").startsWith(rest) || QByteArrayView("<!--").startsWith(rest)))
      return incomplete(start);
    if (rest.startsWith("<!--")) {
      i = endPast(i + 4, "-->");
    } else if (rest.startsWith("<![CDATA[")) {
      i = endPast(i + 9, "]]>");
    } else if (rest.startsWith("<?")) {
      i = endPast(i + 2, "?>");
    } else if (rest.startsWith("<!")) {
      i = endPast(i + 2, ">");
    } else {
      int attributes = 0;
      char quote = 0;
      for (++i; i < size && (quote || data[i] != '>'); ++i) {
        if (quote) {
          if (data[i] == quote) quote = 0;
        } else if (data[i] == '"' || data[i] == '\'') {
          quote = data[i];
          ++attributes;
        }
      }
      if (attributes > maxAttributes) return MarkupScan{start, start};
      i = i < size ? i + 1 : -1;
    }
    if (i < 0) return incomplete(start);
  }
  return MarkupScan{-1, size};
}

// What the node tree takes in memory, estimated from what the file holds: a node, an attribute
// and each character of a name, value or text (UTF-16, plus the allocations that hold them).
// Measured on this reader (bench_xmlread: the peak resident memory of a whole read, which also
// holds the pieces of the file and the reader's buffer), 345 bytes a node and 165 an attribute
// of two characters; the figures keep some room above them, so that the estimate is never below
// what a read takes: about 10 times the file for the program's own items, 54 times for elements
// of one short attribute, 90 times for empty ones, twice for text.
constexpr qint64 kNodeBytes = 360;
constexpr qint64 kAttributeBytes = 175;
// The reader's own buffers and the read's other small allocations.
constexpr qint64 kReaderBytes = 1024 * 1024;
qint64 TextBytes(qsizetype characters) { return 2 * qint64(characters); }

qint64 NodeBytes(const CXMLDataNode& node) {
  qint64 bytes = kNodeBytes + TextBytes(node.GetName().size() + node.GetText().size());
  for (const QString& name : node.GetAttributeNames())
    bytes += kAttributeBytes + TextBytes(name.size() + node.GetAttribute(name).size());
  return bytes;
}

QString OverBudgetText(qint64 maxTreeBytes) {
  return QStringLiteral("The file holds more than can be read into memory: its elements would take more than %1 MB.")
      .arg(maxTreeBytes / (1024 * 1024));
}

// The bytes of a file as the parser gets them: read a piece at a time (so that the file is
// never held whole), and each tag counted whole before any of it is handed on. It ends, for the
// parser, before a tag with more than the allowed attributes, before what passes the bound of
// the source's size, and where the source cannot be read; Failure says which.
class ScannedSource final : public QIODevice {
 public:
  ScannedSource(QIODevice& source, qint64 maxBytes) : m_source(source), m_maxBytes(maxBytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return Ready() + QIODevice::bytesAvailable(); }

  // Why the bytes ended early, as the parse's message says it; empty when they did not.
  QString Failure() const { return m_failure; }
  // The most bytes it held at once.
  qint64 MostHeld() const { return m_mostHeld; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    while (Ready() == 0 && !m_done) Fill();
    const qint64 count = std::min<qint64>(maxSize, Ready());
    std::memcpy(data, m_ready.constData() + m_readyAt, static_cast<size_t>(count));
    m_readyAt += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  // How much of the source is read at a time.
  static constexpr qint64 kPiece = 1024 * 1024;

  void Fill() {
    // A construct longer than a piece makes the next piece as long, so that its bytes are
    // looked at a few times at most.
    const QByteArray piece = m_source.read(std::max<qint64>(kPiece, m_pending.size()));
    if (piece.isEmpty() && !m_source.atEnd())
      return End(QStringLiteral("The file cannot be read: %1").arg(m_source.errorString()));
    const bool atEnd = piece.isEmpty();
    // UTF-16 without its byte-order mark, as an editor's "Unicode" saves it, is no encoding the
    // parser tells by itself: it would stop at its first character with a code alone.
    if (m_read == 0) m_utf16 = platform::HasUtf16Bom(piece);
    if (m_read == 0 && !m_utf16)
      if (const QString utf16 = platform::Utf16Description(piece); !utf16.isEmpty())
        return End(QStringLiteral("The file is %1, which is not read; save it as UTF-8 or with its byte-order mark.")
                       .arg(utf16));
    if (m_read == 0) m_utf8 = ReadsAsUtf8(piece);
    if (const QString why = Unallowed(piece); !why.isEmpty()) return End(why);
    m_read += piece.size();
    if (m_read > m_maxBytes) return End(platform::TooLargeText(m_maxBytes));
    m_pending += piece;
    m_mostHeld = std::max<qint64>(m_mostHeld, qint64(piece.size()) + m_pending.size() + m_ready.size());
    const MarkupScan scan = ScanMarkup(m_pending, atEnd, CXMLDataDocument::kMaxAttributes);
    // The bytes before a crowded tag are handed on: a read that ends before it never meets it.
    Hand(scan.complete);
    if (scan.crowdedAt >= 0) {
      m_failure = ParseErrorText(
          static_cast<int>(QXmlStreamReader::CustomError), m_lines + 1, m_handed - m_lineStart + 1,
          QStringLiteral("An element has more than %1 attributes.").arg(CXMLDataDocument::kMaxAttributes));
      m_done = true;
      return;
    }
    m_done = atEnd;
  }
  // A file without a UTF-16 mark (UTF-16 without one is refused before) and, for U+FFFE and
  // U+FFFF, one in UTF-8 (declared so, or declaring no encoding).
  static bool ReadsAsUtf8(QByteArrayView first) {
    if (platform::HasUtf16Bom(first.toByteArray())) return false;
    const qsizetype end = first.indexOf("?>");
    if (!first.startsWith("<?xml") && !first.startsWith("\xEF\xBB\xBF<?xml")) return true;
    const QByteArray prolog = first.first(end < 0 ? first.size() : end).toByteArray().toLower();
    const qsizetype at = prolog.indexOf("encoding");
    return at < 0 || prolog.indexOf("utf-8", at) >= 0 || prolog.indexOf("utf8", at) >= 0;
  }
  // A character XML allows nowhere, which the parser would refuse as "Unexpected ''" without
  // naming it: said with its line and the byte of the file it starts at. The two bytes before the
  // piece are looked at with it, for a character split between two pieces.
  QString Unallowed(const QByteArray& piece) {
    if (m_utf16) return QString();
    const QByteArray bytes = m_carry + piece;
    const qsizetype from = m_carry.size();
    qsizetype at = -1;
    QString what;
    const auto earliest = [&](qsizetype found, const QString& character) {
      if (found >= 0 && (at < 0 || found < at)) {
        at = found;
        what = character;
      }
    };
    earliest(bytes.indexOf('\0', from), QStringLiteral("a NUL character (U+0000)"));
    if (m_utf8) {
      earliest(bytes.indexOf("\xEF\xBF\xBE"), QStringLiteral("U+FFFE"));
      earliest(bytes.indexOf("\xEF\xBF\xBF"), QStringLiteral("U+FFFF"));
    }
    if (at >= 0) {
      const qint64 line = m_scanLines + bytes.first(at).count('\n') - m_carry.count('\n') + 1;
      return QStringLiteral("The file's line %1 holds %2 at its byte %3 (counted in the file), which is no character "
                            "XML allows.")
          .arg(QString::number(line), what, QString::number(m_read - from + at + 1));
    }
    m_scanLines += piece.count('\n');
    m_carry = bytes.right(2);
    return QString();
  }
  // Hands the first bytes of those pending on to the parser.
  void Hand(qsizetype count) {
    const QByteArrayView bytes(m_pending.constData(), count);
    if (const qsizetype newline = bytes.lastIndexOf('\n'); newline >= 0) {
      m_lines += bytes.count('\n');
      m_lineStart = m_handed + newline + 1;
    }
    m_handed += count;
    m_ready.remove(0, m_readyAt);
    m_readyAt = 0;
    m_ready.append(bytes);
    m_pending.remove(0, count);
  }
  qint64 Ready() const { return m_ready.size() - m_readyAt; }
  void End(const QString& why) {
    m_failure = QStringLiteral("%1:\n%2\n").arg(QString::fromLatin1(CXMLDataDocument::kLoadErrorTitle), why);
    m_done = true;
  }

  QIODevice& m_source;
  const qint64 m_maxBytes;
  QByteArray m_pending;  // read and not yet handed on: the start of a construct not yet complete
  QByteArray m_ready;    // counted, and from m_readyAt on not yet handed on
  qint64 m_readyAt = 0;
  qint64 m_read = 0, m_mostHeld = 0;
  qint64 m_handed = 0;                  // the bytes handed on
  qint64 m_lines = 0, m_lineStart = 0;  // their line feeds, and where the last line begins
  bool m_done = false;
  bool m_utf16 = false, m_utf8 = true;  // the file's encoding, by its start
  QByteArray m_carry;                    // the last bytes of the piece before
  qint64 m_scanLines = 0;                // the line feeds of the pieces looked at
  QString m_failure;
};

// The document as a node tree, read from the source a piece at a time; null with the reason on
// failure, also as soon as the read would take more than maxBytes. treeBytes receives what the
// tree takes, readBytes what the whole read took at its most (the tree, the pieces of the file
// held, the reader's buffer), both as estimated. With stopAfter (names compared without regard
// to case), the tree ends with the first child of the document element of one of those names,
// and what follows it is never read.
std::unique_ptr<CXMLDataNode> Parse(QIODevice& file, qint64 maxFileBytes, qint64 maxBytes, const QStringList& stopAfter,
                                    QString& errorText, qint64& treeBytes, qint64& readBytes) {
  ScannedSource source(file, maxFileBytes);
  QXmlStreamReader reader(&source);
  reader.setNamespaceProcessing(false);
  std::unique_ptr<CXMLDataNode> root;
  std::vector<OpenElement> open;
  treeBytes = 0;
  readBytes = 0;
  // The reader holds a text, comment or instruction whole while it reads it, and keeps the room
  // for the longest one.
  qsizetype longestToken = 0;
  const auto overBudget = [&] {
    readBytes = treeBytes + source.MostHeld() + TextBytes(longestToken) + kReaderBytes;
    return readBytes > maxBytes;
  };
  auto fail = [&](const QString& reason) {
    errorText += ParseErrorText(static_cast<int>(QXmlStreamReader::CustomError), reader.lineNumber(),
                                reader.columnNumber(), reason);
    return nullptr;
  };
  auto markChild = [&](bool cdata, bool blank) {
    if (open.empty()) return;
    OpenElement& element = open.back();
    if (element.firstChild == 0) element.firstChild = cdata ? 1 : 2;
    if (!blank && element.firstChildWithoutBlanks == 0) element.firstChildWithoutBlanks = cdata ? 1 : 2;
  };
  bool stopped = false;
  while (!stopped && !reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        return fail(QStringLiteral("A document type declaration is not allowed in this file."));
      case QXmlStreamReader::EntityReference:
        return fail(QStringLiteral("The entity reference &%1; is not allowed in this file.").arg(reader.name()));
      case QXmlStreamReader::StartElement: {
        if (static_cast<int>(open.size()) >= CXMLDataDocument::kMaxDepth)
          return fail(QStringLiteral("Elements are nested deeper than %1 levels.").arg(CXMLDataDocument::kMaxDepth));
        markChild(false, false);
        if (!open.empty()) open.back().hasElementChild = true;
        auto node = std::make_unique<CXMLDataNode>(reader.qualifiedName().toString());
        treeBytes += kNodeBytes + TextBytes(reader.qualifiedName().size());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
          // A byte-order mark at a value's start (a text pasted from a file that began with one) is
          // no part of it, as no stored text holds one: the item read is the item stored.
          QStringView value = attribute.value();
          while (value.startsWith(QChar(0xFEFF))) value = value.sliced(1);
          node->SetAttribute(attribute.qualifiedName().toString(), value.toString());
          treeBytes += kAttributeBytes + TextBytes(attribute.qualifiedName().size() + attribute.value().size());
        }
        if (overBudget()) return fail(OverBudgetText(maxBytes));
        CXMLDataNode* raw = node.get();
        if (open.empty()) {
          root = std::move(node);
        } else {
          open.back().node->AddChild(std::move(node));
        }
        open.emplace_back().node = raw;
        break;
      }
      case QXmlStreamReader::EndElement: {
        OpenElement& element = open.back();
        QString text = element.hasElementChild ? element.allText.trimmed() : std::move(element.allText);
        if ((element.hasElementChild ? element.firstChildWithoutBlanks : element.firstChild) == 1) {
          text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        }
        // The tree keeps the text's characters, not the room its pieces grew into.
        if (text.capacity() > text.size()) text.squeeze();
        element.node->SetText(text);
        const QString name = element.node->GetName();
        open.pop_back();
        stopped = open.size() == 1 && stopAfter.contains(name, Qt::CaseInsensitive);
        break;
      }
      case QXmlStreamReader::Characters:
        longestToken = std::max(longestToken, reader.text().size());
        if (!open.empty()) {
          const bool blank = reader.isWhitespace() && !reader.isCDATA();
          markChild(reader.isCDATA(), blank);
          QString& allText = open.back().allText;
          // The first piece, most often the only one, takes no more room than its characters.
          if (allText.isEmpty())
            allText = reader.text().toString();
          else
            allText += reader.text();
          treeBytes += TextBytes(reader.text().size());
        }
        if (overBudget()) return fail(OverBudgetText(maxBytes));
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        markChild(false, false);
        longestToken = std::max(longestToken, reader.text().size() + reader.processingInstructionData().size());
        if (overBudget()) return fail(OverBudgetText(maxBytes));
        break;
      default:
        break;
    }
  }
  overBudget();  // the read's figure as it ended
  if (stopped) return root;
  // The bytes that ended early say why; the parser only saw them end.
  if (!source.Failure().isEmpty()) {
    errorText += source.Failure();
    return nullptr;
  }
  if (reader.hasError()) {
    errorText += ParseErrorText(static_cast<int>(reader.error()), reader.lineNumber(), reader.columnNumber(),
                                reader.errorString());
    return nullptr;
  }
  if (!root) return fail(QStringLiteral("The file holds no document element."));
  return root;
}

std::unique_ptr<CXMLDataNode> DeepCopy(const CXMLDataNode& node) {
  auto copy = std::make_unique<CXMLDataNode>();
  copy->CopyFrom(node);
  copy->SetCData(node.GetCData());
  return copy;
}

// Every element of the name in document order, starting with the element itself; adds to copied
// what the copies would take (a found element's subtree) and gives what the node's own subtree
// takes.
qint64 CollectByName(CXMLDataNode& node, const QString& name, std::vector<CXMLDataNode*>& out, qint64& copied) {
  const bool found = node.GetName() == name;
  if (found) out.push_back(&node);
  qint64 weight = NodeBytes(node);
  for (int i = 0; i < node.GetChildCount(); ++i) weight += CollectByName(*node.GetChildAt(i), name, out, copied);
  if (found) copied += weight;
  return weight;
}

// Takes the selected elements (none inside another) out of the tree, by their addresses.
std::unordered_map<const CXMLDataNode*, std::unique_ptr<CXMLDataNode>> TakeOut(
    std::unique_ptr<CXMLDataNode> root, const std::vector<CXMLDataNode*>& selected) {
  std::unordered_map<const CXMLDataNode*, std::unique_ptr<CXMLDataNode>> taken;
  for (const CXMLDataNode* node : selected) taken.emplace(node, nullptr);
  std::vector<std::unique_ptr<CXMLDataNode>> pending;
  pending.push_back(std::move(root));
  while (!pending.empty()) {
    std::unique_ptr<CXMLDataNode> node = std::move(pending.back());
    pending.pop_back();
    const auto at = taken.find(node.get());
    if (at != taken.end()) {
      at->second = std::move(node);
      continue;
    }
    for (auto& child : node->TakeChildren()) pending.push_back(std::move(child));
  }
  return taken;
}

// Whether the selected elements can be taken out of the document rather than copied: each is
// selected once and none lies inside another. The program's own files always allow it.
bool SelectionIsDisjoint(const CXMLDataNode& root, const std::vector<CXMLDataNode*>& selected) {
  std::unordered_map<const CXMLDataNode*, int> times;
  for (const CXMLDataNode* node : selected)
    if (++times[node] > 1) return false;
  // Depth first, with the number of selected elements around each node.
  std::vector<std::pair<const CXMLDataNode*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, around] = pending.back();
    pending.pop_back();
    const bool isSelected = times.count(node) != 0;
    if (isSelected && around > 0) return false;
    for (int i = 0; i < node->GetChildCount(); ++i) pending.emplace_back(node->GetChildAt(i), around + isSelected);
  }
  return true;
}

void WriteElement(QXmlStreamWriter& writer, const CXMLDataNode& node) {
  writer.writeStartElement(node.GetName());
  for (const QString& name : node.GetAttributeNames()) writer.writeAttribute(name, node.GetAttribute(name));
  if (!node.GetText().isEmpty()) {
    if (node.GetCData()) {
      writer.writeCDATA(node.GetText());
    } else {
      // A carriage return written as it is would come back as a line feed.
      const QStringList pieces = node.GetText().split(QLatin1Char('\r'));
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) writer.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty()) writer.writeCharacters(pieces[i]);
      }
    }
  }
  for (int i = 0; i < node.GetChildCount(); ++i) WriteElement(writer, *node.GetChildAt(i));
  writer.writeEndElement();
}

}  // namespace

bool CXMLDataDocument::Load(const QString& fileName, CXMLDataNode* target, const QStringList& queries,
                            QString& errorText) {
  if (!target) return false;
  // Only a regular file is read, and no more of it than the bound: opening a FIFO would wait for
  // a writer for ever, and a device such as /dev/zero never ends (and reports a size of 0).
  QFile file;
  QString why;
  if (!platform::OpenRegularFile(fileName, kMaxFileSize, file, why)) {
    errorText += QStringLiteral("%1:\nThe file %2 cannot be read: %3\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName, why);
    return false;
  }
  return LoadFrom(file, target, queries, errorText);
}

bool CXMLDataDocument::LoadBytes(const QByteArray& bytes, CXMLDataNode* target, const QStringList& queries,
                                 QString& errorText) {
  if (!target) return false;
  if (bytes.size() > kMaxFileSize) {
    errorText += QStringLiteral("%1:\nThe data are larger than %2 bytes.\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle))
                     .arg(kMaxFileSize);
    return false;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return LoadFrom(buffer, target, queries, errorText);
}

bool CXMLDataDocument::LoadFrom(QIODevice& source, CXMLDataNode* target, const QStringList& queries,
                                QString& errorText) {
  qint64 treeBytes = 0;
  std::unique_ptr<CXMLDataNode> document =
      Parse(source, kMaxFileSize, MaxTreeBytes, StopAfter, errorText, treeBytes, LastReadBytes);
  if (!document) return false;
  std::vector<CXMLDataNode*> found;
  qint64 copied = 0;
  for (const QString& query : queries) {
    if (query == QLatin1String("*")) {
      for (int i = 0; i < document->GetChildCount(); ++i) found.push_back(document->GetChildAt(i));
      copied += treeBytes;  // the document element's children: nearly the whole of it
    } else if (query.startsWith(QLatin1String("//")) && query.size() > 2) {
      qint64 copiedByQuery = 0;
      const qint64 whole = CollectByName(*document, query.mid(2), found, copiedByQuery);
      if (copiedByQuery > kMaxSelectionCopies * whole) {
        errorText += QStringLiteral(
                         "%1:\nThe %2 elements lie so deep inside one another that selecting them would "
                         "copy the document more than %3 times over.\n")
                         .arg(QString::fromLatin1(kLoadErrorTitle), query.mid(2))
                         .arg(kMaxSelectionCopies);
        return false;
      }
      copied += copiedByQuery;
    } else {
      errorText +=
          QStringLiteral("%1:\nThe selection %2 is not supported.\n").arg(QString::fromLatin1(kLoadErrorTitle), query);
      return false;
    }
  }
  std::vector<std::unique_ptr<CXMLDataNode>> selected;
  if (SelectionIsDisjoint(*document, found)) {
    // The elements are taken out of the document, which is dropped: nothing is held twice.
    std::unordered_map<const CXMLDataNode*, std::unique_ptr<CXMLDataNode>> taken = TakeOut(std::move(document), found);
    for (const CXMLDataNode* node : found) selected.push_back(std::move(taken[node]));
  } else {
    if (treeBytes + copied > MaxTreeBytes) {
      errorText += QStringLiteral("%1:\n%2\n").arg(QString::fromLatin1(kLoadErrorTitle), OverBudgetText(MaxTreeBytes));
      return false;
    }
    for (const CXMLDataNode* node : found) selected.push_back(DeepCopy(*node));
  }
  for (auto& node : selected) target->AddChild(std::move(node));
  return true;
}

QByteArray CXMLDataDocument::GetXML(const CXMLDataNode& root) {
  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(1);
  writer.writeStartDocument(QStringLiteral("1.0"));
  WriteElement(writer, root);
  writer.writeEndDocument();
  return bytes;
}

bool CXMLDataDocument::Save(const CXMLDataNode& root, const QString& fileName, QString& errorText) {
  // Saved where the name leads without another user's link on the way (platform/WritePath.h), in
  // the folder that walk holds.
  QString why;
  if (!platform::WriteWholeFile(fileName, GetXML(root), why)) {
    errorText += QStringLiteral("The file %1 cannot be written: %2\n").arg(fileName, why);
    return false;
  }
  return true;
}
