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

// An item as the file names it: its kind (1 ingredient, 2 recipe, 3 person, 18 label; 0 when a
// reference does not say) and its key. Ingredients and recipes count their keys apart, so a
// recipe and an ingredient of one key are two items.
struct ItemRef {
  int type = 0;
  int key = -1;
  bool operator<(const ItemRef& other) const {
    return type != other.type ? type < other.type : key < other.key;
  }
};

// The items an element names as what it is made of or uses, at any depth: its lines' foods (a
// recipe's and a meal's by itemKey and itemDataType, a label's by baseFoodKey and baseFoodType)
// and a recipe's reference amount (a recipe). A key whose kind is not beside it names an item of
// any kind.
void CollectNamedItems(const CXMLDataNode& node, std::set<ItemRef>& named) {
  const auto attribute = [&node](const char* name) {
    for (const QString& each : node.GetAttributeNames())
      if (each.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return node.GetAttribute(each);
    return QString();
  };
  const auto add = [&](const char* keyName, const char* typeName, int type) {
    const QString key = attribute(keyName);
    if (key.isNull()) return;
    if (typeName) {
      const QString typeText = attribute(typeName);
      type = typeText.isNull() ? 0 : KeyOf(typeText);
    }
    // A key that does not read names nothing.
    if (KeyOf(key) >= 0) named.insert({type, KeyOf(key)});
  };
  add("itemKey", "itemDataType", 0);
  add("baseFoodKey", "baseFoodType", 0);
  add("ReferenceAmtRecipeKey", nullptr, 2);
  for (int i = 0; i < node.GetChildCount(); ++i) CollectNamedItems(*node.GetChildAt(i), named);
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
  // The file is read whole: the first item, then what it names, in turn (a recipe's sub-recipes
  // and their foods, a person's days' foods). An item the writer met twice (a food eaten on two
  // days, a flour in the bread and beside it) stands twice, and each copy is reached with it.
  std::multimap<ItemRef, const CXMLDataNode*> byRef;
  const auto refOf = [](const CXMLDataNode& item) {
    return ItemRef{CXMLImportExport::GetNodeItemType(item), KeyOf(item.GetAttribute(QStringLiteral("primaryKey")))};
  };
  for (const CXMLDataNode* item : items) byRef.emplace(refOf(*item), item);
  std::set<const CXMLDataNode*> reached;
  std::vector<const CXMLDataNode*> pending;
  const auto reach = [&](const ItemRef& ref) {
    const bool anyType = ref.type == 0;
    for (auto it = anyType ? byRef.begin() : byRef.lower_bound(ref); it != byRef.end(); ++it) {
      if (!anyType && ref < it->first) break;
      if (anyType && it->first.key != ref.key) continue;
      if (reached.insert(it->second).second) pending.push_back(it->second);
    }
  };
  reached.insert(items.front());
  pending.push_back(items.front());
  if (refOf(*items.front()).key >= 0) reach(refOf(*items.front()));
  while (!pending.empty()) {
    const CXMLDataNode* item = pending.back();
    pending.pop_back();
    std::set<ItemRef> named;
    CollectNamedItems(*item, named);
    for (const ItemRef& ref : named) reach(ref);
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
