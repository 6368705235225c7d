/*
 * Moves a recipe's basic data into plain text fields and back, checking it on the way. Load must
 * come before Store, because Store compares the serving fields with those Load remembered to tell
 * whether the user changed them. Store works from name to serving to codes and stops at the first
 * problem, returning the control to blame, or 0 when no single control fits.
 */
#include "dialogs/editing/RecipeInfoController.h"

#include "dialogs/editing/ItemFieldRules.h"
#include "food/BaseFoodMeasure.h"
#include "food/NutrientFormatOption.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "reference/NutrientList.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace editing {

namespace {

// Store applies this limit itself, so it also holds for fields that did not come from the page's
// length-limited edits.
constexpr int kMaxNumberText = 15;

}  // namespace

CRecipeInfoController::CRecipeInfoController(CRecipe& recipe, bool readOnly, ItemNameCheck nameCheck)
    : m_recipe(recipe), m_readOnly(readOnly), m_nameCheck(std::move(nameCheck)) {}

RecipeInfoFields CRecipeInfoController::Load() {
  RecipeInfoFields fields;
  fields.name = m_recipe.GetName();
  // The recipe counts its types one higher than the page: type 1 gives choice 0 (servings), type 2
  // gives choice 1 (weight), and type 0 gives -1, neither.
  fields.servingChoice = m_recipe.GetServingSizeType() - 1;
  const int both = CNutrientFormatOption::kApplyBoth;
  fields.servings =
      FormatNumberText(m_recipe.GetNumberOfServings(CNutrientFormatOption(1.0, itemfields::kWholeItem, both,
                                                                          CNutrientFormatOption::kStoredElseComputed)),
                       -2, true);
  // The weight the serving states (a recipe of nothing weighs nothing in any amount, but states
  // its serving all the same).
  fields.servingWeight = FormatNumberText(m_recipe.GetServingSizeWeight(both), -2, true);
  // The weight shown is in grams, so the measure key has to say grams for Store to convert the
  // number back correctly.
  fields.measureKey = itemfields::kGrams;
  fields.makersCode = QString::number(m_recipe.GetTarqCode());
  fields.userCode = m_recipe.GetUserCode();
  fields.commonName = m_recipe.GetCommonName();
  fields.productName = m_recipe.GetProductName();
  fields.supplierName = m_recipe.GetSupplierName();
  fields.showDates = !m_recipe.IsTarqItem();
  if (fields.showDates) {
    SYSTEMTIME created{}, modified{};
    m_recipe.GetCreateDate(created, true);
    m_recipe.GetModifyDate(modified, true);
    fields.created = itemfields::DateText(created);
    fields.modified = itemfields::DateText(modified);
  }
  // Kept for Store, which treats the serving as untouched when its texts and choices still equal
  // these.
  m_loaded = fields;
  return fields;
}

// Fields are written as their checks pass, and nothing is rolled back: with a good name and
// serving but a user code that is too long, the recipe keeps the new name and serving although the
// result is invalid.
PageProblem CRecipeInfoController::Store(const RecipeInfoFields& fields) {
  // A preview shows the recipe; it never checks the database nor writes into the recipe.
  if (m_readOnly) return {};
  const QString name = fields.name.trimmed();
  if (name.isEmpty() || name.size() > itemfields::kMaxName)
    return PageProblem::Invalid(QStringLiteral("Name is empty."), recipeinfo::kName);
  if (name.contains(QLatin1Char('\t')))
    return PageProblem::Invalid(QStringLiteral("The name cannot contain a tab char."), recipeinfo::kName);
  // The lookup is skipped when the name differs from the recipe's own at most in case, so changing
  // "Soup" to "SOUP" needs no database.
  if (name.compare(m_recipe.GetName(), Qt::CaseInsensitive) != 0) {
    QString errorText;
    // A result of 0 means the name is free and 2 that it is taken; anything else is a failed
    // lookup. A missing check function counts as 1, a failure, so a new name is then refused.
    const int found =
        m_nameCheck ? m_nameCheck(name, m_recipe.GetSupplierKey(), m_recipe.GetProductKey(), errorText) : 1;
    if (found == 2)
      return PageProblem::Invalid(QStringLiteral("There is already a document with that name."), recipeinfo::kName);
    if (found != 0) {
      // The database could not say: the failure is shown with its reason, and the name is not
      // taken on trust.
      ReportFailedNameCheck(errorText);
      return PageProblem::Invalid(QString(), recipeinfo::kName);
    }
  }
  m_recipe.SetName(name);

  QString text;
  int control = 0;
  if (fields.servingChoice == 0) {
    text = fields.servings;
    control = recipeinfo::kServings;
  } else if (fields.servingChoice == 1) {
    text = fields.servingWeight;
    control = recipeinfo::kServingWeight;
  }
  // With choice -1 the text stays empty, so the test below fails and the verdict names control 0.
  double number = -1.0;
  const bool numeric = !text.isEmpty() && TextToDouble(text, number);
  if (!numeric || number <= 0.0 || text.size() > kMaxNumberText)
    return PageProblem::Invalid(QStringLiteral("The serving size is invalid."), control);

  // A yield that states no serving shows the base yield's; left as shown, it goes on taking the
  // base yield's, so that a later change there reaches it.
  const CBaseFoodProperty* yield = m_recipe.GetCurrentProperty();
  // The texts are compared, not the numbers: changing "4" to "4.0" counts as an edit and makes the
  // yield state its own serving.
  const bool servingAsShown = fields.servingChoice == m_loaded.servingChoice && fields.servings == m_loaded.servings &&
                              fields.servingWeight == m_loaded.servingWeight &&
                              fields.measureKey == m_loaded.measureKey;
  if (!(servingAsShown && yield && !yield->StatesServing())) {
    CBaseFoodMeasure serving;
    if (fields.servingChoice == 0) {
      serving = StatedServings(number);
    } else {
      if (fields.measureKey < 1) return PageProblem::Invalid(QString(), 0);
      // The weight is converted to grams before it is stored, whichever measure the user picked.
      serving = StatedServingWeight(CQuantityMeasure(number, fields.measureKey).GetGrams());
    }
    if (!serving.IsValid() || !m_recipe.AddMeasure(serving)) return PageProblem::Invalid(QString(), 0);
  }

  const QString userCode = fields.userCode.trimmed();
  if (userCode.size() > itemfields::kMaxUserCode)
    return PageProblem::Invalid(QStringLiteral("User code must be 40 characters or less."), recipeinfo::kUserCode);
  m_recipe.SetUserCode(userCode);
  const QString commonName = fields.commonName.trimmed();
  if (commonName.size() > itemfields::kMaxCommonName)
    return PageProblem::Invalid(QStringLiteral("Common name must be 60 characters or less."), recipeinfo::kCommonName);
  m_recipe.SetCommonName(commonName);
  // The recipe as a whole is checked last, after the fields are in it; a failure here has neither
  // a message nor a control.
  if (!m_recipe.IsValid()) return PageProblem::Invalid(QString(), 0);
  return {};
}

}  // namespace editing
