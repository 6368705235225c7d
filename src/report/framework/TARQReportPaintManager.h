#pragma once
// How report grids look, on the screen, on images and on printers alike: the text font with
// its bold form, the caption (header) font, the row height, grid lines and their colour, and
// the drawing of cells, headers and the small glyphs (tree expand buttons and check boxes).
// Every glyph is drawn with the painter, so a printed or imaged grid shows the same glyphs as
// the screen, each on its own white box. The grid owns its paint manager.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/LogFont.h"
#include "report/framework/IReportCellDrawer.h"

class QPainter;

class CTARQReportPaintManager {
 public:
  // The glyphs: the expand button of a collapsed row and the collapse button of an expanded
  // one, and the check boxes (normal and disabled).
  enum Glyph {
    kGlyphExpand = 0,
    kGlyphCollapse = 1,
    kGlyphUnchecked = 2,
    kGlyphChecked = 3,
    kGlyphUncheckedDisabled = 4,
    kGlyphCheckedDisabled = 5,
  };
  // A glyph's side in pixels, and the width that each tree level indents.
  static constexpr int kGlyphSize = 13;
  static constexpr int kTreeIndent = 16;
  // The grid kit's Office 2007 column style.
  static constexpr int kColumnStyleOffice2007 = 4;
  // The room a cell's text leaves on either side, in pixels.
  static constexpr int kTextMargin = 3;

  CTARQReportPaintManager();
  virtual ~CTARQReportPaintManager() = default;

  // Draws a glyph one pixel right of the rectangle's left, vertically centred, when there is a
  // painter and the glyph is shorter than the rectangle; answers the glyph's size plus one
  // each way, or 0 by 0 for an index that is no glyph.
  virtual QSize DrawGlyph(QPainter* painter, const QRect& rect, int glyph) const;

  // The text font: its bold form follows, and the row height becomes the text height plus 4
  // (18 when the text height is under 14).
  void SetTextFont(const LOGFONT& font);
  void SetTextFont(const QFont& font);
  const QFont& GetTextFont() const { return m_textFont; }
  const QFont& GetBoldTextFont() const { return m_boldFont; }
  const QFont& GetCaptionFont() const { return m_captionFont; }
  void SetCaptionFont(const QFont& font) { m_captionFont = font; }
  // The report font of the preferences on a grid: text font, and its bold form as captions.
  void ApplyReportFont(const LOGFONT& font);
  // The look of a report grid: column style 4, rows of variable height, grid-line colour
  // RGB(125, 125, 125), the report font, no vertical and no horizontal grid lines.
  void ApplyReportSettings(const LOGFONT& reportFont);

  int GetRowHeight() const { return m_rowHeight; }
  bool IsFixedRowHeight() const { return m_fixedRowHeight; }
  void SetFixedRowHeight(bool fixed) { m_fixedRowHeight = fixed; }
  int GetColumnStyle() const { return m_columnStyle; }
  void SetColumnStyle(int style) { m_columnStyle = style; }
  COLORREF GetGridColor() const { return m_gridColor; }
  void SetGridColor(COLORREF color) { m_gridColor = color; }
  bool HasVerticalGridLines() const { return m_verticalLines; }
  bool HasHorizontalGridLines() const { return m_horizontalLines; }
  void SetGridLines(bool vertical, bool horizontal) {
    m_verticalLines = vertical;
    m_horizontalLines = horizontal;
  }
  // The colours of selected rows.
  void SetHighlightColors(const QColor& text, const QColor& background) {
    m_highlightText = text;
    m_highlightBackground = background;
  }

  // The pictures that items and column headers name by icon index (16 by 16 pixels).
  void SetIcons(const std::vector<QPixmap>& icons) { m_icons = icons; }
  const QPixmap* GetIcon(int index) const;
  // The check-box strip, the pictures of a grid whose header shows a check mark: 0 no box,
  // then kIconUnchecked, kIconChecked and their disabled forms, drawn as the cells' boxes are.
  enum CheckBoxIcon { kIconNoBox = 0, kIconUnchecked = 1, kIconChecked = 2, kIconUncheckedDisabled = 3,
                      kIconCheckedDisabled = 4 };
  std::vector<QPixmap> CheckBoxIcons() const;

  // The drawer asked first for every cell and header (not owned; null for none).
  void SetCellDrawer(reportframework::IReportCellDrawer* drawer) { m_drawer = drawer; }
  reportframework::IReportCellDrawer* GetCellDrawer() const { return m_drawer; }

  // Draws one cell: the drawer's (told this paint manager), else background, check box, icon
  // and text (wrapped when the column's alignment holds the word-wrap bit), and the grid lines
  // asked for. A grid whose lines depend on the row draws them in an override.
  virtual void DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell) const;
  // Draws a column header: a grey box with the caption in the caption font, then its icon and
  // what the drawer adds.
  void DrawColumnHeader(QPainter& painter, const reportframework::ReportColumn& column, const QRect& rect) const;
  // What is drawn over a header already drawn (the grid widget's own header, on screen): the
  // column's icon, centred, then what the drawer adds.
  void DrawColumnHeaderExtras(QPainter& painter, const reportframework::ReportColumn& column, const QRect& rect) const;
  // The tree column's glyph of a record with children, in the indent box of its level.
  void DrawTreeGlyph(QPainter& painter, const QRect& indentBox, bool expanded) const;

  // The height of a record's row for the widths of the columns (in column order): the row
  // height, or more when a word-wrapped cell needs it and rows are of variable height.
  int MeasureRowHeight(const reportframework::ReportModel& model, const reportframework::ReportRecord& record,
                       const std::vector<int>& widths) const;
  // The width a cell of the column needs so that no part of its text is cut: its check box,
  // icon and margins with, in the item's font, the whole text in a column of one-line cells, the
  // longest word in a column that wraps its words (its row grows for the rest), or with oneLine
  // its whole text on one line there too. 0 for a cell without text.
  int MeasureCellWidth(const reportframework::ReportModel& model, const reportframework::ReportRecord& record,
                       int column, bool oneLine = false) const;
  // The header's height for the widths of the columns.
  int MeasureHeaderHeight(const reportframework::ReportModel& model, const std::vector<int>& widths) const;

 private:
  QFont m_textFont;
  QFont m_boldFont;
  QFont m_captionFont;
  int m_rowHeight = 18;
  bool m_fixedRowHeight = true;
  int m_columnStyle = 0;
  COLORREF m_gridColor = RGB(192, 192, 192);
  bool m_verticalLines = false;
  bool m_horizontalLines = true;
  QColor m_highlightText = Qt::white;
  QColor m_highlightBackground = QColor(51, 153, 255);
  reportframework::IReportCellDrawer* m_drawer = nullptr;
  std::vector<QPixmap> m_icons;
};
