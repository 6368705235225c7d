#pragma once
// The header and footer of every printed report page, laid out from the user's report
// preferences: the date stamp and page number (top or bottom, left, centre or right), a header
// bitmap, a header text, the page title, a footer text and an optional extra footer line.
// Report views' page frames and the grid print job share it.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class CPreferences;
class QPainter;

namespace reportframework {

// One text placed on the page.
struct ReportPageText {
  QString text;
  QRect rect;
  int alignment = 0;  // Qt::Alignment flags
  QFont font;
  QColor color;
  bool operator==(const ReportPageText&) const = default;
};

struct ReportPageLayout {
  std::vector<ReportPageText> texts;
  QRect bitmapRect;  // empty without a bitmap
  int headerHeight = 0;
  int footerHeight = 0;
};

// Where a place text ("Top Right", "Bottom Center", ...) puts an item: at the top when it starts
// with "Top", else at the bottom; its alignment from the rest. The date stamp reads anything
// unknown as left, the page number as right.
bool IsTopPlace(const QString& place);
int DatePlaceAlignment(const QString& place);
int PageNumberPlaceAlignment(const QString& place);

// Lays the header and footer out in the page rectangle (logical units, unitsPerInch of them to
// the inch). Colours are used only when the target prints colour; a grayscale one prints black.
ReportPageLayout LayoutReportPageHeaderFooter(const CPreferences& prefs, const QRect& page, int pageNumber,
                                              const QString& title, const QString& extraFooter, bool colorTarget,
                                              int unitsPerInch, const QDateTime& now);

// The rectangle at its mirrored place across the page (a page laid out right to left).
QRect MirroredAcrossPage(const QRect& rect, const QRect& page);

// Lays out and draws them; answers the heights used at the top and the bottom. The body goes
// from page.top + header + 2 to page.bottom - footer - 2. A painter laid out right to left
// draws them mirrored: the texts' sides swap and the picture goes to the other side.
void DrawReportPageHeaderFooter(QPainter& painter, const CPreferences& prefs, const QRect& page, int pageNumber,
                                const QString& title, int& headerHeight, int& footerHeight, const QString& extraFooter,
                                bool colorTarget, int unitsPerInch);

}  // namespace reportframework
