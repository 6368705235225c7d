#pragma once
// The base of the text sections that word-wrap a text into lines: the text is measured with
// the report font at the width of the printed page and broken at blanks; a CR LF (or a lone CR)
// ends a paragraph. The section builds the text when it is prepared, then refreshes:
//   handler.BuildText(canvas, grid, pageWidth);  handler.Refresh(IReportHandler::kRebuildColumns);
#include <QString>

#include "report/framework/DocumentStringListReportHandler.h"

class TextListRows;

namespace platform {
class Canvas;
struct CanvasFont;
}  // namespace platform

class CParagraphReportHandler : public CDocumentStringListReportHandler {
 public:
  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // The concrete handler's lines.
  virtual TextListRows& GetRows() = 0;

  // With exactly the rebuild flag, the columns; then, always, the rows (the section
  // repopulates the grid).
  void Refresh(int flags) override;
  void BuildColumns(reportframework::IReportGrid& grid) override;
  void FillRows(reportframework::IReportGrid& grid) override;

  // Appends the text's lines at the width (in the canvas's units) to the rows, measured with
  // the ReportFont preference; the canvas's font is put back. A line that would grow wider than
  // the width is ended before the word; a word wider than the width stands on a line of its
  // own. The last line is appended even when empty.
  static void WrapParagraph(platform::Canvas& canvas, const QString& text, int width, TextListRows& rows);
  // The ReportFont preference as a canvas font.
  static platform::CanvasFont ReportCanvasFont();
};
