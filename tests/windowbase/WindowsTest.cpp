#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Prompt.h"
#include "support/PrintQString.h"
#include "windowbase/BusyIndicator.h"
#include "windowbase/Help.h"
#include "windowbase/MessageDialog.h"
#include "windowbase/SplashDialog.h"
#include "windowbase/TARQDialog.h"

using platform::HeadlessPromptService;
using platform::PromptAnswer;
using platform::ScopedPromptService;

TEST(Help, F1OpensTheDialogsTopicOrTheDefaultOne) {
  QTemporaryDir folder;
  qputenv("VARDOLIN_HELP_DIR", folder.path().toUtf8());
  QFile page(QDir(folder.path()).filePath(QStringLiteral("512.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  std::vector<QUrl> opened;
  windowbase::SetHelpOpener([&](const QUrl& url) { opened.push_back(url); });

  CTARQDialog dialog(512, nullptr);
  dialog.show();
  dialog.ShowHelp();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/512.html")));

  // A dialog without a page of its own, and the default handler (-1), open the default topic.
  EXPECT_TRUE(windowbase::HelpTopicUrl(513).toLocalFile().endsWith(QStringLiteral("/index.html")));
  EXPECT_TRUE(windowbase::HelpTopicUrl(-1).toLocalFile().endsWith(QStringLiteral("/index.html")));
  windowbase::SetHelpOpener({});
  qunsetenv("VARDOLIN_HELP_DIR");
}

TEST(DialogHandler, ABannerThatCannotBeLoadedIsReportedOnceAndTheDialogRuns) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  CTARQDialog plain(600, nullptr);  // no banner: nothing to report
  plain.show();
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_TRUE(plain.Initialize(&plain));

  CTARQDialog withBanner(601, 70000, nullptr);  // not a resource id: no picture
  withBanner.show();
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Failed to initialize dialog."));
  EXPECT_TRUE(withBanner.isVisible());
  EXPECT_FALSE(withBanner.IsBannerLoaded());
}

TEST(SplashDialog, ShowsItsTextsUntilClosedAndConfirmsACancel) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  CAppSplashDialog splash;
  ASSERT_TRUE(splash.Create());
  EXPECT_TRUE(splash.Indicator()->IsRunning());
  CIProgressDisplay& display = splash;
  display.PushTitle(QStringLiteral("ignored"));
  display.SetProgressText(QStringLiteral("Loading Nutrients"));
  EXPECT_EQ(splash.GetText(), QStringLiteral("Loading Nutrients"));
  EXPECT_FALSE(display.CheckCancel(QStringLiteral("Loading Groups")));

  // A click closes it; the next check asks, and No lets the start-up go on without it.
  QTest::mouseClick(&splash, Qt::LeftButton);
  EXPECT_TRUE(splash.IsClosed());
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Indicator()->IsRunning());
  prompts.QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(display.CheckCancel(QStringLiteral("Loading Units")));
  EXPECT_EQ(prompts.Shown().size(), 1u);
  display.SetProgressText(QStringLiteral("Loading Owners"));
  EXPECT_EQ(splash.GetText(), QStringLiteral("Loading Groups"));  // gone: texts are dropped
}

TEST(SplashDialog, ClosesItselfAfterItsDisplayTime) {
  CSplashDialog splash;
  splash.SetDisplayTime(50);
  splash.Create();
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.IsClosed(); }, 2000));
}

TEST(BusyIndicator, GoesRoundTwentyFrames) {
  BusyIndicator indicator(Qt::white);
  for (int i = 0; i < 19; ++i) indicator.Advance();
  EXPECT_EQ(indicator.GetFrame(), 19);
  indicator.Advance();
  EXPECT_EQ(indicator.GetFrame(), 0);
}

TEST(MessageDialog, DisablesItsParentWhileShownAndCancels) {
  QMainWindow main;
  main.show();
  CMessageDialog busy(&main);
  busy.Show(&main, QStringLiteral("Vardolin"), false);
  busy.SetMessage(QStringLiteral("Connecting to database..."));
  EXPECT_EQ(busy.GetMessage(), QStringLiteral("Connecting to database..."));
  EXPECT_FALSE(main.isEnabled());
  EXPECT_EQ(busy.windowTitle(), QStringLiteral("Vardolin"));
  busy.DestroyWindow();
  EXPECT_TRUE(main.isEnabled());
  EXPECT_FALSE(busy.isVisible());

  busy.Show(&main, QStringLiteral("Vardolin"), true);
  busy.reject();  // Cancel and Esc
  EXPECT_TRUE(busy.IsCancelled());
  EXPECT_FALSE(busy.isVisible());
  busy.DestroyWindow();
}

TEST(DialogHandler, ADialogWithABannerDrawsItAndItsAcceleratorsRunItsCommands) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  struct CommandDialog : CTARQDialog {
    CommandDialog() : CTARQDialog(700, 364, nullptr) {}
    bool OnDialogCommand(int command) override {
      commands.push_back(command);
      return command == 40001 || CTARQDialog::OnDialogCommand(command);
    }
    std::vector<int> commands;
  };
  windowbase::RegisterAccelerators(700, {{QKeySequence(Qt::CTRL | Qt::Key_R), 40001}});
  CommandDialog dialog;
  dialog.show();
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_TRUE(dialog.IsBannerLoaded());
  EXPECT_EQ(dialog.GetBanner().size(), QSize(170, 185));
  EXPECT_GT(dialog.contentsMargins().left(), dialog.GetBannerRect().right());  // controls beside it
  EXPECT_TRUE(dialog.Initialize(&dialog));                                     // a second time loads nothing again
  EXPECT_TRUE(dialog.TranslateAccelerator(QKeySequence(Qt::CTRL | Qt::Key_R)));
  EXPECT_EQ(dialog.commands, std::vector<int>{40001});
  windowbase::RegisterAccelerators(700, {});
}
