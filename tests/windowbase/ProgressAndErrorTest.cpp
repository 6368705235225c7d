/*
 * Drives the nested progress window, its cancel question and the error dialog, and checks what a
 * user would see of each. The progress tests go through a holder that hands the same window to
 * nested operations, and through CheckCancel, where a click on Cancel turns into a question
 * answered from a queue, so no real message box waits for a user. The error dialog is shown for
 * real, because isVisible() and height() tell nothing useful about a hidden window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/ProgressDialogHolder.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/ProgressDlg.h"

using platform::HeadlessPromptService;
using platform::PromptAnswer;
using platform::ScopedPromptService;

TEST(ProgressDlg, NestedOperationsShareOneWindowAndShowTheirTitlesAsAPath) {
  CProgressDialogHolder holder;
  holder.SetFactory(CProgressDlg::Create);
  CIProgressDisplay* outer = holder.Open(QStringLiteral("Export"));
  outer->PushTitle(QStringLiteral("A"));
  CIProgressDisplay* inner = holder.Open(QStringLiteral("Load"));
  ASSERT_EQ(inner, outer);
  auto* dialog = dynamic_cast<CProgressDlg*>(inner);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export"));
  EXPECT_TRUE(dialog->isVisible());

  // Set while only "A" is pushed, so this range counts: 0 to 10 in steps of 2. The later 0 to 500
  // arrives under two titles and is dropped.
  outer->SetRange(0, 10, 2);
  inner->PushTitle(QStringLiteral("B"));
  inner->SetRange(0, 500, 1);  // the outer range stays
  inner->SetProgressText(QStringLiteral("C"));
  EXPECT_EQ(dialog->GetText(), QStringLiteral("A\\B\\C"));
  inner->StepIt();  // two titles: the bar follows only the outermost operation
  EXPECT_EQ(dialog->Bar()->maximum(), 10);
  EXPECT_EQ(dialog->Bar()->value(), 0);
  inner->PopTitle(QString());
  // Matches the second Open, so the window stays. With "B" popped, one title is left and the next
  // StepIt moves the bar from 0 to 2.
  holder.Close();
  outer->StepIt();
  EXPECT_EQ(dialog->Bar()->value(), 2);
  holder.Close();
  EXPECT_EQ(holder.GetDisplay(), nullptr);
}

TEST(ProgressDlg, ACancelIsConfirmedOnceThenAnsweredWithoutAsking) {
  HeadlessPromptService prompts(nullptr);
  // Holds the address of prompts, so prompts must be declared first to outlive it.
  ScopedPromptService scope(&prompts);
  CProgressDlg dialog(QStringLiteral("Import"));

  // Enter never closes; Cancel only asks, and No goes on.
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.CheckCancel(QStringLiteral("Row 1")));
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  prompts.QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(dialog.CheckCancel(QStringLiteral("Row 2")));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Are you sure you want to cancel?"));
  // The No used up the click: without a new one, CheckCancel answers false and the count of
  // questions stays at 1.
  EXPECT_FALSE(dialog.CheckCancel(QStringLiteral("Row 3")));
  EXPECT_EQ(prompts.Shown().size(), 1u);

  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  prompts.QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(dialog.CheckCancel(QStringLiteral("Row 4")));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.CheckCancel(QStringLiteral("Row 5")));
  EXPECT_EQ(prompts.Shown().size(), 2u);

  // A new progress window starts without the confirmation.
  CProgressDlg next(QStringLiteral("Export"));
  // Asked of the class, not of a window: constructing next has cleared the Yes given to dialog,
  // which still exists here.
  EXPECT_FALSE(CProgressDisplayBase::IsCancelConfirmed());
}

TEST(ErrorMessageDialog, ShowsFailedToAndTogglesItsDetails) {
  CErrorMessageDialog dialog(QStringLiteral("Failed to save document"), QStringLiteral("The disk is full."),
                             QStringLiteral("write(): no space left"));
  dialog.show();
  EXPECT_EQ(dialog.GetMessage(), QStringLiteral("Failed to save document"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vardolin SQL Status Message"));
  EXPECT_TRUE(dialog.DetailsButton()->isVisible());
  EXPECT_FALSE(dialog.IsDetailsShown());
  const int collapsed = dialog.height();

  QTest::mouseClick(dialog.DetailsButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.IsDetailsShown());
  EXPECT_GT(dialog.height(), collapsed);
  QTest::mouseClick(dialog.DetailsButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.IsDetailsShown());
  EXPECT_EQ(dialog.height(), collapsed);
}

TEST(ErrorMessageDialog, WithoutReasonAndDetailsOnlyTheMessageAndOk) {
  CErrorMessageDialog dialog(QStringLiteral("Failed to open report"), QString(), QString());
  dialog.show();
  EXPECT_FALSE(dialog.DetailsButton()->isVisible());
  int shownTexts = 0;
  // isVisible() adds 0 or 1, so hidden reason and details boxes do not count and the message's box
  // is the one left.
  for (QPlainTextEdit* edit : dialog.findChildren<QPlainTextEdit*>()) shownTexts += edit->isVisible();
  EXPECT_EQ(shownTexts, 1);
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("Reason:") || label->text() == QStringLiteral("Details:")) {
      EXPECT_FALSE(label->isVisible());
    }
  }
}
