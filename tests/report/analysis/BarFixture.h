#pragma once
// What the bar tests share: a bar cell of fixed numbers, one bar-column cell drawn on an image
// and looked at by pixel, and an application context that offers the diet assessment
// (feature 7), which this product does not.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "report/analysis/BarGraphReportColItemBarDrawer.h"
#include "report/framework/IBarGraphColumnItemProperties.h"
#include "report/framework/IBarGraphReport.h"
#include "report/framework/IReportCellDrawer.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportRecordItem.h"
#include "report/framework/TARQReportPaintManager.h"
#include "support/FeatureFlagsContext.h"

namespace bartest {

class FixedBarCell : public IBarGraphColumnItemProperties {
 public:
  FixedBarCell(double percent, BarColor color, int key) : m_percent(percent), m_color(color), m_key(key) {}
  double GetBarPercent() const override { return m_percent; }
  BarColor GetBarColor() const override { return m_color; }
  int GetNutrientKey() const override { return m_key; }

 private:
  double m_percent;
  BarColor m_color;
  int m_key;
};

inline QColor Color(COLORREF ref) { return platform::ColorFromColorRef(ref); }

// One cell of a bar column, width by height at the top left of an image a little wider, drawn by
// a drawer as the paint manager of a grid asks it.
struct DrawnCell {
  DrawnCell(int width, int height, QColor page = Qt::white)
      : column(0, QString(), width), image(width + 20, height, QImage::Format_RGB32) {
    image.fill(page);
    rect = QRect(0, 0, width, height);
  }
  // Draws the cell with the bar cell (none for null) and the painter's pen; as a printer page
  // when printer is set.
  void Draw(CBarGraphReportColItemBarDrawer& drawer, const IBarGraphColumnItemProperties* bar, bool printer,
            QColor pen = Qt::black) {
    reportframework::ReportRecordItem item;
    item.SetBarCell(const_cast<IBarGraphColumnItemProperties*>(bar));
    reportframework::ReportCellPaint cell;
    cell.item = &item;
    cell.column = &column;
    cell.rect = rect;
    cell.paint = &paint;
    QPainter painter(&image);
    painter.setPen(pen);
    drawer.DrawCell(painter, cell, printer);
  }
  QColor At(int x, int y) const { return image.pixelColor(x, y); }
  // The pixels of the colour in the row y, from x0 to x1.
  int CountInRow(int y, int x0, int x1, QColor color) const {
    int count = 0;
    for (int x = x0; x <= x1; ++x)
      if (image.pixelColor(x, y) == color) ++count;
    return count;
  }

  CTARQReportPaintManager paint;
  reportframework::ReportColumn column;
  QImage image;
  QRect rect;
};

// A bar graph report of fixed rows: per key the value compared, the recommendation and the EAR.
class FixedBarGraphReport : public IBarGraphReport {
 public:
  struct Row {
    double value = -1.0;
    double recommendation = -1.0;
    double ear = -1.0;
  };
  double GetNutrientValue(int key, bool& stored, bool&) const override { return GetAnalysisValue(key, stored); }
  double GetAnalysisValue(int key, bool& override) const override {
    override = false;
    return Find(key).value;
  }
  double GetRecommendation(int key) const override { return Find(key).recommendation; }
  double GetEARValue(int key) const override { return Find(key).ear; }
  bool IsShowingDietAdequacy() const override { return assessing; }

  std::map<int, Row> rows;
  bool assessing = true;

 private:
  Row Find(int key) const {
    const auto found = rows.find(key);
    return found == rows.end() ? Row{} : found->second;
  }
};

// The product's feature flags for a while (bit 1 offers feature 7, the diet assessment).
using ::FeatureFlagsContext;

}  // namespace bartest
