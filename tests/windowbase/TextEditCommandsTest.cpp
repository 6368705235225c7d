// The Edit menu's commands on text controls: each may run only where it has something to act
// on, and runs there.
#include "windowbase/TextEditCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using windowbase::CanEditText;
using windowbase::TextEdit;

// The expected answer for each edit. The tests fill it by position, so the order of the fields
// must match the order of their values.
struct EditStates {
  bool undo, cut, copy, paste, selectAll;
};

void ExpectStates(const QWidget* control, const EditStates& want, const char* what) {
  // Adds the name of the state to a failure, which would otherwise point at the same five lines
  // for every call.
  SCOPED_TRACE(what);
  EXPECT_EQ(CanEditText(control, TextEdit::Undo), want.undo);
  EXPECT_EQ(CanEditText(control, TextEdit::Cut), want.cut);
  EXPECT_EQ(CanEditText(control, TextEdit::Copy), want.copy);
  EXPECT_EQ(CanEditText(control, TextEdit::Paste), want.paste);
  EXPECT_EQ(CanEditText(control, TextEdit::SelectAll), want.selectAll);
}

// Takes one field through its states. Each step builds on the one before, so the selection made by
// selectAll lasts through the read-only, password and clipboard steps.
TEST(TextEditCommands, EachEditNeedsSomethingToActOn) {
  // Paste depends on the clipboard, so it needs a known text before the first check.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  ExpectStates(nullptr, {false, false, false, false, false}, "no text control");
  QWidget other;
  ExpectStates(&other, {false, false, false, false, false}, "another control");

  QLineEdit line;
  ExpectStates(&line, {false, false, false, true, false}, "an empty field");
  line.setText(QStringLiteral("Banana"));
  ExpectStates(&line, {false, false, false, true, true}, "a text, nothing selected");
  line.selectAll();
  // Select All goes off once everything is selected, as it would change nothing.
  ExpectStates(&line, {false, true, true, true, false}, "the whole text selected");
  line.setReadOnly(true);
  ExpectStates(&line, {false, false, true, false, false}, "a read-only field");
  line.setReadOnly(false);
  // The text is still selected here, so the echo mode alone accounts for Cut and Copy being
  // refused; Paste stays possible.
  line.setEchoMode(QLineEdit::Password);
  ExpectStates(&line, {false, false, false, true, false}, "a password");
  line.setEchoMode(QLineEdit::Normal);
  QApplication::clipboard()->clear();
  ExpectStates(&line, {false, true, true, false, false}, "an empty clipboard");

  // Cut, then Undo brings the text back.
  ASSERT_TRUE(windowbase::EditText(&line, TextEdit::Cut));
  EXPECT_EQ(line.text(), QString());
  // The earlier setText left nothing to undo; the cut does.
  EXPECT_TRUE(CanEditText(&line, TextEdit::Undo));
  ASSERT_TRUE(windowbase::EditText(&line, TextEdit::Undo));
  EXPECT_EQ(line.text(), QStringLiteral("Banana"));

  QPlainTextEdit notes;
  notes.setPlainText(QStringLiteral("Moist loaf"));
  ExpectStates(&notes, {false, false, false, true, true}, "notes, nothing selected");
  notes.selectAll();
  ExpectStates(&notes, {false, true, true, true, false}, "notes selected");
  // On a widget that is not a text control the edit reports false instead of acting.
  EXPECT_FALSE(windowbase::EditText(&other, TextEdit::Copy));
}

}  // namespace
