#include "xml/FileKinds.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <map>
#include <set>
#include <vector>

#include "platform/RegularFile.h"
#include "util/KeyText.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

namespace xml {

namespace {

// What is read of a file to tell text from other bytes.
constexpr qint64 kSniffBytes = 64 * 1024;

bool IsUpdateRecord(const CXMLDataNode& element) {
  return element.GetAttribute(QStringLiteral("recordType")).trimmed().compare(QLatin1String("update"),
                                                                               Qt::CaseInsensitive) == 0;
}

int KeyOf(const QString& text) {
  int value = 0;
  return ReadWholeNumberText(text, value) ? value : -1;
}

// The keys of the items an element names as what it is made of or uses: its lines' foods (a
// recipe's, a meal's, a label's) and a recipe's reference amount.
void CollectNamedKeys(const CXMLDataNode& node, std::set<int>& keys) {
  static const QStringList named{QStringLiteral("itemKey"), QStringLiteral("baseFoodKey"),
                                 QStringLiteral("ReferenceAmtRecipeKey")};
  for (const QString& name : node.GetAttributeNames())
    if (named.contains(name, Qt::CaseInsensitive)) keys.insert(KeyOf(node.GetAttribute(name)));
  for (int i = 0; i < node.GetChildCount(); ++i) CollectNamedKeys(*node.GetChildAt(i), keys);
}

QString ItemsText(int count) {
  return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}

}  // namespace

FileKindInfo JudgeXmlItems(const CXMLDataNode& root) {
  FileKindInfo info;
  std::vector<const CXMLDataNode*> items;
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const CXMLDataNode& child = *root.GetChildAt(i);
    if (CXMLImportExport::GetNodeItemType(child) == 0) continue;
    items.push_back(&child);
    if (IsUpdateRecord(child)) ++info.UpdateRecords;
  }
  info.Items = static_cast<int>(items.size());
  if (items.empty()) {
    info.Kind = FileKind::XmlWithoutItems;
    return info;
  }
  // An item data file begins with its item, whole, and holds besides only the items that one
  // names, and those they name in turn (a recipe's sub-recipes and their foods).
  const bool firstIsItem = CXMLImportExport::GetNodeItemType(*root.GetChildAt(0)) != 0;
  if (!firstIsItem || info.UpdateRecords > 0) {
    info.Kind = FileKind::Interchange;
    return info;
  }
  // A person's file carries the foods of her days after her, whatever her days name.
  if (CXMLImportExport::GetNodeItemType(*items.front()) == 3) {
    info.Kind = FileKind::ItemDataFile;
    return info;
  }
  std::map<int, const CXMLDataNode*> byKey;
  for (const CXMLDataNode* item : items) byKey.emplace(KeyOf(item->GetAttribute(QStringLiteral("primaryKey"))), item);
  std::set<const CXMLDataNode*> reached{items.front()};
  std::vector<const CXMLDataNode*> pending{items.front()};
  while (!pending.empty()) {
    const CXMLDataNode* item = pending.back();
    pending.pop_back();
    std::set<int> named;
    CollectNamedKeys(*item, named);
    for (const int key : named) {
      const auto found = byKey.find(key);
      if (found != byKey.end() && reached.insert(found->second).second) pending.push_back(found->second);
    }
  }
  info.Kind = reached.size() == items.size() ? FileKind::ItemDataFile : FileKind::Interchange;
  return info;
}

FileKindInfo JudgeXmlFile(const QString& path) {
  CXMLDataNode root;
  QString why;
  if (CXMLDataDocument().Load(path, &root, {QStringLiteral("*")}, why)) return JudgeXmlItems(root);
  // A broken end is none of a whole first item, which still opens as the file's item.
  CXMLDataNode first;
  CXMLDataDocument head;
  head.SetStopAfter({QStringLiteral("ingredient"), QStringLiteral("recipe"), QStringLiteral("person"),
                     QStringLiteral("label")});
  QString firstWhy;
  if (head.Load(path, &first, {QStringLiteral("*")}, firstWhy)) {
    const FileKindInfo info = JudgeXmlItems(first);
    if (info.Kind == FileKind::ItemDataFile) return info;
  }
  FileKindInfo info;
  info.Kind = FileKind::XmlNotReadable;
  info.Why = why.trimmed();
  return info;
}

FileKindInfo JudgeFile(const QString& path) {
  FileKindInfo info;
  if (path.isEmpty() || !platform::IsAnythingAt(path)) {
    info.Kind = FileKind::Missing;
    return info;
  }
  if (QFileInfo(path).isDir()) {
    info.Kind = FileKind::Folder;
    return info;
  }
  QFile file;
  if (!platform::OpenRegularFile(path, CXMLDataDocument::kMaxFileSize, file, info.Why)) {
    info.Kind = FileKind::NotReadable;
    return info;
  }
  const QByteArray head = file.read(kSniffBytes);
  if (head.isEmpty()) {
    info.Kind = file.error() == QFileDevice::NoError ? FileKind::Empty : FileKind::NotReadable;
    if (info.Kind == FileKind::NotReadable) info.Why = file.errorString();
    return info;
  }
  // A settings document begins with its operation as a 32-bit word: 0 import, 1 export.
  if (head.size() >= 4) {
    const qint32 operation = qFromLittleEndian<qint32>(head.constData());
    if (operation == 0 || operation == 1) {
      info.Kind = FileKind::SettingsDocument;
      return info;
    }
  }
  // XML: a "<" first, after a byte order mark and white space.
  qsizetype at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (at < head.size() && QByteArrayView(" \t\r\n").contains(head.at(at))) ++at;
  if (at < head.size() && head.at(at) == '<') {
    file.close();
    return JudgeXmlFile(path);
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(head);
  info.Kind = decoder.hasError() || text.contains(QChar(0)) ? FileKind::Other : FileKind::Text;
  return info;
}

FileCommands ItemProgramCommands() {
  return {QStringLiteral("File > Open > Item Data File..."),
          QStringLiteral("File > Open > Settings Document..."), QStringLiteral("Database > Import...")};
}

QString DescribeFile(const QString& path, const FileKindInfo& info, const FileCommands& commands) {
  // The path as the user gave it: names alone would not tell two files of one name apart.
  const QString& name = path;
  const QString import = commands.ImportItems.isEmpty()
                             ? QStringLiteral("vardolin-db import-xml")
                             : QStringLiteral("%1 or vardolin-db import-xml").arg(commands.ImportItems);
  switch (info.Kind) {
    case FileKind::Missing:
      return QStringLiteral("%1 does not exist.").arg(path);
    case FileKind::Folder:
      return QStringLiteral("%1 is a folder, not a file: open a file in it.").arg(path);
    case FileKind::NotReadable:
      return QStringLiteral("%1 cannot be read. %2").arg(path, info.Why).trimmed();
    case FileKind::Empty:
      return QStringLiteral("%1 is empty: it holds no settings document and no item.").arg(path);
    case FileKind::SettingsDocument:
      return commands.OpenSettings.isEmpty()
                 ? QStringLiteral("%1 is a settings document.").arg(name)
                 : QStringLiteral("%1 is a settings document: open it with %2").arg(name, commands.OpenSettings);
    case FileKind::ItemDataFile:
      return commands.OpenItemDataFile.isEmpty()
                 ? QStringLiteral("%1 is an item data file, not a settings document: read its items with %2.")
                       .arg(name, import)
                 : QStringLiteral("%1 is an item data file, not a settings document: open it with %2")
                       .arg(name, commands.OpenItemDataFile);
    case FileKind::Interchange: {
      const QString records =
          info.UpdateRecords == info.Items ? QStringLiteral(" (update records of stored items)")
          : info.UpdateRecords > 0         ? QStringLiteral(" (%1 of them update records)").arg(info.UpdateRecords)
                                           : QString();
      return QStringLiteral("%1 is an XML interchange file of %2%3, not an item data file or a settings "
                            "document: read it with %4.")
          .arg(name, ItemsText(info.Items), records, import);
    }
    case FileKind::XmlWithoutItems:
      return QStringLiteral("%1 is an XML file that holds no ingredient, recipe, person or label: there is "
                            "nothing in it to open.")
          .arg(name);
    case FileKind::XmlNotReadable:
      return QStringLiteral("%1 is an XML file that does not read: %2").arg(name, info.Why);
    case FileKind::Text:
      return QStringLiteral("%1 is a text file, not a settings document or an item data file: an import's "
                            "settings document names the text file it reads, and %2 reads a recipe text file.")
          .arg(name, commands.ImportItems.isEmpty() ? QStringLiteral("the import of items")
                                                    : commands.ImportItems);
    case FileKind::Other:
      break;
  }
  return QStringLiteral("%1 is not a settings document, an item data file or an XML interchange file.").arg(name);
}

}  // namespace xml
