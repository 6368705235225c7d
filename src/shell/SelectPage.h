#pragma once
// A property page that can name a chosen item.
#include "util/ObjectKey.h"
#include "windowbase/TARQPropertyPage.h"

class CSelectPage : public CTARQPropertyPage {
 public:
  CSelectPage(int dialogId, const QString& caption) : CTARQPropertyPage(dialogId, 0, false, caption) {}
  virtual ObjectKey GetSelectedKey() const = 0;
};
