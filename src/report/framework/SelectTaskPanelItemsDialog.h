#pragma once
// "Configure Reports to Show": which reports of one group the task panel and the Reports menu
// show, and in which order. A thin view over CSelectTaskPanelItemsModel, which does the work.
#include <QDialog>

#include "report/framework/SelectTaskPanelItemsModel.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace reportframework {

class CSelectTaskPanelItemsDialog : public QDialog {
  Q_OBJECT
 public:
  // Edits the group directly; the caller decides on acceptance what becomes of it.
  CSelectTaskPanelItemsDialog(QWidget* parent, CReportsConfigurableGroup* group);

  // Runs the dialog over a working copy of the live group; on "OK" the copy goes back into the
  // live group and its selection is saved. Returns whether the user chose "OK".
  static bool Configure(QWidget* parent, CReportsConfigurableGroup& live);

  const CSelectTaskPanelItemsModel& GetModel() const { return m_model; }

 private:
  void Refresh();
  void RefreshButtons();
  void Run(void (CSelectTaskPanelItemsModel::*action)());

  CSelectTaskPanelItemsModel m_model;
  QListWidget* m_showList;
  QListWidget* m_moreList;
  QTreeWidget* m_tree;
  QLabel* m_moreLabel;
  QCheckBox* m_showMoreListCheck;
  QPushButton* m_putInShow;
  QPushButton* m_putInMore;
  QPushButton* m_moveUp;
  QPushButton* m_moveDown;
  QPushButton* m_sort;
};

}  // namespace reportframework
