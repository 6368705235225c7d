#pragma once
// CCheckBoxTreeCtrl: a tree with a check box on every item and folder images on the headings.
// What is checked, greyed and which folder shows is its model's (CCheckBoxTreeModel); the
// control draws the items, sends presses, the space bar and expansions to the model and shows
// the result. Entries of the user's own keys are painted blue.
#include <QTreeWidget>
#include <map>
#include <memory>
#include <vector>

#include "app/CheckBoxTreeModel.h"

class CCheckBoxTreeCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CCheckBoxTreeCtrl(std::unique_ptr<CCheckBoxTreeModel> model, QWidget* parent = nullptr);
  ~CCheckBoxTreeCtrl() override;

  CCheckBoxTreeModel& Model() { return *m_model; }
  const CCheckBoxTreeModel& Model() const { return *m_model; }
  void SetCheckedKeys(const CLongVector& keys) { m_model->SetCheckedKeys(keys); }
  CLongVector GetCheckedKeys() const { return m_model->GetCheckedKeys(); }

  // Fills the tree from the model's nodes; Refill is the same after the nodes changed.
  void Populate();
  void Refill() { Populate(); }
  // Shows the model's states again after the caller changed them (enabled, checked).
  void Redraw() { ShowAll(); }

  // The tree item of a model item, and back (-1 when it is none of them).
  QTreeWidgetItem* ItemAt(int index) const;
  int IndexOf(const QTreeWidgetItem* item) const;
  // Presses an item as the mouse would, and the space bar on the current item.
  void PressItem(int index);
  void PressSpace();

 Q_SIGNALS:
  // After every toggle, by mouse or by key.
  void CheckedKeysChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowItem(int index);
  void ShowAll();
  QIcon IconFor(int state, int image);

  std::unique_ptr<CCheckBoxTreeModel> m_model;
  std::vector<QTreeWidgetItem*> m_items;
  std::map<int, QIcon> m_icons;
  int m_imageSize = 16;
};
