#pragma once
// CEditHACCPDialog (13072 "Edit HACCP"): the HACCP points of a recipe ticked in the HACCP
// check-box tree. It edits a copy of the recipe's selection, which the caller takes back on OK.
#include <functional>

#include "reference/HACCPInfo.h"
#include "windowbase/TARQDialog.h"

class CSelectHACCPTreeCtrl;

class CEditHACCPDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 13072, kBannerId = 1261, kTree = 1810;

  // Loads the process-wide HACCP trees; false without a database (the tree stays empty).
  using LoadTrees = std::function<bool()>;

  CEditHACCPDialog(const CSelectedHACCPsList& selection, bool readOnly, QWidget* parent = nullptr,
                   LoadTrees loadTrees = {});

  const CSelectedHACCPsList& GetSelection() const { return m_selection; }
  CSelectHACCPTreeCtrl* Tree() const { return m_tree; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  CSelectedHACCPsList m_selection;
  LoadTrees m_loadTrees;
  CSelectHACCPTreeCtrl* m_tree;
};
