#pragma once
// The classic vertical United States panel for adults and children over four: title, serving
// lines, "Amount Per Serving", calories, the "% Daily Value" header, the nutrient block with a
// percent column, vitamins and minerals, and the footnote. The full panel adds the reference
// table to its footnote and may put the footnote in a side box; the simplified panel leaves
// out the insignificant nutrients and names them in its one-sentence footnote.
#include "nutritionpanel/us/USCompositeLabel.h"

namespace nutritionpanel {

class CUSStandard : public CUSCompositeLabel {
 public:
  // "Calories from Saturated Fat" when the panel shows it.
  void AddSaturatedFatCaloriesRow(CElement* body);

 protected:
  // The three columns: a margin, the body filled by AddBodyRows, a margin.
  void BuildColumns();
  // The rows from the title down to the footnote; the simplified panel keeps the list of
  // insignificant nutrients it collected.
  void AddStandardBodyRows(CElement* body, int footnoteFlags);
};

class CUSStandardAdult : public CUSStandard {};

class CUSStandardAdultFull : public CUSStandardAdult {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;
  // 1 long footnote (older full form), 5 with the reference table, 3 short.
  int GetFootnoteFlags() const;
};

class CUSStandardAdultSimplified : public CUSStandardAdult {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;
};

}  // namespace nutritionpanel
