#pragma once
// A tree of report entries: folders holding reports and further folders. It is built from a
// listing of paths (CListedFile) rather than from the disk, so no folder is read and no report
// file is opened here; the listing says which reports and folders exist.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "report/framework/MenuData.h"
#include "report/framework/MenuDataList.h"

namespace reportframework {

// One path of a listing: a file, or a folder (a folder also exists wherever a path runs through
// it). Paths use '/' and are full paths, like the keys of the tree.
struct CListedFile {
  QString path;
  bool folder = false;
};

class CMenuDataTreeNode : public CMenuData {
 public:
  CMenuDataTreeNode() = default;
  CMenuDataTreeNode(const CMenuDataTreeNode&) = default;
  CMenuDataTreeNode& operator=(const CMenuDataTreeNode&) = default;
  ~CMenuDataTreeNode() override = default;

  // The entry and, for a tree node, its folder flag and children.
  void CopyFrom(const CMenuData& other) override;
  void DeepCopy(const CMenuDataTreeNode& other);

  bool IsFolder() const { return m_folder != 0; }
  void SetFolder(bool folder) { m_folder = folder ? 1 : 0; }
  // 0 for a report node whatever it holds.
  int GetChildCount() const { return IsFolder() ? static_cast<int>(m_children.size()) : 0; }
  CMenuDataTreeNode* GetChild(int index);
  const CMenuDataTreeNode* GetChild(int index) const;
  void ClearChildren() { m_children.clear(); }
  void AddChild(const CMenuDataTreeNode& child) { m_children.push_back(child); }
  int CountLeaves() const;

  // The first report below (depth first, in child order) that the predicate accepts, or null.
  CMenuDataTreeNode* FindNode(const std::function<bool(const CMenuData&)>& predicate);
  CMenuDataTreeNode* FindByKey(const QString& key);
  CMenuDataTreeNode* FindByCommandId(int commandId);
  // For each key in order: the report with that key gets shown 1 and is appended to the output.
  void MarkShownByKeys(const QStringList& keys, CMenuDataList& output);
  // Calls the function for every report below, depth first in child order.
  void ForEachReport(const std::function<void(CMenuDataTreeNode&)>& function);

  bool IsEqual(const CMenuDataTreeNode& other) const;
  bool IsSameEntry(const CMenuDataTreeNode& other) const;
  // Folders before reports; within each, by caption (case-sensitive).
  bool NodeLess(const CMenuDataTreeNode& other) const;
  void SortChildren();

  // Makes this node the folder's: its files with one of the extensions (compared
  // case-sensitively) become reports and, with subfolders set, its subfolders are scanned in
  // turn. A subfolder named in excluded stands empty; one that holds no report is dropped.
  // With sort set, every level is sorted (NodeLess). The reports then get the command ids
  // firstCommandId + counter, counter + 1, ... in the order the tree shows them, depth first,
  // so the ids follow the menus; counter ends past the last.
  void ScanFolder(const QList<CListedFile>& listing, const QString& folder, const QStringList& extensions,
                  int firstCommandId, int& counter, bool sort, bool subfolders, const QStringList& excluded);
  // ScanFolder as a list of files rather than a menu of reports: every subfolder is kept, even
  // one without a file, and no preview pictures are looked for.
  void ScanFolderDirect(const QList<CListedFile>& listing, const QString& folder, const QStringList& extensions,
                        int firstCommandId, int& counter, bool sort, bool subfolders, const QStringList& excluded);
  // Each report child whose caption is the title of a ".bmp" file of the preview folder gets
  // that file as its preview picture; the first match wins.
  void AttachPreviewBitmaps(const QList<CListedFile>& listing);

  // What a folder of the listing holds, in listing order: its title (the name without its
  // extension for a file) and full path.
  struct ListedChild {
    QString title;
    QString path;
    bool folder = false;
  };
  static QList<ListedChild> ListFolder(const QList<CListedFile>& listing, const QString& folder,
                                       const QStringList& extensions, bool subfolders);

 private:
  // direct: subfolders without reports are kept and no preview pictures attached.
  int ScanLevel(const QList<CListedFile>& listing, const QString& folder, const QStringList& extensions, bool sort,
                bool subfolders, const QStringList& excluded, bool direct);
  void NumberReports(int firstCommandId, int& counter);

  int m_folder = 0;
  std::vector<CMenuDataTreeNode> m_children;
};

}  // namespace reportframework
