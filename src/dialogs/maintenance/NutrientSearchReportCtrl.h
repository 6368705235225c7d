#pragma once
// The nutrient grid of "Nutrient Search": one row per nutrient condition, its nutrient, its
// operator (picked from a drop-down list of "=", ">", "<", ">=" and "<=") and its amount (typed
// into the cell). The grid keeps no condition of its own: it tells what the user picked or
// typed (operatorChosen, amountTyped) and is filled again from the conditions.
#include "report/framework/ColumnHandler.h"
#include "report/framework/ReportControl.h"

class CNutrientSearchCriteria;

class CNutrientSearchReportCtrl : public CReportControl {
  Q_OBJECT
 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kOperatorColumn = 1;
  static constexpr int kValueColumn = 2;

  explicit CNutrientSearchReportCtrl(QWidget* parent = nullptr);
  ~CNutrientSearchReportCtrl() override;

  // The three columns; false (after "Failed to update report columns because memory allocation
  // failed.") when one could not be made.
  bool BuildColumns();
  // One row per condition, in order.
  void Fill(const CNutrientSearchCriteria& criteria);
  CColumnHandler& GetColumnHandler() { return m_columns; }

 Q_SIGNALS:
  void operatorChosen(int row, int op);
  void amountTyped(int row, const QString& text);

 private:
  CColumnHandler m_columns;
};
