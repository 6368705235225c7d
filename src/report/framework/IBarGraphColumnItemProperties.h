#pragma once
// The bar of a bar-graph cell, which the bar drawing reads from the record item
// (ReportRecordItem::GetBarCell). Bar cells implement it beside IColumnItemProperties.
#include "platform/LogFont.h"

// The fill colour of a bar and its style number.
struct BarColor {
  COLORREF color = 0;
  int style = 0;
  bool operator==(const BarColor&) const = default;
};

class IBarGraphColumnItemProperties {
 public:
  virtual ~IBarGraphColumnItemProperties() = default;
  // The bar's length in percent of the full scale.
  virtual double GetBarPercent() const = 0;
  virtual BarColor GetBarColor() const = 0;
  // The key of the bar's row.
  virtual int GetNutrientKey() const = 0;
};
