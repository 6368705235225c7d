/*
 * Shows a report made of text rows in a grid and wraps paragraphs into such rows. Refresh builds
 * the columns when asked and then fills the records, both from GetRows. WrapParagraph measures
 * with the font that ReportCanvasFont takes from the preferences, so its line breaks depend on
 * that font.
 */
#include "report/framework/ParagraphReportHandler.h"

#include "platform/Canvas.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/TextListColumnProperties.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

platform::CanvasFont CParagraphReportHandler::ReportCanvasFont() {
  const LOGFONT& font = util::Preferences().ReportFont;
  // Starts from the default canvas font; an empty face, a zero height or a zero weight in the
  // preferences leaves that default in place.
  platform::CanvasFont canvasFont;
  const QString face = QString::fromUtf16(font.lfFaceName);
  if (!face.isEmpty()) canvasFont.face = face;
  // LOGFONT heights may be negative, and only the size is kept: -13 and 13 both give 13.
  if (font.lfHeight != 0) canvasFont.height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  if (font.lfWeight != 0) canvasFont.weight = font.lfWeight;
  return canvasFont;
}

void CParagraphReportHandler::Refresh(int flags) {
  reportframework::IReportGrid* grid = GetReportControl();
  if (!grid) return;
  // Columns are rebuilt only for exactly this value, and before the rows that go into them.
  if (flags == kRebuildColumns) BuildColumns(*grid);
  FillRows(*grid);
}

void CParagraphReportHandler::BuildColumns(reportframework::IReportGrid& grid) { BuildTextColumns(grid, GetRows()); }

void CParagraphReportHandler::FillRows(reportframework::IReportGrid& grid) { FillTextRecords(grid, GetRows()); }

// Fills lines word by word. With a width of 10 and every character 1 wide, "aaaa bbbb cccc" gives
// "aaaa bbbb " and "cccc": after the second space the line is 10 wide, and 10 + 4 exceeds the
// width. Words are never split, and the space after a word stays on its line.
void CParagraphReportHandler::WrapParagraph(platform::Canvas& canvas, const QString& text, int width,
                                            TextListRows& rows) {
  // Held for the whole call, so every TextExtent below measures in the report font.
  const platform::ScopedCanvasFont font(canvas, ReportCanvasFont());
  QString line;
  qsizetype pos = 0;
  const qsizetype length = text.size();
  while (pos < length) {
    qsizetype end = pos;
    while (end < length && text[end] != QLatin1Char(' ') && text[end] != QLatin1Char('\r')) ++end;
    const QString word = text.mid(pos, end - pos);
    if (width < canvas.TextExtent(line).width() + canvas.TextExtent(word).width()) {
      rows.AddText(line);
      line = word;
    } else {
      line += word;
    }
    // The text ended with this word, so there is no separator to read at end; the open line is
    // added after the loop.
    if (end >= length) {
      pos = end;
      break;
    }
    if (text[end] == QLatin1Char(' ')) {
      line += QLatin1Char(' ');
      pos = end + 1;
    } else {
      // A CR ends the paragraph; the LF after it belongs to the break.
      pos = end + 1;
      if (pos < length && text[pos] == QLatin1Char('\n')) ++pos;
      rows.AddText(line);
      line.clear();
    }
  }
  // Adds the last open line even when it is empty, so an empty text still gives one row.
  rows.AddText(line);
}
