#pragma once
// The additional reports of a kind: a tree of folders and reports built from the listing of the
// additional-reports folder, chosen in the selection text by their paths below that folder. A
// person group never enters a folder named "Recipe", a recipe group never one named "Person";
// reports at the top belong to both. Additional report n runs as command kFirstCommandId + n.
#include <QStringList>

#include "report/framework/ReportsConfigurableGroup.h"

namespace reportframework {

class CReportsQornGroup : public CReportsConfigurableGroup {
 public:
  static constexpr int kFirstCommandId = 33038;

  CReportsQornGroup(int objectType, CPreferences* preferences);

  void CopyFrom(const CReportsConfigurableGroup& other) override;
  int GetIconId() const override { return 56660; }
  void SaveSelection() override;
  void Distribute(bool showAll) override;
  int Build() override;
  void LoadSelection(const QString& text) override;
  void SetSelectionText(const QString& text) override { StoreSelectionText(text, false); }
  std::unique_ptr<CReportsConfigurableGroup> CreateEmpty() const override;

  int GetReportCount() const { return m_reportCount; }
  const CMenuDataTreeNode& GetTreeRoot() const { return m_root; }
  // The report with that command id, or null.
  CMenuDataTreeNode* FindByCommandId(int commandId) { return m_root.FindByCommandId(commandId); }
  const QStringList& GetExcludedNames() const { return m_excluded; }

 protected:
  bool IsDefaultOrder() const override;

 private:
  int m_reportCount = 0;
  CMenuDataTreeNode m_root;
  QStringList m_excluded;
};

}  // namespace reportframework
