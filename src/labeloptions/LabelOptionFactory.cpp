/*
 * Turns a country and a label type into a newly made option object that the caller owns. The
 * choice runs in three stages whose order matters: unknown countries leave first, supplement types
 * are matched next without regard to country, and what remains goes to a switch for its country.
 * Each path ends in an object, so the result is not null.
 */
#include "labeloptions/LabelOptionCanada.h"
#include "labeloptions/LabelOptionUS.h"

std::unique_ptr<CLabelOption> CreateLabelOption(int country, int labelType) {
  // An unknown country gets the United States standard label.
  if (country != LabelCountryUS && country != LabelCountryCanada) return std::make_unique<CLabelOptionUSAdult>();
  {
    // The supplement facts labels follow the United States rules for both countries.
    switch (labelType) {
      case LabelTypeSupplementStandard:
        return std::make_unique<CLabelOptionUSSupplementStandard>();
      case LabelTypeSupplementDualRecommendation:
        return std::make_unique<CLabelOptionUSSupplementDualRecommendation>();
      case LabelTypeSupplementAggregate:
        return std::make_unique<CLabelOptionUSSupplementAggregate>();
      case LabelTypeSupplementSplit:
        return std::make_unique<CLabelOptionUSSupplementSplit>();
      case LabelTypeSupplementLinear:
        return std::make_unique<CLabelOptionUSSupplementLinear>();
      // Not a supplement type, so the choice passes on to the country switches below.
      default:
        break;
    }
  }
  if (country == LabelCountryCanada) {
    switch (labelType) {
      case LabelTypeAggregate:
        return std::make_unique<CLabelOptionCanadaAggregate>();
      case LabelTypeDual:
        return std::make_unique<CLabelOptionCanadaDual>();
      // Types without a Canadian class, such as LabelTypeChildInfants, end here as the adult
      // label.
      default:
        return std::make_unique<CLabelOptionCanadaAdult>();
    }
  }
  switch (labelType) {
    case LabelTypeChildToddlers:
      return std::make_unique<CLabelOptionUSChildToddlers>();
    case LabelTypeChildInfants:
      return std::make_unique<CLabelOptionUSChildInfants>();
    case LabelTypeChildCombined:
      return std::make_unique<CLabelOptionUSChildCombined>();
    case LabelTypeAggregate:
      return std::make_unique<CLabelOptionUSAggregate>();
    case LabelTypeDual:
      return std::make_unique<CLabelOptionUSDual>();
    // Also catches label type numbers that no case knows.
    default:
      return std::make_unique<CLabelOptionUSAdult>();
  }
}
