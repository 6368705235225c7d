#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/ProgressDialogHolder.h"
#include "app/ProgressDisplayBase.h"
#include "app/VardolinApp.h"

namespace {
// A display that records what a window would show.
class RecordingDisplay : public CProgressDisplayBase {
 public:
  QStringList shown;
  int lower = 0, upper = 0, step = 0, steps = 0, ended = 0;

 protected:
  void ShowText(const QString& text) override { shown << text; }
  void ShowRange(int lo, int hi, int st) override { lower = lo, upper = hi, step = st; }
  void StepBar() override { ++steps; }
  void EndAfterCancel() override { ++ended; }
};
}  // namespace

TEST(ProgressDisplay, TextsReadAsThePathOfTheTitlesUpToFourTitles) {
  RecordingDisplay d;
  d.SetProgressText(QStringLiteral("start"));
  d.PushTitle(QStringLiteral("A"));
  d.PushTitle(QStringLiteral("B"));
  d.SetProgressText(QStringLiteral("C"));
  EXPECT_EQ(d.GetShownText(), QStringLiteral("A\\B\\C"));
  d.PushTitle(QStringLiteral("D"));
  d.PushTitle(QStringLiteral("E"));
  d.SetProgressText(QStringLiteral("hidden"));  // four titles: unchanged
  EXPECT_EQ(d.GetShownText(), QStringLiteral("A\\B\\C"));
  d.PopTitle(QStringLiteral("ignored"));
  d.SetProgressText(QStringLiteral("F"));
  EXPECT_EQ(d.GetShownText(), QStringLiteral("A\\B\\D\\F"));
  EXPECT_EQ(d.shown, (QStringList{"start", "A\\B\\C", "A\\B\\D\\F"}));
  for (int i = 0; i < 5; ++i) d.PopTitle(QString());  // popping an empty stack does nothing
  EXPECT_EQ(d.GetDepth(), 0);
  // An export's level without a title shows the item's name alone, not "\\Banana bread".
  d.PushTitle(QString());
  d.SetProgressText(QStringLiteral("Banana bread"));
  EXPECT_EQ(d.GetShownText(), QStringLiteral("Banana bread"));
}

TEST(ProgressDisplay, OnlyTheFirstRangeCountsAndOnlyTheOuterLevelsStep) {
  RecordingDisplay d;
  d.SetRange(0, 100, 5);
  d.SetRange(0, 7, 1);
  EXPECT_EQ(d.upper, 100);
  EXPECT_EQ(d.step, 5);
  d.StepIt();
  d.PushTitle(QStringLiteral("outer"));
  d.StepIt();
  d.PushTitle(QStringLiteral("inner"));
  d.StepIt();  // two titles: the bar stays
  EXPECT_EQ(d.steps, 2);
}

TEST(ProgressDisplay, ACancelIsConfirmedOnceForEveryDisplay) {
  QuietPrompts prompts;
  RecordingDisplay d;
  EXPECT_FALSE(d.CheckCancel(QStringLiteral("row 1")));
  d.RequestCancel();
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(d.CheckCancel(QStringLiteral("row 2")));  // declined: runs on
  EXPECT_FALSE(d.IsCancelled());
  d.RequestCancel();
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(d.CheckCancel(QStringLiteral("row 3")));
  EXPECT_EQ(d.ended, 1);
  EXPECT_EQ(prompts.Texts(), QStringList(2, QStringLiteral("Are you sure you want to cancel?")));
  EXPECT_TRUE(CProgressDisplayBase::IsCancelConfirmed());
  EXPECT_TRUE(d.CheckCancel(QStringLiteral("row 4")));  // no second question
  EXPECT_EQ(prompts.service.Shown().size(), 2u);
  RecordingDisplay next;  // a new display starts afresh
  EXPECT_FALSE(CProgressDisplayBase::IsCancelConfirmed());
}

TEST(ProgressDisplay, NestedOpensShareOneDisplayDestroyedAtTheLastClose) {
  int made = 0;
  CProgressDialogHolder holder;
  holder.SetFactory([&](const QString&) {
    ++made;
    return std::make_unique<CHeadlessProgressDisplay>();
  });
  holder.Close();  // without an open: nothing to destroy
  EXPECT_EQ(holder.GetUseCount(), 0);
  CIProgressDisplay* outer = holder.Open(QStringLiteral("Export"));
  CIProgressDisplay* inner = holder.Open(QStringLiteral("Loading Recipe"));
  EXPECT_EQ(outer, inner);
  EXPECT_EQ(made, 1);
  holder.Close();
  EXPECT_NE(holder.GetDisplay(), nullptr);
  holder.Close();
  EXPECT_EQ(holder.GetDisplay(), nullptr);
  EXPECT_EQ(holder.GetUseCount(), 0);

  CVardolinApp app;  // the application's pair wraps its holder
  EXPECT_NE(app.OpenProgress(QStringLiteral("Import")), nullptr);
  app.CloseProgress();
  EXPECT_EQ(app.GetProgressHolder().GetDisplay(), nullptr);
}
