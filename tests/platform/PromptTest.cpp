/*
 * Checks the prompts a program shows when nobody is there to answer. A ScopedPromptService makes a
 * HeadlessPromptService the current one, the free functions such as AskYesNo go to it, and it
 * answers from its queue or else with the caller's default. What it showed is read back from a
 * file, a sink or its Shown() list. The last test checks the clipping of long lines by itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Prompt.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {
std::string ReadAll(std::FILE* f) {
  // The stream stands at its end after the writing, and C allows a read after a write only once
  // the stream is flushed or repositioned; rewind does both.
  std::rewind(f);
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}
}  // namespace

TEST(Prompt, HeadlessPrintsTheMessageAndAnswersSafely) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  HeadlessPromptService headless(f);
  ScopedPromptService scope(&headless);

  ShowMessage(QStringLiteral("Import finished with 2 errors."), PromptIcon::Warning);
  // With nothing queued the default passed in is the answer, so each caller must pass the choice
  // that does no harm unattended.
  EXPECT_EQ(AskYesNo(QStringLiteral("Other users are connected. Continue?"), PromptAnswer::No), PromptAnswer::No);
  EXPECT_EQ(AskYesNoCancel(QStringLiteral("Save changes?"), PromptAnswer::Cancel, QStringLiteral("Recipe")),
            PromptAnswer::Cancel);
  const PromptReply stop = ShowMessageOfferingStop(QStringLiteral("Tip"));
  EXPECT_FALSE(stop.stopShowing);  // an unattended run never silences anything

  // A caption takes the place of the word for the kind, as "Recipe" does for "Question"; only
  // questions get an "answered" note.
  EXPECT_EQ(ReadAll(f),
            "Warning: Import finished with 2 errors.\n"
            "Question: Other users are connected. Continue? [answered No]\n"
            "Recipe: Save changes? [answered Cancel]\n"
            "Information: Tip\n");
  ASSERT_EQ(headless.Shown().size(), 4u);
  // The offer is recorded even though the reply turned it down.
  EXPECT_TRUE(headless.Shown()[3].offerStopShowing);
  std::fclose(f);
}

TEST(Prompt, ScriptedAnswersComeFirst) {
  HeadlessPromptService scripted(nullptr);
  QStringList lines;
  scripted.SetSink([&](const QString& l) { lines << l; });
  // Serves one question only, and wins over that question's default of No.
  scripted.QueueAnswer(PromptAnswer::Yes, true);
  ScopedPromptService scope(&scripted);

  const PromptReply r = AskYesNoOfferingStop(QStringLiteral("Overwrite?"), PromptAnswer::No);
  EXPECT_EQ(r.answer, PromptAnswer::Yes);
  EXPECT_TRUE(r.stopShowing);
  EXPECT_EQ(AskYesNo(QStringLiteral("Overwrite?"), PromptAnswer::No), PromptAnswer::No);  // script used up
  EXPECT_EQ(lines, QStringList({QStringLiteral("Question: Overwrite? [answered Yes]"),
                                QStringLiteral("Question: Overwrite? [answered No]")}));
}

TEST(Prompt, ScopedServiceRestoresThePrevious) {
  HeadlessPromptService a(nullptr), b(nullptr);
  {
    // Scopes must end in the reverse order of their start, since each puts back the service it
    // found.
    ScopedPromptService sa(&a);
    {
      ScopedPromptService sb(&b);
      EXPECT_EQ(&Prompts(), &b);
    }
    EXPECT_EQ(&Prompts(), &a);
  }
  EXPECT_NE(&Prompts(), &a);
}

// A name of 100 MB from a file was printed whole in its message.
TEST(Prompt, LongLinesKeepTheirStartAndEnd) {
  const QString longest = QString(kMaxMessageLine, QLatin1Char('n'));
  const QString name = QStringLiteral("A") + QString(10000, QLatin1Char('n')) + QStringLiteral("Z");
  const QString pair = QStringLiteral("\U0001F34E");  // one character of two UTF-16 units
  // The 1999 letters put the pair's two units on either side of the cut after 2000, at the start
  // and likewise at the end. Both pairs are dropped whole, so 9002 - 2 * 1999 = 5004 are left out,
  // not 5002.
  const QString split = QString(1999, QLatin1Char('a')) + pair + QString(5000, QLatin1Char('b')) + pair +
                        QString(1999, QLatin1Char('c'));
  // A line too long keeps 2000 units at each end: the long name with its 16 units of error text
  // has 10018, so 6018 go.
  const struct {
    const char* what;
    QString text;
    QString shown;
  } cases[] = {
      {"a short line", QStringLiteral("Salt : Error"), QStringLiteral("Salt : Error")},
      {"the longest line", longest, longest},
      {"a long name", name + QStringLiteral(" : Error: no key"),
       QStringLiteral("A") + QString(1999, QLatin1Char('n')) + QStringLiteral(" [... 6018 characters left out ...] ") +
           QString(1983, QLatin1Char('n')) + QStringLiteral("Z : Error: no key")},
      {"only the long line of several", QStringLiteral("first\n") + name + QStringLiteral("\nlast"),
       QStringLiteral("first\nA") + QString(1999, QLatin1Char('n')) +
           QStringLiteral(" [... 6002 characters left out ...] ") + QString(1999, QLatin1Char('n')) +
           QStringLiteral("Z\nlast")},
      {"characters of two units stay whole", split,
       QString(1999, QLatin1Char('a')) + QStringLiteral(" [... 5004 characters left out ...] ") +
           QString(1999, QLatin1Char('c'))},
  };
  // Compared inside EXPECT_TRUE so that a failure prints the case's name and not thousands of
  // characters.
  for (const auto& c : cases) EXPECT_TRUE(ClipLongLines(c.text) == c.shown) << c.what;
}
