/*
 * Checks that the document host backed by the application passes on what a settings document asks
 * of it. Default field lists go to the product's preferences, the command-line flag goes to the
 * application object, and the replace question goes to whichever prompt service is installed. Each
 * test builds its own application and host. The first also installs its host globally, because
 * CVardolinDoc is given none directly, and has to take it out again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"

namespace {

TEST(AppDocumentHostTest, DocumentsUseTheProductsListsAndTheApplicationsFlag) {
  CVardolinApp app;
  auto prefs = std::make_unique<CVDPreferences>();
  prefs->SetRecipeAnalysisRawFldsDefaultList(QStringLiteral("10000,1001,0"));
  prefs->SetRemoveNewLineFromText(0);
  // Ownership moves into app on the next line, so this raw pointer is kept to read the preferences
  // after the document has written to them.
  CVDPreferences* product = prefs.get();
  app.SetPreferences(std::move(prefs));
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);

  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportRecipeAnalysis);
  EXPECT_EQ(doc.GetDefaultFieldList(), QStringLiteral("10000,1001,0"));
  doc.SaveDefaultFields(QStringLiteral("10001"));
  EXPECT_EQ(product->GetRecipeAnalysisRawFldsDefaultList(), QStringLiteral("10001"));
  EXPECT_FALSE(host.GetRemoveNewLineFromText());
  host.SetCommandLineRun(true);
  EXPECT_TRUE(app.IsCommandLineRun());
  // The host is a local, so the global pointer has to be cleared before it is destroyed, or later
  // documents would reach a dead object.
  importexport::SetDocumentHost(nullptr);
}

// The "Replace Database Item" question of an interactive import reaches the prompt service with
// both names and its five buttons; each answer comes back as the import reads it, and a prompt
// nobody answers keeps the database item.
TEST(AppDocumentHostTest, TheReplaceQuestionGoesThroughThePromptServiceWithItsAnswers) {
  using importexport::ReplaceAnswer;
  using platform::PromptAnswer;
  CVardolinApp app;
  importexport::AppDocumentHost host(app);
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  const struct {
    std::optional<PromptAnswer> given;  // none: unanswered, the safe answer
    ReplaceAnswer expected;
  } cases[] = {
      {PromptAnswer::Yes, ReplaceAnswer::Yes},       {PromptAnswer::YesToAll, ReplaceAnswer::YesToAll},
      {PromptAnswer::No, ReplaceAnswer::No},         {PromptAnswer::NoToAll, ReplaceAnswer::NoToAll},
      {PromptAnswer::Cancel, ReplaceAnswer::Cancel}, {std::nullopt, ReplaceAnswer::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.expected));
    prompts.ClearShown();
    // With std::nullopt nothing is queued, so the prompt falls back on its safe answer No, which
    // the host must return as ReplaceAnswer::No.
    if (c.given) prompts.QueueAnswer(*c.given);
    EXPECT_EQ(host.AskReplaceItem(QStringLiteral("Salt (stored)"), QStringLiteral("Salt")), c.expected);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    const platform::PromptRequest& asked = prompts.Shown()[0];
    EXPECT_EQ(asked.caption, QStringLiteral("Replace Database Item"));
    EXPECT_EQ(asked.buttons, platform::PromptButtons::YesNoAll);
    EXPECT_EQ(asked.safeAnswer, PromptAnswer::No);
    // The stored name stands on a line of its own and the incoming one ends the text, so passing
    // the two names in the wrong order fails both checks.
    EXPECT_TRUE(asked.text.contains(QLatin1String("\nSalt (stored)\n"))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.endsWith(QLatin1String("\nSalt"))) << asked.text.toStdString();
  }
}

}  // namespace
