#include "app/LabelDoc.h"

#include "app/DocumentChoices.h"
#include "app/RecipeDoc.h"
#include "app/TARQApp.h"
#include "label/Label.h"
#include "platform/Prompt.h"

std::unique_ptr<CBaseFoodInterface> CLabelDoc::LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                        bool create, bool checkGroups, int& status) {
  std::unique_ptr<CLabel> label;
  status = CTARQApp::GetApp()->LoadLabel(conn, key, create, checkGroups, label, false);
  return label;
}

bool CLabelDoc::InitNewItem(bool isNew) {
  CLabel* label = GetLabel();
  return label && DocumentChoices().EditLabelSettings(*label, isNew, QStringLiteral("Label Settings"));
}

bool CLabelDoc::SaveAs() {
  CLabel* label = GetLabel();
  if (!label) return false;
  std::unique_ptr<CBaseFoodInterface> copy = label->Clone();
  label->AssignNewItemKeys();
  if (CBaseFoodDocument::SaveAs()) return true;
  if (copy) SetBaseFood(std::move(copy));
  return false;
}

bool CLabelDoc::OnOpenDocument(const QString& path) {
  if (!CBaseFoodDocument::OnOpenDocument(path)) return false;
  if (!IsCompletelyLoaded(GetBaseFood()))
    platform::ShowMessage(QLatin1String(kItemsNotFoundText), platform::PromptIcon::Warning);
  else
    CheckItemLabelOption(GetBaseFood());
  return true;
}

CLabel* CLabelDoc::GetLabel() const { return dynamic_cast<CLabel*>(GetBaseFood()); }
