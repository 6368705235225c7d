#pragma once
// The base of the item selection dialogs: it hands back the key of the chosen item.
#include "util/ObjectKey.h"
#include "windowbase/TARQDialog.h"

class CSelectDialog : public CTARQDialog {
 public:
  CSelectDialog(int dialogId, QWidget* parent) : CTARQDialog(dialogId, parent) {}
  virtual ObjectKey GetSelectedObjectKey() const = 0;
};
