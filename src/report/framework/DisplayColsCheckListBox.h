#pragma once
// The check list of a displayed-columns choice: one row per column in display order, checked
// while the column is shown, reordered by dragging a row onto another (it goes before that
// one; below the last row: to the end). A column the choice always shows is checked and keeps
// its mark. Check marks reach the choice only through Apply; a drop rewrites the choice's
// display order at once and refills the marks from the choice.
#include <QListWidget>
#include <memory>

#include "windowbase/DragAndDropEnabledListBox.h"
#include "windowbase/ListItemOleDropTarget.h"

class CDisplayColsInfo;

class CDisplayColsListItemOleDropTarget : public CListItemOleDropTarget {
  Q_OBJECT
 public:
  void SetChoice(CDisplayColsInfo* choice) { m_choice = choice; }
  CDisplayColsInfo* GetChoice() const { return m_choice; }
  QString GetItemText(int columnIndex) const override;
  void DropItem(const QPoint& point, int draggedRow) override;
  // The drop onto a row (the row count: the end).
  void DropOnRow(int draggedRow, int targetRow);

 private:
  CDisplayColsInfo* m_choice = nullptr;
};

class CDisplayColsCheckListBox : public QListWidget, public IDragAndDropEnabledListBox {
  Q_OBJECT
 public:
  explicit CDisplayColsCheckListBox(QWidget* parent = nullptr);
  ~CDisplayColsCheckListBox() override;

  // Edits the choice (not owned): the list becomes the drop target's and is filled.
  void Init(CDisplayColsInfo* choice);
  // One row per display position whose column has a name.
  void Fill();
  // Writes the check marks into the choice's shown flags. True.
  bool Apply();
  // May change the check a row is about to give its column; nothing here.
  virtual void OnCheckChanging(int stringId, int row, bool shown, bool& check) {}

  CListItemOleDropTarget* GetDropTarget() override { return &m_dropTarget; }
  void OnItemMoved(int) override {}
  QListWidget* GetListBox() override { return this; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CDisplayColsListItemOleDropTarget m_dropTarget;
};
