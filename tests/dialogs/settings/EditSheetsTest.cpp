// The edit sheets and their option pages as the user sees them: the pages in order, the wizard
// buttons, the operation radios and panel settings of an export, the reset question with its
// Cancel, the browse buttons, the format choices written straight into the document, and
// EditSettings copying back only what OK or Finish accepted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "dialogs/settings/EditPropertySheets.h"
#include "dialogs/settings/ExportDocPage.h"
#include "dialogs/settings/ExportFormatOptionsPage.h"
#include "dialogs/settings/ImportDocPage.h"
#include "dialogs/settings/ImportFormatPage.h"
#include "dialogs/settings/SelectionCriteriaPage.h"
#include "dialogs/settings/SettingsEditing.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"

namespace {

using platform::PromptAnswer;

// Every test starts with a fresh export document and a fresh import document. Prompts go to a
// headless service: answers are queued with QueueAnswer() and the questions asked are collected in
// Shown(), so no test waits for a person.
class EditSheetsTest : public testing::Test {
 protected:
  void SetUp() override {
    // New documents name their files in the current folder: a temporary one here.
    QDir::setCurrent(dir.path());
    // Each document learns its direction before it is initialised, so its defaults are made for a
    // document that already knows whether it exports or imports.
    exportDoc.SetDocumentOperation(DocumentExport);
    exportDoc.InitNewDocument();
    importDoc.SetDocumentOperation(DocumentImport);
    importDoc.InitNewDocument();
  }
  // The sheet runner outlives a single test, and the runners set below hold references to locals
  // of their tests, so it is cleared here. The old folder comes back before the members are
  // destroyed, because a temporary folder that is still the current one cannot be removed on some
  // platforms.
  void TearDown() override {
    settingsdialogs::SetSheetRunner(nullptr);
    QDir::setCurrent(previousFolder);
  }

  // Searches all the button boxes in the sheet, since button() gives null for a box without an
  // Apply button. The result is null when no box has one, so a caller checks it first or relies on
  // a sheet known to have it.
  static QPushButton* ApplyButton(QDialog& sheet) {
    for (auto* box : sheet.findChildren<QDialogButtonBox*>()) {
      if (QPushButton* apply = box->button(QDialogButtonBox::Apply)) return apply;
    }
    return nullptr;
  }

  // Read while the fixture is constructed, which is before SetUp changes the folder, so it holds
  // the folder to go back to.
  const QString previousFolder = QDir::currentPath();
  QTemporaryDir dir;
  // Declared before scoped, which takes its address: members are destroyed in reverse order, so
  // the service outlives its registration.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scoped{&prompts};
  CVardolinDoc exportDoc, importDoc;
};

// Finish depends on the page reached and not on the last page: two Next clicks lead from index 0
// to index 2, where Finish is enabled although Format Options still follows.
TEST_F(EditSheetsTest, TheExportWizardWalksItsFourPagesAndFinishesOnceTheSelectionPageIsReached) {
  CEditExportPropertySheet sheet(&exportDoc, SheetMode::Wizard);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Edit Export"));
  ASSERT_EQ(sheet.GetPageCount(), 4);
  const QString captions[] = {"Export Options", "Selected Fields", "Selection Criteria", "Format Options"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.GetPage(i)->GetCaption(), captions[i]);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(sheet.GetPage(i)->IsWizardMode());
  sheet.show();
  EXPECT_FALSE(sheet.BackButton()->isEnabled());
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());
  sheet.NextButton()->click();
  sheet.NextButton()->click();
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_TRUE(sheet.FinishButton()->isEnabled());
  // The third Next reaches index 3, the last page, so there is nowhere further to go and Next is
  // greyed.
  sheet.NextButton()->click();
  EXPECT_FALSE(sheet.NextButton()->isEnabled());
  sheet.FinishButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

// Finish, greyed by a selection the page refused, comes back once the user corrects the page.
TEST_F(EditSheetsTest, TheWizardsFinishReturnsOnceTheSelectionPageIsCorrected) {
  CEditExportPropertySheet sheet(&exportDoc, SheetMode::Wizard);
  sheet.show();
  sheet.NextButton()->click();
  sheet.NextButton()->click();
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  auto* page = qobject_cast<CSelectionCriteriaPage*>(sheet.GetPage(2));
  ASSERT_NE(page, nullptr);
  qobject_cast<QRadioButton*>(page->Control(1060))->click();  // by key file, none named
  // Finish is enabled at this point, so the click gets through and the page refuses it. The sheet
  // stays unaccepted: result() is still Rejected, the value a QDialog starts with, and the refusal
  // greys the button.
  sheet.FinishButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());
  // Typing the file name is enough. Finish comes back from the edit itself, without a page change
  // or another attempt to finish.
  qobject_cast<QLineEdit*>(page->Control(1009))->setText(QStringLiteral("/keys/recipes.txt"));
  EXPECT_TRUE(sheet.FinishButton()->isEnabled());
  qobject_cast<QRadioButton*>(page->Control(1059))->click();  // all records: right as well
  EXPECT_TRUE(sheet.FinishButton()->isEnabled());
}

// The import wizard has one page fewer, so index 2 is both its last page and the one that enables
// Finish. After the first Next, at index 1, the button is still grey.
TEST_F(EditSheetsTest, TheImportWizardEnablesFinishOnItsFormatPage) {
  CEditImportPropertySheet sheet(&importDoc, SheetMode::Wizard);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Edit Import"));
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetPage(2)->GetCaption(), QStringLiteral("Format Options"));
  sheet.show();
  sheet.NextButton()->click();
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());
  sheet.NextButton()->click();
  EXPECT_TRUE(sheet.FinishButton()->isEnabled());
}

// Both sheets are shown before the check because isVisible() is false for any child of a window
// that is not shown. The export sheet does own an Apply button, but keeps it hidden, so a null
// test alone would not tell the two apart.
TEST_F(EditSheetsTest, OnlyTheImportTreeSheetHasApply) {
  CEditExportPropertySheet exportSheet(&exportDoc, SheetMode::Tree);
  CEditImportPropertySheet importSheet(&importDoc, SheetMode::Tree);
  exportSheet.show();
  importSheet.show();
  ASSERT_NE(ApplyButton(exportSheet), nullptr);
  EXPECT_FALSE(ApplyButton(exportSheet)->isVisible());
  EXPECT_TRUE(ApplyButton(importSheet)->isVisible());
  EXPECT_NE(exportSheet.PageTree(), nullptr);
}

// One page is taken through several document types, so each block starts from the state the block
// before it left in the page and in the document.
TEST_F(EditSheetsTest, TheExportPageShowsTheRadiosAndPanelOfItsOperation) {
  CExportDocPage page(&exportDoc, false);
  // The page stands alone without a sheet, so its initialisation is called by hand. As it is never
  // shown, the checks use isVisibleTo(&page), which tells whether a control would be visible if
  // the page were.
  page.OnInitDialog();
  QGroupBox* operations = qobject_cast<QGroupBox*>(page.Control(1091));
  EXPECT_FALSE(operations->isVisibleTo(&page));
  EXPECT_FALSE(page.PanelGroup()->isVisibleTo(&page));
  // The default names are built from the current folder, which SetUp has pointed at the temporary
  // one.
  EXPECT_EQ(exportDoc.GetImportExportFile(), dir.filePath("Export.txt"));
  EXPECT_EQ(page.FileEdit()->text(), exportDoc.GetImportExportFile());
  EXPECT_EQ(page.ErrorLogEdit()->text(), dir.filePath("Error Log.txt"));

  page.DocumentTypeBox()->setCurrentIndex(1);  // "Recipe": the analysis, the defaults followed
  EXPECT_EQ(exportDoc.GetOperation(), ExportRecipeAnalysis);
  EXPECT_TRUE(operations->isVisibleTo(&page));
  EXPECT_TRUE(page.OperationRadio(0)->isChecked());
  EXPECT_TRUE(page.OperationRadio(2)->isVisibleTo(&page));

  // The second radio means the rounded label analysis while Recipe is chosen. That operation
  // writes panels, so the panel group appears, already filled with the folder held by the
  // document.
  page.OperationRadio(1)->click();
  EXPECT_EQ(exportDoc.GetOperation(), ExportRecipeLabelRoundedAnalysis);
  EXPECT_TRUE(page.PanelGroup()->isVisibleTo(&page));
  EXPECT_EQ(page.PanelFolderEdit()->text(), exportDoc.GetNutritionFactsFolder());
  // The box index is translated before it is stored: index 3 becomes ".png". The suffix is stored
  // as the index itself.
  page.FileTypeBox()->setCurrentIndex(3);
  page.SuffixBox()->setCurrentIndex(1);
  EXPECT_EQ(exportDoc.GetNutritionFactsFileType(), QStringLiteral(".png"));
  EXPECT_EQ(exportDoc.GetNutritionFactsSuffix(), 1);

  // Takes the place of the folder dialog. The title is checked inside the hook, and the returned
  // path must reach both the document and the edit control.
  page.AskFolder = [](const QString& title) {
    EXPECT_EQ(title, QStringLiteral("Select folder to export nutrition facts panel bitmaps."));
    return QStringLiteral("/panels");
  };
  qobject_cast<QPushButton*>(page.Control(1517))->click();
  EXPECT_EQ(exportDoc.GetNutritionFactsFolder(), QStringLiteral("/panels"));
  EXPECT_EQ(page.PanelFolderEdit()->text(), QStringLiteral("/panels"));

  page.DocumentTypeBox()->setCurrentIndex(2);  // "Person" keeps the second radio: the detail
  EXPECT_EQ(exportDoc.GetOperation(), ExportPersonDetail);
  EXPECT_TRUE(page.OperationRadio(1)->isChecked());
  // The meaning of a radio depends on the document type: position 1 was the rounded label for a
  // recipe and is now the person detail. The third radio has no use here and is hidden, and the
  // panel group goes with the label operation.
  EXPECT_FALSE(page.OperationRadio(2)->isVisibleTo(&page));
  EXPECT_FALSE(page.PanelGroup()->isVisibleTo(&page));
}

TEST_F(EditSheetsTest, CancellingTheResetQuestionPutsTheControlsBack) {
  // The document needs a selection that a change of type would throw away. These values are also
  // what has to be found untouched after each Cancel.
  exportDoc.SetOperation(ExportRecipeIngredients);
  exportDoc.SetSelectedFields(CLongVector(QStringLiteral("10000,12000")));
  CExportDocPage page(&exportDoc, true);
  page.OnInitDialog();
  // Queued before the change, because the question is asked and answered inside setCurrentIndex().
  prompts.QueueAnswer(PromptAnswer::Cancel);
  page.DocumentTypeBox()->setCurrentIndex(0);
  // Exactly one question: putting the box back from index 0 to index 1 is a change of index too,
  // and must not ask again.
  EXPECT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(page.DocumentTypeBox()->currentIndex(), 1);
  EXPECT_TRUE(page.OperationRadio(2)->isChecked());
  EXPECT_EQ(exportDoc.GetOperation(), ExportRecipeIngredients);
  EXPECT_EQ(exportDoc.GetSelectedFields().ToString(), QStringLiteral("10000,12000"));

  // The same for a radio. By the time the page hears of the click, radio 0 is already checked, so
  // after Cancel the page has to check radio 2 again itself.
  prompts.QueueAnswer(PromptAnswer::Cancel);
  page.OperationRadio(0)->click();
  EXPECT_TRUE(page.OperationRadio(2)->isChecked());
  EXPECT_FALSE(page.OperationRadio(0)->isChecked());
}

TEST_F(EditSheetsTest, BrowseStoresTheChosenFileAndACancelledDialogChangesNothing) {
  CImportDocPage page(&importDoc, false);
  page.OnInitDialog();
  const QString before = importDoc.GetErrorLogFile();
  QString asked;
  // Starts as true so that the false expected after the first browse can only have come from the
  // page.
  bool mustExist = true;
  // Takes the place of the file dialog. An empty string stands for a cancelled dialog, so the log
  // file name must stay as it was.
  page.AskTextFile = [&](const QString& title, bool fileMustExist) {
    asked = title;
    mustExist = fileMustExist;
    return QString();
  };
  qobject_cast<QPushButton*>(page.Control(1516))->click();
  EXPECT_EQ(asked, QStringLiteral("Select Error Log File"));
  EXPECT_FALSE(mustExist);  // a log may be a new file
  EXPECT_EQ(importDoc.GetErrorLogFile(), before);
  page.AskTextFile = [&](const QString& title, bool fileMustExist) {
    asked = title;
    mustExist = fileMustExist;
    return QStringLiteral("/in/recipes.txt");
  };
  qobject_cast<QPushButton*>(page.Control(1515))->click();
  EXPECT_EQ(asked, QStringLiteral("Select Source File"));
  EXPECT_TRUE(mustExist);  // an import reads its source
  EXPECT_EQ(importDoc.GetImportExportFile(), QStringLiteral("/in/recipes.txt"));
  EXPECT_EQ(page.FileEdit()->text(), QStringLiteral("/in/recipes.txt"));

  // The radios write to the document at the click, with no OK in between: position 3 stores
  // MatchAskEachTime and operation radio 1 stores IngredientCreate.
  page.MatchRadio(3)->click();
  EXPECT_EQ(importDoc.GetMatchAction(), MatchAskEachTime);
  page.OperationRadio(1)->click();
  EXPECT_EQ(importDoc.GetOperation(), IngredientCreate);
}

TEST_F(EditSheetsTest, FormatChoicesGoStraightIntoTheDocument) {
  // Set before the page exists, so the checks after OnInitDialog show that the controls are loaded
  // from the document.
  exportDoc.SetDecimalPlaces(4);
  exportDoc.SetWriteMode(1);
  CExportFormatOptionsPage page(&exportDoc, false);
  page.OnInitDialog();
  EXPECT_EQ(page.DecimalPlacesBox()->value(), 4);
  EXPECT_TRUE(page.AppendRadio()->isChecked());
  // The leading spaces belong to the export page's texts. The import page below lists the same
  // entry without them, so the two lists cannot be compared by text.
  EXPECT_EQ(page.SeparatorBox()->itemText(0), QStringLiteral("     (Tab)"));
  EXPECT_EQ(page.QualifierBox()->currentText(), QStringLiteral(" None"));

  // The document keeps the list index and works out the character from it: index 7 gives the
  // double quote here, and index 6 gives the single quote for the import document below.
  page.SeparatorBox()->setCurrentIndex(7);
  page.QualifierBox()->setCurrentIndex(0);
  page.HeadingsBox()->click();
  // Zero is a valid number of decimal places and must be stored as such, replacing the 4 set
  // above.
  page.DecimalPlacesBox()->setValue(0);
  page.OverwriteRadio()->click();
  EXPECT_EQ(exportDoc.GetFieldSeparator(), 7);
  EXPECT_EQ(exportDoc.GetSeparatorCharacter(), QLatin1Char('"'));
  EXPECT_EQ(exportDoc.GetTextDelimiter(), 0);
  EXPECT_EQ(exportDoc.GetFirstRowHeadings(), 1);
  EXPECT_EQ(exportDoc.GetDecimalPlaces(), 0);
  EXPECT_EQ(exportDoc.GetWriteMode(), 0);

  CImportFormatPage importPage(&importDoc, false);
  importPage.OnInitDialog();
  EXPECT_EQ(importPage.SeparatorBox()->itemText(0), QStringLiteral("(Tab)"));
  EXPECT_EQ(importPage.HeadingsBox()->text(), QStringLiteral("Ignore First Row of File (First Row Is Headings)"));
  importPage.SeparatorBox()->setCurrentIndex(6);
  EXPECT_EQ(importDoc.GetSeparatorCharacter(), QLatin1Char('\''));
}

TEST_F(EditSheetsTest, EditSettingsCopiesBackOnlyWhatWasAccepted) {
  exportDoc.SetImportExportFile(QStringLiteral("/out/items.txt"));
  exportDoc.SetErrorLogFile(dir.filePath("items.log"));
  bool accept = false;
  // Stands in for running the sheet modally, and its return value says whether the sheet was
  // accepted. It holds accept by reference, so the same runner serves the cancelled run and the
  // accepted one.
  settingsdialogs::SetSheetRunner([&accept](CTARQPropertySheet& sheet) {
    EXPECT_EQ(sheet.GetSheetMode(), SheetMode::Tree);
    sheet.show();
    sheet.SetActivePage(3);
    qobject_cast<CExportFormatOptionsPage*>(sheet.GetPage(3))->SeparatorBox()->setCurrentIndex(8);
    if (accept) sheet.accept();
    return accept;
  });
  // The format page writes a choice straight into the document it was given. The separator is
  // still 0 here although the runner chose 8, so the sheet must have been working on a document
  // other than exportDoc.
  EXPECT_FALSE(settingsdialogs::EditSettings(exportDoc, false));
  EXPECT_EQ(exportDoc.GetFieldSeparator(), 0);
  EXPECT_FALSE(exportDoc.IsModified());

  accept = true;
  // Now the same choice arrives, 0 becoming 8, and the document is marked as modified. Settings
  // the sheet did not touch, such as the file name, must survive the copying back.
  EXPECT_TRUE(settingsdialogs::EditSettings(exportDoc, false));
  EXPECT_EQ(exportDoc.GetFieldSeparator(), 8);
  EXPECT_EQ(exportDoc.GetImportExportFile(), QStringLiteral("/out/items.txt"));
  EXPECT_EQ(exportDoc.GetDocumentOperation(), DocumentExport);
  EXPECT_TRUE(exportDoc.IsModified());
}

// Apply hands the import sheet's values to the document: a Cancel after it keeps them.
TEST_F(EditSheetsTest, ApplyThenCancelKeepsWhatWasApplied) {
  importDoc.SetErrorLogFile(dir.filePath("items.log"));
  const int before = importDoc.GetFieldSeparator();
  settingsdialogs::SetSheetRunner([this](CTARQPropertySheet& sheet) {
    sheet.show();
    sheet.SetActivePage(2);
    auto* format = qobject_cast<CFormatOptionsPage*>(sheet.GetPage(2));
    EXPECT_NE(format, nullptr);
    // Checked by hand because the ASSERT macros return without a value and cannot be used in a
    // lambda that returns bool.
    if (!format) return false;
    // Picks an index that differs from the current one, 3 if it is 2 and otherwise 2, so the final
    // comparison with before cannot pass without a real change.
    format->SeparatorBox()->setCurrentIndex(format->SeparatorBox()->currentIndex() == 2 ? 3 : 2);
    ApplyButton(sheet)->click();
    return false;  // then Cancel
  });
  // True although the runner returned false: the result tells that the document took over
  // settings, and Apply has already done that.
  EXPECT_TRUE(settingsdialogs::EditSettings(importDoc, false));
  EXPECT_NE(importDoc.GetFieldSeparator(), before);
  EXPECT_TRUE(importDoc.IsModified());
}

}  // namespace
