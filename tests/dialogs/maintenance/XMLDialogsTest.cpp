// The dialogs of the XML import under the offscreen platform: what they show when they open and
// what their buttons give back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "FindControl.h"
#include "dialogs/maintenance/ExportUserItemsDlg.h"
#include "dialogs/maintenance/WindowImportPrompts.h"
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"
#include "dialogs/maintenance/XMLImportSummaryDlg.h"
#include "dialogs/maintenance/XMLReplaceItemDlg.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PrintQString.h"

using platform::HeadlessPromptService;
using platform::ScopedPromptService;

// The dialog is given selection 1 and mode 2 but opens with 13063, all items, checked: only the
// stored mode is taken up, as radio 13066. The test then walks through choosing by type, ticking a
// box and pressing OK, and reads the choices back from the closed dialog.
TEST(XMLImportInstructionsDlg, OpensWithAllItemsAndTheStoredModeAndOkFollowsTheTypeBoxes) {
  CXMLImportInstructionsDlg dialog(false, true, false);
  dialog.SetChoices(1, 2);
  dialog.SetFilePath(QStringLiteral("/data/in.xml"));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Instructions for /data/in.xml"));
  EXPECT_TRUE(Find<QRadioButton>(dialog, 13063)->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog, 13066)->isChecked());
  auto* recipes = Find<QCheckBox>(dialog, 1478);
  // The type boxes count only when choosing by type, so they stay disabled while all items is
  // selected.
  EXPECT_FALSE(recipes->isEnabled());
  // A child widget reports isVisible() as true only once its window is shown, so these checks have
  // to come after show().
  EXPECT_FALSE(Find<QCheckBox>(dialog, 1091)->isVisible());
  EXPECT_TRUE(Find<QCheckBox>(dialog, 1089)->isVisible());
  EXPECT_FALSE(Find<QCheckBox>(dialog, 1501)->isVisible());
  auto* ok = Find<QPushButton>(dialog, 1);
  EXPECT_TRUE(ok->isEnabled());

  Find<QRadioButton>(dialog, 13050)->click();
  EXPECT_TRUE(recipes->isEnabled());
  // Choosing by type with no box ticked would select nothing, so OK is disabled until one type is
  // ticked.
  EXPECT_FALSE(ok->isEnabled());
  recipes->click();
  EXPECT_TRUE(ok->isEnabled());
  Find<QRadioButton>(dialog, 13064)->click();
  ok->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Both start at -1, a value no radio gives, so the checks prove that GetChoices writes each of
  // them.
  int selection = -1;
  int mode = -1;
  dialog.GetChoices(selection, mode);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(mode, 0);
  // Only the recipe box is ticked, yet the list still starts with the nutrient query.
  EXPECT_EQ(dialog.GetInstructions().GetQueries(), (QStringList{"//nutrientNode", "//recipe"}));
}

// Both instructions dialogs offer Persons exactly where the person documents are on.
TEST(XMLImportInstructionsDlg, BothDialogsOfferPersonsWhereThePersonDocumentsAreOn) {
  CPreferences& preferences = util::Preferences();
  // The preferences object is shared with other tests, so its flags are saved here and put back at
  // the end. Checks in between should stay EXPECT: a failing ASSERT would return early and leave
  // the changed flags behind.
  const int before = preferences.DocumentKindFlags;
  for (const int flags : {0, 2, CPreferences::kPersonDocuments, 15}) {
    SCOPED_TRACE(flags);
    preferences.DocumentKindFlags = flags;
    const bool offered = (flags & CPreferences::kPersonDocuments) != 0;
    // Both dialogs are built inside the loop, after the flags are set, so each round starts from
    // the new value.
    CXMLImportInstructionsDlg import(false);
    CExportUserItemsDlg exportDialog;
    // The cast gives both list entries the same pointer type, without which the loop's list would
    // not compile. It works because the export dialog derives from the import one.
    for (CXMLImportInstructionsDlg* dialog : {&import, static_cast<CXMLImportInstructionsDlg*>(&exportDialog)}) {
      dialog->show();
      EXPECT_EQ(Find<QCheckBox>(*dialog, 1089)->isVisible(), offered);
    }
  }
  preferences.DocumentKindFlags = before;
}

// With a text file both selection radios are locked, so the selection given at the start stands.
// No type box is clicked here: Recipes and Ingredients come back as 1 from the dialog's own setup,
// mode 1 comes from SetChoices, and only Headings comes from a click.
TEST(XMLImportInstructionsDlg, ATextFileFixesTheSelectionAndShowsTheHeadingsBox) {
  CXMLImportInstructionsDlg dialog(true, true, true);
  dialog.SetChoices(0, 1);
  dialog.show();
  EXPECT_FALSE(Find<QRadioButton>(dialog, 13063)->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>(dialog, 13050)->isEnabled());
  auto* headings = Find<QCheckBox>(dialog, 1501);
  EXPECT_TRUE(headings->isVisible());
  headings->click();
  Find<QPushButton>(dialog, 1)->click();
  const CXMLImportInstructions& chosen = dialog.GetInstructions();
  EXPECT_EQ(chosen.Headings, 1);
  EXPECT_EQ(chosen.Recipes, 1);
  EXPECT_EQ(chosen.Ingredients, 1);
  EXPECT_EQ(chosen.MatchMode, 1);
}

TEST(XMLReplaceItemDlg, EachButtonClosesWithItsIdAndClosingIsCancel) {
  for (const int id : {6, 7, 8, 9, 2}) {
    // A fresh dialog is made for each id, so a result left by the previous button cannot satisfy
    // the check.
    CXMLReplaceItemDlg dialog;
    dialog.SetDatabaseItemText(QStringLiteral("Bread\nlast modified 1/15/2024"));
    dialog.SetImportedItemText(QStringLiteral("Bread\nlast modified not available."));
    dialog.show();
    EXPECT_EQ(Find<QLabel>(dialog, 1480)->text(), QStringLiteral("Bread\nlast modified 1/15/2024"));
    auto* button = Find<QPushButton>(dialog, id);
    // None of the answers is preset as the default button.
    EXPECT_FALSE(button->isDefault());
    button->click();
    EXPECT_EQ(dialog.result(), id);
  }
  CXMLReplaceItemDlg closed;
  closed.show();
  closed.reject();
  // QDialog's own reject gives 0, so 2 shows that closing the dialog reports the same id as
  // pressing button 2.
  EXPECT_EQ(closed.result(), 2);
}

TEST(XMLImportSummaryDlg, ShowsTheCountersAndTheLogAndSavesBoth) {
  HeadlessPromptService prompts(nullptr);
  // While this scope lives, messages go to the headless service, which records them instead of
  // opening a window that would wait for a click.
  ScopedPromptService scope(&prompts);
  QTemporaryDir folder;
  CXMLImportSummaryDlg dialog;
  dialog.SetCounts(ImportSummaryCounts{3, 1, 1, 1, 0});
  dialog.SetLogText(JoinImportLog({QStringLiteral("Dough : Skipped; existing item of this name (or primary key).")}));
  QString target = folder.filePath(QStringLiteral("ImportLog.txt"));
  // The chooser captures target by reference, so assigning a new path later redirects the next
  // save without setting another chooser.
  dialog.SetFileChooser([&target](QWidget*) { return target; });
  dialog.show();
  EXPECT_EQ(Find<QLabel>(dialog, 1477)->text(), FormatImportSummary(ImportSummaryCounts{3, 1, 1, 1, 0}));
  EXPECT_TRUE(Find<QPlainTextEdit>(dialog, 1239)->toPlainText().startsWith(QStringLiteral("Dough : Skipped")));

  Find<QPushButton>(dialog, 1910)->click();
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Log file saved successfully."));
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly | QIODevice::Text));
  // The saved file holds the summary text first, then a line break, then the log. Reading in text
  // mode turns platform line endings into "\n", which this comparison relies on.
  EXPECT_TRUE(QString::fromUtf8(saved.readAll()).startsWith(dialog.GetSummaryText() + QStringLiteral("\nDough")));

  // A file that cannot be written is said, and the dialog stays open.
  target = folder.filePath(QStringLiteral("missing/ImportLog.txt"));
  // The folder "missing" is never created, so opening the file fails. Shown() keeps the earlier
  // message, which is why the error is the second entry.
  Find<QPushButton>(dialog, 1910)->click();
  ASSERT_EQ(prompts.Shown().size(), 2u);
  EXPECT_EQ(prompts.Shown()[1].text, QStringLiteral("Error saving file."));
  EXPECT_TRUE(dialog.isVisible());
}

TEST(WindowImportPrompts, TheReplaceAnswerIsTheButtonPressed) {
  CWindowImportPrompts window;
  // AskReplaceItem blocks until its dialog closes, so the click is queued first and runs once the
  // dialog's event loop starts. The dialog is created inside the call, so it has to be looked up
  // among the visible top-level windows; the button is found by its id, 8, as object name.
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<CXMLReplaceItemDlg*>(top); dialog && dialog->isVisible())
        dialog->findChild<QPushButton*>(QStringLiteral("8"))->click();
  });
  EXPECT_EQ(window.AskReplaceItem(QStringLiteral("a"), QStringLiteral("b")), ReplaceYesToAll);
}
