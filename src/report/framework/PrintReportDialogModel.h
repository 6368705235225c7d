#pragma once
// The print dialog of every printing window, without its widgets: the printer (locked while the
// job goes to a PDF file), copies, the page range (All, Pages from and to, or Selection), and
// for a report with sections the check list of those sections in the user's order. The thin
// CPrintReportDialog shows it; tests drive it directly.
//
// The section ticks are the user's working choice of the report kind: each change is stored at
// once (and the page range counted again), so the view counts and prints what is ticked;
// Cancel puts back the choice the dialog opened with. The recipe's Bar Graph and MyPlate
// sections (51, 56) stay ticked only with a compare profile.
//
// The page range is counted on the chosen printer's paper, or, without a printer or while
// printing to PDF, on the current printer page: whenever Pages is chosen, the ticks change, the
// printer changes, or the copies change after the printer's properties were edited. OK asked
// for while pages are counted waits for the count and then ends the dialog (finished).
//
//   CPrintReportDialogModel model(&view, false);
//   model.OnInitDialog();
//   ... the user's changes ...
//   if (model.OnOK()) print model.GetFromPage() .. model.GetToPage() on model.GetPrinterName();
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/PrintPageMetrics.h"
#include "settings/ReportSectionInfo.h"
#include "windowbase/ReportSectionCheckListModel.h"

class IPrintReportView;
class QPagedPaintDevice;
class QPrinter;

namespace reportframework {

class CPrintReportDialogModel : public QObject {
  Q_OBJECT
 public:
  enum class Range { All = 0, Pages = 1, Selection = 2 };
  // How the dialog ended.
  enum Result { kCancel = 0, kPrint = 1, kPreview = 2 };

  static constexpr const char* kNoSectionsText = "There are no selected report sections to print.";
  static constexpr const char* kCountingTitle = "Calculating Pages from: and to: values.";
  static constexpr const char* kCountingText = "Calculating pages.";
  static constexpr const char* kNoPrinterText =
      "No printer is installed. Would you like to print to a PDF file instead?";

  // view: the printing view (null for a grid printed on its own, which counts its pages through
  // SetPageCounter); printToPdf: the job goes to a PDF file and the printer is locked.
  CPrintReportDialogModel(IPrintReportView* view, bool printToPdf, QObject* parent = nullptr);
  ~CPrintReportDialogModel() override;

  // ---- Set up before OnInitDialog ----
  // The page count of a grid printed on its own: the pages on the device.
  void SetPageCounter(std::function<int(QPagedPaintDevice& device)> counter) { m_pageCounter = std::move(counter); }
  // Offers the Selection range (a grid with selected rows).
  void SetSelectionAllowed(bool allowed) { m_selectionAllowed = allowed; }
  void SetPreviewAllowed(bool allowed) { m_previewAllowed = allowed; }
  // The range the dialog opens on: Pages (counted at once), as the report views ask, unless set.
  void SetStartRange(Range range) { m_startRange = range; }
  // The recipe's compare-profile check; by default the view's recipe document answers it and
  // asks through windowbase::AskSelectProfile.
  void SetProfileCheck(windowbase::RecipeProfileCheck check);
  // The printers to choose from and the one to start on; by default the system's printers and
  // the application's current printer.
  void SetPrinters(const QStringList& names, const QString& current);

  // The dialog opens: printers, the saved section choice, the view's section list with the
  // profile check, and the range starts on Pages (counted).
  void OnInitDialog();

  // ---- Printer ----
  const QStringList& GetPrinterNames() const { return m_printers; }
  int GetPrinterIndex() const { return m_printerIndex; }
  QString GetPrinterName() const;
  bool HasPrinter() const { return m_printerIndex >= 0; }
  // While printing to PDF the printer cannot be changed.
  bool IsPrinterLocked() const { return m_printToPdf; }
  // A printer of the list: its page becomes the current printer page, then the range is
  // counted again.
  void SelectPrinter(int index);
  // The paper and orientation of the job, which the Properties dialog edits.
  QPageLayout GetPageLayout() const { return m_pageLayout; }
  // After the printer's properties were edited: the page is installed and a later change of the
  // copies counts the range again.
  void OnPropertiesChanged(const QPageLayout& layout);
  int GetCopies() const { return m_copies; }
  void SetCopies(int copies);
  bool GetCollate() const { return m_collate; }
  void SetCollate(bool collate) { m_collate = collate; }
  // The job goes to a PDF file: printing to PDF, print to file, or a PDF accepted for want of a
  // printer.
  bool IsPrintToFile() const { return m_printToFile; }
  void SetPrintToFile(bool on) { m_printToFile = on; }
  bool IsPdfJob() const { return m_printToPdf || m_printToFile; }

  // ---- Sections ----
  bool HasSections() const { return m_hasSections; }
  windowbase::CReportSectionCheckListModel& Sections() { return m_sections; }
  // A tick changed (the check list's own): the profile check, the ticks stored, the range
  // counted again.
  void OnSectionCheckChanged();
  bool GetSelectAll() const { return m_selectAll; }
  void OnSelectAllClicked(bool checked);

  // ---- Range ----
  Range GetRange() const { return m_range; }
  // Pages counts the pages into from and to; All shows "1" and an empty to.
  void SetRange(Range range);
  bool IsSelectionAllowed() const { return m_selectionAllowed; }
  QString GetFromText() const { return m_fromText; }
  QString GetToText() const { return m_toText; }
  void SetFromText(const QString& text) { m_fromText = text; }
  void SetToText(const QString& text) { m_toText = text; }
  // The pages of the job: from and to of Pages as numbers (1 and the open end otherwise); a
  // range printed backwards stays backwards.
  int GetFromPage() const;
  int GetToPage() const;
  bool IsCounting() const { return m_counting; }

  // ---- Buttons ----
  bool IsOKEnabled() const;
  bool IsPreviewEnabled() const { return IsOKEnabled(); }
  bool IsPreviewShown() const { return m_previewAllowed; }
  // OK: with sections the ticks are stored, and without a selected section the warning shows and
  // the dialog stays (false). Without a printer the user is offered a PDF file instead (No
  // stays). Asked while pages are counted, it waits for the count (false now, finished later).
  bool OnOK();
  // Cancel: the section choice the dialog opened with comes back.
  void OnCancel();
  // Print Preview: the same check as OK; with Pages the range is stored in the view for the
  // preview. The dialog then ends without printing (kPreview).
  bool OnPrintPreview();
  Result GetResult() const { return m_result; }

  // A printer set up for the job's device: the chosen printer with the job's paper, copies and
  // collation, or a PDF device on the current printer page.
  void SetUpJobPrinter(QPrinter& printer) const;

 Q_SIGNALS:
  // Counting starts (true) and ends (false); the progress text grows a dot per page.
  void countingChanged(bool counting);
  void countProgress(const QString& text);
  // The fields changed without the dialog asking: its controls show them again.
  void fieldsChanged();
  // An OK that waited for the count ended the dialog.
  void finished(int result);

 private:
  class CountField;

  // Counts the range when it is Pages, else shows All; the properties flag is cleared.
  void Recount();
  void CountPages();
  QPagedPaintDevice& CountingDevice();
  void RunProfileCheck();
  void SaveTicks();
  bool CheckSelectedSections();
  int ReportKind() const;
  // The printer's page as the current printer page.
  void InstallChosenPage();

  IPrintReportView* m_view;
  bool m_printToPdf;
  bool m_printToFile = false;
  bool m_hasSections = false;
  bool m_previewAllowed = true;
  bool m_selectionAllowed = false;
  bool m_selectAll = false;
  bool m_propertiesPressed = false;
  bool m_counting = false;
  // OK or Print Preview asked while pages were counted.
  Result m_pending = kCancel;
  bool m_printersSet = false;
  bool m_profileCheckSet = false;
  Range m_range = Range::Pages;
  Range m_startRange = Range::Pages;
  QString m_fromText = QStringLiteral("1");
  QString m_toText;
  int m_copies = 1;
  bool m_collate = true;
  QStringList m_printers;
  QString m_startPrinter;
  // The application's printer when the dialog opened, back after Cancel.
  QString m_savedPrinterName;
  platform::PrinterPage m_savedPage;
  int m_printerIndex = -1;
  QPageLayout m_pageLayout;
  Result m_result = kCancel;
  windowbase::CReportSectionCheckListModel m_sections;
  CReportSectionChoiceList m_savedChoice;
  windowbase::RecipeProfileCheck m_profileCheck;
  std::function<int(QPagedPaintDevice&)> m_pageCounter;
  std::unique_ptr<QPrinter> m_countingDevice;
};

}  // namespace reportframework
