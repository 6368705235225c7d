#pragma once
// What every United States panel shares: the calories-per-gram footnote, the amount row with
// the protein statement, vitamins and minerals two to a row, the footnote block with the daily
// value reference table, the serving lines, the placement of the footnote below the panel or in
// a side box, and the sentence of what a second product of a dual label adds.
#include "nutritionpanel/CompositeLabel.h"
#include "util/LabelLineInfo.h"

class CSupplementElement;

namespace nutritionpanel {

extern const DailyValueReferenceRow kUsDailyValueReference[];

class CUSCompositeLabel : public CCompositeLabel {
 public:
  CElement* AddCaloriesPerGramFootnote(platform::Canvas& dc, CElement* parent, int language) override;
  void AddAmountAndDailyValue(platform::Canvas& dc, CElement* row, const LabelLineInfo& line, const QString& amount,
                              const QString& percent, int widthLeft) override;
  CElement* AddPairedVitaminMineral(platform::Canvas& dc, CElement* parent, const LabelLineInfo& line, CElement*& row,
                                    int& count, const QString& specialPercent,
                                    const platform::PrintPageMetrics& metrics) override;
  std::unique_ptr<CElement> CreateTextBlock(platform::Canvas& dc, int width, const QString& marker, int footnoteFlags,
                                            bool abbreviated, int orientation,
                                            const platform::PrintPageMetrics& metrics, bool further) override;
  bool UseAbbreviations() const override;
  bool UseAbbreviatedFootnote() const override { return UseAbbreviations(); }

  // The calories-per-gram factors on as many centred lines as the width needs, broken only
  // between factors.
  QString FitFactorsToWidth(platform::Canvas& dc, const QString& factors, int width);
  // The title stretched over the parent's width, or as text fitted to it.
  CElement* AddTitle(platform::Canvas& dc, CElement* parent, bool stretched, int points);
  CElement* AddServingsPerContainerRow(CElement* parent, int width, int itemIndex, int points, int weight);
  labeloptions::BilingualText FormatServingsPerContainerLine(int itemIndex) const;
  QString FormatServingsPerContainerLineByLanguage(int language, int itemIndex) const;
  // The statement of insignificant nutrients, then the footnote block.
  void AddFootnoteSection(CElement* parent, int footnoteFlags, const QString& marker, bool ruleBefore);
  bool AddInsignificantStatement(CElement* parent, bool ruleBefore);
  void PlaceFootnoteBlock(CElement* parent, int footnoteFlags, const QString& marker, bool ruleBefore);
  CElement* AddFootnoteText(platform::Canvas& dc, CElement* parent, const QString& marker, int footnoteFlags,
                            bool abbreviated, const platform::PrintPageMetrics& metrics);
  CElement* AddDailyValueTable(platform::Canvas& dc, CElement* parent, const platform::PrintPageMetrics& metrics);
  QString FormatDualContributionText(int language, int itemIndex) const;
  // The nutrient line a supplement row is drawn from: the label's own line of a nutrient (or one
  // made from the nutrient list), the name of a blend, or the name of a blend's ingredient.
  LabelLineInfo MakeSupplementLine(const CSupplementElement& element) const;
};

}  // namespace nutritionpanel
