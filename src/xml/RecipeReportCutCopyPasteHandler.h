#pragma once
// The clipboard handler of recipe documents: every food of a pasted day or meal becomes a line
// of its own at the end of the recipe (after one question); days and meals are not kept.
#include "xml/FoodlistDocumentReportCutCopyPasteHandler.h"

namespace clipboard {

class CRecipeReportCutCopyPasteHandler : public CFoodlistDocumentReportCutCopyPasteHandler {
 protected:
  // Asks first when the first element is a day or a meal; No pastes nothing.
  void PasteElements(IClipboardReportHandler& handler, CXMLDataNode& root, CLongVector& pastedKeys,
                     int insertPosition) override;
  int PasteIntakeDay(IClipboardReportHandler& handler, CXMLDataNode& element) override;
  int PasteMeal(IClipboardReportHandler& handler, CXMLDataNode& element) override;
  int PasteItem(IClipboardReportHandler& handler, CXMLDataNode& element, int insertPosition) override;
};

}  // namespace clipboard
