#pragma once
// Dragging rows of the Clinical grid. Its rows travel under a clipboard format of their own,
// "ReportSampleView", so the foodlist grids take none of them and the Clinical grid takes no
// food rows. A row is its tracking entry's date, and the person's list holds one entry per date:
// a drop therefore moves the grid's own rows to the place dropped on (the list and its order
// stay as they are until the next refill); rows of another grid and copies are refused.
//
//   std::unique_ptr<QMimeData> data = MakeClinicalRowsMimeData(grid);   // the selected rows
//   DropClinicalRows(grid, data.get(), target, above);                 // then Populate
#include <QObject>
#include <QPoint>
#include <memory>

class CReportControl;
class QMimeData;

namespace reportframework {
class ReportModel;
class ReportRecord;
class IReportGrid;
}  // namespace reportframework

namespace reportdocuments {

inline constexpr char kClinicalRowsFormat[] = "ReportSampleView";

// The selected top-level rows of the grid as drag data, in row order; null with none selected.
std::unique_ptr<QMimeData> MakeClinicalRowsMimeData(const reportframework::ReportModel& grid);
// Whether the data holds clinical rows.
bool HasClinicalRows(const QMimeData* data);
// Whether the data's rows came from this grid, every one of them still in it.
bool IsDropAllowed(const reportframework::ReportModel& grid, const QMimeData* data);
// Moves the data's rows just before (above) or after the target, a top-level row of the grid
// that is not dragged itself. False, with nothing moved, when the drop is not allowed.
bool DropClinicalRows(reportframework::ReportModel& grid, const QMimeData* data,
                      const reportframework::ReportRecord* target, bool above);

// Lets the user drag the rows of a grid window (nothing for a grid without one): a drag takes
// the selected rows, a drop moves them and shows the rows again. Every other drag and drop on
// the grid is refused. Installed once per grid.
void EnableClinicalRowsDragDrop(reportframework::IReportGrid& grid);

// The drag and drop of a grid window's rows, on its viewport (a child of the grid).
class CClinicalRowsDragDrop : public QObject {
 public:
  explicit CClinicalRowsDragDrop(CReportControl& grid);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The drag of the selected rows, run to its end.
  void StartDrag();

  CReportControl& m_grid;
  QPoint m_pressAt;
  bool m_pressed = false;
};

}  // namespace reportdocuments
