/*
 * Opens the paste conflict dialog once per button, clicks that button and checks that the dialog
 * closes with the matching choice as its result.
 */
#include "report/framework/ReplaceMergeAddDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "support/PrintQString.h"

TEST(ReplaceMergeAddDialog, EachButtonEndsTheDialogWithItsChoice) {
  const struct {
    const char* button;
    clipboard::PasteConflictChoice choice;
  } cases[] = {{"&Replace", clipboard::PasteConflictChoice::Replace},
               {"&Merge", clipboard::PasteConflictChoice::Merge},
               {"&Add Day", clipboard::PasteConflictChoice::AddDay},
               {"&Cancel", clipboard::PasteConflictChoice::Cancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    CReplaceMergeAddDialog dialog(QStringLiteral("Day 1 already exists. What would you like to do?\r\n"));
    dialog.show();
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    // The message was passed with a line break at its end, which the label must not show.
    EXPECT_EQ(message->text(), QStringLiteral("Day 1 already exists. What would you like to do?"));
    QPushButton* pressed = nullptr;
    // Compares the text with its ampersand, so the keyboard shortcut letter is checked too.
    for (auto* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QLatin1String(c.button)) pressed = button;
    ASSERT_NE(pressed, nullptr);
    pressed->click();
    EXPECT_FALSE(dialog.isVisible());
    // The dialog result is the numeric value of the choice, so callers can cast it back to the
    // enum.
    EXPECT_EQ(dialog.result(), static_cast<int>(c.choice));
  }
}
