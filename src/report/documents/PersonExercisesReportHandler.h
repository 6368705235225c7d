#pragma once
// The Exercises grid of the person report (section 6, the Exercises tab of the person window):
// the exercise log as a tree of days and their activities in six columns (name, METs,
// duration, and the resting, activity and total calories for the person's basal metabolic
// rate), then an "Average" row per logged day. A refill keeps the selected row's position.
#include <QString>

#include "report/framework/DocumentReportControlHandler.h"

class CPerson;

class CPersonExercisesReportHandler : public CDocumentReportControlHandler {
 public:
  static const QString kAverageCaption;

  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // The six columns in their order; a column that cannot be made or added shows the message
  // and ends the build (the widths the user gave come back only when all six were added).
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The log's rows (every entry's display order renumbered from 0), then the Average row when
  // the log holds a day: the log's totals divided by its number of days; the duration by
  // whole minutes, shown only while the METs average is above 0 (the NoDataString otherwise).
  void FillRows(reportframework::IReportGrid& grid) override;

 private:
  CPerson* GetPerson();
  // The person's basal metabolic rate in kcal per day; 0 without a person.
  double GetBMR();
};
