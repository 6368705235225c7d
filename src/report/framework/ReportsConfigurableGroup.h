#pragma once
// A group of reports of one kind (persons or recipes) of which the user shows some, in an order
// of their choice, in the task panel and the Reports menu; the others wait in the group's "more"
// list. The choice lives in a selection text kept in the preferences:
//   ""                 every entry is shown, in table or tree order;
//   "SHOW NO REPORTS"  none is;
//   otherwise          the shown entries in display order, ","-separated: the entry's number for
//                      a built-in report, the path below the additional-reports folder for an
//                      additional one. A "," inside an item is written doubled (",,"); texts
//                      without a doubled comma read as they always did.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "report/framework/MenuDataList.h"
#include "report/framework/MenuDataTreeNode.h"
#include "report/framework/ReportsDocObj.h"

class CPreferences;

namespace reportframework {

class CReportsConfigurableGroup {
 public:
  static constexpr const char* kShowNoReports = "SHOW NO REPORTS";

  // Type 3 persons, 2 recipes; another type leaves the group without a doc object, and its
  // selection is neither read nor kept.
  CReportsConfigurableGroup(int objectType, CPreferences* preferences);
  CReportsConfigurableGroup(const CReportsConfigurableGroup&) = delete;
  CReportsConfigurableGroup& operator=(const CReportsConfigurableGroup&) = delete;
  virtual ~CReportsConfigurableGroup() = default;

  // Takes over the other group's entries (of the same class) and its shown order.
  virtual void CopyFrom(const CReportsConfigurableGroup& other) = 0;
  virtual int GetIconId() const = 0;
  // Writes the selection text of the lists into the preference.
  virtual void SaveSelection() = 0;
  // Refills the lists from the entries' shown flags (all set first with showAll).
  virtual void Distribute(bool showAll) = 0;
  // Replaces the entries (every pointer of the lists with them); returns their count.
  virtual int Build() = 0;
  virtual void LoadSelection(const QString& text) = 0;
  virtual void SetSelectionText(const QString& text) = 0;
  // A new, empty group of the same class, type and preferences: the working copy that the
  // configuration dialog edits.
  virtual std::unique_ptr<CReportsConfigurableGroup> CreateEmpty() const = 0;

  int GetShownCount() const { return m_shown.GetCount(); }
  CMenuData* GetShownAt(int index) const { return m_shown.GetAt(index); }
  int GetMoreCount() const { return m_more.GetCount(); }
  CMenuData* GetMoreAt(int index) const { return m_more.GetAt(index); }
  const CMenuDataList& GetShownList() const { return m_shown; }
  const CMenuDataList& GetMoreList() const { return m_more; }
  // The shown entry at the index gets shown 0 and moves to the end of the more list.
  void HideAt(int index);
  // The more entry at the index gets shown 1 and moves to the end of the shown list.
  void ShowAt(int index);
  // List edits that leave the shown flags alone.
  void RemoveShownAt(int index) { m_shown.RemoveAt(index); }
  void InsertShownAt(CMenuData* entry, int position) { m_shown.InsertAt(entry, position); }
  void RemoveMoreAt(int index) { m_more.RemoveAt(index); }
  void InsertMoreAt(CMenuData* entry, int position) { m_more.InsertAt(entry, position); }
  void SortShown() { m_shown.Sort(); }
  void SortMore() { m_more.Sort(); }
  void SetOrderChanged(int changed) { m_orderChanged = changed; }
  int GetOrderChanged() const { return m_orderChanged; }
  CReportsDocObj* GetDocObject() const { return m_docObj.get(); }
  int GetObjectType() const { return m_docObj ? m_docObj->GetObjectType() : 0; }
  void ReloadSelection(const QString& text);
  // Copies both lists (pointers into the other group's entries) and the order-changed flag.
  void Assign(const CReportsConfigurableGroup& other);
  // The program folder followed by "AdditionalReports".
  static QString GetAdditionalReportsFolder();

  // The listing the group builds from: by default the registered additional reports
  // (CAdditionalReportRegistry); a given listing replaces it.
  void SetListing(const QList<CListedFile>& listing) { m_listing = listing; }
  QList<CListedFile> GetListing() const;

  // The selection text's items: joined with ",", a "," inside an item doubled; and split back.
  static QString JoinSelectionItems(const QStringList& items);
  static QStringList SplitSelectionItems(const QString& text);

 protected:
  // Moves every shown entry whose command id is the reference entry's at position i to i.
  void ReorderShown(const CMenuDataList& reference);
  void StoreSelectionText(const QString& text, bool original);
  // The selection text of the lists: empty only when it would give them back as they are.
  QString SelectionText(const std::function<QString(const CMenuData&)>& item) const;
  // Whether the shown list holds every entry in table or tree order.
  virtual bool IsDefaultOrder() const = 0;

  std::unique_ptr<CReportsDocObj> m_docObj;
  CPreferences* m_preferences;
  int m_type;
  CMenuDataList m_shown;
  CMenuDataList m_more;
  int m_orderChanged = 0;
  std::optional<QList<CListedFile>> m_listing;
};

}  // namespace reportframework
