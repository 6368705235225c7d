#pragma once
// Chooses the panel format of a label from its country, label type, layout family (standard,
// tabular, linear) and style (full, simplified), and makes its generator; none when the
// combination has no format in this program.
#include <memory>

#include "nutritionpanel/CompositeLabel.h"

class CLabelInterface;

namespace nutritionpanel {

class CLabelGeneratorFactory {
 public:
  virtual ~CLabelGeneratorFactory() = default;

  // United States for country 0, Canada for 1, the United States standard adult panel for any
  // other country.
  std::unique_ptr<CCompositeLabel> CreateGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSAdultGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSChildGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSChildCombinedGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSAggregateGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateUSDualGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateCanadaGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateCanadaAdultGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateCanadaAggregateGenerator(CLabelInterface& label);
  std::unique_ptr<CCompositeLabel> CreateCanadaDualGenerator(CLabelInterface& label);
};

}  // namespace nutritionpanel
