/*
 * Holds the state and decisions of a print dialog. OnInitDialog saves the printer name, the
 * printer page and the section choice, fills the check list from the view, then counts; OnCancel
 * puts those three back. Changes of printer, paper, ticks or range run into Recount, which either
 * counts on a printer kept for that purpose or shows the fixed texts. An OK or preview asked for
 * during a count is parked in m_pending and replayed by Recount once the count is over.
 */
#include "report/framework/PrintReportDialogModel.h"

#include <QPrinter>
#include <algorithm>

#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportSectionListBox.h"
#include "report/framework/IReportTextField.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportPrintInfo.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/KeyText.h"
#include "util/LongVector.h"
#include "windowbase/ProfileQuestion.h"

namespace reportframework {

namespace {

CPreferences& Preferences() { return util::Preferences(); }

// The view fills the dialog's check list through the list box it knows.
class CheckListBox : public IReportSectionListBox {
 public:
  explicit CheckListBox(windowbase::CReportSectionCheckListModel& rows) : m_rows(rows) {}
  int AddItem(const QString& text) override { return m_rows.AddRow(text, -1, false); }
  void SetItemData(int index, int data) override { m_rows.SetSectionId(index, data); }
  void SetCheck(int index, bool checked) override { m_rows.SetChecked(index, checked); }

 private:
  windowbase::CReportSectionCheckListModel& m_rows;
};

}  // namespace

// A page edit or the progress text while the view counts.
class CPrintReportDialogModel::CountField : public IReportTextField {
 public:
  // The callback runs on SetText and not here, so the starting text is not announced.
  CountField(const QString& text, std::function<void(const QString&)> changed = nullptr)
      : m_text(text), m_changed(std::move(changed)) {}
  QString GetText() const override { return m_text; }
  void SetText(const QString& text) override {
    m_text = text;
    if (m_changed) m_changed(text);
  }

 private:
  QString m_text;
  std::function<void(const QString&)> m_changed;
};

CPrintReportDialogModel::CPrintReportDialogModel(IPrintReportView* view, bool printToPdf, QObject* parent)
    : QObject(parent), m_view(view), m_printToPdf(printToPdf) {}

CPrintReportDialogModel::~CPrintReportDialogModel() = default;

void CPrintReportDialogModel::SetProfileCheck(windowbase::RecipeProfileCheck check) {
  m_profileCheck = std::move(check);
  m_profileCheckSet = true;
}

void CPrintReportDialogModel::SetPrinters(const QStringList& names, const QString& current) {
  m_printers = names;
  m_startPrinter = current;
  m_printersSet = true;
}

int CPrintReportDialogModel::ReportKind() const { return m_view ? m_view->GetObjectType() : 0; }

// Without a printer the name is empty, which SetUpPrinter takes as a request for a PDF device.
QString CPrintReportDialogModel::GetPrinterName() const {
  return HasPrinter() ? m_printers[m_printerIndex] : QString();
}

void CPrintReportDialogModel::OnInitDialog() {
  // The flag is tested rather than the list, so an empty list given through SetPrinters still
  // counts as "no printers".
  if (!m_printersSet) {
    m_printers = AvailablePrinterNames();
    m_startPrinter = CurrentPrinterName();
  }
  // indexOf gives -1 for a start printer that is not in the list, and max lifts that to 0, the
  // first printer. The index stays -1 only for an empty list, which is what HasPrinter tests.
  m_printerIndex = m_printers.isEmpty() ? -1 : std::max<int>(0, static_cast<int>(m_printers.indexOf(m_startPrinter)));
  // Taken before anything below can install another printer or page, since OnCancel restores from
  // these two.
  m_savedPrinterName = CurrentPrinterName();
  m_savedPage = platform::CurrentPrinterPage();
  m_pageLayout = PrinterPageLayout(m_savedPage);

  m_hasSections = m_view && m_view->HasSectionList();
  if (m_hasSections) {
    const int kind = ReportKind();
    // Read before the view fills the list and before ticks are stored, so Cancel has the untouched
    // choice.
    m_savedChoice = CReportSectionChoiceList(kind);
    Preferences().GetReportInfoList(true, m_savedChoice);
    m_sections.Clear(kind);
    CheckListBox box(m_sections);
    m_view->FillSectionList(box);
    if (!m_profileCheckSet) {
      IDocumentReportHandler* handler = m_view->GetDocumentReportHandler();
      // A missing handler or a document of another class gives null here; the check then stays
      // unset and RunProfileCheck does nothing. The lambdas keep the bare recipe pointer, so the
      // document must outlive their use.
      if (auto* recipe = dynamic_cast<CRecipeDoc*>(handler ? handler->GetDocument() : nullptr)) {
        m_profileCheck.hasProfile = [recipe] {
          return recipe->GetRecipe() && recipe->GetRecipe()->GetCompareProfile() != nullptr;
        };
        m_profileCheck.askSelectProfile = [recipe](const QString& text) {
          return windowbase::AskSelectProfile(*recipe, text);
        };
        m_profileCheckSet = true;
      }
    }
    // A section the profile check unticked is not printed either.
    QList<bool> before;
    // Ticks are compared before and after the check, so opening the dialog stores nothing unless
    // the check changed a row.
    for (int row = 0; row < m_sections.rowCount(); ++row) before << m_sections.IsChecked(row);
    RunProfileCheck();
    for (int row = 0; row < m_sections.rowCount(); ++row)
      if (before[row] != m_sections.IsChecked(row)) {
        SaveTicks();
        break;
      }
  }
  // The count comes last because the view must find the section choice already settled.
  m_range = m_startRange;
  Recount();
}

void CPrintReportDialogModel::SelectPrinter(int index) {
  if (IsPrinterLocked() || index < 0 || index >= m_printers.size() || index == m_printerIndex) return;
  m_printerIndex = index;
  // A scratch printer supplies the new printer's own layout, which replaces the paper edited for
  // the previous one.
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, GetPrinterName());
  m_pageLayout = printer.pageLayout();
  // Must precede Recount: it drops the counting device that was set up for the old printer.
  InstallChosenPage();
  Recount();
}

void CPrintReportDialogModel::OnPropertiesChanged(const QPageLayout& layout) {
  m_pageLayout = layout;
  InstallChosenPage();
  // The paper may have changed: its pages are counted again now, as after a change of printer.
  Recount();
  // Set after Recount, which clears the flag; set earlier, it would be lost and SetCopies would
  // not count again.
  m_propertiesPressed = true;
}

// Values below 1 become 1. After a properties edit, going from 1 to 2 copies recounts and clears
// the flag, so going on to 3 does not.
void CPrintReportDialogModel::SetCopies(int copies) {
  copies = std::max(1, copies);
  if (copies == m_copies) return;
  m_copies = copies;
  if (m_propertiesPressed) Recount();
}

void CPrintReportDialogModel::InstallChosenPage() {
  // Dropped even when no page gets installed, so the next count builds its device from the present
  // settings.
  m_countingDevice.reset();
  if (IsPdfJob() || !HasPrinter()) return;
  QPrinter printer(QPrinter::HighResolution);
  SetUpJobPrinter(printer);
  InstallPrinterPage(printer);
}

void CPrintReportDialogModel::SetUpJobPrinter(QPrinter& printer) const {
  if (IsPdfJob() || !HasPrinter()) {
    // The empty name selects the PDF device on the current printer page; the layout, copies and
    // collation held here are not applied to it.
    SetUpPrinter(printer, QString());
    return;
  }
  SetUpPrinter(printer, GetPrinterName());
  printer.setPageLayout(m_pageLayout);
  printer.setCopyCount(m_copies);
  printer.setCollateCopies(m_collate);
}

// Built on first use and kept between counts, until InstallChosenPage discards it.
QPagedPaintDevice& CPrintReportDialogModel::CountingDevice() {
  if (!m_countingDevice) {
    m_countingDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpJobPrinter(*m_countingDevice);
  }
  return *m_countingDevice;
}

void CPrintReportDialogModel::RunProfileCheck() {
  if (m_hasSections && m_profileCheckSet && ReportKind() == 2) m_sections.CheckProfileSections(m_profileCheck);
}

void CPrintReportDialogModel::SaveTicks() {
  if (m_hasSections) m_sections.SaveChecked(Preferences());
}

// The order matters: the check may untick rows, the result is then stored, and the view counts
// from what was stored.
void CPrintReportDialogModel::OnSectionCheckChanged() {
  RunProfileCheck();
  SaveTicks();
  Recount();
}

void CPrintReportDialogModel::OnSelectAllClicked(bool checked) {
  m_selectAll = checked;
  m_sections.SetAllChecked(checked);
  OnSectionCheckChanged();
}

void CPrintReportDialogModel::SetRange(Range range) {
  if (range == Range::Selection && !m_selectionAllowed) return;
  m_range = range;
  Recount();
}

// Common end of the changes that affect the page range. A call made from inside a running count
// leaves m_pending alone, and the outer call replays it when the count is done.
void CPrintReportDialogModel::Recount() {
  if (m_range == Range::Pages) {
    CountPages();
  } else {
    m_fromText = QStringLiteral("1");
    m_toText.clear();
    Q_EMIT fieldsChanged();
  }
  m_propertiesPressed = false;
  if (m_pending != kCancel && !m_counting) {
    const Result pending = m_pending;
    // Cleared before the replay so the request runs once. If OnOK or OnPrintPreview refuses,
    // finished is not emitted and the dialog stays open.
    m_pending = kCancel;
    if (pending == kPrint ? OnOK() : OnPrintPreview()) Q_EMIT finished(m_result);
  }
}

void CPrintReportDialogModel::CountPages() {
  // A count that asks for another (a tick changed under the progress box) waits for this one.
  if (m_counting) return;
  // Raised before the signal, so an OK that arrives while listeners or the view handle events is
  // parked instead of ending the dialog mid-count.
  m_counting = true;
  Q_EMIT countingChanged(true);
  QPagedPaintDevice& device = CountingDevice();
  if (m_view) {
    // The view writes into these local fields; the members take the result only after it returns,
    // replacing whatever they held.
    CountField from(m_fromText), to(m_toText);
    CountField progress(QString::fromLatin1(kCountingText), [this](const QString& text) { Q_EMIT countProgress(text); });
    ReportPrintInfo info;
    info.device = &device;
    m_view->UpdatePageCount(info, from, to, &progress);
    m_fromText = from.GetText();
    m_toText = to.GetText();
  } else if (m_pageCounter) {
    m_fromText = QStringLiteral("1");
    // A counter that reports 0 pages still gives a range of 1 to 1.
    m_toText = QString::number(std::max(1, m_pageCounter(device)));
  }
  // Lowered before the signals, so listeners that ask IsCounting see the count as over.
  m_counting = false;
  Q_EMIT countingChanged(false);
  Q_EMIT fieldsChanged();
}

namespace {
// A page number as typed, read as every whole number is; the fallback for any other text.
int PageNumber(const QString& text, int fallback) {
  int page = fallback;
  return ReadWholeNumberText(text, page) ? page : fallback;
}
}  // namespace

// The typed text is made a usable page: "0" is raised to 1, and text that is no number also gives
// 1.
int CPrintReportDialogModel::GetFromPage() const {
  if (m_range != Range::Pages) return 1;
  return std::clamp(PageNumber(m_fromText, 1), 1, static_cast<int>(ReportPrintInfo::kUnknownPage));
}

// Text that is no number leaves the end open. The from page is not consulted, so 5 to 2 stays 5 to
// 2.
int CPrintReportDialogModel::GetToPage() const {
  if (m_range != Range::Pages) return ReportPrintInfo::kUnknownPage;
  const int to = PageNumber(m_toText, ReportPrintInfo::kUnknownPage);
  return std::clamp(to, 1, static_cast<int>(ReportPrintInfo::kUnknownPage));
}

bool CPrintReportDialogModel::IsOKEnabled() const { return !m_hasSections || m_sections.IsAnyChecked(); }

bool CPrintReportDialogModel::CheckSelectedSections() {
  if (!m_hasSections) return true;
  // Stored first, because the test below reads the selection back from the preferences and not
  // from the check list.
  SaveTicks();
  if (!Preferences().GetSelectedReportSections(ReportKind()).IsEmpty()) return true;
  platform::ShowMessage(QString::fromLatin1(kNoSectionsText), platform::PromptIcon::Warning);
  return false;
}

// Returns true only when the dialog may close. A later request during the same count replaces the
// one parked earlier.
bool CPrintReportDialogModel::OnOK() {
  if (m_counting) {
    m_pending = kPrint;
    return false;
  }
  if (!CheckSelectedSections()) return false;
  if (!IsPdfJob() && !HasPrinter()) {
    if (platform::AskYesNo(QString::fromLatin1(kNoPrinterText), platform::PromptAnswer::No) !=
        platform::PromptAnswer::Yes)
      return false;
    // From here IsPdfJob is true, so the current printer name below is left as it was.
    m_printToFile = true;
  }
  if (!IsPdfJob()) SetCurrentPrinterName(GetPrinterName());
  m_result = kPrint;
  return true;
}

void CPrintReportDialogModel::OnCancel() {
  // Forgets a parked OK or preview, so a count still running does not end the dialog with finished
  // after the cancel.
  m_pending = kCancel;
  if (m_hasSections) Preferences().SetReportInfoList(ReportKind(), true, m_savedChoice);
  // The printer chosen in the dialog was only tried.
  platform::SetCurrentPrinterPage(m_savedPage);
  SetCurrentPrinterName(m_savedPrinterName);
  m_result = kCancel;
}

bool CPrintReportDialogModel::OnPrintPreview() {
  if (m_counting) {
    m_pending = kPreview;
    return false;
  }
  if (!CheckSelectedSections()) return false;
  // Unlike GetFromPage and GetToPage, nothing is clamped here: a text that is no number reaches
  // the view as 0.
  if (m_range == Range::Pages && m_view) m_view->SetPrintRange(PageNumber(m_fromText, 0), PageNumber(m_toText, 0));
  m_result = kPreview;
  return true;
}

}  // namespace reportframework
