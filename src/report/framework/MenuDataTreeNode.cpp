/*
 * Builds a report tree from a flat list of paths, then searches, compares and numbers it. A scan
 * runs in two passes: ScanLevel recurses through the folders, using ListFolder for the direct
 * contents of each, and sorts each level after its subfolders are done; NumberReports then walks
 * the finished tree to hand out command ids. Nodes hold their children by value, so pointers from
 * GetChild or the Find methods last only until the child vector that holds them changes.
 */
#include "report/framework/MenuDataTreeNode.h"

#include <algorithm>
#include <set>

namespace reportframework {

void CMenuDataTreeNode::CopyFrom(const CMenuData& other) {
  CMenuData::CopyFrom(other);
  // A plain entry as the source leaves this node's folder flag and children as they were.
  if (const auto* node = dynamic_cast<const CMenuDataTreeNode*>(&other)) {
    m_folder = node->m_folder;
    m_children = node->m_children;
  }
}

void CMenuDataTreeNode::DeepCopy(const CMenuDataTreeNode& other) {
  CMenuData::CopyFrom(other);
  m_folder = other.m_folder;
  m_children.clear();
  m_children.reserve(other.m_children.size());
  for (const CMenuDataTreeNode& child : other.m_children) {
    CMenuDataTreeNode copy;
    // DeepCopy goes through CMenuData::CopyFrom, which skips the preview folder and the number, so
    // both are set here for each child. The topmost node keeps its own.
    copy.SetPreviewFolder(child.GetPreviewFolder());
    copy.SetNumber(child.GetNumber());
    copy.DeepCopy(child);
    m_children.push_back(std::move(copy));
  }
}

CMenuDataTreeNode* CMenuDataTreeNode::GetChild(int index) {
  return index >= 0 && index < static_cast<int>(m_children.size()) ? &m_children[static_cast<size_t>(index)] : nullptr;
}

const CMenuDataTreeNode* CMenuDataTreeNode::GetChild(int index) const {
  return const_cast<CMenuDataTreeNode*>(this)->GetChild(index);
}

int CMenuDataTreeNode::CountLeaves() const {
  int count = 0;
  // An empty folder counts 0; two reports beside a folder of three give 5.
  for (const CMenuDataTreeNode& child : m_children) count += child.IsFolder() ? child.CountLeaves() : 1;
  return count;
}

CMenuDataTreeNode* CMenuDataTreeNode::FindNode(const std::function<bool(const CMenuData&)>& predicate) {
  for (CMenuDataTreeNode& child : m_children) {
    // Folders are searched but never offered to the predicate, so FindByKey does not find a folder
    // by its path.
    if (child.IsFolder()) {
      if (CMenuDataTreeNode* found = child.FindNode(predicate)) return found;
    } else if (predicate(child)) {
      return &child;
    }
  }
  return nullptr;
}

CMenuDataTreeNode* CMenuDataTreeNode::FindByKey(const QString& key) {
  return FindNode([&key](const CMenuData& entry) { return entry.GetKey() == key; });
}

CMenuDataTreeNode* CMenuDataTreeNode::FindByCommandId(int commandId) {
  return FindNode([commandId](const CMenuData& entry) { return entry.GetCommandId() == commandId; });
}

void CMenuDataTreeNode::MarkShownByKeys(const QStringList& keys, CMenuDataList& output) {
  for (const QString& key : keys) {
    // Unknown keys are skipped, and a key given twice adds its node twice.
    if (CMenuDataTreeNode* node = FindByKey(key)) {
      node->SetShown(1);
      output.Add(node);
    }
  }
}

void CMenuDataTreeNode::ForEachReport(const std::function<void(CMenuDataTreeNode&)>& function) {
  for (CMenuDataTreeNode& child : m_children) {
    if (child.IsFolder())
      child.ForEachReport(function);
    else
      function(child);
  }
}

bool CMenuDataTreeNode::IsEqual(const CMenuDataTreeNode& other) const {
  if (!CMenuData::IsEqual(other) || m_folder != other.m_folder || m_children.size() != other.m_children.size())
    return false;
  for (size_t i = 0; i < m_children.size(); ++i)
    if (!m_children[i].IsEqual(other.m_children[i])) return false;
  return true;
}

bool CMenuDataTreeNode::IsSameEntry(const CMenuDataTreeNode& other) const {
  return m_folder == other.m_folder && CaptionEquals(other);
}

bool CMenuDataTreeNode::NodeLess(const CMenuDataTreeNode& other) const {
  if (IsFolder() != other.IsFolder()) return IsFolder();
  return CaptionLess(other);
}

void CMenuDataTreeNode::SortChildren() {
  std::stable_sort(m_children.begin(), m_children.end(),
                   [](const CMenuDataTreeNode& a, const CMenuDataTreeNode& b) { return a.NodeLess(b); });
}

QList<CMenuDataTreeNode::ListedChild> CMenuDataTreeNode::ListFolder(const QList<CListedFile>& listing,
                                                                    const QString& folder,
                                                                    const QStringList& extensions, bool subfolders) {
  // The closing slash keeps folder "/r" from also matching "/r2/a".
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  QList<ListedChild> result;
  std::set<QString> seen;
  for (const CListedFile& file : listing) {
    if (!file.path.startsWith(prefix)) continue;
    const QString rest = file.path.mid(prefix.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // For folder "/r", the path "/r/sub/a.x" leaves "sub/a.x" and so the name "sub", a folder even
    // if the listing has no entry for it.
    const QString name = slash < 0 ? rest : rest.left(slash);
    if (name.isEmpty()) continue;
    const bool isFolder = slash >= 0 || file.folder;
    // Many paths may run through one subfolder, which is listed once. The "d:" and "f:" marks keep
    // a folder and a file of the same name apart.
    if (!seen.insert((isFolder ? QStringLiteral("d:") : QStringLiteral("f:")) + name).second) continue;
    if (isFolder) {
      if (subfolders) result.append({name, prefix + name, true});
      continue;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The last dot counts: "a.b.x" has the title "a.b" and the extension "x". A name without a dot
    // is skipped.
    if (dot < 0 || !extensions.contains(name.mid(dot + 1), Qt::CaseSensitive)) continue;
    result.append({name.left(dot), prefix + name, false});
  }
  return result;
}

void CMenuDataTreeNode::ScanFolder(const QList<CListedFile>& listing, const QString& folder,
                                   const QStringList& extensions, int firstCommandId, int& counter, bool sort,
                                   bool subfolders, const QStringList& excluded) {
  ScanLevel(listing, folder, extensions, sort, subfolders, excluded, false);
  // Numbered only after the whole scan, because sorting and dropped folders would otherwise leave
  // ids out of step with the shown order.
  NumberReports(firstCommandId, counter);
}

void CMenuDataTreeNode::ScanFolderDirect(const QList<CListedFile>& listing, const QString& folder,
                                         const QStringList& extensions, int firstCommandId, int& counter, bool sort,
                                         bool subfolders, const QStringList& excluded) {
  ScanLevel(listing, folder, extensions, sort, subfolders, excluded, true);
  NumberReports(firstCommandId, counter);
}

int CMenuDataTreeNode::ScanLevel(const QList<CListedFile>& listing, const QString& folder,
                                 const QStringList& extensions, bool sort, bool subfolders, const QStringList& excluded,
                                 bool direct) {
  // New children are appended to those already present, so call ClearChildren first when the node
  // is to hold this folder alone.
  SetKey(folder);
  int reports = 0;
  for (const ListedChild& listed : ListFolder(listing, folder, extensions, subfolders)) {
    CMenuDataTreeNode child;
    child.SetCaption(listed.title);
    child.SetKey(listed.path);
    // Handed down before the recursion, since each level attaches pictures to its own reports.
    child.SetPreviewFolder(GetPreviewFolder());
    child.SetFolder(listed.folder);
    if (!listed.folder) {
      ++reports;
      m_children.push_back(std::move(child));
    } else if (excluded.contains(listed.title, Qt::CaseSensitive) || !IsFolder()) {
      m_children.push_back(std::move(child));
    } else {
      const int below = child.ScanLevel(listing, listed.path, extensions, sort, true, excluded, direct);
      // Excluded folders add nothing to the count, so a folder holding only an excluded one is
      // dropped too, unless direct is set.
      if (below > 0 || direct) {
        reports += below;
        m_children.push_back(std::move(child));
      }
    }
  }
  if (!m_children.empty()) {
    if (!direct) AttachPreviewBitmaps(listing);
    if (sort) SortChildren();
  }
  return reports;
}

void CMenuDataTreeNode::NumberReports(int firstCommandId, int& counter) {
  for (CMenuDataTreeNode& child : m_children) {
    if (child.IsFolder()) {
      child.NumberReports(firstCommandId, counter);
    } else {
      // With firstCommandId 1000 and counter 5, two reports get 1005 and 1006 and counter ends at
      // 7. The caller's counter goes on through subfolders and can be carried into another scan.
      child.SetCommandId(firstCommandId + counter);
      ++counter;
    }
  }
}

void CMenuDataTreeNode::AttachPreviewBitmaps(const QList<CListedFile>& listing) {
  if (GetPreviewFolder().isEmpty()) return;
  // Reports at every depth look in the same preview folder, as its subfolders are not listed.
  // Titles and the extension must match in case.
  const QList<ListedChild> bitmaps = ListFolder(listing, GetPreviewFolder(), {QStringLiteral("bmp")}, false);
  for (CMenuDataTreeNode& child : m_children) {
    if (child.IsFolder()) continue;
    for (const ListedChild& bitmap : bitmaps) {
      if (bitmap.title == child.GetCaption()) {
        child.SetPreviewBitmap(bitmap.path);
        break;
      }
    }
  }
}

}  // namespace reportframework
