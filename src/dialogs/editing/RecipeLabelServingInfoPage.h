#pragma once
// CRecipeLabelServingInfoPage: the label serving page of a recipe's label proxy, never
// read-only.
#include "dialogs/editing/LabelInterfaceServingInfoPage.h"

class CRecipeLabelServingInfoPage : public CLabelInterfaceServingInfoPage {
 public:
  CRecipeLabelServingInfoPage(int templateId, int bitmapId, CLabelInterface* label, bool wizard)
      : CLabelInterfaceServingInfoPage(templateId, bitmapId, label, false, wizard) {}
};
