#pragma once
// What the document report sections that draw themselves share (the recipe's label page, the
// calories-and-fats pie charts of recipes and persons): each starts at the top of a page, draws
// on the print's painter in units of its own, and takes the rest of that page.
#include <QRect>
#include <functional>

#include "report/framework/ReportPrintInfo.h"

namespace reportdocuments {

// Draws the page (only while a page is drawn, not while pages are counted), leaving the
// painter's state and the page's drawing rectangle as they were; then the rectangle's top moves
// to its bottom, so nothing else prints on that page.
void PrintRestOfPage(reportframework::ReportPrintInfo& info, QRect& rect,
                     const std::function<void(reportframework::ReportPrintInfo&)>& draw);

}  // namespace reportdocuments
