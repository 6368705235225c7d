/*
 * Prepares a job's page range, counts its pages and fills the section list of the print dialog.
 * PrepareReportPrinting leaves the highest page unknown for a print job; CountReportPages then
 * runs the view's whole print cycle without a painter until the view has put the real number into
 * maxPage. FillReportSectionListBox is separate from both and works on the section choices kept in
 * the preferences. Counting changes the recount flag, the PDF mode and the painter for a while and
 * sets them back.
 */
#include "report/framework/ReportPrintPreparation.h"

#include <QPaintDevice>
#include <algorithm>

#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportPdfPrinter.h"
#include "report/framework/IReportSectionListBox.h"
#include "report/framework/IReportTextField.h"
#include "report/framework/ReportPrintRange.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/LongVector.h"

using reportframework::ReportPrintInfo;

namespace reportframework {
namespace {
ReportPrinterDeviceMaker& DeviceMaker() {
  // Built on first use, so a maker may be installed at any point of start-up.
  static ReportPrinterDeviceMaker maker;
  return maker;
}
}  // namespace

void SetReportPrinterDeviceMaker(ReportPrinterDeviceMaker maker) { DeviceMaker() = std::move(maker); }
}  // namespace reportframework

int PrepareReportPrinting(CReportPrintRange& range, ReportPrintInfo& info, IPrintReportView* view, bool inPreview,
                          const QString& title) {
  if (inPreview) {
    const int first = range.GetFirstPage();
    const int last = range.GetLastPage();
    // Without a valid range, such as -1 and -1, the information keeps the limits it came with.
    if (first >= 1 && last >= 1 && first <= last) {
      info.minPage = static_cast<uint16_t>(std::min(first, 0xFFFF));
      info.maxPage = static_cast<uint16_t>(std::min(last, 0xFFFF));
      // The range serves one preview only; left in place, it would limit the next one too.
      range.SetPrintRangePages(-1, -1);
    }
    return 1;
  }
  info.hasDialog = true;
  info.dialogShowsSections = range.GetPrintRangeShowSections();
  reportframework::IReportPdfPrinter* pdf = view ? view->GetPDFPrinter() : nullptr;
  // Comes before the range is read below, so page numbers set by the PDF set-up are the ones kept.
  if (pdf && pdf->IsPrintToPDF() && !pdf->BeginPrintToPDF(info, title)) {
    info.hasDialog = false;
    return 0;
  }
  // The pages chosen in the print dialog stay; the count learns the rest.
  const uint16_t from = info.fromPage;
  const uint16_t to = info.toPage;
  info.ResetRange();
  info.fromPage = from;
  info.toPage = to;
  return 1;
}

void CountReportPages(CReportPrintRange& range, IPrintReportView* view, ReportPrintInfo& info,
                      reportframework::IReportTextField& fromEdit, reportframework::IReportTextField& toEdit,
                      reportframework::IReportTextField* progress) {
  info.hasDialog = true;
  info.ResetRange();

  range.SetPrintRangeRecount(true);
  reportframework::IReportPdfPrinter* pdf = view ? view->GetPDFPrinter() : nullptr;
  const bool printToPdf = pdf && pdf->IsPrintToPDF();
  // PDF mode is off while counting and gets its former value back after the loop.
  if (pdf) pdf->SetPrintToPDF(false);
  info.continuePrinting = true;

  if (!info.device && reportframework::DeviceMaker()) info.device = reportframework::DeviceMaker()();
  if (view && info.device) {
    info.fromPage = info.minPage;
    info.toPage = info.maxPage;
    // Pages are laid out but not drawn: no painter while counting.
    QPainter* const painter = info.painter;
    info.painter = nullptr;
    view->OnBeginPrinting(info);
    const int minPage = info.minPage;
    const int maxPage = info.maxPage;
    // OnBeginPrinting may have changed the limits, so the range is clamped again; std::max keeps
    // the upper bound from falling below the lower.
    const int start = std::clamp<int>(info.fromPage, minPage, std::max(minPage, maxPage));
    const int end = std::clamp<int>(info.toPage, minPage, std::max(minPage, maxPage));
    const int step = end < start ? -1 : 1;
    // An int, since the stop value can reach 0xFFFF + 1, which 16 bits cannot hold.
    int stop = end == ReportPrintInfo::kUnknownPage ? ReportPrintInfo::kUnknownPage : end + step;
    for (int page = start; page != stop && page >= 1 && page <= ReportPrintInfo::kUnknownPage; page += step) {
      info.currentPage = static_cast<unsigned>(page);
      view->OnPrepareDC(info);
      // Ends the count when the view finds in OnPrepareDC that the page does not exist. Otherwise
      // the view prepares again, now with the full device as drawRect.
      if (!info.continuePrinting) break;
      info.drawRect = QRect(0, 0, info.device->width(), info.device->height());
      view->OnPrepareDC(info);
      view->OnPrint(info);
      // The view may learn its page count while printing. If maxPage becomes 3 during page 1, stop
      // moves from 0xFFFF to 4 and the loop ends after page 3.
      if (step > 0) stop = info.maxPage + step;
      if (progress) progress->SetText(progress->GetText() + QLatin1Char('.'));
    }
    view->OnEndPrinting(info);
    info.painter = painter;
  }

  if (pdf) pdf->SetPrintToPDF(printToPdf);
  range.SetPrintRangeRecount(false);
  // The view may have cleared the flag to end the count; left so, it would read as no page
  // following.
  info.continuePrinting = true;

  // With no view or no device the maximum is still unknown, and one page is assumed.
  const int pages = info.maxPage == ReportPrintInfo::kUnknownPage ? 1 : info.maxPage;
  const QString pagesText = QString::number(pages);
  if (toEdit.GetText() != pagesText) {
    info.toPage = static_cast<uint16_t>(pages);
    toEdit.SetText(pagesText);
  }
  if (fromEdit.GetText() != QStringLiteral("1")) {
    info.fromPage = 1;
    fromEdit.SetText(QStringLiteral("1"));
  }
}

int AddReportSectionChoiceToListBox(reportframework::IReportSectionListBox& listBox, const CReportSectionChoice& choice,
                                    bool useMark) {
  const int index = listBox.AddItem(choice.name);
  listBox.SetItemData(index, choice.id);
  // Without useMark the check is left to the caller, as in the limited list below.
  if (useMark) listBox.SetCheck(index, choice.selected);
  return index;
}

int IsReportSectionIncludedByPreference(int id) {
  const CPreferences& prefs = util::Preferences();
  switch (id) {
    case 33:
      return prefs.IncludeIngredientStmtRecipeItems;
    case 42:
      return prefs.IncludeIngredientStmtIngredientStmt;
    case 45:
      return prefs.IncludeIngredientStmtIngredientsByWgt;
    default:
      return 1;
  }
}

// Limited ids are listed even when IsReportSectionHiddenInLists would hide them, and the stored
// choices are rewritten; the unlimited list changes nothing in the preferences.
void FillReportSectionListBox(CReportPrintRange&, reportframework::IReportSectionListBox& listBox, int kind,
                              const CLongVector* limitIds) {
  CPreferences& prefs = util::Preferences();
  CReportSectionChoiceList choices(kind);
  prefs.GetReportInfoList(true, choices);
  const bool showCost = prefs.GetShowCost() != 0;

  if (!limitIds || limitIds->IsEmpty()) {
    for (const CReportSectionChoice& choice : choices.Choices())
      if (!IsReportSectionHiddenInLists(choice, showCost)) AddReportSectionChoiceToListBox(listBox, choice, true);
    return;
  }
  int placed = 0;
  // A copy, because SetReportSectionChoice changes the choices during the loop.
  const QList<CReportSectionChoice> list = choices.Choices();
  for (CReportSectionChoice choice : list) {
    // Each choice starts unselected, so those outside the limit are stored as off.
    choice.selected = false;
    // Once as many items are placed as there are ids, the remaining choices are only cleared.
    if (placed < limitIds->GetCount() && limitIds->Contains(choice.id)) {
      const int index = AddReportSectionChoiceToListBox(listBox, choice, false);
      // Only the value 1 checks the item; an id without a preference of its own answers 1 and is
      // checked.
      const bool included = IsReportSectionIncludedByPreference(choice.id) == 1;
      listBox.SetCheck(index, included);
      choice.selected = included;
      ++placed;
    }
    choices.SetReportSectionChoice(choice.id, choice);
  }
  prefs.SetReportInfoList(kind, true, choices);
}
