#pragma once
// The base of the handlers of document reports (the report view of an ingredient, recipe or
// person document): a list of sections, each with its own grid. The grid operations go to the
// section being refreshed (the section list's refreshing id); the kind comes from the view;
// the selected sections of the document's kind export as plain text.
#include <QRect>
#include <QString>

#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/ReportControlHandler.h"

class CReportControlSection;

class CDocumentReportHandler : public CReportControlHandler, public IDocumentReportHandler {
 public:
  // The view that owns the handler (not owned; may be null).
  explicit CDocumentReportHandler(IPrintReportView* view);
  ~CDocumentReportHandler() override;

  // Sets the document adaptor from the document, attaches the report's column handler and
  // creates the first section.
  virtual void Initialize(CTARQDocument* document) = 0;

  // Refreshes every grid section (or those of a mode) through the section list.
  void Refresh(int flags) override;
  // Rebuilds the columns of the refreshing section through the column handler, keeping the
  // widths.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The refreshing section fills its rows; nothing without one.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The refreshing section rebuilds; nothing without one.
  void OnRefresh(reportframework::IReportGrid& grid, int flags) override;
  // The view's report kind; 0 without a view.
  int GetReportKind() override;
  // The grid section of the refreshing id, or null.
  CReportControlSection* GetRefreshingSection();

  // The user's selected sections of the document's kind as plain text; the message text when
  // none is selected, empty after a failure (shown).
  QString ExportText(reportframework::ReportPrintInfo* info, const QRect& rect, int flag);

  IPrintReportView* GetView() const { return m_view; }

  // The section and grid factories of both bases are one each: the concrete handler's
  // CreateSection(int) and CreateReportControl(int) override both.
  using IDocumentReportHandler::CreateReportControl;
  using IDocumentReportHandler::CreateSection;

 private:
  IPrintReportView* m_view;
};
