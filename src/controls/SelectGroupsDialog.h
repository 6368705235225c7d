#pragma once
// CSelectGroupsDialog: "Select Groups ": the user ticks the base-food groups that a search or a
// selection uses. The groups offered follow the item-type mask; the ticked keys are read after
// OK. Every tick counts at once, by mouse or by the space bar.
#include <functional>

#include "controls/SelectGroupsTreeCtrl.h"
#include "util/LongVector.h"
#include "windowbase/TARQDialog.h"

class CSelectGroupsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1618;
  // Loads the group tree for a mask; false leaves the tree empty.
  using GroupLoader = std::function<bool(int typeMask, QString& errorText)>;

  CSelectGroupsDialog(int typeMask, const CLongVector& selectedKeys, QWidget* parent = nullptr);

  CLongVector GetSelectedKeys() const { return m_selectedKeys; }
  CSelectGroupsTreeCtrl& Tree() { return *m_tree; }
  // Replaces the loading through the application's connection (tests).
  void SetGroupLoader(GroupLoader loader) { m_loader = std::move(loader); }

 protected:
  void OnInitDialog() override;

 private:
  CLongVector m_selectedKeys;
  CSelectGroupsTreeCtrl* m_tree;
  int m_typeMask;
  GroupLoader m_loader;
};
