/*
 * Draws the energy sources of a food as two pies, in a window and on a printed page, and gives
 * them as text. The constructor fixes each slice's label, colour and ordinal in two tables;
 * CreateGraphs then hands the tables to the graphs once, and Populate only replaces the values,
 * finding each slice by its label. The window and the page use the same two graph objects, so
 * whichever drew last leaves its layout in them. A printed page goes through the print object,
 * which draws the frame and calls back into PrintBody for the pies.
 */
#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"

#include <QPainter>
#include <QTransform>

#include "app/TARQDocument.h"
#include "reference/ReferenceLists.h"
#include "report/analysis/CalorieSources.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "report/framework/PrintObject.h"
#include "report/labelview/DeviceCanvas.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/WindowState.h"

using reportframework::ReportPrintInfo;

const QString CCaloriesAndFatsPieChartReportHandler::kTotalCaloriesTitle = QStringLiteral("Source of Total Calories");
const QString CCaloriesAndFatsPieChartReportHandler::kFatTitle = QStringLiteral("Source of Calories from Fat");
const QString CCaloriesAndFatsPieChartReportHandler::kReportTitle = QStringLiteral("Calories and Fats Pie Chart:");

namespace {

// The gaps around and between the graphs.
constexpr int kGraphGap = 10;
// A printed page keeps this many text lines free under the pies.
constexpr int kLinesBelowPies = 9;

// What the legend adds to the sources' names.
constexpr std::array<const char*, 4> kTotalLabelSuffixes = {"", "", "", ""};
// Matched by position with the fat sources: saturated, monounsaturated, polyunsaturated, trans,
// the rest. Both arrays must have the same length, or MakeSliceTable does not compile.
constexpr std::array<const char*, 5> kFatLabelSuffixes = {" (7-10%)", " (10-15%)", " (up to 10%)", "", ""};

// The slices of the sources: the nutrient's name with its suffix, the source's colour, its
// ordinal.
template <std::size_t N>
std::vector<CCaloriesAndFatsPieChartReportHandler::SliceEntry> MakeSliceTable(
    const std::array<reportanalysis::CalorieSource, N>& sources, const std::array<const char*, N>& suffixes) {
  // Names and colours are copied here, so a preference changed later does not reach a handler that
  // already exists.
  const CPreferences& prefs = util::Preferences();
  std::vector<CCaloriesAndFatsPieChartReportHandler::SliceEntry> table;
  for (std::size_t i = 0; i < N; ++i)
    table.push_back({GetNutrientInfo(sources[i].nutrientKey).GetName() + QString::fromLatin1(suffixes[i]),
                     prefs.*sources[i].colour, static_cast<int>(i)});
  return table;
}

// The label is the key to the slice: it must be the very text that AddSlice was given. The values
// must stand in the order of the table, since entry i takes value i.
template <std::size_t N>
void SetSliceValues(CPieChartGraph& graph, const std::vector<CCaloriesAndFatsPieChartReportHandler::SliceEntry>& table,
                    const std::array<double, N>& values) {
  for (std::size_t i = 0; i < table.size() && i < N; ++i) graph.SetSliceValue(table[i].label, values[i]);
}

// A rectangle from its four edges.
QRect Edges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

// The page frame of the printed report: its body hands the page to the handler.
class CCaloriesAndFatsPieChartPrintObject : public CPrintObject {
 public:
  explicit CCaloriesAndFatsPieChartPrintObject(CCaloriesAndFatsPieChartReportHandler& handler) : m_handler(handler) {}

  // The pies need the space left under the header, so they are drawn in PrintBodyBelowHeader and
  // these two stay empty.
  void PrintBody(platform::Canvas&, ReportPrintInfo&) override {}
  void PrintExtra(platform::Canvas&, ReportPrintInfo&) override {}
  void PrintBodyBelowHeader(platform::Canvas& dc, ReportPrintInfo& info) override {
    if (!info.painter) return;
    // The pies are drawn in the canvas's logical units.
    const QPointF origin = dc.LogicalToDevice(QPointF(0, 0));
    // The difference of two mapped points is the scale, free of the offset. If (0, 0) maps to
    // (100, 50) and (1, 1) to (104, 54), the scale is 4 and the offset (100, 50).
    const QPointF unit = dc.LogicalToDevice(QPointF(1, 1)) - origin;
    info.painter->save();
    // This replaces the painter's transform instead of adding to it; the save and restore around
    // it give the caller's transform back.
    info.painter->setTransform(QTransform(unit.x(), 0, 0, unit.y(), origin.x(), origin.y()));
    m_handler.PrintBody(*info.painter, info.drawRect, GetTextLineHeight(dc));
    info.painter->restore();
  }

 private:
  CCaloriesAndFatsPieChartReportHandler& m_handler;
};

}  // namespace

CCaloriesAndFatsPieChartReportHandler::CCaloriesAndFatsPieChartReportHandler()
    : CCaloriesAndFatsPieChartReportHandler(windowbase::WindowState().GetPieSliceCount()) {}

// Both graphs get the same slice count by reference, which must outlive them. The print object
// receives this handler while it is still being built, and only keeps the reference.
CCaloriesAndFatsPieChartReportHandler::CCaloriesAndFatsPieChartReportHandler(windowbase::PieSliceCount& largestSliceCount)
    : m_totalCaloriesGraph(largestSliceCount),
      m_fatGraph(largestSliceCount),
      m_totalCaloriesSlices(MakeSliceTable(reportanalysis::kTotalCalorieSources, kTotalLabelSuffixes)),
      m_fatSlices(MakeSliceTable(reportanalysis::kFatCalorieSources, kFatLabelSuffixes)),
      m_printObject(std::make_unique<CCaloriesAndFatsPieChartPrintObject>(*this)) {
  // The fat that none of the kinds covers is the rest, not the fat as a whole; the bar graph
  // names it alike.
  m_fatSlices.back().label = CNutrientListSourceOfCalsFromFatNameColumnProperties::kRemainderName;
}

CCaloriesAndFatsPieChartReportHandler::~CCaloriesAndFatsPieChartReportHandler() = default;

void CCaloriesAndFatsPieChartReportHandler::CreateGraphs(CTARQDocument* document, const QRect& rect) {
  // A second run would add all the slices again.
  if (m_created) return;
  GetDocumentHandler().SetDocument(document);
  // Three gaps are taken off: left, middle and right. A width of 630 gives halves of 300, the pies
  // at 10 to 310 and 320 to 620. The edges count from x = 0, as in a client area.
  const int half = (rect.width() - 3 * kGraphGap) / 2;
  const int bottom = rect.top() + rect.height();
  m_totalCaloriesRect = Edges(kGraphGap, rect.top(), half + kGraphGap, bottom);
  m_fatRect = Edges(half + 2 * kGraphGap, rect.top(), 2 * half + 2 * kGraphGap, bottom);
  m_totalCaloriesGraph.SetTitle(kTotalCaloriesTitle);
  m_fatGraph.SetTitle(kFatTitle);
  for (CPieChartGraph* graph : {&m_totalCaloriesGraph, &m_fatGraph}) graph->SetDecimals(1);
  for (const SliceEntry& entry : m_totalCaloriesSlices)
    m_totalCaloriesGraph.AddSlice(0, entry.label, entry.colour, entry.ordinal);
  for (const SliceEntry& entry : m_fatSlices) m_fatGraph.AddSlice(0, entry.label, entry.colour, entry.ordinal);
  // Must be set before Populate, which returns at once while the graphs do not exist.
  m_created = true;
  Populate();
  LayOutBoth();
}

void CCaloriesAndFatsPieChartReportHandler::LayoutGraphs(const QRect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0 || !m_created) return;
  const int half = (rect.width() - 3 * kGraphGap) / 2;
  const int top = rect.top() + kGraphGap;
  // One gap is kept above and three below: a rectangle from 0 with a height of 400 gives pies from
  // 10 to 370.
  const int bottom = rect.top() + rect.height() - 3 * kGraphGap;
  m_totalCaloriesRect = Edges(kGraphGap, top, half + kGraphGap, bottom);
  m_fatRect = Edges(half + 2 * kGraphGap, top, 2 * half + 2 * kGraphGap, bottom);
  LayOutBoth();
}

void CCaloriesAndFatsPieChartReportHandler::LayOutBoth() {
  m_totalCaloriesGraph.Layout(m_totalCaloriesRect);
  m_fatGraph.Layout(m_fatRect);
}

void CCaloriesAndFatsPieChartReportHandler::Populate() {
  if (!m_created) return;
  // The food is asked for anew each time, so a changed document is picked up. The shares come in
  // the order of the sources from which the slice tables were made.
  const CFoodlist* food = GetFood();
  SetSliceValues(m_totalCaloriesGraph, m_totalCaloriesSlices, reportanalysis::TotalCalorieShares(food));
  SetSliceValues(m_fatGraph, m_fatSlices, reportanalysis::FatCalorieShares(food));
}

void CCaloriesAndFatsPieChartReportHandler::DrawGraphs(QPainter& painter) {
  if (!m_created) return;
  m_totalCaloriesGraph.Draw(painter, m_totalCaloriesRect);
  m_fatGraph.Draw(painter, m_fatRect);
}

bool CCaloriesAndFatsPieChartReportHandler::PrintPage(ReportPrintInfo& info) {
  if (!info.painter) return false;
  labelview::DeviceCanvas canvas(*info.painter);
  const CTARQDocument* document = GetDocument();
  m_printObject->PrintPageWithHeaderFooter(canvas, info, document ? document->GetTitle() : QString());
  return true;
}

// The page rectangles are local, so the window's stored ones survive, but the graphs stay laid out
// for the page. A caller that also shows them in a window must call LayoutGraphs afterwards.
void CCaloriesAndFatsPieChartReportHandler::PrintBody(QPainter& painter, const QRect& body, int lineHeight) {
  // With a body from 100, 1000 high, and lines of 12, this is 1100 - 108 = 992, and the pies end
  // one gap higher, at 982.
  const int bottom = body.top() + body.height() - kLinesBelowPies * lineHeight;
  const int half = (body.width() - 3 * kGraphGap) / 2;
  const int left = body.left() + kGraphGap;
  const QRect total = Edges(left, body.top() + kGraphGap, left + half, bottom - kGraphGap);
  const QRect fat = total.translated(half + kGraphGap, 0);
  // Both pies reserve the legend rows of the larger one.
  m_totalCaloriesGraph.Layout(total);
  m_fatGraph.Layout(fat);
  // Drawing waits until both layouts are done, since the second may enlarge the legend that the
  // first must reserve.
  m_totalCaloriesGraph.Draw(painter, total);
  m_fatGraph.Draw(painter, fat);
}

// The text shows the values the slices hold now: there are none before CreateGraphs, and after a
// change of the document Populate must run first.
QString CCaloriesAndFatsPieChartReportHandler::GetGraphsText(QChar delimiter) const {
  const QString lineEnd = QStringLiteral("\r\n");
  return kTotalCaloriesTitle + lineEnd + m_totalCaloriesGraph.GetSliceText(delimiter) + lineEnd + kFatTitle + lineEnd +
         m_fatGraph.GetSliceText(delimiter);
}

QString CCaloriesAndFatsPieChartReportHandler::GetReportText(QChar delimiter) const {
  const QString lineEnd = QStringLiteral("\r\n");
  return kReportTitle + lineEnd + GetGraphsText(delimiter) + lineEnd + lineEnd;
}
