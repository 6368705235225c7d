/*
 * Runs the help topics, the help window, the banner dialogs, the splash dialog, the busy indicator
 * and the message dialog on real widgets, and checks what a user would see. The help tests point
 * VARDOLIN_HELP_DIR at a temporary folder of small pages and unset it at their end, since the
 * environment is shared by the tests of the process. Tests that expect a message box put a
 * HeadlessPromptService in place first, then read what was shown or queue the answer. The help
 * opener and the accelerator table outlive a test as well, so the tests that set them put them
 * back to empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/Prompt.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "windowbase/BusyIndicator.h"
#include "windowbase/Help.h"
#include "windowbase/HelpWindows.h"
#include "windowbase/MessageDialog.h"
#include "windowbase/SplashDialog.h"
#include "windowbase/TARQDialog.h"

using platform::HeadlessPromptService;
using platform::PromptAnswer;
using platform::ScopedPromptService;

// Follows the choice of a page from an id: the id's own file, then the page topics.ini gives it,
// then index.html. The steps build on one folder, so the files must be made in this order.
TEST(Help, F1OpensTheDialogsTopicOrTheDefaultOne) {
  QTemporaryDir folder;
  qputenv("VARDOLIN_HELP_DIR", folder.path().toUtf8());
  // The page stays empty, as the choice depends on the file being there and not on its text.
  QFile page(QDir(folder.path()).filePath(QStringLiteral("512.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  std::vector<QUrl> opened;
  // The opener records the address in place of showing it. It holds a reference to the local
  // vector, so it must be taken out before the test returns.
  windowbase::SetHelpOpener([&](const QUrl& url) { opened.push_back(url); });

  CTARQDialog dialog(512, nullptr);
  dialog.show();
  dialog.ShowHelp();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/512.html")));

  // A dialog without a page of its own, and the default handler (-1), open the default topic.
  EXPECT_TRUE(windowbase::HelpTopicUrl(513).toLocalFile().endsWith(QStringLiteral("/index.html")));
  // No index.html was made in this folder: the default topic's address is given whether or not its
  // file exists.
  EXPECT_TRUE(windowbase::HelpTopicUrl(-1).toLocalFile().endsWith(QStringLiteral("/index.html")));

  // Ids that share a page find it in the folder's topics.ini; an id's own page comes first, and
  // a shared page that is missing, or lies outside the folder, gives the default topic.
  QFile shared(QDir(folder.path()).filePath(QStringLiteral("windows.html")));
  ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
  shared.close();
  QFile topics(QDir(folder.path()).filePath(QStringLiteral("topics.ini")));
  ASSERT_TRUE(topics.open(QIODevice::WriteOnly));
  topics.write(
      "[Topics]\r\n600=windows.html\r\n601=windows.html\r\n512=windows.html\r\n602=gone.html\r\n"
      "603=../windows.html\r\n");
  topics.close();
  // 512 is listed in topics.ini but has its own page, 602 names a missing file, and 604 and 0 are
  // not listed at all.
  const struct {
    int id;
    const char* page;
  } cases[] = {{600, "/windows.html"}, {601, "/windows.html"}, {512, "/512.html"},
               {602, "/index.html"},   {604, "/index.html"},   {0, "/index.html"}};
  for (const auto& c : cases)
    EXPECT_EQ(windowbase::HelpTopicUrl(c.id).toLocalFile(), folder.path() + QLatin1String(c.page)) << c.id;
  // Followed as written, the entry of 603 would give a file in the folder's parent, so the
  // directory is what is compared here.
  EXPECT_EQ(QFileInfo(windowbase::HelpTopicUrl(603).toLocalFile()).dir(), QDir(folder.path()));
  windowbase::SetHelpOpener({});
  qunsetenv("VARDOLIN_HELP_DIR");
}

namespace {
// The file is closed when the helper returns, so the page is whole on disk before a window reads
// it.
void WriteHelpPage(const QTemporaryDir& folder, const QString& name, const QByteArray& html) {
  QFile page(QDir(folder.path()).filePath(name));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(html);
}

// Clicks the link whose text is given in the browser's page.
void ClickLink(QTextBrowser* browser, const QString& text) {
  const QTextCursor found = browser->document()->find(text);
  ASSERT_FALSE(found.isNull()) << text.toStdString();
  QTextCursor inside(browser->document());
  // The middle of the found text keeps the click off the link's edges: "the document window" spans
  // positions 4 to 23 in "See the document window.", so the click goes to 13. The cursor's
  // rectangle is in viewport coordinates, which is why the viewport gets the click.
  inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(inside).center());
}
}  // namespace

// The help window shows a topic under the page's title, follows the pages' links with Back,
// Forward and Contents, and serves the next topic in the same window.
TEST(HelpWindow, ShowsTheTopicAndFollowsThePagesLinks) {
  QTemporaryDir folder;
  qputenv("VARDOLIN_HELP_DIR", folder.path().toUtf8());
  WriteHelpPage(folder, "index.html",
                "<html><head><title>Contents - Help</title></head><body>"
                "<p>See <a href=\"1338.html\">the document window</a>.</p></body></html>");
  WriteHelpPage(folder, "1338.html",
                "<html><head><title>Document window - Help</title></head><body>"
                "<p><a href=\"index.html\">Contents</a></p></body></html>");
  CHelpWindows help;
  EXPECT_EQ(help.Window(), nullptr);
  help.Show(windowbase::HelpTopicUrl(1338));
  CHelpWindow* window = help.Window();
  ASSERT_NE(window, nullptr);
  // The click further down uses positions in the laid out page, so the window has to be on screen
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(1338));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Document window - Help"));
  EXPECT_FALSE(window->BackButton()->isEnabled());

  // Contents counts as a step in the history: the pages visited are 1338, index, 1338, so Back
  // leads to index and Forward to 1338 again.
  window->ContentsButton()->click();
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(0));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Contents - Help"));
  ClickLink(window->Browser(), QStringLiteral("the document window"));
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(1338));
  ASSERT_TRUE(window->BackButton()->isEnabled());
  window->BackButton()->click();
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(0));
  ASSERT_TRUE(window->ForwardButton()->isEnabled());
  window->ForwardButton()->click();
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(1338));

  // Close closes the window; the next topic: the same window, on that page.
  window->CloseButton()->click();
  EXPECT_FALSE(window->isVisible());
  help.Show(windowbase::HelpTopicUrl(0));
  EXPECT_EQ(help.Window(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Topic(), windowbase::HelpTopicUrl(0));
  // Escape closes it too, the keys in the page.
  window->activateWindow();
  // Keyboard focus needs an active window; without the wait the page might not hold it when Escape
  // is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  window->Browser()->setFocus();
  QTest::keyClick(window->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  qunsetenv("VARDOLIN_HELP_DIR");
}

// A modal dialog blocks every other window: help asked for while it runs shows in a window of
// the dialog's, which goes with it; the next topic shows in a window of its own again.
TEST(HelpWindow, WhileADialogIsModalTheWindowIsTheDialogs) {
  QTemporaryDir folder;
  qputenv("VARDOLIN_HELP_DIR", folder.path().toUtf8());
  WriteHelpPage(folder, "index.html", "<p>Contents</p>");
  CHelpWindows help;
  help.Show(windowbase::HelpTopicUrl(0));
  // A QPointer turns null when its object is deleted, which lets the test see the window go with
  // the dialog.
  QPointer<CHelpWindow> first = help.Window();
  EXPECT_EQ(first->parentWidget(), nullptr);
  {
    QDialog dialog;
    // Shown with show() and not exec(), the dialog is modal while the test goes on running.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    help.Show(windowbase::HelpTopicUrl(0));
    EXPECT_EQ(help.Window(), first);
    EXPECT_EQ(first->parentWidget(), &dialog);
    // Giving a widget a new parent can turn it into a child inside that parent and hides it, so
    // both its window state and its visibility are checked.
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->isVisible());
  }
  // The dialog deleted the window as its child; the holder must then answer null and make a new
  // one, not keep the old pointer.
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(help.Window(), nullptr);
  help.Show(windowbase::HelpTopicUrl(0));
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_EQ(help.Window()->parentWidget(), nullptr);
  qunsetenv("VARDOLIN_HELP_DIR");
}

// Showing a dialog loads its banner, and a failure gives one message but does not keep the dialog
// from opening.
TEST(DialogHandler, ABannerThatCannotBeLoadedIsReportedOnceAndTheDialogRuns) {
  HeadlessPromptService prompts(nullptr);
  // Declared after the service, the scope ends before it, so the service outlives its use as the
  // current one.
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

// Drives the splash dialog through its progress interface, as a loader would, across the user's
// closing it.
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
  // While the splash is open the check asks nothing and shows its own text, which is why "Loading
  // Groups" is the last text found at the end.
  EXPECT_FALSE(display.CheckCancel(QStringLiteral("Loading Groups")));

  // A click closes it; the next check asks, and No lets the start-up go on without it.
  QTest::mouseClick(&splash, Qt::LeftButton);
  EXPECT_TRUE(splash.IsClosed());
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Indicator()->IsRunning());
  // The answer has to be queued before the check, which asks and returns within the one call.
  prompts.QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(display.CheckCancel(QStringLiteral("Loading Units")));
  EXPECT_EQ(prompts.Shown().size(), 1u);
  display.SetProgressText(QStringLiteral("Loading Owners"));
  EXPECT_EQ(splash.GetText(), QStringLiteral("Loading Groups"));  // gone: texts are dropped
}

// The wait runs the event loop, without which a timer could not fire and close the dialog.
TEST(SplashDialog, ClosesItselfAfterItsDisplayTime) {
  CSplashDialog splash;
  splash.SetDisplayTime(50);
  splash.Create();
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.IsClosed(); }, testsupport::kEventWaitMs));
}

// Frames run from 0 to 19: nineteen steps reach the last, and the twentieth wraps to 0.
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
  // Declared after its parent, the dialog is destroyed first; the other way round the parent would
  // delete an object on the stack.
  CMessageDialog busy(&main);
  busy.Show(&main, QStringLiteral("Vardolin"), false);
  busy.SetMessage(QStringLiteral("Connecting to database..."));
  EXPECT_EQ(busy.GetMessage(), QStringLiteral("Connecting to database..."));
  EXPECT_FALSE(main.isEnabled());
  EXPECT_EQ(busy.windowTitle(), QStringLiteral("Vardolin"));
  // DestroyWindow ends the showing, not the object: the same dialog is shown again below.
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
  // Records each command that reaches the dialog, handles 40001 itself and leaves the others to
  // the base class.
  struct CommandDialog : CTARQDialog {
    CommandDialog() : CTARQDialog(700, 364, nullptr) {}
    bool OnDialogCommand(int command) override {
      commands.push_back(command);
      return command == 40001 || CTARQDialog::OnDialogCommand(command);
    }
    std::vector<int> commands;
  };
  // The keys are registered under the id the dialog passes to its base, 700, before the dialog is
  // made.
  windowbase::RegisterAccelerators(700, {{QKeySequence(Qt::CTRL | Qt::Key_R), 40001}});
  CommandDialog dialog;
  dialog.show();
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_TRUE(dialog.IsBannerLoaded());
  EXPECT_EQ(dialog.GetBanner().size(), QSize(170, 185));
  // QRect::right() is the last column inside the rectangle: for a banner 170 wide starting at 0 it
  // is 169, so the margin must be 170 or more.
  EXPECT_GT(dialog.contentsMargins().left(), dialog.GetBannerRect().right());  // controls beside it
  EXPECT_TRUE(dialog.Initialize(&dialog));                                     // a second time loads nothing again
  // The key goes straight to the translation, with no need for focus; true means that the command
  // was handled.
  EXPECT_TRUE(dialog.TranslateAccelerator(QKeySequence(Qt::CTRL | Qt::Key_R)));
  EXPECT_EQ(dialog.commands, std::vector<int>{40001});
  windowbase::RegisterAccelerators(700, {});
}
