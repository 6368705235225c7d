#pragma once
// CReportsTreeCtrl: the check-box tree of reports. Each item carries its report entry; its check
// state is 0 (no box), 1 (clear) or 2 (set). Clicking the box, or the space key on the current
// item, turns 1 into 2 and anything else into 1, and the entry is shown exactly when the new
// state is 2.
#include <QTreeWidget>

namespace reportframework {
class CMenuData;
}

class CReportsTreeCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CReportsTreeCtrl(QWidget* parent = nullptr);

  // Inserts an item under the parent (top level when null) after the given item (last when
  // null), with its text, picture and entry, in the check state.
  QTreeWidgetItem* InsertItem(const QString& text, const QIcon& image, reportframework::CMenuData* entry,
                              int checkState, QTreeWidgetItem* parent = nullptr, QTreeWidgetItem* after = nullptr);
  // The item's check state (0 for no item).
  static int GetCheck(const QTreeWidgetItem* item);
  void SetCheck(QTreeWidgetItem* item, int state);
  static reportframework::CMenuData* GetEntry(const QTreeWidgetItem* item);
  // What a click on the item's box does.
  void ToggleCheck(QTreeWidgetItem* item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_setting = false;
};
