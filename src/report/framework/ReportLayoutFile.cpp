#include "report/framework/ReportLayoutFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "report/framework/ReportModel.h"
#include "settings/Product.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

namespace reportframework {
namespace {

const QString kRoot = QStringLiteral("ReportControls");
const QString kColumns = QStringLiteral("Columns");
const QString kColumn = QStringLiteral("Column");
const QString kGroupsOrder = QStringLiteral("GroupsOrder");
const QString kSortOrder = QStringLiteral("SortOrder");
const QString kHeader = QStringLiteral("Header");

// Widths beyond this are taken for a damaged file.
constexpr int kMaxWidth = 100000;
// A layout file is a few kilobytes a view; one beyond this is not read.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

int IntAttribute(const CXMLDataNode& node, const QString& name, int fallback) {
  int value = fallback;
  return node.GetAttribute(name, value) ? value : fallback;
}

bool BoolAttribute(const CXMLDataNode& node, const QString& name, bool fallback) {
  if (!node.HasAttribute(name)) return fallback;
  const QString text = node.GetAttribute(name).trimmed();
  if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return fallback;
}

void WriteOrder(CXMLDataNode& parent, const QString& name, const std::vector<ReportSortColumn>& order) {
  CXMLDataNode* node = parent.AddChild(name);
  node->SetAttribute(QStringLiteral("Count"), static_cast<int>(order.size()));
  for (size_t i = 0; i < order.size(); ++i) {
    node->SetAttribute(QStringLiteral("Column%1").arg(i), order[i].itemIndex);
    node->SetAttribute(QStringLiteral("InternalName%1").arg(i), QString());
  }
}

// The saved state of one column.
struct SavedColumn {
  int itemIndex = -1;
  bool visible = true;
  int alignment = 0;
  int width = 0;
  bool autoWidth = false;
  int headerAlignment = -1;
  bool sortIncreasing = true;
};

// Whether the document element of the bytes is the layout file's root: another XML file that
// only holds such an element somewhere (one a symbolic link named, say) is no layout file, and
// is never read or written as one.
bool HasLayoutRoot(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement) return reader.name() == kRoot;
  }
  return false;
}

// Shows a warning once in the program's life: every view loads and saves its layouts as it opens
// and closes, and one cause would otherwise be shown by each.
void ShowOnce(const QString& text) {
  static QStringList shown;
  if (text.isEmpty() || shown.contains(text)) return;
  shown << text;
  platform::ShowMessage(text, platform::PromptIcon::Warning);
}

// The file's root element, or null when the file is missing, does not parse or is no layout file.
std::unique_ptr<CXMLDataNode> LoadRoot(const QString& path) {
  // The layouts are the program's own file: one that is not the user's alone (another user's, or
  // others may write it) is not read, said once; saving moves it aside as a file that cannot be read.
  if (const QString problem = platform::OwnDataFileProblem(path); !problem.isEmpty()) {
    ShowOnce(QStringLiteral("The column layouts in \"%1\" are not read: %2").arg(path, problem));
    return nullptr;
  }
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxFileSize) return nullptr;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize || !HasLayoutRoot(bytes)) return nullptr;
  CXMLDataNode holder;
  QString error;
  if (!CXMLDataDocument().LoadBytes(bytes, &holder, {QStringLiteral("//") + kRoot}, error)) return nullptr;
  if (holder.GetChildCount() < 1) return nullptr;
  return holder.TakeChildAt(0);
}

// Backups of files that could not be read: "ReportControls.xml.bak", then ".bak2" to ".bak9".
// An earlier backup is never replaced (it may hold the layouts the user still wants back).
constexpr int kBackupGenerations = 9;

// Moves the file aside to the first backup name that is free; false with the reason.
bool MoveAside(const QString& path, QString& why) {
  for (int generation = 1; generation <= kBackupGenerations; ++generation) {
    const QString backup = path + QStringLiteral(".bak") + (generation > 1 ? QString::number(generation) : QString());
    const QFileInfo taken(backup);
    if (taken.exists() || taken.isSymLink()) continue;
    // The name itself is moved: a symbolic link goes aside as a link.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0) return true;
    why = QStringLiteral("It cannot be read, and it could not be moved aside to \"%1\": %2")
              .arg(backup, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  why = QStringLiteral("It cannot be read, and every name for a backup beside it (.bak to .bak%1) is taken.")
            .arg(kBackupGenerations);
  return false;
}

// An element name for the section: characters a name may not hold become "_".
QString SectionElementName(const QString& sectionName) {
  QString name = sectionName;
  for (QChar& c : name)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
      c = QLatin1Char('_');
  if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_'))) name.prepend(QLatin1Char('_'));
  return name;
}

}  // namespace

QString ReportLayoutFilePath() {
  return util::Product().GetUserDataFolder() + QStringLiteral("ReportControls.xml");
}

void WriteReportLayoutSection(const ReportModel& model, const ReportGridLayoutFlags& flags, CXMLDataNode& section) {
  CXMLDataNode* columns = section.AddChild(kColumns);
  const std::vector<ReportSortColumn>& sort = model.GetSortOrder();
  for (int i = 0; i < model.GetColumnCount(); ++i) {
    const ReportColumn* column = model.GetColumn(i);
    bool increasing = true;
    for (const ReportSortColumn& entry : sort)
      if (entry.itemIndex == column->GetItemIndex()) increasing = entry.increasing;
    CXMLDataNode* node = columns->AddChild(kColumn);
    node->SetAttribute(QStringLiteral("ItemIndex"), column->GetItemIndex());
    node->SetAttribute(QStringLiteral("InternalName"), QString());
    node->SetAttribute(QStringLiteral("SortIncreasing"), increasing);
    node->SetAttribute(QStringLiteral("Visible"), column->IsVisible());
    node->SetAttribute(QStringLiteral("Alignment"), column->GetAlignment());
    node->SetAttribute(QStringLiteral("StaticWidth"), column->GetWidth());
    node->SetAttribute(QStringLiteral("AutoWidth"), column->IsAutoSize() ? 1 : 0);
    node->SetAttribute(QStringLiteral("HeaderAlignment"), column->GetHeaderAlignment());
    node->SetAttribute(QStringLiteral("FooterAlignment"), -1);
  }
  WriteOrder(*columns, kGroupsOrder, {});
  WriteOrder(*columns, kSortOrder, sort);

  section.SetAttribute(QStringLiteral("ShowGroupBox"), flags.showGroupBox);
  section.SetAttribute(QStringLiteral("FreezeColumnsCount"), flags.freezeColumnsCount);
  section.SetAttribute(QStringLiteral("FullColumnScrolling"), flags.fullColumnScrolling);
  section.SetAttribute(QStringLiteral("HScrollStep"), flags.hScrollStep);
  CXMLDataNode* header = section.AddChild(kHeader);
  header->SetAttribute(QStringLiteral("AllowColumnRemove"), flags.allowColumnRemove);
  header->SetAttribute(QStringLiteral("AllowColumnResize"), flags.allowColumnResize);
  header->SetAttribute(QStringLiteral("AllowColumnReorder"), flags.allowColumnReorder);
  header->SetAttribute(QStringLiteral("AllowColumnSort"), flags.allowColumnSort);
  header->SetAttribute(QStringLiteral("AutoColumnSizing"), flags.autoColumnSizing);
  header->SetAttribute(QStringLiteral("ShowItemsInGroups"), flags.showItemsInGroups);
}

bool ReadReportLayoutSection(const CXMLDataNode& section, ReportModel& model, ReportGridLayoutFlags* flags) {
  const CXMLDataNode* columns = section.FindChild(kColumns);
  if (!columns) return false;

  // Everything is read and checked before the grid changes.
  std::vector<SavedColumn> saved;
  for (const CXMLDataNode* node : columns->FindChildren(kColumn)) {
    SavedColumn column;
    if (!node->GetAttribute(QStringLiteral("ItemIndex"), column.itemIndex)) return false;
    column.visible = BoolAttribute(*node, QStringLiteral("Visible"), true);
    column.alignment = IntAttribute(*node, QStringLiteral("Alignment"), 0);
    column.width = IntAttribute(*node, QStringLiteral("StaticWidth"), 0);
    column.autoWidth = IntAttribute(*node, QStringLiteral("AutoWidth"), 0) != 0;
    column.headerAlignment = IntAttribute(*node, QStringLiteral("HeaderAlignment"), -1);
    column.sortIncreasing = BoolAttribute(*node, QStringLiteral("SortIncreasing"), true);
    if (column.width < 0 || column.width > kMaxWidth) return false;
    saved.push_back(column);
  }
  std::vector<ReportSortColumn> sort;
  if (const CXMLDataNode* order = columns->FindChild(kSortOrder)) {
    const int count = IntAttribute(*order, QStringLiteral("Count"), 0);
    if (count < 0 || count > 1000) return false;
    for (int i = 0; i < count; ++i) {
      int itemIndex = -1;
      if (!order->GetAttribute(QStringLiteral("Column%1").arg(i), itemIndex)) return false;
      bool increasing = true;
      for (const SavedColumn& column : saved)
        if (column.itemIndex == itemIndex) increasing = column.sortIncreasing;
      sort.push_back({itemIndex, increasing});
    }
  }

  int position = 0;
  for (const SavedColumn& column : saved) {
    int at = -1;
    for (int i = 0; i < model.GetColumnCount(); ++i)
      if (model.GetColumn(i)->GetItemIndex() == column.itemIndex) at = i;
    if (at < 0) continue;  // a column the grid no longer has
    ReportColumn* target = model.GetColumn(at);
    target->SetVisible(column.visible);
    target->SetAlignment(column.alignment);
    target->SetWidth(column.width);
    target->SetAutoSize(column.autoWidth);
    target->SetHeaderAlignment(column.headerAlignment);
    model.MoveColumn(at, position);
    ++position;
  }
  model.SetSortOrder(std::move(sort));
  model.Populate();

  if (flags) {
    flags->showGroupBox = BoolAttribute(section, QStringLiteral("ShowGroupBox"), flags->showGroupBox);
    flags->freezeColumnsCount = IntAttribute(section, QStringLiteral("FreezeColumnsCount"), flags->freezeColumnsCount);
    flags->fullColumnScrolling =
        BoolAttribute(section, QStringLiteral("FullColumnScrolling"), flags->fullColumnScrolling);
    flags->hScrollStep = IntAttribute(section, QStringLiteral("HScrollStep"), 7);
    if (const CXMLDataNode* header = section.FindChild(kHeader)) {
      flags->allowColumnRemove = BoolAttribute(*header, QStringLiteral("AllowColumnRemove"), true);
      flags->allowColumnResize = BoolAttribute(*header, QStringLiteral("AllowColumnResize"), true);
      flags->allowColumnReorder = BoolAttribute(*header, QStringLiteral("AllowColumnReorder"), true);
      flags->allowColumnSort = BoolAttribute(*header, QStringLiteral("AllowColumnSort"), true);
      flags->autoColumnSizing = BoolAttribute(*header, QStringLiteral("AutoColumnSizing"), true);
      flags->showItemsInGroups = BoolAttribute(*header, QStringLiteral("ShowItemsInGroups"), false);
    }
  }
  return true;
}

bool SaveReportLayout(const QString& path, const QString& sectionName, const ReportModel& model,
                      const ReportGridLayoutFlags& flags, QString* why) {
  return SaveReportLayouts(path, {{sectionName, &model, flags}}, why);
}

bool SaveReportLayouts(const QString& path, const std::vector<ReportLayoutSection>& sections, QString* why) {
  if (sections.empty()) return false;
  QString reason;
  const auto fail = [&](const QString& text) {
    if (why) *why = QStringLiteral("The column layouts could not be saved in \"%1\". %2").arg(path, text.trimmed());
    return false;
  };
  // A file that is missing or does not parse starts again from an empty root; the views'
  // sections are written at once, so the layout of a view's first use is kept. A file that is
  // there but cannot be read is moved aside first (".bak"), not lost.
  std::unique_ptr<CXMLDataNode> root = LoadRoot(path);
  if (!root) {
    if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !MoveAside(path, reason)) return fail(reason);
    root = std::make_unique<CXMLDataNode>(kRoot);
    root->SetAttribute(QStringLiteral("CompactMode"), sections.front().flags.compactMode);
  }
  for (const ReportLayoutSection& entry : sections) {
    const QString name = SectionElementName(entry.name);
    for (int i = root->GetChildCount() - 1; i >= 0; --i)
      if (root->GetChildAt(i)->GetName() == name) root->TakeChildAt(i);
    CXMLDataNode* section = root->AddChild(name);
    WriteReportLayoutSection(*entry.model, entry.flags, *section);
  }
  if (!CXMLDataDocument().Save(*root, path, reason)) return fail(reason);
  return true;
}

void ShowReportLayoutSaveFailure(const QString& why) { ShowOnce(why); }

bool LoadReportLayout(const QString& path, const QString& sectionName, ReportModel& model,
                      ReportGridLayoutFlags* flags) {
  const std::unique_ptr<CXMLDataNode> root = LoadRoot(path);
  if (!root) return false;
  const CXMLDataNode* section = root->FindChild(SectionElementName(sectionName));
  if (!section) return false;
  if (flags) flags->compactMode = BoolAttribute(*root, QStringLiteral("CompactMode"), flags->compactMode);
  return ReadReportLayoutSection(*section, model, flags);
}

int LoadReportLayouts(const QString& path, std::vector<ReportLayoutTarget>& targets) {
  const std::unique_ptr<CXMLDataNode> root = LoadRoot(path);
  if (!root) return 0;
  int applied = 0;
  for (ReportLayoutTarget& target : targets) {
    const CXMLDataNode* section = root->FindChild(SectionElementName(target.name));
    if (!section) break;
    if (target.flags) target.flags->compactMode = BoolAttribute(*root, QStringLiteral("CompactMode"), target.flags->compactMode);
    if (ReadReportLayoutSection(*section, *target.model, target.flags)) ++applied;
  }
  return applied;
}

}  // namespace reportframework
