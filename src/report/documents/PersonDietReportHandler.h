#pragma once
// The Diet grid of the person report (section 5, the Diet tab of the person window): a check
// box on each diet day, checked while the day counts in the analysis, then the user's foodlist
// columns; its rows are the person's diet log as days, meals and foods, the days and meals shown
// or left out as the ShowPersonDays and ShowPersonMeals preferences say. Every day shows,
// counted or not. A refill keeps the selected row's position.
#include "report/framework/FoodlistDocumentReportControlHandler.h"

class CPerson;

class CPersonDietReportHandler : public CFoodlistDocumentReportControlHandler {
 public:
  using CFoodlistDocumentReportControlHandler::CFoodlistDocumentReportControlHandler;

  // The check-box column, then the foodlist document columns; the widths the user gave stay.
  // A column that cannot be made shows the message and ends the build.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The days, meals and foods of the diet log, the selected row's position kept; the check-box
  // column's header shows a check mark while every day counts, so that its click (which counts
  // every day, or leaves every day out when all count) does what the mark promises.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The grid's look with the check-box pictures of the header.
  std::unique_ptr<CTARQReportPaintManager> CreatePaintManager() override;
  // The grid shows the days left out of the analysis too: their boxes put them back.
  int IsItemFilterOn(IReportControlHandlerEx*, CFoodlistItem*) override { return 0; }

 private:
  CPerson* GetPerson();
  // The header of the check-box column: checked while the log has days and every one counts.
  void ShowDaysMark(reportframework::ReportModel& model);
};
