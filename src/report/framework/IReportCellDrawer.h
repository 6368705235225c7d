#pragma once
// A hook that draws cells or column headers itself (the bars of the bar-graph reports). The
// paint manager asks it on screen, on images and on printers alike: for a cell first, for a
// header after drawing the header's box and caption.
#include <QRect>

class CTARQReportPaintManager;
class QPainter;

namespace reportframework {

class ReportColumn;
class ReportModel;
class ReportRecord;
class ReportRecordItem;

// What a cell is drawn from; the rectangle is the cell's, less the tree column's indent.
struct ReportCellPaint {
  const ReportModel* model = nullptr;
  const ReportRecord* record = nullptr;
  const ReportRecordItem* item = nullptr;  // null when the record has no item for the column
  const ReportColumn* column = nullptr;
  int columnIndex = 0;
  QRect rect;
  bool selected = false;
  // The paint manager drawing the cell (its fonts); null when a drawer is called directly.
  const CTARQReportPaintManager* paint = nullptr;
};

class IReportCellDrawer {
 public:
  virtual ~IReportCellDrawer() = default;
  // True when the drawer drew the cell (its background included) itself.
  virtual bool DrawItem(QPainter& painter, const ReportCellPaint& cell) = 0;
  // Draws on the header of the column once the paint manager drew its box and caption, with the
  // caption font selected; true when the drawer drew something there.
  virtual bool DrawColumnHeader(QPainter& painter, const ReportColumn& column, const QRect& rect) = 0;
};

}  // namespace reportframework
