#pragma once
// The print preparation that the report views and label views share: a print job's set-up
// with the print dialog (or the page range of a preview), the page count the print dialog asks
// for, and the dialog's check list of report sections. All work on the handler's print range
// and reach the view through its IPrintReportView.
#include <QString>
#include <functional>

#include "report/framework/ReportPrintInfo.h"
#include "settings/ReportSectionInfo.h"

class CLongVector;
class CReportPrintRange;
class IPrintReportView;
class QPaintDevice;

namespace reportframework {
class IReportSectionListBox;
class IReportTextField;

// The application's printer that a page count lays pages out for when the dialog has none yet
// (not owned). The print library installs it; without one nothing can be counted.
using ReportPrinterDeviceMaker = std::function<QPaintDevice*()>;
void SetReportPrinterDeviceMaker(ReportPrinterDeviceMaker maker);
}  // namespace reportframework

// Printing: the job's print dialog settings (its section list as the range says), a PDF job set
// up when the view prints to PDF, and the pages the dialog chose (every page unless it chose
// some). A preview: the range the dialog chose, once. 1 when the job may go on, 0 when the PDF
// set-up failed.
int PrepareReportPrinting(CReportPrintRange& range, reportframework::ReportPrintInfo& info, IPrintReportView* view,
                          bool inPreview, const QString& title);

// Runs the print cycle of the view that prints the job (null: none) without output to learn
// the page count and writes the range into the dialog and its two page edits; the progress text
// grows by a dot per page. With no printer nothing is counted and the count is 1.
void CountReportPages(CReportPrintRange& range, IPrintReportView* view, reportframework::ReportPrintInfo& info,
                      reportframework::IReportTextField& fromEdit, reportframework::IReportTextField& toEdit,
                      reportframework::IReportTextField* progress);

// Fills the dialog's section list from the user's working choice of the kind: every choice
// shown in lists, with its mark; or, with limiting ids, only those, checked by their include
// preference, and the working choice then selects exactly the checked ones.
void FillReportSectionListBox(CReportPrintRange& range, reportframework::IReportSectionListBox& listBox, int kind,
                              const CLongVector* limitIds);

// Adds the choice's name with its id as item data, checked as the choice is selected when
// useMark is set; answers the item's index.
int AddReportSectionChoiceToListBox(reportframework::IReportSectionListBox& listBox, const CReportSectionChoice& choice,
                                    bool useMark);

// The preference that includes a section in an ingredient statement print: 33, 42 and 45 have
// one each; every other id answers 1.
int IsReportSectionIncludedByPreference(int id);
