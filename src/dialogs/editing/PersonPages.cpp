/*
 * Connects each person page class with its page id, so that a person sheet can create the page
 * from its specification when it needs one.
 */
#include "dialogs/editing/PersonPages.h"

#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/PersonClientPage.h"
#include "dialogs/editing/PersonInfoPage.h"
#include "dialogs/editing/PersonMedicalPage.h"
#include "dialogs/editing/PersonRecommendationsPage.h"
#include "dialogs/editing/PersonWeightGainLossPage.h"

namespace editing {

namespace {

// The lambda captures nothing and takes its values from the context. A page class used here needs
// a constructor with these five arguments in this order.
template <class Page>
void Register(ItemPage page) {
  SetItemPageFactory(page, {ItemSheetKind::Person}, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    const ItemPageSpec& spec = context.spec;
    return new Page(spec.readOnly, spec.TemplateId(), spec.bitmap, spec.wizard, spec.caption);
  });
}

}  // namespace

void InstallPersonPages() {
  Register<CPersonInfoPage>(ItemPage::PersonInfo);
  Register<CPersonClientPage>(ItemPage::PersonClient);
  Register<CPersonMedicalPage>(ItemPage::PersonMedical);
  Register<CPersonRecommendationsPage>(ItemPage::PersonRecommendations);
  Register<CPersonWeightGainLossPage>(ItemPage::PersonWeightGainLoss);
}

}  // namespace editing
