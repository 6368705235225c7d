/*
 * Serves a report grid on screen, with its font, commands and saved column layout, and on paper,
 * page by page. Printer, PDF and preview jobs meet in RunJob, whose driver works with the view's
 * IPrintReportView side and the handler's print range. The recount flag of that range is shared
 * state: while it is set, PrintOnePage notes in m_pageFirstRows where the next page starts, and
 * once StorePrintRange clears it the list stays as counted. BeginPrintingPages must come before
 * PrintOnePage, which refuses pages that the list does not reach. The handler comes from the
 * derived view and may be null, which the printing steps check.
 */
#include "report/framework/ReportControlView.h"

#include <QHideEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <climits>

#include "app/BaseFoodDocument.h"
#include "app/ItemDocumentFrame.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportChildFrame.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportPageHeaderFooter.h"
#include "report/framework/ReportPrintCommands.h"
#include "report/framework/ReportPreferences.h"
#include "report/framework/ReportPrintDriver.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportRowsToDelimitedText.h"
#include "report/framework/ReportSection.h"
#include "report/framework/ReportSectionList.h"
#include "report/framework/TARQPreviewView.h"
#include "settings/Preferences.h"
#include "windowbase/CommandIds.h"

using reportframework::Prefs;
using reportframework::ReportPrintInfo;

namespace {

// Whether the device prints colour: a printer in grayscale mode does not.
bool IsColorDevice(const QPaintDevice* device) {
  // A device that is not a QPrinter, such as a PDF writer, fails the cast and counts as colour.
  if (const auto* printer = dynamic_cast<const QPrinter*>(device)) return printer->colorMode() == QPrinter::Color;
  return true;
}

// Whether the section prints on the page: started on it or before, and not finished before it.
bool PrintsOnPage(const CReportSection* section, unsigned page) {
  // A first page of 0 means not started, and a last page of 0 means not finished. With first 2 and
  // last 0, page 3 prints; with first 2 and last 4, page 5 does not.
  if (!section || section->GetFirstPage() == 0 || page < section->GetFirstPage()) return false;
  return section->GetLastPage() == 0 || page <= section->GetLastPage();
}
}  // namespace

CReportControlView::CReportControlView(int viewKind, int leadingColumns, QWidget* parent)
    : QMainWindow(parent), CTARQView(QString(), viewKind), m_leadingColumns(leadingColumns) {
  // QMainWindow makes itself a top-level window even when it has a parent; plain widget flags let
  // the view sit inside its frame.
  setWindowFlags(Qt::Widget);
  // Expanding rows while a preview shows the pages would leave the preview behind the grid.
  const auto notWhilePreviewing = [this](int, platform::CommandState& state) { state.enabled = !IsInPrintPreview(); };
  Commands().On(
      kCommandExpandAll,
      [this] {
        if (m_grid) m_grid->GetModel().ExpandLevels(kExpandAllLevels);
      },
      notWhilePreviewing);
  Commands().On(
      kCommandCollapseAll,
      [this] {
        if (m_grid) m_grid->CollapseAll();
      },
      notWhilePreviewing);
  RegisterPrintCommands();
}

void CReportControlView::RegisterPrintCommands() {
  Commands().On(windowbase::kCommandFilePageSetup, [this] { reportframework::RunPageSetup(this); });
  Commands().On(windowbase::kCommandFilePrint, [this] { OnFilePrint(false); });
  Commands().On(windowbase::kCommandFilePrintDirect, [this] { OnFilePrint(true); });
  Commands().On(windowbase::kCommandFilePrintPreview, [this] { ShowPrintPreview(); });
  Commands().On(windowbase::kCommandFilePrintToPdf, [this] { OnFilePrintToPdf(); });
}

CReportControlView::~CReportControlView() {
  // The callbacks given to the preview capture this view, so the preview must not outlive it. The
  // QPointer is already null if the dialog has gone, which prevents a second delete.
  if (m_preview) delete m_preview.data();
}

void CReportControlView::SetReportControl(CReportControl* grid) {
  m_grid = grid;
  // The main window takes ownership of the grid and disposes of an earlier central widget. Null
  // clears just the pointer and leaves the central widget where it is.
  if (grid) setCentralWidget(grid);
}

CDocumentReportHandler* CReportControlView::GetReportHandler() {
  platform::ShowMessage(QString::fromLatin1(kOverrideMissingText), platform::PromptIcon::Error);
  return nullptr;
}

bool CReportControlView::PrintsHeaderFooter(int) { return true; }

void CReportControlView::ContinuePrinting(ReportPrintInfo& info) {
  const int rows = m_grid ? m_grid->GetModel().GetRecordCount() : 0;
  // The first page of an empty report is let through with the continue flag untouched.
  if (info.currentPage == 1 && rows == 0) return;
  const size_t listed = m_pageFirstRows.size();
  // The list holds one starting row per known page. With {0, 40} and 90 rows, page 2 goes on
  // because 40 is below 90, while page 3 lies past the end of the list and stops the run.
  if (info.currentPage == listed && m_pageFirstRows.back() >= rows) {
    info.continuePrinting = false;
  } else if (info.currentPage > listed) {
    info.continuePrinting = false;
  }
}

void CReportControlView::SetupReportControl() {
  if (!m_grid) return;
  // Resets the saved options to their defaults, so this has to happen before LoadLayout fills them
  // from the file.
  m_layoutFlags = {};
  m_grid->ApplyReportSettings(Prefs().ReportFont);
  m_grid->SetSelectionEnabled(false);
  m_grid->SetFreezeColumnsCount(m_layoutFlags.freezeColumnsCount);
}

void CReportControlView::SetFreezeColumnsCount(int count) {
  m_layoutFlags.freezeColumnsCount = count;
  if (m_grid) m_grid->SetFreezeColumnsCount(count);
}

// The hint is not looked at: any update applies the font again and sets the printer up with the
// current scale.
void CReportControlView::OnUpdate(int) {
  if (m_grid) m_grid->ApplyReportSettings(Prefs().ReportFont);
  SetUpPrinter();
  update();
}

void CReportControlView::SetUpPrinter() {
  m_printer.Setup(m_leadingColumns, reportframework::ReportPrintScale(), true, true, 1);
}

// The order matters: the set-up resets the layout flags and freezes the default number of columns,
// so the stored layout is loaded last to win over it.
void CReportControlView::OnInitialUpdate() {
  SetupReportControl();
  OnUpdate(IReportHandler::kRebuildColumns);
  RestoreWindowPlacement();
  // From now on the layout is saved when the view hides, whatever LoadLayout found.
  m_layoutLoaded = true;
  LoadLayout();
}

void CReportControlView::OnFrameActivated() {
  CTARQView::OnFrameActivated();
  // A document that is not a CBaseFoodDocument reaches the frame as null through the cast.
  if (IItemDocumentFrame* frame = ItemDocumentFrame())
    frame->SetActiveDocument(dynamic_cast<CBaseFoodDocument*>(GetViewDocument()), 1);
}

void CReportControlView::SaveLayout() {
  if (!m_grid) return;
  QString why;
  if (!reportframework::SaveReportLayout(reportframework::ReportLayoutFilePath(), GetPlacementSection(),
                                         m_grid->GetModel(), m_layoutFlags, &why))
    reportframework::ShowReportLayoutSaveFailure(why);
}

void CReportControlView::LoadLayout() {
  if (!m_grid) return;
  // The frozen-column count is passed to the grid just when the load succeeds; otherwise the grid
  // keeps the one from its set-up.
  if (reportframework::LoadReportLayout(reportframework::ReportLayoutFilePath(), GetPlacementSection(),
                                        m_grid->GetModel(), &m_layoutFlags))
    m_grid->SetFreezeColumnsCount(m_layoutFlags.freezeColumnsCount);
}

// Before the first load there is no user layout to keep, and saving then would overwrite the
// stored one with defaults. Spontaneous hides come from the window system, for example on
// minimising, and are skipped.
void CReportControlView::hideEvent(QHideEvent* event) {
  // A view is hidden when its frame closes: the layout of the grid is kept then (and on any
  // other hiding, which does no harm).
  if (m_layoutLoaded && !event->spontaneous()) SaveLayout();
  QMainWindow::hideEvent(event);
}

QString CReportControlView::GetExportText(QChar delimiter) {
  if (!m_grid) return QString();
  const reportframework::ReportModel& model = m_grid->GetModel();
  return reportframework::ReportRowsToDelimitedText(model, delimiter, model.GetColumnCount());
}

int CReportControlView::PrintSections(ReportPrintInfo&, QRect&, int*) { return -1; }

int CReportControlView::PrintPageBody(ReportPrintInfo& info, QRect& rect) {
  if (!info.device) return INT_MAX;
  int found = 0;
  // The find pass works on a copy, so it cannot shift the rectangle used for the real printing. It
  // has to come first because the section it names decides whether there is a header and footer.
  QRect probe = rect;
  PrintSections(info, probe, &found);
  if (PrintsHeaderFooter(found)) {
    const CPreferences& prefs = Prefs();
    QString footnote;
    if (!prefs.ShowLabelNutrientsOnly) {
      CDocumentReportHandler* handler = GetReportHandler();
      const CReportSection* spreadsheet =
          handler ? handler->GetReportSectionList().FindSection(kLabelRoundedSection) : nullptr;
      // Either sign is enough: the find pass named the section, or its recorded pages cover this
      // one. The second catches a page that it shares with another section named by the find pass.
      if (found == kLabelRoundedSection || PrintsOnPage(spreadsheet, info.currentPage))
        footnote = QString::fromLatin1(kLabelRoundedFootnote);
    }
    // A smaller scale gives more units to the inch, so the same content comes out smaller: 0.5
    // gives 200 units and 1.0 gives 100.
    const int unitsPerInch = static_cast<int>(100 / reportframework::ReportPrintScale());
    const bool color = IsColorDevice(info.device);
    int header = 0;
    int footer = 0;
    // Without a painter the header and footer are measured but not drawn. The body must lose the
    // same height either way, or the pages counted would break at other rows than the pages
    // printed.
    if (info.painter) {
      reportframework::DrawReportPageHeaderFooter(*info.painter, prefs, rect, static_cast<int>(info.currentPage),
                                                  GetCaption(), header, footer, footnote, color, unitsPerInch);
    } else {
      const reportframework::ReportPageLayout layout =
          reportframework::LayoutReportPageHeaderFooter(prefs, rect, static_cast<int>(info.currentPage), GetCaption(),
                                                        footnote, color, unitsPerInch, QDateTime::currentDateTime());
      header = layout.headerHeight;
      footer = layout.footerHeight;
    }
    // Leaves two units between the body and the header and footer. A rectangle from 100 to 1100
    // with a header of 50 and a footer of 30 becomes 152 to 1068.
    rect.setTop(rect.top() + header + 2);
    rect.setBottom(rect.bottom() - footer - 2);
  }
  if (info.painter) info.painter->setBackground(Qt::white);
  // The null id makes this the real pass, in what is left of the rectangle.
  return PrintSections(info, rect, nullptr);
}

void CReportControlView::ShowPrintPreview() { PreparePrinting(); }

void CReportControlView::OnFilePrint(bool direct) {
  IPrintReportView* view = GetPrintView();
  // A view that does not implement IPrintReportView ignores the print commands.
  if (!view) return;
  reportframework::PrintJobTargets targets;
  targets.toPrinter = [this](QPrinter& printer, int from, int to) { return PrintTo(printer, from, to); };
  targets.toPdf = [this](int from, int to) { return PrintToPdf(from, to); };
  // The preview opens once the dialog has gone, as a command of its own.
  targets.preview = [this] {
    QMetaObject::invokeMethod(
        this, [this] { Commands().OnCommand(windowbase::kCommandFilePrintPreview); }, Qt::QueuedConnection);
  };
  reportframework::RunPrintCommand(*view, direct, targets, this);
}

void CReportControlView::OnFilePrintToPdf() {
  if (!m_pdfPrinter.IsAvailable()) return;
  // The request lasts just as long as the print command, so a later ordinary print does not
  // inherit it.
  m_pdfPrinter.SetPrintToPDF(true);
  OnFilePrint(false);
  m_pdfPrinter.SetPrintToPDF(false);
}

QRect CReportControlView::PrintablePageRect(const ReportPrintInfo& info) const {
  if (!info.device) return info.drawRect;
  const double scale = reportframework::ReportPrintScale();
  const QRect page = reportframework::ReportLogicalPage(*info.device, scale);
  const CPreferences& prefs = Prefs();
  const double units = 100.0 / scale;
  // Margins are in inches and are turned into logical units: 0.5 inch at scale 0.5 is 0.5 * 200 =
  // 100 units. The right and bottom values are negative because adjusted adds to the edges.
  return page.adjusted(static_cast<int>(prefs.PrintLeftMargin * units), static_cast<int>(prefs.PrintTopMargin * units),
                       -static_cast<int>(prefs.PrintRightMargin * units),
                       -static_cast<int>(prefs.PrintBottomMargin * units));
}

void CReportControlView::StorePrintRange(int firstPage, int lastPage) {
  if (CReportPrintRange* range = GetPrintRangeOf()) {
    range->SetPrintRangePages(firstPage, lastPage);
    // Ends the counting phase: from here on PrintOnePage leaves the learned page starts alone.
    range->SetPrintRangeRecount(false);
  }
}

void CReportControlView::CountPrintPages(ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                                         reportframework::IReportTextField& toField,
                                         reportframework::IReportTextField* counter) {
  // Without a print range nothing is counted and the fields keep what they show.
  if (CReportPrintRange* range = GetPrintRangeOf())
    CountReportPages(*range, GetPrintView(), info, fromField, toField, counter);
}

int CReportControlView::PrintSectionList(ReportPrintInfo& info, QRect& rect, bool printAll, int* foundId) {
  CDocumentReportHandler* handler = GetReportHandler();
  if (!handler) return CReportSectionList::kEndOfDocument;
  return handler->GetReportSectionList().PrintPage(info, rect, handler->GetPrintRange().GetPrintRangeRecount(),
                                                   printAll, foundId);
}

void CReportControlView::EndSectionListPrinting(ReportPrintInfo& info) {
  // The section list ends its run first, and the view's own end step follows even when there is no
  // handler.
  if (CDocumentReportHandler* handler = GetReportHandler()) handler->GetReportSectionList().EndPrint(&info);
  EndPrintingPages(info);
}

void CReportControlView::BeginPrintingPages(ReportPrintInfo& info) {
  CReportPrintRange* range = GetPrintRangeOf();
  // A count starts from a list that knows just page 1, at row 0. A run after the count keeps the
  // list, because PrintOnePage needs it to accept the later pages.
  if (!range || range->GetPrintRangeRecount()) m_pageFirstRows = {0};
  SetUpPrinter();
}

void CReportControlView::PrepareDCForPage(ReportPrintInfo& info) {
  // Done before the painter test, so that a run without a painter can stop as well.
  ContinuePrinting(info);
  if (info.painter && info.device) {
    reportframework::MapReportPainter(*info.painter, *info.device, reportframework::ReportPrintScale());
    // The page is laid out as the grid is: a right-to-left grid prints its page mirrored.
    info.painter->setLayoutDirection(m_grid ? m_grid->layoutDirection() : layoutDirection());
  }
}

void CReportControlView::PrintOnePage(ReportPrintInfo& info) {
  if (!info.device) return;
  const size_t page = info.currentPage;
  // Page numbers start at 1, and page n needs n entries in the list. A page beyond them has no
  // known start, so the run ends.
  if (page < 1 || page > m_pageFirstRows.size()) {
    info.continuePrinting = false;
    return;
  }
  QRect rect = PrintablePageRect(info);
  // The information keeps the whole printable area, while the local rectangle shrinks as the
  // header and footer are taken off.
  info.drawRect = rect;
  const int result = PrintPageBody(info, rect);
  // Results below -1 end the run. The value -1 itself does not, since the base PrintSections and a
  // section without a grid return it.
  if (result < -1) {
    info.continuePrinting = false;
    return;
  }
  CReportPrintRange* range = GetPrintRangeOf();
  if (range && range->GetPrintRangeRecount()) {
    const int rows = m_grid ? m_grid->GetModel().GetRecordCount() : 0;
    // A result at or past the last row is stored as 0. With 90 rows, a result of 40 on page 1
    // makes the list {0, 40}, and 90 on page 2 makes it {0, 40, 0}.
    const int next = result >= rows ? 0 : result;
    // Index page is the entry of the following page, as the list counts from 0. An entry already
    // there is overwritten, so counting a page again does not lengthen the list.
    if (page < m_pageFirstRows.size())
      m_pageFirstRows[page] = next;
    else
      m_pageFirstRows.push_back(next);
  }
}

void CReportControlView::EndPrintingPages(ReportPrintInfo&) {}

CReportChildFrame* CReportControlView::GetReportFrame() const {
  return dynamic_cast<CReportChildFrame*>(GetFrameWnd());
}

// The base does not implement the interface itself; the cast finds it on a derived view that does,
// and gives null otherwise.
IPrintReportView* CReportControlView::GetPrintView() { return dynamic_cast<IPrintReportView*>(this); }

CReportPrintRange* CReportControlView::GetPrintRangeOf() {
  CDocumentReportHandler* handler = GetReportHandler();
  return handler ? &handler->GetPrintRange() : nullptr;
}

// Needs both a print view and a print range, and fails before starting without them. When a PDF
// writer is open after the run, the answer is that of closing the file, which is told whether the
// run succeeded.
bool CReportControlView::RunJob(ReportPrintInfo& info, QPagedPaintDevice* device) {
  IPrintReportView* view = GetPrintView();
  CReportPrintRange* range = GetPrintRangeOf();
  if (!view || !range) return false;
  reportframework::ReportPrintDriver driver(*view, *range);
  const bool ok = driver.Run(info, device);
  // A PDF job's file is complete once its writer goes (after the last page, never between the
  // count and the pages); only then does it take the chosen file's place.
  if (m_pdfPrinter.GetWriter()) return m_pdfPrinter.EndPrintToPDF(ok);
  return ok;
}

bool CReportControlView::PrintTo(QPrinter& printer, int fromPage, int toPage) {
  ReportPrintInfo info;
  info.fromPage = static_cast<uint16_t>(fromPage);
  info.toPage = static_cast<uint16_t>(toPage);
  return RunJob(info, &printer);
}

bool CReportControlView::PrintToPdf(int fromPage, int toPage) {
  // OnFilePrintToPdf may have set the request already, so the earlier value is put back afterwards
  // instead of being cleared.
  const bool requested = m_pdfPrinter.IsPrintToPDF();
  m_pdfPrinter.SetPrintToPDF(true);
  ReportPrintInfo info;
  info.fromPage = static_cast<uint16_t>(fromPage);
  info.toPage = static_cast<uint16_t>(toPage);
  // The job is given no device here, unlike the printer and preview jobs, which pass theirs.
  const bool ok = RunJob(info, nullptr);
  m_pdfPrinter.SetPrintToPDF(requested);
  return ok;
}

QPrintPreviewDialog* CReportControlView::GetPreviewDialog() const { return m_preview.data(); }

bool CReportControlView::OpenPrintPreview() {
  // A preview that is already open counts as success, and no second one is made.
  if (m_preview) return true;
  // The panes give their room to the preview while it is open.
  if (CReportChildFrame* frame = GetReportFrame()) frame->HidePanesForPreview();
  m_preview = reportframework::CTARQPreviewView::Open(
      this, GetCaption(), [this](QPrinter* printer) { RunPreview(printer); }, [this] { OnPreviewFinished(); });
  return true;
}

void CReportControlView::ClosePrintPreview() {
  // This just asks the dialog to close; the clean-up is left to OnPreviewFinished.
  if (m_preview) m_preview->close();
}

// Each call runs a whole job on the preview's printer, with the page range left at its defaults.
void CReportControlView::RunPreview(QPrinter* printer) {
  if (!printer) return;
  ReportPrintInfo info;
  info.preview = true;
  RunJob(info, printer);
}

void CReportControlView::OnPreviewFinished() {
  // Cleared first, so that a ClosePrintPreview during the steps below finds nothing to close. The
  // closing mark stays set around both end steps and is taken off last.
  m_preview = nullptr;
  SetClosingPreview(true);
  EndPrintPreview();
  OnEndPrintPreview();
  SetClosingPreview(false);
}

void CReportControlView::OnEndPrintPreview() {
  // The panes return before the hook runs, so an override of RestoreAfterPreview works on the
  // restored frame.
  if (CReportChildFrame* frame = GetReportFrame()) frame->RestorePanesAfterPreview();
  RestoreAfterPreview();
}
