// The logic of the first pages of the edit sheets: the file names of a new document, the
// operation a document type and radio give, the reset question when the operation changes, the
// panel image settings and the page's verdict on its values.
#include <gtest/gtest.h>

#include "dialogs/settings/ExportDocController.h"
#include "dialogs/settings/ImportDocController.h"
#include "dialogs/settings/SettingsChoices.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"

namespace {

using importexport::BuiltInDefaultFieldList;
using importexport::DefaultFieldList;
using platform::PromptAnswer;
using settingsdialogs::ExportDocController;
using settingsdialogs::ImportDocController;

// Each test gets a new export document with the default ingredient fields and a headless prompt
// service. Questions asked by a controller are recorded there and answered from the queue, or with
// Cancel when nothing is queued. A test usually sets up the document, builds a controller on it,
// calls Init, and then checks both the controller's state and what it wrote to the document.
class DocOptionsControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    doc.SetDocumentOperation(DocumentExport);
    doc.InitNewDocument();
  }
  // Fields the user picked: no longer the operation's default list.
  void CustomFields() { doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10003"))); }
  // The list is compared as text, the form in which the built-in default lists are given.
  QString Fields() const { return doc.GetSelectedFields().ToString(); }
  // This is the running total for the test, not the number since the last step.
  int Questions() const { return static_cast<int>(prompts.Shown().size()); }

  platform::HeadlessPromptService prompts{nullptr};
  // Declared after prompts because it holds a pointer to it: members are destroyed in reverse
  // order, so the scope ends while the service still exists.
  platform::ScopedPromptService scoped{&prompts};
  CVardolinDoc doc;
};

TEST_F(DocOptionsControllerTest, ExportOperationOfTypeAndRadio) {
  struct Case {
    int type, radio, operation;
  };
  // Type 0 has one operation and ignores the radio. Type 1 gives radio + 1, so radio 2 gives 3;
  // type 2 gives radio + 4, so radio 1 gives 5. A radio the type does not have, or an unknown
  // type, gives -1.
  const Case cases[] = {{0, -1, 0}, {0, 2, 0}, {1, 0, 1},  {1, 1, 2},   {1, 2, 3}, {1, -1, -1},
                        {2, 0, 4},  {2, 1, 5}, {2, 2, -1}, {2, -1, -1}, {3, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(ExportDocController::GetSelectedOperation(c.type, c.radio), c.operation) << c.type << "," << c.radio;
  // Import has two radios for each type, so the operation is type * 2 + radio: type 1 with radio 1
  // gives 3.
  EXPECT_EQ(ImportDocController::GetSelectedOperation(0, 0), 0);
  EXPECT_EQ(ImportDocController::GetSelectedOperation(0, 1), 1);
  EXPECT_EQ(ImportDocController::GetSelectedOperation(1, 0), 2);
  EXPECT_EQ(ImportDocController::GetSelectedOperation(1, 1), 3);
  EXPECT_EQ(ImportDocController::GetSelectedOperation(1, -1), -1);
  EXPECT_EQ(ImportDocController::GetSelectedOperation(2, 0), -1);
}

TEST_F(DocOptionsControllerTest, ANewDocumentGetsItsFilesInTheCurrentFolderAndKeepsNamedOnes) {
  ExportDocController exportPage(doc, QStringLiteral("/data/work"));
  exportPage.Init();
  EXPECT_EQ(doc.GetImportExportFile(), QStringLiteral("/data/work/Export.txt"));
  EXPECT_EQ(doc.GetErrorLogFile(), QStringLiteral("/data/work/Error Log.txt"));

  CVardolinDoc import;
  import.SetImportExportFile(QStringLiteral("/in/items.txt"));
  // Init fills in only names that are still empty: the source file set above stays, while the
  // error log gets its default name in the folder.
  ImportDocController importPage(import, QStringLiteral("/data/work"));
  importPage.Init();
  EXPECT_EQ(import.GetImportExportFile(), QStringLiteral("/in/items.txt"));
  EXPECT_EQ(import.GetErrorLogFile(), QStringLiteral("/data/work/Error Log.txt"));

  CVardolinDoc nowhere;
  // Without a current folder Init makes up no names, and validation then reports the empty source
  // file first.
  ImportDocController noFolder(nowhere, QString());
  noFolder.Init();
  EXPECT_TRUE(nowhere.GetImportExportFile().isEmpty());
  EXPECT_TRUE(nowhere.GetErrorLogFile().isEmpty());
  EXPECT_EQ(noFolder.Validate().message, QStringLiteral("Source file name is empty."));
  EXPECT_EQ(noFolder.Validate().controlId, 0);
}

TEST_F(DocOptionsControllerTest, WithTheDefaultFieldsAChangeAsksNothingAndLoadsTheNewDefaults) {
  ExportDocController page(doc, QStringLiteral("/w"));
  page.Init();
  EXPECT_EQ(Fields(), BuiltInDefaultFieldList(DefaultFieldList::Ingredient));
  // GetSelectedOperation gives -1 for type 1 without a radio, but the page falls back to radio 0
  // and so reaches operation 1.
  EXPECT_TRUE(page.OnOperationChanged(1, -1));  // "Recipe" with no radio yet: the analysis
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(doc.GetOperation(), ExportRecipeAnalysis);
  EXPECT_EQ(page.Radio(), 0);
  EXPECT_EQ(page.RadioCount(), 3);
  EXPECT_EQ(Fields(), BuiltInDefaultFieldList(DefaultFieldList::RecipeAnalysisRaw));
}

TEST_F(DocOptionsControllerTest, CustomFieldsAskAndEachAnswerDoesItsPart) {
  ExportDocController page(doc, QStringLiteral("/w"));
  page.Init();
  // The fields are still the defaults here, so this change asks nothing. The custom list is set
  // only afterwards; set earlier, it would raise a question at this step and upset the counts
  // below.
  page.OnOperationChanged(1, 2);  // recipe ingredients
  CustomFields();

  prompts.QueueAnswer(PromptAnswer::Cancel);
  // Cancel returns false and leaves everything as it was: the operation, the page's type and
  // radio, and the fields.
  EXPECT_FALSE(page.OnOperationChanged(2, 2));
  ASSERT_EQ(Questions(), 1);
  EXPECT_EQ(prompts.Shown()[0].text, settingsdialogs::ResetFieldsQuestion());
  EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Warning);
  EXPECT_EQ(prompts.Shown()[0].buttons, platform::PromptButtons::YesNoCancel);
  EXPECT_EQ(doc.GetOperation(), ExportRecipeIngredients);
  EXPECT_EQ(page.DocumentType(), 1);
  EXPECT_EQ(page.Radio(), 2);
  EXPECT_EQ(Fields(), QStringLiteral("10000,10003"));

  prompts.QueueAnswer(PromptAnswer::No);
  // No changes the operation but keeps the user's fields.
  EXPECT_TRUE(page.OnOperationChanged(2, 2));  // "Person" has no third radio: the summary
  EXPECT_EQ(doc.GetOperation(), ExportPersonSummary);
  EXPECT_EQ(page.Radio(), 0);
  EXPECT_EQ(page.RadioCount(), 2);
  EXPECT_EQ(Fields(), QStringLiteral("10000,10003"));

  prompts.QueueAnswer(PromptAnswer::Yes);
  // Yes changes the operation and replaces the fields with the new operation's defaults.
  EXPECT_TRUE(page.OnOperationChanged(2, 1));
  EXPECT_EQ(doc.GetOperation(), ExportPersonDetail);
  EXPECT_EQ(Fields(), BuiltInDefaultFieldList(DefaultFieldList::PersonDetail));

  EXPECT_TRUE(page.OnOperationChanged(1, 1));  // defaults again: no question
  // The count is still 3, one for each queued answer, so the last change asked nothing.
  EXPECT_EQ(Questions(), 3);
  EXPECT_EQ(doc.GetOperation(), ExportRecipeLabelRoundedAnalysis);
}

TEST_F(DocOptionsControllerTest, TheDefaultListIsComparedAsTextSoAnotherOrderAsks) {
  ExportDocController page(doc, QStringLiteral("/w"));
  page.Init();
  const CLongVector defaults(BuiltInDefaultFieldList(DefaultFieldList::Ingredient));
  // A list with one entry reads the same in reverse, and the test would then prove nothing.
  ASSERT_GT(defaults.GetCount(), 1);
  CLongVector reversed;
  for (int i = defaults.GetCount() - 1; i >= 0; --i) reversed.Add(defaults.GetAt(i));
  doc.SetSelectedFields(reversed);
  page.OnOperationChanged(1, 0);
  EXPECT_EQ(Questions(), 1);  // the headless answer is Cancel
  EXPECT_EQ(doc.GetOperation(), ExportIngredient);
}

TEST_F(DocOptionsControllerTest, LabelRoundedAnalysesShowThePanelSettingsInTheCurrentFolder) {
  // Setting the operation directly does not load its default fields, so the document still has the
  // ingredient list, which matters for the change at the end.
  doc.SetOperation(ExportRecipeLabelRoundedAnalysis);
  doc.SetNutritionFactsFileType(QStringLiteral(".PNG"));
  doc.SetNutritionFactsSuffix(2);
  ExportDocController page(doc, QStringLiteral("/w"));
  page.Init();
  EXPECT_TRUE(page.ShowsPanelControls());
  // The document had no panel folder, so Init took the current one.
  EXPECT_EQ(doc.GetNutritionFactsFolder(), QStringLiteral("/w"));
  // The file type ".PNG" is found at index 3 despite its capitals, while choosing an index writes
  // the lower-case extension back, as 2 gives ".tif".
  EXPECT_EQ(page.FileTypeIndex(), 3);
  EXPECT_EQ(page.SuffixIndex(), 2);
  page.SetFileTypeIndex(2);
  EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".tif"));
  EXPECT_TRUE(page.Validate().valid);

  // Init has already filled in the export and log files from "/w", so the empty panel folder is
  // the only thing left that can fail.
  page.SetPanelFolder(QString());
  EXPECT_FALSE(page.Validate().valid);
  EXPECT_EQ(page.Validate().message, QStringLiteral("Nutrition facts path is empty."));
  EXPECT_EQ(page.Validate().controlId, 0);
  prompts.QueueAnswer(PromptAnswer::No);  // the ingredient fields are not this operation's defaults
  ASSERT_TRUE(page.OnOperationChanged(1, 0));
  EXPECT_FALSE(page.ShowsPanelControls());
  EXPECT_TRUE(page.Validate().valid);  // only a label-rounded analysis needs the folder
}

TEST_F(DocOptionsControllerTest, PanelFileTypesReadBackWithoutRegardToCase) {
  // An extension that is not in the list, such as ".jpg", and an empty one both fall back to index
  // 0.
  const std::pair<const char*, int> cases[] = {{".bmp", 0}, {".GIF", 1}, {".Tif", 2},
                                               {".png", 3}, {".jpg", 0}, {"", 0}};
  for (const auto& [text, index] : cases)
    EXPECT_EQ(settingsdialogs::PanelFileTypeIndex(QString::fromLatin1(text)), index) << text;
  // The reverse lookup treats an index outside the list the same way and gives the first type.
  EXPECT_EQ(settingsdialogs::PanelFileTypeAt(7), QStringLiteral(".bmp"));
}

TEST_F(DocOptionsControllerTest, ExportValidationNamesTheFirstMissingFile) {
  // The empty folder keeps Init from filling in the names, so validation meets both missing files,
  // the destination before the error log.
  ExportDocController page(doc, QString());
  page.Init();
  EXPECT_EQ(page.Validate().message, QStringLiteral("Destination file name is empty."));
  EXPECT_EQ(page.Validate().controlId, ExportDocController::ExportFileControl);
  page.SetFile(QStringLiteral("/out/x.txt"));
  EXPECT_EQ(page.Validate().message, QStringLiteral("Error log file name is empty."));
  EXPECT_EQ(page.Validate().controlId, ExportDocController::ErrorLogControl);
  page.SetErrorLogFile(QStringLiteral("/out/x.log"));
  EXPECT_TRUE(page.Validate().valid);
}

TEST_F(DocOptionsControllerTest, ImportOperationChangesFollowTheSameQuestion) {
  // The fixture's document is set up for export, so this test prepares its own for import.
  CVardolinDoc import;
  import.SetDocumentOperation(DocumentImport);
  import.InitNewDocument();
  ImportDocController page(import, QStringLiteral("/w"));
  page.Init();
  EXPECT_EQ(import.GetImportExportFile(), QStringLiteral("/w/Import.txt"));
  // Type 1 with radio 0 is operation 2, the recipe update, and its default fields replace the
  // ingredient ones without a question.
  EXPECT_TRUE(page.OnOperationChanged(1, 0));  // the ingredient defaults: no question
  EXPECT_EQ(import.GetOperation(), RecipeUpdate);
  EXPECT_EQ(import.GetSelectedFields().ToString(), BuiltInDefaultFieldList(DefaultFieldList::RecipeFoodlist));

  import.SetSelectedFields(CLongVector(QStringLiteral("10000")));
  prompts.QueueAnswer(PromptAnswer::No);
  EXPECT_TRUE(page.OnOperationChanged(1, 1));
  EXPECT_EQ(import.GetOperation(), RecipeCreate);
  EXPECT_EQ(import.GetSelectedFields().ToString(), QStringLiteral("10000"));
  // The queued No has been used up by the change before, so this question gets Cancel, and both
  // the document and the page stay at type 1, radio 1.
  EXPECT_FALSE(page.OnOperationChanged(0, 1));  // Cancel, the headless answer
  EXPECT_EQ(import.GetOperation(), RecipeCreate);
  EXPECT_EQ(page.DocumentType(), 1);
  EXPECT_EQ(page.Radio(), 1);

  import.SetOperation(9);  // not an import operation: shown as Ingredient and Update
  // The operation was set behind the first page's back, so a second controller is built to read it
  // in Init. The value 9 lies outside the 0 to 3 that the import types and radios give.
  ImportDocController odd(import, QStringLiteral("/w"));
  odd.Init();
  EXPECT_EQ(odd.DocumentType(), 0);
  EXPECT_EQ(odd.Radio(), 0);
}

}  // namespace
