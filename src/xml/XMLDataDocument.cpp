#include "xml/XMLDataDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <vector>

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

// The whole document as a node tree; null with the reason on failure.
std::unique_ptr<CXMLDataNode> Parse(const QByteArray& bytes, QString& errorText) {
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

// Every element of the name in document order, starting with the element itself.
void CollectByName(const CXMLDataNode& node, const QString& name, std::vector<const CXMLDataNode*>& out) {
  if (node.GetName() == name) out.push_back(&node);
  for (int i = 0; i < node.GetChildCount(); ++i) CollectByName(*node.GetChildAt(i), name, out);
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
      CollectByName(*document, query.mid(2), found);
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
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    errorText += QStringLiteral("The file %1 cannot be written: %2\n").arg(fileName, file.errorString());
    return false;
  }
  return true;
}
