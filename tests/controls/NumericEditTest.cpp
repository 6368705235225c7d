// The number edit under the offscreen platform: typed characters and pastes.
#include "controls/NumericEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "support/PrintQString.h"

namespace {

struct NumericEditTest : ::testing::Test {
  NumericEditTest() {
    // The decimal separator is set explicitly, so the expected texts do not hang on the locale of
    // the machine.
    edit.Rules() = CNumericEntryRules(QLatin1Char('.'));
    edit.show();
    edit.setFocus();
  }
  // Goes through the real clipboard and the paste shortcut, so the text lands at the cursor or
  // over the selection as a user's paste would. It overwrites the clipboard.
  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&edit, QKeySequence::Paste);
  }
  CNumericEdit edit;
};

}  // namespace

TEST_F(NumericEditTest, TypingDropsWhatTheRulesRefuse) {
  // Each character is judged against the text so far: 1 stays, a and the minus are dropped, the
  // first point and 5 stay, the second point and x are dropped, leaving 1.5.
  QTest::keyClicks(&edit, QStringLiteral("1a-.5.x"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
  edit.selectAll();
  // The old text holds a point, but it is selected and about to be replaced, so the new leading
  // point is accepted.
  QTest::keyClicks(&edit, QStringLiteral(".25"));
  EXPECT_EQ(edit.text(), QStringLiteral(".25"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral(".2"));
}

TEST_F(NumericEditTest, APasteIsCheckedLikeTyping) {
  // A paste is taken or refused whole: typing the same characters would have left 12, pasting them
  // leaves nothing.
  Paste(QStringLiteral("12x"));
  EXPECT_EQ(edit.text(), QString());
  // White space around the number is removed before the check, so it does not cause a refusal.
  Paste(QStringLiteral(" 12.5\n"));
  EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
  Paste(QStringLiteral(".5"));  // a second separator
  EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
  // This flag admits the minus sign, which the typing test shows being dropped without it.
  edit.SetFlags(0x1);
  edit.selectAll();
  Paste(QStringLiteral("-3"));
  EXPECT_EQ(edit.text(), QStringLiteral("-3"));
}

TEST_F(NumericEditTest, ComposedTextIsCheckedAsWell) {
  QInputMethodEvent letters(QString(), {});
  // An input method commits several characters at once, and like a paste they are refused
  // together: not even the 1 gets in.
  letters.setCommitString(QStringLiteral("x1"));
  QApplication::sendEvent(&edit, &letters);
  EXPECT_EQ(edit.text(), QString());
  QInputMethodEvent digits(QString(), {});
  digits.setCommitString(QStringLiteral("42"));
  QApplication::sendEvent(&edit, &digits);
  EXPECT_EQ(edit.text(), QStringLiteral("42"));
}
