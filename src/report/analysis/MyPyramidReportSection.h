#pragma once
// The MyPlate report as a section of a document report: 56 of a recipe's report, 21 of a
// person's. The report's section factory makes it; each print or export prepares it (the
// handler computes again) and refreshes its grid. It prints on a page of its own: the heading,
// the grid 175 units below the heading's top, then the advice, and nothing after it on that
// page. Its plain text is the handler's "MyPlate Report" block.
//
// A recipe's report leaves section 56 out while the recipe has no compare-to profile
// (CReportSectionList), so a recipe section always has a profile to compare with.
#include <memory>

#include "report/analysis/MyPyramidReportHandler.h"
#include "report/framework/ReportControlSection.h"

class CMyPyramidReportSection : public CReportControlSection {
 public:
  static const QString kTitle;

  CMyPyramidReportSection(CDocumentReportHandler* owner, int id, int objectType,
                          std::unique_ptr<CMyPyramidReportHandler> handler);
  ~CMyPyramidReportSection() override;

  CMyPyramidReportHandler& GetMyPlateHandler() const { return *m_handler; }
  CReportControlHandler* GetReportControlHandler() override { return m_handler.get(); }
  // The id is among the user's chosen sections of the report's kind (2 recipe, 3 person).
  bool IsSelected(int) override;
  // Remembers the document; attaches the grid to the handler, which computes the comparison;
  // the MyPlate grid look; then the base preparation.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // The handler's text, the flag being the separator character.
  void GetExportText(QString& text, int flag) override;
  // The title and the heading, grid and advice; then the page counts as full.
  int PrintOnPage(reportframework::ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) override;
  // The base look, then solid column lines and no row lines (the paint manager closes each
  // group with a line of its own).
  void SetupReportControl() override;
  void BuildColumns() override;
  void FillRows() override;
  // The heading at the area's top, the grid 175 below it, the advice under the grid.
  int PrintRows(reportframework::ReportPrintInfo& info, int top, QRect& rect, bool& done) override;

  // The heading's title: the handler's title for the caption of the report's window, or, with
  // no window showing the view, for the caption such a window would have.
  QString GetHeadingTitle() const;

 private:
  int m_objectType;
  CTARQDocument* m_document = nullptr;
  std::unique_ptr<CMyPyramidReportHandler> m_handler;
};

class CRecipeMyPyramidReportSection final : public CMyPyramidReportSection {
 public:
  explicit CRecipeMyPyramidReportSection(CDocumentReportHandler* owner);
};

class CPersonMyPyramidReportSection final : public CMyPyramidReportSection {
 public:
  explicit CPersonMyPyramidReportSection(CDocumentReportHandler* owner);
};
