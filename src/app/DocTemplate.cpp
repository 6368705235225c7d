/*
 * Builds document templates from fixed tables that pair each view with its frame, and makes the
 * document and the strings that belong to a template. BuildDocTemplates walks the families and
 * their rows; each template keeps its family's object type, which later picks the document class,
 * and its resource id, which picks the strings. Row order matters, because CDocManager takes the
 * first template of an object type as the family's own and sorts open documents by template
 * position.
 */
#include "app/DocTemplate.h"

#include <QStringList>

#include "app/IngredientDoc.h"
#include "app/LabelDoc.h"
#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"

namespace {

struct TemplateRow {
  const char* view;
  const char* frame;
};

// The views of each family in their order, each in its frame.
const TemplateRow kPersonTemplates[] = {
    {docview::kPersonReportView, "CPersonReportChildFrame"},
    {"CPersonBarGraphReportView", "CBarGraphReportChildFrame"},
    {"CPersonSpreadsheetReportView", "CChildFrame"},
    {"CPersonSingleNutrientReportView", "CSingleNutrientReportChildFrame"},
    {"CPersonMultiColumnReportView", "CMultiColumnReportChildFrame"},
    {"CPersonCaloriesAndFatsPieChartView", "CChildFrame"},
    {"CPersonCaloriesAndFatsBarGraphReportView", "CChildFrame"},
    {"CRecommendationsReportView", "CMultiColumnReportChildFrame"},
    {"CCrystalReportView", "CChildFrame"},
    {"CPersonMyPyramidReportView", "CMyPyramidReportChildFrame"},
};
// CCrystalReportView also stands in the person table, so a search by view name alone finds the
// family registered first.
const TemplateRow kRecipeTemplates[] = {
    {docview::kRecipeReportView, "CRecipeReportChildFrame"},
    {"CRecipeBarGraphReportView", "CBarGraphReportChildFrame"},
    {"CRecipeSpreadsheetReportView", "CChildFrame"},
    {"CRecipeSpreadsheetLabelRoundedReportView", "CRecipeSpreadsheetLabelRoundedReportChildFrame"},
    {"CRecipeSingleNutrientReportView", "CSingleNutrientReportChildFrame"},
    {"CRecipeMultiColumnReportView", "CMultiColumnReportChildFrame"},
    {"CRecipeCaloriesAndFatsPieChartView", "CChildFrame"},
    {"CRecipeCaloriesAndFatsBarGraphReportView", "CChildFrame"},
    {docview::kLabelProxyView, "CChildFrame"},
    {"CRecipeCardView", "CChildFrame"},
    {"CCrystalReportView", "CChildFrame"},
    {"CRecipeMyPyramidReportView", "CMyPyramidReportChildFrame"},
};
const TemplateRow kIngredientTemplates[] = {{docview::kIngredientReportView, "CIngredientReportChildFrame"}};
const TemplateRow kLabelTemplates[] = {{docview::kLabelReportView, "CChildFrame"}};

// The row pointer carries no length, so count has to match the table it points to.
struct Family {
  int bit;
  int resourceId;
  int objectType;
  const TemplateRow* rows;
  size_t count;
};

// Taking the table by reference lets the compiler deduce N, so a row added to a table is counted
// without further change; kPersonTemplates gives 10.
template <size_t N>
constexpr Family MakeFamily(int bit, int resourceId, int objectType, const TemplateRow (&rows)[N]) {
  return {bit, resourceId, objectType, rows, N};
}

const Family kFamilies[] = {
    MakeFamily(kFamilyPersons, 132, 3, kPersonTemplates),
    MakeFamily(kFamilyRecipes, 134, 2, kRecipeTemplates),
    MakeFamily(kFamilyIngredients, 136, 1, kIngredientTemplates),
    MakeFamily(kFamilyLabels, 133, 18, kLabelTemplates),
};

}  // namespace

CDocTemplate::CDocTemplate(int family, int resourceId, int objectType, QString viewClass, QString frameClass)
    : m_family(family),
      m_resourceId(resourceId),
      m_objectType(objectType),
      m_viewClass(std::move(viewClass)),
      m_frameClass(std::move(frameClass)) {}

QString CDocTemplate::GetDocString(int index) const {
  // Empty parts are kept, so positions stay fixed: for 132, index 1 is empty and index 4 is
  // ".per". An index past the end gives an empty string.
  return DocumentString(m_resourceId).split(QLatin1Char('\n')).value(index);
}

// Each object type used in kFamilies needs a case here; for a null result CDocManager opens
// nothing.
std::unique_ptr<CBaseFoodDocument> CDocTemplate::CreateDocument() const {
  switch (m_objectType) {
    case 1:
      return std::make_unique<CIngredientDoc>();
    case 2:
      return std::make_unique<CRecipeDoc>();
    case 3:
      return std::make_unique<CPersonDoc>();
    case 18:
      return std::make_unique<CLabelDoc>();
    default:
      return nullptr;
  }
}

// The ids are those of kFamilies, and the order of the parts between line breaks is what
// GetDocString indexes.
QString DocumentString(int resourceId) {
  switch (resourceId) {
    case 132:
      return QStringLiteral("Person\n\nPerson\nPerson(*.per)\n.per\nPerson.Document\nPerson Document");
    case 133:
      return QStringLiteral("Label\n\nLabel\nLabel(*.lab)\n.lab\nLabel.Document\nLabel Document");
    case 134:
      return QStringLiteral("Recipe\n\nRecipe\nRecipe(*.rec)\n.rec\nRecipe.Document\nRecipe Document");
    case 136:
      return QStringLiteral("Ingredient\n\nIngredient\nIngredient(*.ing)\n.ing\nIngredient.Document\nIngredient Document");
    default:
      return QString();
  }
}

std::vector<std::unique_ptr<CDocTemplate>> BuildDocTemplates(int familyFlags) {
  std::vector<std::unique_ptr<CDocTemplate>> templates;
  for (const Family& family : kFamilies) {
    // Families combine as bits: persons and recipes together give 10 + 12 = 22 templates, persons
    // first; flags of 0 give an empty list.
    if (!(familyFlags & family.bit)) continue;
    for (size_t i = 0; i < family.count; ++i)
      templates.push_back(std::make_unique<CDocTemplate>(family.bit, family.resourceId, family.objectType,
                                                         QString::fromLatin1(family.rows[i].view),
                                                         QString::fromLatin1(family.rows[i].frame)));
  }
  return templates;
}
