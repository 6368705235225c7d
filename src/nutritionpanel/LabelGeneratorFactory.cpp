/*
 * Turns a label's stored settings into one new panel generator through nested switches: the
 * country first, then the label type, then the layout family and style where formats differ by
 * them. The generator comes back without its label or root, which
 * CNutritionFactsPanel::GenerateLabel sets before it calls Build. An empty pointer means that the
 * combination has no format; GenerateLabel then answers 0 and CanGenerate false.
 */
#include "nutritionpanel/LabelGeneratorFactory.h"

#include "label/LabelInterface.h"
#include "nutritionpanel/ca/CanadaAggregate.h"
#include "nutritionpanel/ca/CanadaDual.h"
#include "nutritionpanel/ca/CanadaStandard.h"
#include "nutritionpanel/us/USAggregate.h"
#include "nutritionpanel/us/USDual.h"
#include "nutritionpanel/us/USLinear.h"
#include "nutritionpanel/us/USStandard.h"
#include "nutritionpanel/us/USStandardChild.h"
#include "nutritionpanel/us/USTabular.h"

namespace nutritionpanel {

namespace {
// Stored layout families and styles outside the known ones read as the first.
int ElementTypeOf(const CLabelInterface& label) {
  const int type = label.GetLabelElementType();
  // Families 0 to 2 pass unchanged, while -1 or 3 becomes 0. The switches on this result rely on
  // that range: in the United States ones, default can only mean 2.
  return type >= 0 && type <= 2 ? type : 0;
}
int StyleOf(const CLabelInterface& label) {
  const int style = label.GetStyleFormat();
  // Only 1 selects simplified; a stored 2 or -1 gives 0, the full style.
  return style == 1 ? 1 : 0;
}
}  // namespace

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateGenerator(CLabelInterface& label) {
  switch (label.GetCountry()) {
    case 0:
      return CreateUSGenerator(label);
    case 1:
      return CreateCanadaGenerator(label);
    // Label type, family and style are not read here, so country 2 with label type 5 still gets
    // the full standard adult panel.
    default:
      return std::make_unique<CUSStandardAdultFull>();
  }
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSGenerator(CLabelInterface& label) {
  switch (label.GetLabelType()) {
    case 1:
      return CreateUSAdultGenerator(label);
    // Types 2 and 3 get the same generator class, chosen by family alone.
    case 2:
    case 3:
      return CreateUSChildGenerator(label);
    case 4:
      return CreateUSChildCombinedGenerator(label);
    case 5:
      return CreateUSAggregateGenerator(label);
    case 6:
      return CreateUSDualGenerator(label);
    default:
      // The supplement formats are not drawn by this program yet.
      return nullptr;
  }
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSAdultGenerator(CLabelInterface& label) {
  const bool simplified = StyleOf(label) == 1;
  switch (ElementTypeOf(label)) {
    case 0:
      if (simplified) return std::make_unique<CUSStandardAdultSimplified>();
      return std::make_unique<CUSStandardAdultFull>();
    case 1:
      if (simplified) return std::make_unique<CUSTabularAdultSimplified>();
      return std::make_unique<CUSTabularAdultFull>();
    // Family 2, linear. A wider range in ElementTypeOf needs its own case here, or the new family
    // would be laid out as linear.
    default:
      if (simplified) return std::make_unique<CUSLinearAdultSimplified>();
      return std::make_unique<CUSLinearAdultFull>();
  }
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSChildGenerator(CLabelInterface& label) {
  // The child panels have no simplified style.
  switch (ElementTypeOf(label)) {
    case 0:
      return std::make_unique<CUSStandardChildFull>();
    case 1:
      return std::make_unique<CUSTabularChildFull>();
    default:
      return std::make_unique<CUSLinearChildFull>();
  }
}

// Family and style play no part: a combined label stored as tabular or simplified gets this same
// format.
std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSChildCombinedGenerator(CLabelInterface& /*label*/) {
  return std::make_unique<CUSStandardChildCombined>();
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSAggregateGenerator(CLabelInterface& /*label*/) {
  return std::make_unique<CUSAggregate>();
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateUSDualGenerator(CLabelInterface& /*label*/) {
  return std::make_unique<CUSDualPrepared>();
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateCanadaGenerator(CLabelInterface& label) {
  switch (label.GetLabelType()) {
    case 1:
      return CreateCanadaAdultGenerator(label);
    case 5:
      return CreateCanadaAggregateGenerator(label);
    case 6:
      return CreateCanadaDualGenerator(label);
    // Types 2, 3 and 4, which have United States formats, end here with an empty pointer.
    default:
      return nullptr;
  }
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateCanadaAdultGenerator(CLabelInterface& label) {
  const bool simplified = StyleOf(label) == 1;
  // An out-of-range family such as 7 reads as 0 and still gets a standard panel, while 1 and 2 get
  // none.
  switch (ElementTypeOf(label)) {
    case 0:
      if (simplified) return std::make_unique<CCanadaStandardSimplified>();
      return std::make_unique<CCanadaStandardFull>();
    default:
      // The tabular and linear formats are not drawn by this program yet.
      return nullptr;
  }
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateCanadaAggregateGenerator(CLabelInterface& /*label*/) {
  return std::make_unique<CCanadaAggregateMultiProduct>();
}

std::unique_ptr<CCompositeLabel> CLabelGeneratorFactory::CreateCanadaDualGenerator(CLabelInterface& /*label*/) {
  return std::make_unique<CCanadaDualPrepared>();
}

}  // namespace nutritionpanel
