/*
 * Runs a caller's drawing function between a save and a restore of the print state, then uses up
 * the page's remaining rectangle.
 */
#include "report/documents/DrawnPageSection.h"

#include <QPainter>

namespace reportdocuments {

void PrintRestOfPage(reportframework::ReportPrintInfo& info, QRect& rect,
                     const std::function<void(reportframework::ReportPrintInfo&)>& draw) {
  if (info.painter) {
    info.painter->save();
    // QPainter's save and restore do not cover this field, so it is kept by hand.
    const QRect drawRect = info.drawRect;
    draw(info);
    info.drawRect = drawRect;
    info.painter->restore();
  }
  // A top of 100 and a height of 700 give a new top of 800, leaving a height of 0. This happens
  // without a painter too, so counted and drawn pages agree.
  rect.setTop(rect.top() + rect.height());
}

}  // namespace reportdocuments
