/*
 * Turns report commands into windows on the active document. A command id is looked up in a static
 * table, the document's type is checked, and an open window of the same view class is brought
 * forward before a new one is made; printer and profile conditions can stop the command on the
 * way. Additional reports are found by file path instead and told apart by caption, because their
 * windows share one view class. Windows and document are asked for again at each call, so nothing
 * here holds on to a document that may close.
 */
#include "frame/ReportCommands.h"

#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

#include "app/BaseFoodDocument.h"
#include "app/TARQApp.h"
#include "frame/FrameIcons.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "platform/Prompt.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/framework/AdditionalReportRegistry.h"
#include "report/framework/ReportControlView.h"
#include "report/framework/ReportsConfigurableGroup.h"
#include "report/output/AdditionalReportController.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "report/output/AdditionalReportRunner.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ProfileQuestion.h"
#include "windowbase/TARQView.h"
#include "windowbase/WaitCursor.h"

namespace frame {

using windowbase::FindReportView;
using windowbase::ReportViewAction;

namespace {

const char* const kNoPrinterForLabel = "You must have a printer installed to view the label report.";
constexpr int kRecipe = 2;
constexpr int kPerson = 3;

// The box that says a report is being made while it is: modeless, centred over the main
// window, painted before the work starts, gone with the work.
class FormattingBox {
 public:
  explicit FormattingBox(QWidget* over) : m_dialog(over) {
    m_dialog.setWindowTitle(QStringLiteral("Formatting"));
    m_dialog.setModal(false);
    auto* layout = new QVBoxLayout(&m_dialog);
    layout->addWidget(new QLabel(QStringLiteral("Formatting report..."), &m_dialog));
    m_dialog.adjustSize();
    // The dialog's rect starts at its own origin, so its center is half its size: a 200 by 100 box
    // is moved about 100 left and 50 up from the middle of the window.
    if (over) m_dialog.move(over->geometry().center() - m_dialog.rect().center());
    m_dialog.show();
    // Painted at once, since show() only schedules a paint and the report work that follows may
    // keep the event loop from running.
    m_dialog.repaint();
    if (over) over->repaint();
  }

 private:
  QDialog m_dialog;
};

// The caption a view shows for the format on the document, as GetCaption answers it.
QString CaptionOf(const QString& format, const CTARQDocument& document) {
  QString caption = CTARQView::FormatCaption(format, CTARQView::BuildCaptionName(document));
  // A trailing asterisk goes together with the character before it, so "Soup *" becomes "Soup".
  // Without this the caption of a document so marked would not match the one its open window is
  // searched by.
  if (caption.endsWith(QLatin1Char('*'))) caption.chop(2);
  return caption;
}

}  // namespace

const std::vector<ReportCommand>& ReportCommandTable() {
  // Rows that stop early take the defaults of ReportCommand: no second update, no profile
  // question, no printer. The null in the first row only fills the place before needsPrinter.
  static const std::vector<ReportCommand> table{
      {10032, kRecipe, "CLabelProxyView", false, nullptr, true},
      {10040, kRecipe, "CRecipeCardView"},
      {10055, kRecipe, "CRecipeSpreadsheetReportView", true},
      {10056, kPerson, "CPersonSpreadsheetReportView", true},
      {10057, kRecipe, "CRecipeBarGraphReportView", false, "Bar Graph"},
      {10058, kPerson, "CPersonBarGraphReportView"},
      {10059, kRecipe, "CRecipeSingleNutrientReportView"},
      {10060, kPerson, "CPersonSingleNutrientReportView"},
      {10061, kRecipe, "CRecipeMultiColumnReportView"},
      {10062, kPerson, "CPersonMultiColumnReportView"},
      {10063, kPerson, "CRecommendationsReportView"},
      {10064, kRecipe, "CRecipeCaloriesAndFatsPieChartView"},
      {10065, kPerson, "CPersonCaloriesAndFatsPieChartView"},
      {10066, kRecipe, "CRecipeCaloriesAndFatsBarGraphReportView"},
      {10067, kPerson, "CPersonCaloriesAndFatsBarGraphReportView"},
      {10071, kPerson, "CPersonMyPyramidReportView"},
      {10072, kRecipe, "CRecipeMyPyramidReportView", false, "MyPlate"},
      {10074, kRecipe, "CRecipeSpreadsheetLabelRoundedReportView"},
  };
  return table;
}

const ReportCommand* FindReportCommand(int commandId) {
  for (const ReportCommand& command : ReportCommandTable())
    if (command.commandId == commandId) return &command;
  return nullptr;
}

bool ExportsReportSections(CTARQView* activeView) {
  // Without a view the section export is offered; a view that is no CReportControlView fails the
  // cast and gets the export of its own report.
  if (!activeView) return true;
  auto* grid = dynamic_cast<CReportControlView*>(activeView);
  return grid && grid->IsDocumentReportView();
}

CReportCommands::CReportCommands(CTARQApp& app, std::function<CTARQAppWindows*()> windows)
    : m_app(app), m_windows(std::move(windows)) {}

// The handlers capture this object, so it has to outlive the target's use of them. The id and type
// are copied into them, and the active document is looked up each time the state is asked for, so
// the commands follow a change of window.
void CReportCommands::Register(platform::CommandTarget& target) {
  for (const ReportCommand& command : ReportCommandTable()) {
    const int type = command.documentType;
    target.On(
        command.commandId, [this, id = command.commandId] { ShowReport(id); },
        [this, type](int, platform::CommandState& state) {
          const CBaseFoodDocument* document = ActiveDocument();
          state.enabled = document && document->GetDocumentType() == type;
        });
  }
  // Registered without a state handler, so the check for a person document is made when the
  // command runs.
  target.On(kCommandMyPlateAdditionalReport, [this] { ShowMyPlateAdditionalReport(); });
}

CBaseFoodDocument* CReportCommands::ActiveDocument() const {
  CTARQAppWindows* windows = Windows();
  return windows ? windows->ActiveDocument() : nullptr;
}

// Null has two meanings: there is no document or class to work with, or an open window was just
// activated. ShowReport rules out the first before it calls, and so can read null as the second.
CBaseFoodDocument* CReportCommands::GetReportTargetDocument(const QString& viewClass, const QString& caption) {
  windowbase::WaitCursor wait;
  CBaseFoodDocument* document = ActiveDocument();
  if (!document || viewClass.isEmpty()) return nullptr;
  return FindReportView(*document, viewClass, ReportViewAction::Activate, caption) ? nullptr : document;
}

CChildFrame* CReportCommands::ShowReport(int commandId) {
  const ReportCommand* command = FindReportCommand(commandId);
  CTARQAppWindows* windows = Windows();
  CBaseFoodDocument* document = ActiveDocument();
  // A report of the other kind of document has nothing to show here.
  if (!command || !windows || !document || document->GetDocumentType() != command->documentType) return nullptr;
  const QString viewClass = QString::fromLatin1(command->viewClass);

  if (command->needsPrinter) {
    // The printer's context is created on first need; only when it is still absent after that does
    // the command give up.
    if (!m_app.GetPrinterDC()) m_app.InitPrinterDC();
    if (!m_app.GetPrinterDC()) {
      platform::ShowMessage(QLatin1String(kNoPrinterForLabel), platform::PromptIcon::None);
      return nullptr;
    }
  }
  if (!GetReportTargetDocument(viewClass)) {
    // The window has already come forward in the call above; this second search only fetches it
    // for the return value.
    CTARQView* open = FindReportView(*document, viewClass);
    return open ? qobject_cast<CChildFrame*>(open->GetFrameWnd()) : nullptr;
  }
  // The question is asked only when the document has no profile to compare with yet, and declining
  // it opens nothing. For command 10057 it reads "You must select a profile to view the Bar Graph
  // report."
  if (command->profileReport && !windowbase::HasCompareProfile(*document) &&
      !windowbase::AskSelectProfile(*document, QStringLiteral("You must select a profile to view the %1 report.")
                                                   .arg(QLatin1String(command->profileReport))))
    return nullptr;

  // Starts after the printer message and the profile question, so that neither waits for the user
  // under a busy cursor.
  windowbase::WaitCursor wait;
  CChildFrame* window = windows->OpenView(*document, viewClass);
  // The spreadsheets fill their grid a second time once the window has its size.
  if (window && command->updatedTwice)
    if (CTARQView* view = window->GetActiveView()) view->RefreshView(0);
  return window;
}

void CReportCommands::ShowMyPlateAdditionalReport() {
  const QString folder = reportframework::CReportsConfigurableGroup::GetAdditionalReportsFolder();
  const QString path = folder + QStringLiteral("/Person/MyPlate.rpt");
  // The report is there when the program lists it among the person's additional reports.
  bool listed = false;
  // The listed path must equal the built one character for character, so both start from the same
  // folder string.
  for (const reportframework::CListedFile& file : reportframework::CAdditionalReportRegistry::Listing(folder))
    listed = listed || file.path == path;
  // Being listed is not enough: a report without a definition ends in the same message. This comes
  // before the look at the document, so the message also appears when no person is active.
  if (!listed || !reportoutput::FindAdditionalReportDefinition(path)) {
    platform::ShowMessage(
        QStringLiteral("Failed to open the MyPlate report.  The file ") + path + QStringLiteral(" is missing."),
        platform::PromptIcon::Warning);
    return;
  }
  CBaseFoodDocument* document = ActiveDocument();
  if (document && document->GetDocumentType() == kPerson) RunAdditionalReport(*document, path);
}

bool CReportCommands::RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath) {
  CTARQAppWindows* windows = Windows();
  if (!windows) return false;
  // One window per report and document: asked again, the open one comes forward.
  const reportoutput::AdditionalReportDefinition* definition = reportoutput::FindAdditionalReportDefinition(reportPath);
  // A path without a definition, or one that does not serve this type of document, skips the
  // search for an open window and is left to the runner, whose result is returned.
  if (definition && definition->Serves(document.GetDocumentType())) {
    const QString caption = CaptionOf(reportoutput::CAdditionalReportController::CaptionFormat(*definition), document);
    if (FindReportView(document, QLatin1String(kAdditionalReportViewClass), ReportViewAction::Activate, caption))
      return true;
  }
  windowbase::WaitCursor wait;
  // A local object, so the box stays up until the runner has returned and closes on every way out.
  FormattingBox box(&windows->Frame());
  return reportoutput::RunAdditionalReport(document, reportPath, windows->Frame().MdiArea(),
                                           DocumentKindIcon(document.GetDocumentType()));
}

int CReportCommands::GetSingleNutrientReportKey() const {
  const CBaseFoodDocument* document = ActiveDocument();
  if (!document) return -1;
  // The recipe class is tried first, then the person class; a view without an option form is
  // passed over and does not end the search.
  for (const char* viewClass : {"CRecipeSingleNutrientReportView", "CPersonSingleNutrientReportView"}) {
    auto* view = dynamic_cast<CSingleNutrientReportView*>(FindReportView(*document, QLatin1String(viewClass)));
    if (view && view->GetOptionForm()) return view->GetOptionForm()->GetSelectedNutrientKey();
  }
  return -1;
}

}  // namespace frame
