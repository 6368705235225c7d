/*
 * Checks how a command id finds its handler along a chain of targets, using callbacks that log who
 * ran. Each test builds its own Chain, registers run or update handlers on chosen targets, then
 * asks the router through Query or Execute. State and running are looked up separately, so the
 * target that sets a command's state need not be the one that runs it.
 */
#include <gtest/gtest.h>

#include "platform/CommandRouter.h"

using namespace platform;

namespace {
constexpr int kSave = 57603;
constexpr int kCopy = 57634;
constexpr int kRecentFirst = 57616;
constexpr int kRecentLast = 57620;

// Log's callbacks keep this, and the router is given the targets' addresses, so a Chain must stay
// where it was built.
struct Chain {
  CommandTarget view, document, childFrame, mainFrame, application;
  CommandRouter router;
  std::vector<QString> ran;

  Chain() {
    router.SetApplication(&application);
    router.SetMainFrame(&mainFrame);
    router.SetActive(&view, &document, &childFrame);
  }
  std::function<void()> Log(const char* who) {
    return [this, who] { ran.push_back(QString::fromLatin1(who)); };
  }
};
}  // namespace

TEST(CommandRouter, TheFirstHandlerInChainOrderRuns) {
  Chain c;
  c.application.On(kSave, c.Log("application"));
  c.mainFrame.On(kSave, c.Log("mainFrame"));
  c.document.On(kSave, c.Log("document"));
  EXPECT_TRUE(c.router.Execute(kSave));
  EXPECT_EQ(c.ran, std::vector<QString>{QStringLiteral("document")});

  // Without an active view the command falls through to the frame.
  c.router.ClearActive();
  EXPECT_TRUE(c.router.Execute(kSave));
  // ran still holds "document" from the first Execute, so only its last entry is compared.
  EXPECT_EQ(c.ran.back(), QStringLiteral("mainFrame"));
}

TEST(CommandRouter, ACommandNobodyRunsIsDisabledAndDoesNothing) {
  Chain c;
  EXPECT_FALSE(c.router.Query(kCopy).enabled);
  EXPECT_FALSE(c.router.Execute(kCopy));
  c.childFrame.On(kCopy, c.Log("childFrame"));
  EXPECT_TRUE(c.router.Query(kCopy).enabled);
}

TEST(CommandRouter, TheFirstUpdateHandlerDecidesTheState) {
  Chain c;
  bool canCopy = false;
  c.application.On(kCopy, c.Log("application"));
  // The view gets no run handler: it decides the state, and the application's handler runs once
  // canCopy, captured by reference, turns true.
  c.view.OnUpdate(kCopy, [&](int, CommandState& s) {
    s.enabled = canCopy;
    s.checked = true;
  });
  CommandState state = c.router.Query(kCopy);
  EXPECT_FALSE(state.enabled);
  EXPECT_TRUE(state.checked);
  // A disabled command never runs, even through a key.
  EXPECT_FALSE(c.router.Execute(kCopy));
  EXPECT_TRUE(c.ran.empty());

  canCopy = true;
  EXPECT_TRUE(c.router.Execute(kCopy));
  EXPECT_EQ(c.ran, std::vector<QString>{QStringLiteral("application")});
}

TEST(CommandRouter, ARangeHandlerGetsTheId) {
  Chain c;
  int opened = 0;
  c.application.OnRange(
      kRecentFirst, kRecentLast, [&](int id) { opened = id; },
      [](int id, CommandState& s) { s.text = QString::number(id - kRecentFirst + 1); });
  EXPECT_TRUE(c.router.Execute(kRecentFirst + 2));
  EXPECT_EQ(opened, kRecentFirst + 2);
  // Both ends of the range count: 57620 - 57616 + 1 gives "5", while 57621 is outside it and
  // disabled.
  EXPECT_EQ(c.router.Query(kRecentLast).text, QStringLiteral("5"));
  EXPECT_FALSE(c.router.Query(kRecentLast + 1).enabled);
}
