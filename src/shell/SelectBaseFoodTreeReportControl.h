#pragma once
// The item tree grid of the selection dialogs: the grid of CBaseFoodTreeReportControl with the
// mouse and menu handling of a dialog that picks an item. A double click on a row asks the
// owner to open it; the right button offers the column menu (the optional columns the owner
// allows, checked while shown, and Clear Sort); a click on a column header sorts by it. The
// owner rebuilds the grid after a column was switched and refills it after Clear Sort.
#include "shell/BaseFoodTreeReportControl.h"

class QMenu;

class CSelectBaseFoodTreeReportControl : public CBaseFoodTreeReportControl {
  Q_OBJECT
 public:
  static constexpr int kClearSort = 33240;

  explicit CSelectBaseFoodTreeReportControl(QWidget* parent = nullptr);

  // The column menu as it stands now; each action's data is its command id. The caller owns it.
  QMenu* CreateColumnMenu(QWidget* parent = nullptr);
  // A command of the column menu: a column switched (then columnToggled) or Clear Sort (the
  // columns rebuilt without a sort order, then sortCleared).
  void OnColumnMenuCommand(int id);

 Q_SIGNALS:
  // A row was double-clicked: the owner's Open.
  void rowDoubleClicked();
  // A column was shown or hidden: the owner rebuilds the columns and rows.
  void columnToggled();
  // The sort order was dropped: the owner fills the grid again and gives it the focus.
  void sortCleared();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OnHeaderClicked(int section);
};
