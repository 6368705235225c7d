#pragma once
// Makes the label page's object of a layout type.
#include <memory>

#include "report/labelview/LabelViewObject.h"

class CLabelObjectFactory {
 public:
  virtual ~CLabelObjectFactory() = default;
  // A new object of the type (pictures loaded on the canvas), or null for a type without one.
  std::unique_ptr<CLabelViewObject> CreateObject(platform::Canvas& dc, int type, CLabelViewBaseReportHandler* handler);
};
