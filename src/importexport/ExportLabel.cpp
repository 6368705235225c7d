/*
 * Answers the export writers' label questions for one recipe by wrapping it in a label proxy and
 * forwarding to that proxy or its label option. MakeRecipeExportLabel builds such a label
 * directly, while CreateExportLabel goes through one process-wide maker that SetExportLabelMaker
 * must install first. A null from CreateExportLabel means either no maker or a maker that gave
 * nothing; HasExportLabelMaker tells the two apart.
 */
#include "importexport/ExportLabel.h"

#include "food/ItemFactory.h"
#include "food/Recipe.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "platform/ServiceRegistry.h"

namespace {

// The export's face of a label proxy around one recipe; it owns the proxy, not the recipe.
class CRecipeExportLabel : public IExportLabel {
 public:
  explicit CRecipeExportLabel(std::unique_ptr<CLabelProxy> proxy) : m_proxy(std::move(proxy)) {}
  void GetNutrientTexts(int nutrientKey, QString& amountText, QString& percentDVText) const override {
    // Cleared first so that a caller's reused strings don't keep the previous nutrient's texts
    // when there is no label option.
    amountText.clear();
    percentDVText.clear();
    if (m_proxy->GetLabelOption()) m_proxy->FormatNutrientAmount(nutrientKey, 0, amountText, percentDVText);
  }
  QString GetListedAmountText(int nutrientKey, int decimals, const QString& noDataText) const override {
    CLabelOption* option = m_proxy->GetLabelOption();
    return option ? option->GetListedAmountText(nutrientKey, m_proxy->GetDeclaredValue(nutrientKey, 0), decimals,
                                                noDataText)
                  : QString();
  }
  QString GetServingText() const override { return m_proxy->FormatServingWeight(false); }
  QString GetServingSizeText(int language) const override {
    const CLabelOption* option = m_proxy->GetLabelOption();
    return option ? option->GetServingSizeText(language) : QString();
  }
  QString GetServingsPerContainerText(int language) const override {
    const CLabelOption* option = m_proxy->GetLabelOption();
    return option ? option->GetServingsPerContainerText(language) : QString();
  }
  int GetCountry() const override { return m_proxy->GetCountry(); }
  // Borrowed from m_proxy: the pointer dies with this object.
  CLabelInterface* GetLabelInterface() const override { return m_proxy.get(); }

 private:
  std::unique_ptr<CLabelProxy> m_proxy;
};

}  // namespace

std::unique_ptr<IExportLabel> MakeRecipeExportLabel(CRecipe& recipe) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(0, 1, ObjLabelProxy);
  std::unique_ptr<CBaseFoodInterface> made = factory.Alloc(ObjLabelProxy, key);
  // Until the release below, made and proxy own the same object, so nothing that can throw may
  // come between. If the cast fails, made still frees it.
  std::unique_ptr<CLabelProxy> proxy(dynamic_cast<CLabelProxy*>(made.get()));
  if (!proxy) return nullptr;
  (void)made.release();
  const ObjectKey recipeKey = recipe.GetObjectKey();
  proxy->AddLabelItem(
      std::make_unique<CLabelItemProxy>(recipeKey.GetKey(), recipeKey.GetYieldKey(), recipeKey.GetType(), &recipe));
  return std::make_unique<CRecipeExportLabel>(std::move(proxy));
}

namespace {
// Built on first use, so another file's static initialiser can install a maker whatever the order.
ExportLabelMaker& Maker() {
  static ExportLabelMaker maker;
  return maker;
}
}  // namespace

void SetExportLabelMaker(ExportLabelMaker maker) { Maker() = std::move(maker); }

bool HasExportLabelMaker() { return static_cast<bool>(Maker()); }
VARDOLIN_REGISTER_SERVICE("export label maker", &HasExportLabelMaker);

// Calling an empty std::function would throw std::bad_function_call, hence the test.
std::unique_ptr<IExportLabel> CreateExportLabel(CRecipe& recipe) { return Maker() ? Maker()(recipe) : nullptr; }
