#include "xml/XMLDataDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/FileStep.h"
#include "platform/RegularFile.h"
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

// The first start tag with more than the allowed attributes, found by a scan that looks only
// at the characters that shape the markup: its line and column, or line 0 when there is none.
// Each attribute has one quoted value, and quotes count only inside a tag, outside comments,
// CDATA sections, processing instructions and declarations. A file that is not well-formed
// may be miscounted; the parser refuses it anyway.
struct TagPosition {
  qint64 line = 0;
  qint64 column = 0;
};
TagPosition FindCrowdedTag(const QByteArray& bytes, int maxAttributes) {
  const qsizetype size = bytes.size();
  const char* data = bytes.constData();
  const auto skipPast = [&](qsizetype from, const char* end) {
    const qsizetype at = bytes.indexOf(end, from);
    return at < 0 ? size : at + qsizetype(std::strlen(end));
  };
  for (qsizetype i = 0; i < size;) {
    if (data[i] != '<') {
      ++i;
      continue;
    }
    const QByteArrayView rest(data + i, size - i);
    if (rest.startsWith("<!--")) {
      i = skipPast(i + 4, "-->");
    } else if (rest.startsWith("<![CDATA[")) {
      i = skipPast(i + 9, "]]>");
    } else if (rest.startsWith("<?")) {
      i = skipPast(i + 2, "?>");
    } else if (rest.startsWith("<!")) {
      i = skipPast(i + 2, ">");
    } else {
      const qsizetype start = i;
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
      if (attributes > maxAttributes) {
        const QByteArrayView before(data, start);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        return TagPosition{before.count('\n') + 1, start - lineStart + 1};
      }
    }
  }
  return TagPosition{};
}

// What the node tree takes in memory, estimated from what the file holds: a node, an attribute
// and each character of a name, value or text (UTF-16, plus the allocations that hold them).
// Measured on this reader (the peak of a whole read, within a tenth of the estimate): about 12
// times the file for the program's own items, 50 times for elements of one short attribute and
// 87 times for empty ones.
constexpr qint64 kNodeBytes = 330;
constexpr qint64 kAttributeBytes = 150;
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

// The whole document as a node tree; null with the reason on failure, also as soon as the tree
// would take more than maxTreeBytes.
std::unique_ptr<CXMLDataNode> Parse(const QByteArray& bytes, qint64 maxTreeBytes, QString& errorText,
                                    qint64& treeBytes) {
  if (const TagPosition crowded = FindCrowdedTag(bytes, CXMLDataDocument::kMaxAttributes); crowded.line > 0) {
    errorText += ParseErrorText(static_cast<int>(QXmlStreamReader::CustomError), crowded.line, crowded.column,
                                QStringLiteral("An element has more than %1 attributes.")
                                    .arg(CXMLDataDocument::kMaxAttributes));
    return nullptr;
  }
  QXmlStreamReader reader(bytes);
  reader.setNamespaceProcessing(false);
  std::unique_ptr<CXMLDataNode> root;
  std::vector<OpenElement> open;
  treeBytes = 0;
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
  while (!reader.atEnd()) {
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
          node->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
          treeBytes += kAttributeBytes + TextBytes(attribute.qualifiedName().size() + attribute.value().size());
        }
        if (treeBytes > maxTreeBytes) return fail(OverBudgetText(maxTreeBytes));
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
        QString text = element.hasElementChild ? element.allText.trimmed() : element.allText;
        if ((element.hasElementChild ? element.firstChildWithoutBlanks : element.firstChild) == 1) {
          text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        }
        element.node->SetText(text);
        open.pop_back();
        break;
      }
      case QXmlStreamReader::Characters:
        if (open.empty()) break;
        {
          const bool blank = reader.isWhitespace() && !reader.isCDATA();
          markChild(reader.isCDATA(), blank);
          open.back().allText += reader.text();
          treeBytes += TextBytes(reader.text().size());
          if (treeBytes > maxTreeBytes) return fail(OverBudgetText(maxTreeBytes));
        }
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        markChild(false, false);
        break;
      default:
        break;
    }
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
  QByteArray bytes;
  QString why;
  if (!platform::ReadRegularFile(fileName, kMaxFileSize, bytes, why)) {
    errorText += QStringLiteral("%1:\nThe file %2 cannot be read: %3\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName, why);
    return false;
  }
  return LoadBytes(bytes, target, queries, errorText);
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
  qint64 treeBytes = 0;
  std::unique_ptr<CXMLDataNode> document = Parse(bytes, MaxTreeBytes, errorText, treeBytes);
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
        errorText += QStringLiteral("%1:\nThe %2 elements lie so deep inside one another that selecting them would "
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
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    errorText += QStringLiteral("The file %1 cannot be written: %2\n").arg(fileName, file.errorString());
    return false;
  }
  const QByteArray bytes = GetXML(root);
  QString why;
  if (!platform::RunFileStep(file, [&] { return file.write(bytes) == bytes.size() && file.commit(); }, why)) {
    errorText += QStringLiteral("The file %1 cannot be written: %2\n").arg(fileName, why);
    return false;
  }
  return true;
}
