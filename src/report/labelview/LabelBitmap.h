#pragma once
// The picture-like objects of a label page (pictures, barcode): no text of their own, a
// smallest size of 1 by 0.5 inch.
#include "report/labelview/LabelViewObject.h"

class CLabelBitmap : public CLabelViewObject {
 public:
  using CLabelViewObject::CLabelViewObject;
  QString GetText() override { return QString(); }
  double GetMinWidth() const override { return 1.0; }
  double GetMinHeight() const override { return 0.5; }
};
