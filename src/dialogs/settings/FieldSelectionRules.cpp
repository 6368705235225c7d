/*
 * Holds the field rules as plain functions of the document operation, the operation and the field
 * key, with no state between calls. PagesFor picks the tabs and marks each with an exclusion kind,
 * which IsFieldExcluded later applies to one field at a time. The mandatory rules stand apart and
 * concern the list of fields already selected. Operations are read only together with the document
 * operation.
 */
#include "dialogs/settings/FieldSelectionRules.h"

#include <algorithm>

#include "importexport/VardolinDoc.h"
#include "reference/FieldInfo.h"

namespace FieldPageRules {
namespace {
FieldPageSpec Page(const char* caption, int classType,
                   FieldPageSpec::ExclusionKind exclusion = FieldPageSpec::NoExclusion) {
  return FieldPageSpec{QString::fromLatin1(caption), {classType}, exclusion};
}

// Both ends belong to the range.
bool InRange(int key, int from, int to) { return key >= from && key <= to; }

// The fields no import page offers: the computed label fields and the person fields.
bool IsImportExcludedKey(int key) {
  return InRange(key, 10075, 10078) || key == 11010 || key == 11015 || InRange(key, 11020, 11022);
}
}  // namespace

std::vector<FieldPageSpec> PagesFor(int documentOperation, int operation) {
  if (documentOperation == DocumentImport) {
    switch (operation) {
      case IngredientUpdate:
      case IngredientCreate:
        // Only the first tab carries an exclusion here, whereas every tab of a recipe import does.
        return {Page("Ingredient", 0, FieldPageSpec::ImportBaseFoodExclusion), Page("Nutrients", 1)};
      case RecipeUpdate:
      case RecipeCreate:
        return {Page("Recipe", 2, FieldPageSpec::ImportRecipeExclusion),
                Page("Label", 4, FieldPageSpec::ImportRecipeExclusion),
                Page("Nutrients", 1, FieldPageSpec::ImportRecipeExclusion),
                Page("Items", 3, FieldPageSpec::ImportRecipeExclusion)};
      default:
        return {};
    }
  }
  if (documentOperation != DocumentExport) return {};
  switch (operation) {
    case ExportIngredient:
      return {Page("Ingredient", 0), Page("Nutrients", 1)};
    case ExportRecipeAnalysis:
      return {Page("Recipe", 2), Page("Nutrients", 1)};
    case ExportRecipeLabelRoundedAnalysis:
      return {Page("Recipe", 2), Page("Label", 4), Page("Amt Per Serv", 5), Page("Percent DV", 6)};
    case ExportRecipeIngredients:
      return {Page("Recipe", 2), Page("Items", 3)};
    case ExportPersonSummary:
      return {Page("Person Information", 10), Page("Recommendations", 7), Page("Nutrients", 1)};
    case ExportPersonDetail:
      return {Page("Person Information", 11), Page("Nutrients", 1)};
    default:
      return {};
  }
}

// The answer depends on the page's exclusion kind first, so the same field can be hidden on one
// tab and offered on another.
bool IsFieldExcluded(const FieldPageSpec& page, int documentOperation, const CVDFieldInfo& field) {
  const int key = field.GetFieldKey();
  switch (page.Exclusion) {
    case FieldPageSpec::ImportBaseFoodExclusion: {
      if (documentOperation != DocumentImport) return false;
      if (IsImportExcludedKey(key)) return true;
      const bool recipeClass = std::find(page.ClassTypes.begin(), page.ClassTypes.end(), 2) != page.ClassTypes.end();
      // These two keys are hidden only on a page that lists class type 2. A page of class type 0
      // still offers 10002.
      return recipeClass && (key == 10002 || key == 10004);
    }
    // Needs no check of the document operation, because PagesFor gives this kind to recipe imports
    // only.
    case FieldPageSpec::ImportRecipeExclusion:
      return IsImportExcludedKey(key) || key == 1001 || key == 10002 || key == 10004;
    case FieldPageSpec::NoExclusion:
      break;
  }
  return false;
}

// A mandatory field must also be one the pages offer. Key 1001 is required for creating
// ingredients but not recipes, whose import pages hide it. Updates and exports have no mandatory
// fields.
bool IsMandatory(int documentOperation, int operation, int fieldKey) {
  if (documentOperation != DocumentImport) return false;
  if (operation == IngredientCreate) return fieldKey == 10000 || fieldKey == 1001;
  if (operation == RecipeCreate) return fieldKey == 10000;
  return false;
}

// Must name the same operations as IsMandatory, or a refusal would show no operation name.
QString MandatoryOperationName(int documentOperation, int operation) {
  if (documentOperation != DocumentImport) return {};
  if (operation == IngredientCreate) return QStringLiteral("Import - Ingredient - Create");
  if (operation == RecipeCreate) return QStringLiteral("Import - Recipe - Create");
  return {};
}

// Meant for a removal that IsMandatory has refused; for other operations the name in the sentence
// would be empty.
QString RemoveRefusedMessage(int documentOperation, int operation, const QString& fieldText) {
  return QStringLiteral("For operation: ") + MandatoryOperationName(documentOperation, operation) +
         QStringLiteral(" you can not remove the ") + fieldText + QStringLiteral(" field.");
}
}  // namespace FieldPageRules
