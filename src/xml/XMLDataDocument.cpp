#include "xml/XMLDataDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/FileStep.h"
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

// The whole document as a node tree; null with the reason on failure.
std::unique_ptr<CXMLDataNode> Parse(const QByteArray& bytes, QString& errorText) {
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
        for (const QXmlStreamAttribute& attribute : reader.attributes())
          node->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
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

// What a node and everything below it hold: the node, its attributes and its text, in units
// of a node and about a hundred characters.
qint64 NodeWeight(const CXMLDataNode& node) { return 1 + node.GetAttributeCount() + node.GetText().size() / 100; }

// Every element of the name in document order, starting with the element itself; adds to copied
// the weight of the copies (a found element's subtree) and gives the weight of the node's own
// subtree.
qint64 CollectByName(const CXMLDataNode& node, const QString& name, std::vector<const CXMLDataNode*>& out,
                     qint64& copied) {
  const bool found = node.GetName() == name;
  if (found) out.push_back(&node);
  qint64 weight = NodeWeight(node);
  for (int i = 0; i < node.GetChildCount(); ++i) weight += CollectByName(*node.GetChildAt(i), name, out, copied);
  if (found) copied += weight;
  return weight;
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
  // Only a regular file is read: opening a FIFO would wait for a writer for ever, and a device
  // such as /dev/zero never ends.
  const QFileInfo info(fileName);
  if (info.exists() && !info.isFile()) {
    errorText += QStringLiteral("%1:\nThe file %2 cannot be read: it is not a regular file.\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName);
    return false;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText += QStringLiteral("%1:\nThe file %2 cannot be read: %3\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName, file.errorString());
    return false;
  }
  if (file.size() > kMaxFileSize) {
    errorText += QStringLiteral("%1:\nThe file %2 is larger than %3 bytes.\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName)
                     .arg(kMaxFileSize);
    return false;
  }
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) {
    errorText += QStringLiteral("%1:\nThe file %2 is larger than %3 bytes.\n")
                     .arg(QString::fromLatin1(kLoadErrorTitle), fileName)
                     .arg(kMaxFileSize);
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
  std::unique_ptr<CXMLDataNode> document = Parse(bytes, errorText);
  if (!document) return false;
  std::vector<std::unique_ptr<CXMLDataNode>> selected;
  for (const QString& query : queries) {
    if (query == QLatin1String("*")) {
      for (int i = 0; i < document->GetChildCount(); ++i) selected.push_back(DeepCopy(*document->GetChildAt(i)));
    } else if (query.startsWith(QLatin1String("//")) && query.size() > 2) {
      std::vector<const CXMLDataNode*> found;
      qint64 copied = 0;
      const qint64 whole = CollectByName(*document, query.mid(2), found, copied);
      if (copied > kMaxSelectionCopies * whole) {
        errorText += QStringLiteral("%1:\nThe %2 elements lie so deep inside one another that selecting them would "
                                    "copy the document more than %3 times over.\n")
                         .arg(QString::fromLatin1(kLoadErrorTitle), query.mid(2))
                         .arg(kMaxSelectionCopies);
        return false;
      }
      for (const CXMLDataNode* node : found) selected.push_back(DeepCopy(*node));
    } else {
      errorText +=
          QStringLiteral("%1:\nThe selection %2 is not supported.\n").arg(QString::fromLatin1(kLoadErrorTitle), query);
      return false;
    }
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
