/*
 * Connects the common label window to a recipe document. The document is fetched and cast again at
 * each use, so a view on any other document has Save disabled and a null label.
 */
#include "report/labelview/LabelProxyView.h"

#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"
#include "windowbase/CommandIds.h"

CLabelProxyView::CLabelProxyView(QWidget* parent) : CLabelViewBase(0, parent) {
  Commands().On(
      windowbase::kCommandFileSave, [this] { SaveDocument(); },
      [this](int, platform::CommandState& state) {
        const auto* recipe = dynamic_cast<CRecipeDoc*>(GetViewDocument());
        state.enabled = recipe && recipe->IsSaveEnabled();
      });
}

CLabelProxyView::~CLabelProxyView() = default;

void CLabelProxyView::SaveDocument() {
  if (auto* recipe = dynamic_cast<CRecipeDoc*>(GetViewDocument())) recipe->Save();
}

CBaseFoodDocument* CLabelProxyView::GetDisplayDocument() { return dynamic_cast<CBaseFoodDocument*>(GetViewDocument()); }

CLabelInterface* CLabelProxyView::GetLabelData() {
  const auto* recipe = dynamic_cast<CRecipeDoc*>(GetViewDocument());
  return recipe ? recipe->GetLabelData() : nullptr;
}

void CLabelProxyView::OnInitialUpdate() {
  CLabelViewBase::OnInitialUpdate();
  // Read after the base call, which initializes the handler that gives the title.
  m_nameText = m_handler.GetTitleText();
  m_typeText = QString::fromLatin1(kTypeText);
}
