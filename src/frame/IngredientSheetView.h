#pragma once
// The window of an ingredient document until the ingredient report window stands: the
// ingredient editor inside the document's window (the item dialogs' EmbeddedIngredientSheet)
// with the Print, Save As, Save and Close buttons of the sheet view. Every edit marks the
// document modified; a change of the document from elsewhere (a reload after another save)
// shows on the pages.
#include "windowbase/DocPropertySheetView.h"

class CTARQPropertySheet;

class CIngredientSheetView : public CDocPropertySheetView {
  Q_OBJECT
 public:
  explicit CIngredientSheetView(QWidget* parent = nullptr);

  CTARQPropertySheet* GetSheet() const { return m_sheet; }
  void OnInitialUpdate() override;

 protected:
  void OnUpdate(int hint) override;

 private:
  CTARQPropertySheet* m_sheet = nullptr;
};
