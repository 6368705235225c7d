#pragma once
// The calories-and-fats pie charts as a section of a document report (recipe 52, person 17): the
// two pies drawn with their page header and footer on a page of their own, taking the rest of
// it, and their text in the report's plain text. No window shows them: the pie handler is made
// when the section first draws or writes, and deleted at the end of each print job (and of each
// text export), so every job shows the document as it is then.
#include <memory>

#include "report/framework/ReportSection.h"

class CCaloriesAndFatsPieChartReportHandler;
class CDocumentReportHandler;

class CCaloriesAndFatsPieChartReportSection : public CReportSection {
 public:
  // reportKind: the report whose chosen sections hold the id (2 recipe, 3 person).
  CCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner, int reportKind, int id, const QString& title);
  ~CCaloriesAndFatsPieChartReportSection() override;

  // The id chosen.
  bool IsSelected(int) override;
  // Remembers the document, then the base.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // The pies and their page frame on the print's painter; the section ends with its page.
  int PrintOnPage(reportframework::ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) override;
  // The handler goes; the next job makes a new one.
  void EndPrint(reportframework::ReportPrintInfo* info) override;
  // "Calories and Fats Pie Chart:" and the two pies' slices, the flag being the separator.
  void GetExportText(QString& text, int flag) override;

  // The handler of the job in progress; null between jobs.
  CCaloriesAndFatsPieChartReportHandler* GetPieHandler() const { return m_handler.get(); }

 protected:
  // A new pie handler of the report's kind; null when none can be made.
  virtual std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> MakeHandler() = 0;

 private:
  // The job's handler, made with its graphs on first use; null when none could be made.
  CCaloriesAndFatsPieChartReportHandler* GetOrMakeHandler();

  CDocumentReportHandler* m_owner;
  int m_reportKind;
  CTARQDocument* m_document = nullptr;
  std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> m_handler;
};

// The recipe report's pie charts (52).
class CRecipeCaloriesAndFatsPieChartReportSection : public CCaloriesAndFatsPieChartReportSection {
 public:
  explicit CRecipeCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner);

 protected:
  std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> MakeHandler() override;
};
