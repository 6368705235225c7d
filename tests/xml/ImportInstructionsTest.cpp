// The logic of the import instructions dialog and the summary's saved log, headless.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/PrintQString.h"
#include "xml/ImportInstructions.h"
#include "xml/ImportPrompts.h"

// Start puts the selection back to 0 (all items) but keeps the stored match mode, so the stored
// pair 1, 2 comes back as 0, 2. The type boxes count only under selection 1, where OK waits for a
// ticked box.
TEST(ImportInstructions, StartsWithAllItemsAndOkFollowsTheTypeBoxes) {
  CXMLImportInstructions dialog(false, true, false);
  dialog.SetChoices(1, 2);
  dialog.SetFilePath(QStringLiteral("/tmp/a.xml"));
  dialog.Start();
  int selection = -1;
  int mode = -1;
  dialog.GetChoices(selection, mode);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(dialog.AreTypeBoxesEnabled());
  EXPECT_EQ(dialog.GetCaption(), QStringLiteral("Import Instructions for /tmp/a.xml"));
  EXPECT_TRUE(dialog.IsPersonsBoxInLabelsPlace());
  dialog.Selection = 1;
  EXPECT_TRUE(dialog.AreTypeBoxesEnabled());
  EXPECT_FALSE(dialog.IsOkEnabled());
  dialog.Recipes = 1;
  EXPECT_TRUE(dialog.IsOkEnabled());
  dialog.Ok();
  // The nutrient nodes are queried although no box was ticked for them, and they come before the
  // recipes.
  EXPECT_EQ(dialog.GetQueries(), (QStringList{"//nutrientNode", "//recipe"}));
}

TEST(ImportInstructions, AHiddenTypeBoxNeverEnablesOk) {
  // The members of hidden boxes may hold stored or earlier values; only shown boxes count.
  struct Case {
    // A 1 whose has-flag is false belongs to a hidden box. In the second row Persons is 1 but
    // hidden and the shown Labels is 0, so OK stays off.
    bool hasPersons, hasLabels;
    int persons, labels;
    bool ok;
  } cases[] = {{false, false, 1, 1, false},
               {false, true, 1, 0, false},
               {true, false, 0, 1, false},
               {true, false, 1, 0, true},
               {false, true, 0, 1, true}};
  for (const Case& c : cases) {
    CXMLImportInstructions dialog(false, c.hasPersons, c.hasLabels);
    dialog.Start();
    dialog.Selection = 1;
    // Set after Start, so that nothing Start does to the boxes can undo the case's values.
    dialog.Persons = c.persons;
    dialog.Labels = c.labels;
    EXPECT_EQ(dialog.IsOkEnabled(), c.ok) << c.hasPersons << c.hasLabels << c.persons << c.labels;
  }
}

TEST(ImportInstructions, AllItemsChecksEveryOfferedType) {
  CXMLImportInstructions labelsOnly(false, false, true);
  labelsOnly.Start();
  labelsOnly.Ok();
  EXPECT_EQ(labelsOnly.Persons, 0);
  EXPECT_EQ(labelsOnly.Labels, 1);
  // 0xE is 2 + 4 + 8, three bits set, while Persons stays 0 because its box is not offered.
  EXPECT_EQ(labelsOnly.GetTypeFlags(), 0xE);
  EXPECT_FALSE(labelsOnly.IsPersonsBoxShown());

  CXMLImportInstructions text(true, true, true);
  text.Start();
  EXPECT_TRUE(text.IsHeadingsBoxShown());
  // A text import leaves no choice of selection: it stays at all items, and Ok ticks the boxes
  // itself.
  EXPECT_FALSE(text.AreSelectionRadiosEnabled());
  text.Ok();
  EXPECT_EQ(text.Ingredients, 1);
  EXPECT_EQ(text.Recipes, 1);
}

TEST(ImportInstructions, TheSummaryShowsUpdatedBeforeSkippedAndTheLogFollowsIt) {
  ImportSummaryCounts counts{5, 3, 1, 1, 0};
  const QString summary = FormatImportSummary(counts);
  EXPECT_EQ(summary,
            QStringLiteral("Import Summary:\n\tTotal Items: 5\n\tSuccessfully imported: 3\n\tUpdated: 1\n\tSkipped: "
                           "1\n\tErrors on import: 0\n\t"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ImportLog.txt"));
  ASSERT_TRUE(SaveImportLog(path, summary, JoinImportLog({QStringLiteral("a"), QStringLiteral("b")})));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  // The summary ends in a newline and a tab, so the line break before "a" is what starts the log
  // on its own line.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), summary + QStringLiteral("\na\nb\n"));
  // Saving does not create a missing folder; it reports failure by returning false.
  EXPECT_FALSE(SaveImportLog(dir.filePath(QStringLiteral("missing/ImportLog.txt")), summary, QString()));
}
