#pragma once
// What every Canadian panel shares: the " %" sign, kilojoules inside the calories amount, the
// split rule between vitamin pairs, the saturated and trans pair with one combined percent, the
// servings-per-container line, and the footnote with its daily value reference table and
// calories-per-gram rows in each language of the label.
#include "nutritionpanel/CompositeLabel.h"

namespace nutritionpanel {

extern const DailyValueReferenceRow kCanadaDailyValueReference[];

class CCanadaCompositeLabel : public CCompositeLabel {
 public:
  CElement* AddCaloriesPerGramFootnote(platform::Canvas& dc, CElement* parent, int language) override;
  QString GetPercentSign() const override { return QStringLiteral(" %"); }
  QString FormatCaloriesAmount(const QString& amount) const override;
  CElement* AddSectionRule(platform::Canvas& dc, CElement* parent, const platform::PrintPageMetrics& metrics,
                           int indentLevel) override;
  CElement* AddPairedVitaminMineral(platform::Canvas& dc, CElement* parent, const LabelLineInfo& line, CElement*& row,
                                    int& count, const QString& specialPercent,
                                    const platform::PrintPageMetrics& metrics) override;
  std::unique_ptr<CElement> CreateTextBlock(platform::Canvas& dc, int width, const QString& marker, int footnoteFlags,
                                            bool abbreviated, int orientation,
                                            const platform::PrintPageMetrics& metrics, bool further) override;

  // The title in 13 points, broken to the width.
  CElement* AddFittedTitleRow(CElement* parent, int width);
  // A zero-height spacer: the next row starts right below the last one.
  CElement* AddLineBreak(CElement* parent);
  QString FormatServingsPerContainerLineByLanguage(int language, int itemIndex) const;
  labeloptions::BilingualText FormatServingsPerContainerLine(int itemIndex) const;
  CElement* AddServingsPerContainerRow(platform::Canvas& dc, CElement* parent, int width, int itemIndex, int points,
                                       int weight);
  // "+ " and the trans fat line's text.
  QString FormatTransFatName() const;
  // "+ ", before the trans fat name, which stands below the saturated fat name.
  static QString TransFatPrefix() { return QStringLiteral("+ "); }
  // The one percent daily value of saturated and trans fat together for a product.
  QString FormatSatTransPercent(int productIndex) const;
  // The saturated (18) or trans (21) row; the trans row carries the combined percent half a
  // line up, between the two rows.
  CElement* AddSaturatedTransRow(CElement* parent, int nutrientKey);
  CElement* AddFootnoteText(platform::Canvas& dc, CElement* column, const QString& marker, int footnoteFlags,
                            bool abbreviated, int language, const platform::PrintPageMetrics& metrics);
  CElement* AddDailyValueTable(platform::Canvas& dc, CElement* parent, int language,
                               const platform::PrintPageMetrics& metrics);
  // What the product of a dual label adds to the first, as a sentence in the language.
  QString FormatDualContributionText(int language, int itemIndex) const;
  // The footnote below the body, or in a side column for orientations 2 and 3.
  void PlaceFootnoteBlock(CElement* parent, int footnoteFlags, const QString& marker, bool ruleFirst);
};

}  // namespace nutritionpanel
