// What a document's operation fixes about its fields: the pages, the hidden and the mandatory
// fields.
#include <gtest/gtest.h>

#include "dialogs/settings/FieldSelectionRules.h"
#include "importexport/VardolinDoc.h"
#include "reference/FieldInfo.h"
#include "support/PrintQString.h"

namespace {
// Reduces the pages to their captions in order, so one comparison covers their number, their names
// and their sequence.
QStringList Captions(const std::vector<FieldPageSpec>& pages) {
  QStringList captions;
  for (const FieldPageSpec& page : pages) captions << page.Caption;
  return captions;
}
// Text and class numbers are the same for every field made here, so a different answer from the
// rules can only come from the key.
CVDFieldInfo Field(int key) { return CVDFieldInfo(key, QStringLiteral("f"), 0, 0); }
}  // namespace

// The direction and the operation together decide the pages. A pair the rules do not know, such as
// export 9 or import 4, gives an empty list and not an error, so a caller must not index the
// result unchecked.
TEST(FieldPageRules, PagesFollowTheDocumentAndOperation) {
  struct Case {
    int document, operation;
    QStringList captions;
  } cases[] = {
      {DocumentImport, IngredientCreate, {"Ingredient", "Nutrients"}},
      {DocumentImport, RecipeUpdate, {"Recipe", "Label", "Nutrients", "Items"}},
      {DocumentExport, ExportRecipeLabelRoundedAnalysis, {"Recipe", "Label", "Amt Per Serv", "Percent DV"}},
      {DocumentExport, ExportPersonSummary, {"Person Information", "Recommendations", "Nutrients"}},
      {DocumentExport, ExportPersonDetail, {"Person Information", "Nutrients"}},
      {DocumentExport, 9, {}},
      {DocumentImport, 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Captions(FieldPageRules::PagesFor(c.document, c.operation)), c.captions);
  // A person detail export lists class 11's person fields, a summary class 10's.
  EXPECT_EQ(FieldPageRules::PagesFor(DocumentExport, ExportPersonDetail)[0].ClassTypes, std::vector<int>{11});
  // Both person operations have a first page with the same caption, so only its class types show
  // that the fields on it come from different lists.
  EXPECT_EQ(FieldPageRules::PagesFor(DocumentExport, ExportPersonSummary)[0].ClassTypes, std::vector<int>{10});
}

TEST(FieldPageRules, ImportPagesHideTheComputedFieldsAndExportPagesHideNothing) {
  const FieldPageSpec ingredient = FieldPageRules::PagesFor(DocumentImport, IngredientCreate)[0];
  const FieldPageSpec recipe = FieldPageRules::PagesFor(DocumentImport, RecipeCreate)[0];
  // These keys are hidden on both import pages. The direction is passed separately from the page,
  // which is how the same page can be asked about an export.
  for (int key : {10075, 10078, 11010, 11015, 11020, 11022}) {
    EXPECT_TRUE(FieldPageRules::IsFieldExcluded(ingredient, DocumentImport, Field(key))) << key;
    EXPECT_TRUE(FieldPageRules::IsFieldExcluded(recipe, DocumentImport, Field(key))) << key;
    // The same page kind on an export document offers everything.
    EXPECT_FALSE(FieldPageRules::IsFieldExcluded(ingredient, DocumentExport, Field(key))) << key;
  }
  // These depend on the page kind: an ingredient import offers them, while a recipe import hides
  // them.
  for (int key : {1001, 10002, 10004}) {
    EXPECT_FALSE(FieldPageRules::IsFieldExcluded(ingredient, DocumentImport, Field(key))) << key;
    EXPECT_TRUE(FieldPageRules::IsFieldExcluded(recipe, DocumentImport, Field(key))) << key;
  }
  // Mostly the direct neighbours of hidden keys, to fix where hiding begins and ends: 10074 is on
  // offer but 10075 is not, and 11022 is hidden but 11023 is not.
  for (int key : {10074, 10079, 11011, 11019, 11023, 10000})
    EXPECT_FALSE(FieldPageRules::IsFieldExcluded(recipe, DocumentImport, Field(key))) << key;
}

// Three things must agree: an import, a creating operation and a key that this operation needs.
// Key 1001 is needed for an ingredient but not for a recipe.
TEST(FieldPageRules, OnlyCreatingImportsHaveMandatoryFields) {
  EXPECT_TRUE(FieldPageRules::IsMandatory(DocumentImport, IngredientCreate, 10000));
  EXPECT_TRUE(FieldPageRules::IsMandatory(DocumentImport, IngredientCreate, 1001));
  EXPECT_TRUE(FieldPageRules::IsMandatory(DocumentImport, RecipeCreate, 10000));
  EXPECT_FALSE(FieldPageRules::IsMandatory(DocumentImport, RecipeCreate, 1001));
  EXPECT_FALSE(FieldPageRules::IsMandatory(DocumentImport, IngredientUpdate, 10000));
  // The operation alone is not enough: the same operation and key that are mandatory for an import
  // are free to go in an export.
  EXPECT_FALSE(FieldPageRules::IsMandatory(DocumentExport, IngredientCreate, 10000));
  EXPECT_EQ(FieldPageRules::RemoveRefusedMessage(DocumentImport, RecipeCreate, QStringLiteral("Name")),
            QStringLiteral("For operation: Import - Recipe - Create you can not remove the Name field."));
}
