#pragma once
// The model of the "Configure Reports to Show" dialog: the show list and the more list of one
// reports group, the current row of each, and which buttons are enabled. It edits the group it
// is given; Configure runs it over a working copy and copies that back only on acceptance.
#include <QStringList>
#include <functional>

#include "report/framework/ReportsConfigurableGroup.h"

namespace reportframework {

class CSelectTaskPanelItemsModel {
 public:
  explicit CSelectTaskPanelItemsModel(CReportsConfigurableGroup* group);

  // Selects the first row of each list that has rows; disables "<< Put in More" for an empty
  // show list and "Put in Show >>" for an empty more list.
  void Initialize();

  QStringList GetShowCaptions() const;
  QStringList GetMoreCaptions() const;
  // -1 for none.
  int GetShowRow() const { return m_showRow; }
  int GetMoreRow() const { return m_moreRow; }
  void SetShowRow(int row);
  void SetMoreRow(int row);

  bool IsPutInShowEnabled() const { return m_putInShowEnabled; }
  bool IsPutInMoreEnabled() const { return m_putInMoreEnabled; }
  bool IsMoveUpEnabled() const { return m_moveUpEnabled; }
  bool IsMoveDownEnabled() const { return m_moveDownEnabled; }
  // Always true: the hidden check box leaves the more list shown and the reports tree hidden.
  bool IsMoreListShown() const { return m_showMoreList; }
  QString GetMoreLabel() const;

  // The current more-list entry goes to the end of the show list, where it is selected.
  void PutInShow();
  // The current show-list entry goes to the end of the more list, where it is selected.
  void PutInMore();
  // Reordering marks the group's order as changed; moves between the lists do not.
  void MoveUp();
  void MoveDown();
  // By caption without regard to case; leaves no current row.
  void Sort();

  // The tooltip markup of a row; empty over no row.
  QString GetShowTooltip(int row) const;
  QString GetMoreTooltip(int row) const;

  // Lets edit change a working copy of the live group; when it accepts, the copy goes back into
  // the live group and its selection is saved. Returns whether it accepted.
  static bool Configure(CReportsConfigurableGroup& live, const std::function<bool(CReportsConfigurableGroup&)>& edit);

 private:
  void UpdateMoveButtons();

  CReportsConfigurableGroup* m_group;
  int m_showRow = -1;
  int m_moreRow = -1;
  bool m_putInShowEnabled = true;
  bool m_putInMoreEnabled = true;
  bool m_moveUpEnabled = true;
  bool m_moveDownEnabled = true;
  bool m_showMoreList = true;
};

}  // namespace reportframework
