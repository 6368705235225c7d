/*
 * These tests follow an error message from its parts to the prompt. Action, reason and details
 * build up in the handler, and Show joins those present into one text, hands it to the prompt
 * service and resets the handler. The mode given to Show decides whether a prompt appears, while
 * the application applies a similar filter to the status of a reported error.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/ErrorHandler.h"
#include "app/VardolinApp.h"

TEST(ErrorHandler, ComposesTheMessageStepByStep) {
  QuietPrompts prompts;
  CErrorHandler handler;
  handler.SetAction(QStringLiteral("open document"));
  handler.SetAction(QStringLiteral("save document"));  // the second action replaces the first
  handler.AddReason(QStringLiteral("Disk full."));
  handler.AddReason(QStringLiteral("Try again."));  // no separator
  // Line feeds and tabs are dropped but the carriage return stays, so "\r\n" shrinks to "\r" and
  // "line\ttwo" becomes "linetwo".
  handler.AddDetails(QStringLiteral("line one\r\nline\ttwo"));
  EXPECT_EQ(handler.GetDetails(), QStringLiteral("line one\rlinetwo"));
  handler.Show(1);

  ASSERT_EQ(prompts.service.Shown().size(), 1u);
  const auto& shown = prompts.service.Shown()[0];
  EXPECT_EQ(shown.text,
            QStringLiteral("Failed to save document\nReason: Disk full.Try again.\nDetails: line one\rlinetwo"));
  EXPECT_EQ(shown.icon, platform::PromptIcon::Error);
  EXPECT_EQ(shown.caption, QStringLiteral("Vardolin SQL Status Message"));
  // Showing clears everything.
  EXPECT_TRUE(handler.GetMessage().isEmpty());
  EXPECT_TRUE(handler.GetReason().isEmpty());
  EXPECT_EQ(handler.GetMode(), CErrorHandler::kIdleMode);
}

TEST(ErrorHandler, ModesZeroFourAndFiveShowNothingButStillClear) {
  QuietPrompts prompts;
  CErrorHandler handler;
  for (int mode : {0, 4, 5}) {
    handler.SetAction(QStringLiteral("load"));
    handler.AddDetails(QStringLiteral("x"));
    handler.Show(mode);
    EXPECT_TRUE(handler.GetDetails().isEmpty()) << mode;
  }
  EXPECT_TRUE(prompts.service.Shown().empty());
  handler.SetAction(QStringLiteral("load"));
  // Mode 2 does show, and the text holds the action alone, so no details leaked from the silent
  // rounds and empty parts add no line.
  handler.Show(2);
  ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Failed to load")});
}

TEST(ErrorHandler, ReportAlwaysShowsWhileTheApplicationFiltersByStatus) {
  QuietPrompts prompts;
  CErrorHandler handler;
  handler.AddReason(QStringLiteral("stale"));  // dropped by Report's clear
  // Status 0 is shown here, yet the same status passed through the application below stays silent,
  // as does 4.
  handler.Report({QStringLiteral("create base food item"), QString(), QString(), 0});
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Failed to create base food item")});

  CVardolinApp app;
  // The application's prompts land in the same service, so the handler's message is removed before
  // counting again.
  prompts.service.ClearShown();
  app.ReportError({QStringLiteral("load recipe"), QStringLiteral("r"), QStringLiteral("d"), 4});
  app.ReportError({QStringLiteral("load recipe"), QStringLiteral("r"), QStringLiteral("d"), 0});
  EXPECT_TRUE(prompts.service.Shown().empty());
  app.ReportError({QStringLiteral("load recipe"), QString(), QString(), 1});
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Failed to load recipe")});
}
