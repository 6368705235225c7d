/*
 * Paints a recipe's name as a heading with a rule beneath it in a scrollable viewport. Painting
 * shifts the painter by the scroll positions and then draws in unscrolled coordinates. The name is
 * read from the document at each paint, so a refresh only has to schedule a repaint. The scroll
 * range depends on the viewport size and is worked out again on construction, on resize and after
 * the first update.
 */
#include "report/documents/RecipeCardView.h"

#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <algorithm>

#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "report/framework/ReportFonts.h"
#include "util/LogFontText.h"

namespace reportdocuments {

CRecipeCardView::CRecipeCardView(QWidget* parent)
    : QAbstractScrollArea(parent), CTARQView(QString::fromLatin1(kCaptionFormat), 0) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  UpdateScrollRange();
}

CRecipeCardView::~CRecipeCardView() = default;

QFont CRecipeCardView::HeadingFont() {
  // A font record as the card asks for it: a negative height is the character height.
  LOGFONT record;
  record.lfHeight = -kCharacterHeight;
  // 700 is the bold weight in a LOGFONT.
  record.lfWeight = 700;
  SetLogFontFaceName(record, QStringLiteral("Arial"));
  return reportframework::FontFromLogFont(record);
}

QRect CRecipeCardView::DrawCard(QPainter& painter, const QRect& client) const {
  // The cast gives null for a missing document as well as for one of another kind; both end in an
  // empty rectangle with nothing drawn.
  const auto* document = dynamic_cast<const CRecipeDoc*>(GetViewDocument());
  const CRecipe* recipe = document ? document->GetRecipe() : nullptr;
  if (!recipe) return QRect();
  QRect area = client.adjusted(kLeft, kTop, 0, 0);
  painter.save();
  painter.setFont(HeadingFont());
  painter.setPen(Qt::black);
  // Top left, no word wrapping: each line of the name on a line of its own.
  QRect drawn;
  // The bounding rectangle returned in drawn places the rule: with the client at 0,0, a heading 18
  // pixels high puts it at y = 25 + 18 = 43, from x = 50 to 350.
  painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, recipe->GetName(0), &drawn);
  const int height = drawn.height();
  painter.setPen(QPen(Qt::black, kRuleWidth));
  painter.drawLine(area.left(), area.top() + height, area.left() + kRuleLength, area.top() + height);
  painter.restore();
  return QRect(area.left(), area.top(), drawn.width(), height);
}

void CRecipeCardView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // Scrolled down by 30, the heading's top lands at 25 - 30 = -5 in the viewport.
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  DrawCard(painter, QRect(QPoint(0, 0), viewport()->size()));
}

void CRecipeCardView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void CRecipeCardView::UpdateScrollRange() {
  const QSize page = viewport()->size();
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setPageStep(page.height());
  // A viewport 300 wide leaves 400 - 300 = 100 to scroll; from 400 upwards the lower bound of 0
  // prevents a negative range.
  horizontalScrollBar()->setRange(0, std::max(0, kScrollWidth - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, kScrollHeight - page.height()));
}

void CRecipeCardView::RefreshView(int) { viewport()->update(); }

void CRecipeCardView::OnInitialUpdate() {
  CTARQView::OnInitialUpdate();
  UpdateScrollRange();
}

}  // namespace reportdocuments
