// A new export made through the wizard of the window program: the document kind and operation
// chosen on the first page, Finish, then Save As writes a settings file that reads back equal.
// A cancelled wizard opens nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/VardolinApp.h"
#include "dialogs/settings/ExportDocPage.h"
#include "dialogs/settings/ExportFormatOptionsPage.h"
#include "dialogs/settings/SettingsEditing.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "shell/SettingsEditor.h"
#include "shell/VardolinAppWindows.h"
#include "support/PrintQString.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

// Connects the application windows, the settings editor and the document host as the program does,
// so that a command on the windows runs through to the sheet.
class NewDocumentWizardTest : public testing::Test {
 protected:
  void SetUp() override {
    QDir::setCurrent(dir.path());  // where a new document's files go
    windows = std::make_unique<CVardolinAppWindows>(app);
    importexport::SetDocumentHost(windows.get());
    // Without this link the windows would have no wizard to open: OnNewExport and OnNewImport
    // reach the sheet runner of a test through this editor.
    shell::SetSettingsEditor(settingsdialogs::EditSettings);
  }
  // The runner, the editor and the host are shared by the whole program, so they are all cleared
  // for the next test. The folder is restored before the temporary one is removed with the
  // fixture.
  void TearDown() override {
    settingsdialogs::SetSheetRunner(nullptr);
    shell::SetSettingsEditor(nullptr);
    windows.reset();
    importexport::SetDocumentHost(nullptr);
    QDir::setCurrent(previousFolder);
  }

  const QString previousFolder = QDir::currentPath();
  QTemporaryDir dir;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scoped{&prompts};
  CVardolinApp app;
  std::unique_ptr<CVardolinAppWindows> windows;
};

TEST_F(NewDocumentWizardTest, ANewExportMadeInTheWizardIsSavedAndReadsBackEqual) {
  const QString csv = dir.filePath("labels.csv");
  // Plays the user, and runs inside OnNewExport below. Returning false counts as a cancelled
  // wizard, so a page of the wrong type ends in a null document and stops the test there.
  settingsdialogs::SetSheetRunner([&](CTARQPropertySheet& sheet) {
    EXPECT_TRUE(sheet.IsWizard());
    sheet.show();
    auto* options = qobject_cast<CExportDocPage*>(sheet.GetActivePage());
    if (!options) return false;
    // The file is chosen before the document type. The check on it further down therefore also
    // shows that the defaults loaded with the new type leave the file name alone.
    options->AskTextFile = [&](const QString&, bool) { return csv; };
    qobject_cast<QPushButton*>(options->Control(1515))->click();
    options->DocumentTypeBox()->setCurrentIndex(1);
    options->OperationRadio(1)->click();
    options->FileTypeBox()->setCurrentIndex(3);
    // Three steps lead from the first page to the format page at index 3.
    sheet.NextButton()->click();
    sheet.NextButton()->click();
    sheet.NextButton()->click();
    auto* format = qobject_cast<CExportFormatOptionsPage*>(sheet.GetActivePage());
    if (!format) return false;
    format->SeparatorBox()->setCurrentIndex(1);
    format->QualifierBox()->setCurrentIndex(6);
    format->HeadingsBox()->click();
    sheet.FinishButton()->click();
    return sheet.result() == QDialog::Accepted;
  });
  CVardolinDoc* doc = windows->OnNewExport();
  ASSERT_NE(doc, nullptr);
  // Finish creates the document but writes no file, so it counts as new until it is saved.
  EXPECT_TRUE(doc->IsNew());
  EXPECT_EQ(doc->GetOperation(), ExportRecipeLabelRoundedAnalysis);
  // Nothing was picked on the fields page: the selection is the built-in list belonging to the
  // operation chosen on the first page.
  EXPECT_EQ(doc->GetSelectedFields().ToString(),
            importexport::BuiltInDefaultFieldList(importexport::DefaultFieldList::RecipeAnalysisLabel));
  EXPECT_EQ(doc->GetImportExportFile(), csv);
  EXPECT_EQ(doc->GetErrorLogFile(), dir.filePath("Error Log.txt"));
  EXPECT_EQ(doc->GetNutritionFactsFolder(), dir.path());
  EXPECT_EQ(doc->GetNutritionFactsFileType(), QStringLiteral(".png"));

  QString proposed;
  const QString path = dir.filePath("labels.vdp");
  // Takes the place of the save dialog, keeping the name it was offered and answering with a path
  // in the temporary folder.
  windows->AskSavePath = [&](const QString& offered) {
    proposed = offered;
    return path;
  };
  ASSERT_TRUE(windows->SaveDocument(doc, true));
  EXPECT_EQ(proposed, QStringLiteral("*.vdp"));
  EXPECT_FALSE(doc->IsNew());

  CVardolinDoc reread;
  QString error;
  ASSERT_TRUE(reread.OnOpenDocument(path, error)) << error.toStdString();
  // Equal bytes would also result if a setting were left out of the file on both sides, so the
  // values chosen in the wizard are then checked one by one.
  EXPECT_EQ(reread.ToSettingsFileBytes(), doc->ToSettingsFileBytes());
  EXPECT_EQ(reread.GetDocumentOperation(), DocumentExport);
  EXPECT_EQ(reread.GetFieldSeparator(), 1);
  EXPECT_EQ(reread.GetTextDelimiter(), 6);
  EXPECT_EQ(reread.GetFirstRowHeadings(), 1);
  EXPECT_EQ(reread.GetNutritionFactsFolder(), doc->GetNutritionFactsFolder());
}

// Cancelling must leave nothing behind: the command returns null and the windows hold no half-made
// document.
TEST_F(NewDocumentWizardTest, ACancelledWizardOpensNoDocument) {
  settingsdialogs::SetSheetRunner([](CTARQPropertySheet& sheet) {
    sheet.show();
    sheet.reject();
    return false;
  });
  EXPECT_EQ(windows->OnNewImport(), nullptr);
  EXPECT_EQ(windows->DocumentCount(), 0);
}

}  // namespace
