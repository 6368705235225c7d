/*
 * Draws the cells, headers and glyphs of a report grid with a QPainter and measures the room they
 * need. The fonts and the row height are set first, since both drawing and measuring read them. A
 * cell goes to the drawer first, if there is one, and gets the default look only when the drawer
 * declines; a header gets its default look first and the drawer adds to it. The measuring methods
 * count the same margins and check-box width that drawing uses, so a change to one side has to be
 * made on the other.
 */
#include "report/framework/TARQReportPaintManager.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "report/framework/ReportFonts.h"
#include "report/framework/ReportModel.h"

using reportframework::ReportCellPaint;
using reportframework::ReportColumn;
using reportframework::ReportModel;
using reportframework::ReportRecord;
using reportframework::ReportRecordItem;

namespace {

constexpr COLORREF kHeaderBackground = RGB(235, 235, 235);
constexpr COLORREF kHeaderBorder = RGB(160, 160, 160);

// Measures on a device of 96 pixels per inch, whatever screen there is.
QRect WrappedTextBounds(const QFont& font, int width, const QString& text) {
  // Built once and kept. 3780 dots per metre times 0.0254 metres per inch gives about 96 dots per
  // inch.
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
  }();
  // The width is kept at 1 or more because narrow columns can leave zero or less after margins and
  // indents. The height is practically unlimited, yet far enough from INT_MAX that adding to it
  // does not overflow.
  const QFontMetrics metrics(font, &device);
  return metrics.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 4), Qt::TextWordWrap, text);
}

// kDefaultColor is a marker for "no colour given", so it is replaced before any conversion.
QColor ColorOr(COLORREF color, const QColor& fallback) {
  return color == ReportRecordItem::kDefaultColor ? fallback : platform::ColorFromColorRef(color);
}

}  // namespace

CTARQReportPaintManager::CTARQReportPaintManager() {
  LOGFONT font;
  // Converts 8 points to pixels; a negative LOGFONT height asks for the character height, not the
  // cell height.
  font.lfHeight = -platform::MulDiv(8, platform::kDesktopLogPixelsY, 72);
  const char16_t face[] = u"Arial";
  // The array's terminating null is copied along with the name.
  std::copy(std::begin(face), std::end(face), font.lfFaceName);
  SetTextFont(font);
  // Captions start in the regular face; ApplyReportFont makes them bold.
  m_captionFont = m_textFont;
}

QSize CTARQReportPaintManager::DrawGlyph(QPainter* painter, const QRect& rect, int glyph) const {
  if (glyph < kGlyphExpand || glyph > kGlyphCheckedDisabled) return {0, 0};
  // Without a painter, or in a rectangle of 13 pixels or less in height, nothing is drawn, yet the
  // size is still returned, so callers reserve the same width either way. In a height of 16 the
  // box starts (16 - 13) / 2 = 1 pixel down.
  if (painter && kGlyphSize < rect.height()) {
    const QRect box(rect.left() + 1, rect.top() + (rect.height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize);
    const bool disabled = glyph == kGlyphUncheckedDisabled || glyph == kGlyphCheckedDisabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The glyph's own background, so that a page's colour shows behind it the same everywhere.
    painter->fillRect(box, disabled ? QColor(224, 224, 224) : QColor(Qt::white));
    // A one-pixel pen draws a QRect outline one pixel beyond its right and bottom, so the frame is
    // shrunk to stay inside the filled box.
    const QRect frame = box.adjusted(0, 0, -1, -1);
    // This test and the one below rely on the enum order: the two tree buttons come before the
    // check boxes.
    painter->setPen(QPen(glyph <= kGlyphCollapse ? QColor(128, 128, 128) : QColor(64, 64, 64), 1));
    painter->setBrush(Qt::NoBrush);
    if (glyph <= kGlyphCollapse) {
      // A square with a minus, and a plus when the row can expand.
      const QRect button = frame.adjusted(2, 2, -2, -2);
      painter->drawRect(button);
      painter->setPen(QPen(Qt::black, 1));
      const QPoint c = button.center();
      painter->drawLine(button.left() + 2, c.y(), button.right() - 2, c.y());
      if (glyph == kGlyphExpand) painter->drawLine(c.x(), button.top() + 2, c.x(), button.bottom() - 2);
    } else {
      painter->drawRect(frame);
      if (glyph == kGlyphChecked || glyph == kGlyphCheckedDisabled) {
        painter->setPen(QPen(disabled ? QColor(128, 128, 128) : QColor(Qt::black), 2));
        const QPointF points[] = {{box.left() + 3.0, box.top() + 6.5},
                                  {box.left() + 5.5, box.top() + 9.0},
                                  {box.left() + 10.0, box.top() + 3.5}};
        painter->drawPolyline(points, 3);
      }
    }
    painter->restore();
  }
  return {kGlyphSize + 1, kGlyphSize + 1};
}

const QPixmap* CTARQReportPaintManager::GetIcon(int index) const {
  if (index < 0 || index >= static_cast<int>(m_icons.size())) return nullptr;
  // Points into m_icons, so it is valid only until SetIcons replaces the pictures.
  return &m_icons[static_cast<size_t>(index)];
}

std::vector<QPixmap> CTARQReportPaintManager::CheckBoxIcons() const {
  std::vector<QPixmap> icons;
  // The order has to match CheckBoxIcon. The -1 is no glyph, so DrawGlyph draws nothing and icon 0
  // stays transparent.
  for (const int glyph : {-1, int(kGlyphUnchecked), int(kGlyphChecked), int(kGlyphUncheckedDisabled),
                          int(kGlyphCheckedDisabled)}) {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // DrawGlyph adds one pixel on the left, so the box covers columns 2 to 14 and rows 1 to 13 of
    // the picture.
    DrawGlyph(&painter, QRect(1, 0, 15, 16), glyph);
    painter.end();
    icons.push_back(icon);
  }
  return icons;
}

void CTARQReportPaintManager::SetTextFont(const LOGFONT& font) { SetTextFont(reportframework::FontFromLogFont(font)); }

void CTARQReportPaintManager::SetTextFont(const QFont& font) {
  m_textFont = font;
  m_boldFont = font;
  m_boldFont.setBold(true);
  const int textHeight = reportframework::TextHeight(font);
  // A text height of 13 gives 18, 14 also gives 18, and 20 gives 24, so no row is lower than 18.
  // The caption font is left alone here.
  m_rowHeight = textHeight < 14 ? 18 : textHeight + 4;
}

void CTARQReportPaintManager::ApplyReportFont(const LOGFONT& font) {
  SetTextFont(font);
  // Has to follow SetTextFont, which derives the bold form from the new font.
  m_captionFont = m_boldFont;
}

void CTARQReportPaintManager::ApplyReportSettings(const LOGFONT& reportFont) {
  m_columnStyle = 4;
  // Lets MeasureRowHeight grow rows for wrapped text; with fixed heights it returns at once.
  m_fixedRowHeight = false;
  m_gridColor = RGB(125, 125, 125);
  ApplyReportFont(reportFont);
  SetGridLines(false, false);
}

void CTARQReportPaintManager::DrawCell(QPainter& painter, const ReportCellPaint& cell) const {
  if (m_drawer) {
    // The cell is const, so a copy carries the pointer to this manager. When the drawer accepts,
    // nothing more is drawn, grid lines included.
    ReportCellPaint drawn = cell;
    drawn.paint = this;
    if (m_drawer->DrawItem(painter, drawn)) return;
  }
  const ReportRecordItem* item = cell.item;
  QColor background = item ? ColorOr(item->GetBackgroundColor(), Qt::white) : QColor(Qt::white);
  QColor text = item ? ColorOr(item->GetTextColor(), Qt::black) : QColor(Qt::black);
  // Selection overrides the item's own colours, both of them, so the text stays matched to its
  // background.
  if (cell.selected) {
    background = m_highlightBackground;
    text = m_highlightText;
  }
  painter.fillRect(cell.rect, background);
  if (item) {
    QRect textRect = cell.rect;
    if (item->HasCheckBox()) {
      // Without a model or a record the box counts as not editable and is shown disabled.
      const bool editable = cell.model && cell.record && cell.model->IsCellEditable(*cell.record, cell.columnIndex);
      int glyph = item->IsChecked() ? kGlyphChecked : kGlyphUnchecked;
      // Relies on the enum: 2 becomes 4 and 3 becomes 5, the disabled form of the same state.
      if (!editable) glyph += 2;
      const QSize size = DrawGlyph(&painter, cell.rect, glyph);
      // Moves the text 14 pixels right, just past the box, which covers pixels 1 to 13 of the
      // cell.
      textRect.setLeft(textRect.left() + size.width());
    }
    if (const QPixmap* icon = GetIcon(item->GetIconIndex())) {
      const QRect box(textRect.left() + 1, textRect.top() + (textRect.height() - 16) / 2, 16, 16);
      painter.drawPixmap(box, *icon);
      textRect.setLeft(box.right() + 1);
    }
    const int alignment = cell.column ? cell.column->GetAlignment() : reportframework::kAlignLeft;
    int flags = reportframework::QtAlignmentOf(alignment).toInt();
    flags |= reportframework::IsWordBreak(alignment) ? Qt::TextWordWrap : Qt::TextSingleLine;
    painter.save();
    painter.setFont(item->GetFont() ? reportframework::FontFromLogFont(*item->GetFont()) : m_textFont);
    painter.setPen(text);
    // Intersecting keeps any clip the caller has set, and text too long for the cell does not run
    // into its neighbours.
    painter.setClipRect(cell.rect, Qt::IntersectClip);
    painter.drawText(textRect.adjusted(kTextMargin, 0, -kTextMargin, 0), flags, item->GetCaption());
    painter.restore();
  }
  // Drawn last, over the background. Each cell draws only its bottom and right edges, so adjoining
  // cells do not double a line.
  if (m_verticalLines || m_horizontalLines) {
    painter.save();
    painter.setPen(QPen(platform::ColorFromColorRef(m_gridColor), 1));
    if (m_horizontalLines) painter.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
    if (m_verticalLines) painter.drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    painter.restore();
  }
}

void CTARQReportPaintManager::DrawColumnHeader(QPainter& painter, const ReportColumn& column, const QRect& rect) const {
  painter.save();
  painter.fillRect(rect, platform::ColorFromColorRef(kHeaderBackground));
  painter.setPen(QPen(platform::ColorFromColorRef(kHeaderBorder), 1));
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.setPen(Qt::black);
  painter.setFont(m_captionFont);
  int flags = reportframework::QtAlignmentOf(column.GetHeaderAlignment()).toInt();
  flags |= reportframework::IsWordBreak(column.GetHeaderAlignment()) ? Qt::TextWordWrap : Qt::TextSingleLine;
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), flags, column.GetCaption());
  painter.restore();
  // Called after the restore because it sets up its own font, pen and clip; it can also be called
  // alone over a header drawn elsewhere.
  DrawColumnHeaderExtras(painter, column, rect);
}

void CTARQReportPaintManager::DrawColumnHeaderExtras(QPainter& painter, const ReportColumn& column,
                                                     const QRect& rect) const {
  if (const QPixmap* icon = GetIcon(column.GetIconIndex())) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // In a header 40 pixels wide the centre is 19, so the icon covers 12 to 27 with 12 pixels free
    // on either side.
    painter.drawPixmap(QRect(rect.center() - QPoint(7, 7), QSize(16, 16)), *icon);
    painter.restore();
  }
  if (!m_drawer) return;
  // The save and restore keep the drawer's painter changes from reaching the caller.
  painter.save();
  painter.setFont(m_captionFont);
  painter.setPen(Qt::black);
  painter.setClipRect(rect, Qt::IntersectClip);
  m_drawer->DrawColumnHeader(painter, column, rect);
  painter.restore();
}

void CTARQReportPaintManager::DrawTreeGlyph(QPainter& painter, const QRect& indentBox, bool expanded) const {
  // The glyph is centred in the indent box of its level.
  const int left = indentBox.left() + (indentBox.width() - kGlyphSize) / 2 - 1;
  // The 1 taken off above makes up for the pixel DrawGlyph adds: in an indent box of 16 the offset
  // is (16 - 13) / 2 - 1 = 0, and the glyph starts at pixel 1.
  DrawGlyph(&painter, QRect(left, indentBox.top(), kGlyphSize + 2, indentBox.height()),
            expanded ? kGlyphCollapse : kGlyphExpand);
}

int CTARQReportPaintManager::MeasureRowHeight(const ReportModel& model, const ReportRecord& record,
                                              const std::vector<int>& widths) const {
  int height = m_rowHeight;
  if (m_fixedRowHeight) return height;
  for (int i = 0; i < model.GetColumnCount() && i < static_cast<int>(widths.size()); ++i) {
    const ReportColumn* column = model.GetColumn(i);
    // One-line cells cannot raise the row, whatever their text or font.
    if (!column->IsVisible() || !reportframework::IsWordBreak(column->GetAlignment())) continue;
    const ReportRecordItem* item = record.GetItem(column->GetItemIndex());
    if (!item || item->GetCaption().isEmpty()) continue;
    int width = widths[static_cast<size_t>(i)] - 2 * kTextMargin;
    // A top-level record, at depth 0, already gives up one indent. A tree column of 100 leaves 94
    // after the margins, 78 after this, and 64 with a check box.
    if (i == model.GetTreeColumn()) width -= (record.GetDepth() + 1) * kTreeIndent;
    if (item->HasCheckBox()) width -= kGlyphSize + 1;
    const QFont font = item->GetFont() ? reportframework::FontFromLogFont(*item->GetFont()) : m_textFont;
    // The tallest cell decides. The 4 is the same allowance SetTextFont adds to a line's height.
    height = std::max(height, WrappedTextBounds(font, width, item->GetCaption()).height() + 4);
  }
  return height;
}

int CTARQReportPaintManager::MeasureCellWidth(const ReportModel& model, const ReportRecord& record, int column,
                                              bool oneLine) const {
  const ReportColumn* shown = model.GetColumn(column);
  const ReportRecordItem* item = shown ? record.GetItem(shown->GetItemIndex()) : nullptr;
  // An item is found only through an existing column, so shown is not null below this line.
  if (!item || item->GetCaption().isEmpty()) return 0;
  const QFont font = item->GetFont() ? reportframework::FontFromLogFont(*item->GetFont()) : m_textFont;
  int text = 0;
  // The longest word sets the minimum here, because wrapping breaks between words.
  if (!oneLine && reportframework::IsWordBreak(shown->GetAlignment())) {
    for (const QString& word : item->GetCaption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      text = std::max(text, reportframework::TextWidth(font, word));
  } else {
    text = reportframework::TextWidth(font, item->GetCaption());
  }
  int width = 2 * kTextMargin + text;
  if (item->HasCheckBox()) width += kGlyphSize + 1;
  // Asks for the picture, not just the index, so an index without a picture adds nothing. Text of
  // 40 pixels needs 46 with margins, 60 with a check box and 78 with an icon too.
  if (GetIcon(item->GetIconIndex())) width += 18;
  return width;
}

int CTARQReportPaintManager::MeasureHeaderHeight(const ReportModel& model, const std::vector<int>& widths) const {
  // One line of caption plus 6 is the minimum, also when no column is visible; wrapped captions
  // below can only raise it.
  int height = reportframework::TextHeight(m_captionFont) + 6;
  for (int i = 0; i < model.GetColumnCount() && i < static_cast<int>(widths.size()); ++i) {
    const ReportColumn* column = model.GetColumn(i);
    if (!column->IsVisible() || !reportframework::IsWordBreak(column->GetHeaderAlignment())) continue;
    const int width = widths[static_cast<size_t>(i)] - 2 * kTextMargin;
    height = std::max(height, WrappedTextBounds(m_captionFont, width, column->GetCaption()).height() + 6);
  }
  return height;
}
