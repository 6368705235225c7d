// The application's label services: the proxy that shows a food as a label, and the option
// and page every new or loaded recipe and label gets from the user's label preferences.
#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "labeloptions/LabelOption.h"
#include "settings/Preferences.h"
#include "util/LogFontText.h"

CLabelInterface* CTARQApp::CreateLabelProxy(CBaseFoodInterface* food) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(0, 1, ObjLabelProxy);
  std::unique_ptr<CBaseFoodInterface> made = factory.Alloc(ObjLabelProxy, key);
  auto* proxy = dynamic_cast<CLabelProxy*>(made.get());
  if (!proxy) {
    m_errorHandler->AddReason(QStringLiteral("Failed to create label"));
    m_errorHandler->AddDetails(factory.GetErrorText());
    m_errorHandler->Show(1);
    return nullptr;
  }
  (void)made.release();
  if (food) {
    const ObjectKey foodKey = food->GetObjectKey();
    proxy->AddLabelItem(
        std::make_unique<CLabelItemProxy>(foodKey.GetKey(), foodKey.GetYieldKey(), foodKey.GetType(), food));
  }
  return proxy;
}

bool CTARQApp::InitNewLabel(CBaseFoodInterface* item) {
  if (!item) return true;
  CPreferences* p = m_preferences.get();
  if (!item->HasLabelOption() && p) {
    const int country = p->GetLabelPrimaryRule();
    std::unique_ptr<CLabelOption> option = CreateLabelOption(country, p->GetLabelRule());
    if (option) {
      option->SetLabelFormat(p->GetLabelType(), p->GetLabelFormat());
      option->SetFootnoteOrientation(p->LabelFootnotePosition);
      option->SetProgramCalculatesLabelSize(p->LabelProgramCalculatesSize == 1);
      option->SetSpacingWidth(p->LabelLogicalWidth);
      option->SetWrapTextPercent(p->WrapTextPecent);
      option->SetFirstColPercent(p->MainColumnPercent);
      option->SetNutrFactsAreaPercent(p->NutritionFactsPercent);
      option->SetIntegerOption(3036, p->NutritionFactsFontSize);
      const bool known = country == 0 || country == 1;
      option->SetLanguage(known ? p->GetLabelLanguage(1, country) : 1, 1, country);
      option->SetLanguage(known ? p->GetLabelLanguage(2, country) : 1, 2, country);
      option->SetDefaultNutrientLines();
      CLabelOption* held = option.get();
      item->SetLabelOption(std::move(option));
      if (held->GetLabelType() >= 7 && held->GetLabelType() <= 11) held->SetDefaultSupplementNutrients();
    }
  }
  // Without an option (no class for the preferences' country and type) the page is laid out
  // for the standard element type.
  const int elementType = item->HasLabelOption() ? item->GetLabelOption()->GetLabelElementType() : 0;
  const CLabelPageLayoutList* defaults = p ? p->GetLabelPageLayouts() : nullptr;
  if (!item->HasPageLayouts()) {
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(elementType);
    if (defaults) layouts->CopyFrom(*defaults);
    item->SetPageLayouts(std::move(layouts));
  } else if (p && item->GetPageLayouts()) {
    for (int type = 1; type <= 11; ++type)
      if (CLabelPageLayout* object = item->GetPageLayouts()->FindByObjectType(type))
        object->SetFont(FormatLogFontString(p->GetLabelObjectFont(type)));
  }
  return true;
}

std::unique_ptr<CLabelOption> CTARQApp::CreateDefaultLabelOption(int country, int labelType) {
  std::unique_ptr<CLabelOption> option = CreateLabelOption(country, labelType);
  if (!option) return nullptr;
  option->SetDefaultNutrientLines();
  option->SetFootnoteOrientation(1);
  option->SetSpacingWidth(2.0);
  option->SetLabelFormat(0, 0);
  option->SetBilingual(false);
  option->SetProgramCalculatesLabelSize(true);
  return option;
}

void CTARQApp::ResetLabelOption(CBaseFoodInterface* item, int country, int labelType) {
  if (!item || !item->HasLabelOption()) return;
  if (labelType == 0) labelType = item->GetLabelOption()->GetLabelType();
  item->SetLabelOption(CreateDefaultLabelOption(country, labelType));
}
