#pragma once
// CTaskPanel: the column of link groups in the main frame's "Task Panel" dock, a thin view of
// CTaskPanelModel. Groups are top-level rows that expand and collapse (the model remembers
// which); a click on an item sends the item's command; a report item shows its entry's tooltip.
// The frame's theme and colour choice pick the panel's colours (TaskPanelTheme.h).
#include <QTreeWidget>
#include <optional>

#include "frame/TaskPanelModel.h"
#include "frame/TaskPanelTheme.h"

class CTaskPanel : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CTaskPanel(QWidget* parent = nullptr);

  frame::CTaskPanelModel& Model() { return m_model; }
  // Rebuilds the model for the report group (null: none) and shows it.
  void Rebuild(reportframework::CReportsGroups* reportGroup);
  // Shows what the model holds.
  void ShowModel();
  // The Documents item of the index was chosen (commands 56450 and on).
  void OnDocumentItem(int index) { m_model.OnDocumentItem(index); }
  // The panel's row of an item's command, or null (tests and the screenshot).
  QTreeWidgetItem* FindItem(int commandId) const;

  // Draws the panel in the look of the frame's theme and colour choice (the frame's colours
  // read again on every call).
  void SetTheme(int theme, int colorChoice);
  // The colours shown; none while the panel shows in the frame's palette.
  const std::optional<frame::TaskPanelColors>& Colors() const { return m_colors; }

 Q_SIGNALS:
  // An item was clicked: its command.
  void commandChosen(int commandId);

 private:
  void PaintRows();

  frame::CTaskPanelModel m_model;
  bool m_showing = false;
  std::optional<frame::TaskPanelColors> m_colors;
};
