#pragma once
// The grid of the single nutrient reports: the foodlist report grid, into which nothing can be
// pasted; it keeps the grid's own row comparison.
#include "report/framework/FoodlistReportControl.h"

class CSingleNutrientReportControl : public CFoodlistReportControl {
  Q_OBJECT
 public:
  using CFoodlistReportControl::CFoodlistReportControl;
  bool CanPaste() const override { return false; }
};
