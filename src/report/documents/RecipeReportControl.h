#pragma once
// The item grid of a recipe window (sections 32 and 33): the foodlist grid with the recipe
// window's context menu and the recipe's clipboard handler for cut, copy and paste of its item
// rows.
#include "report/framework/FoodlistDocumentReportControl.h"
#include "xml/RecipeReportCutCopyPasteHandler.h"

namespace reportdocuments {

class CRecipeReportControl : public CFoodlistDocumentReportControl {
  Q_OBJECT
 public:
  // The handler is not owned.
  explicit CRecipeReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent = nullptr);
  ~CRecipeReportControl() override;

  int GetContextMenuId() const override;
  clipboard::CFoodlistDocumentReportCutCopyPasteHandler& GetClipboardHandler() override { return m_clipboard; }

 private:
  clipboard::CRecipeReportCutCopyPasteHandler m_clipboard;
};

}  // namespace reportdocuments
