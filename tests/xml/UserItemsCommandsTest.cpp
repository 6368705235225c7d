// The user-items commands without windows: the proposed file name and the messages of files
// that do not read.
#include "xml/UserItemsCommands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "food/ProxyBaseFood.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"

using platform::HeadlessPromptService;
using platform::ScopedPromptService;

TEST(UserItemsCommands, TheProposedExportNameCarriesTheTimeInTheCLocale) {
  const QDateTime time(QDate(2024, 3, 5), QTime(15, 7));
  EXPECT_EQ(useritems::ProposedExportFileName(time), QStringLiteral("UserData_0307PM_Tue-Mar-05-2024.tqx"));
  EXPECT_EQ(useritems::ProposedExportFileName(QDateTime(QDate(2024, 12, 1), QTime(0, 30))),
            QStringLiteral("UserData_1230AM_Sun-Dec-01-2024.tqx"));
}

TEST(UserItemsCommands, FilesThatDoNotReadAreSaid) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("missing.xml"));
  EXPECT_FALSE(useritems::ImportXmlFile(missing, nullptr, 0, true, false, true, false, false, false, nullptr));
  const QString text = folder.filePath(QStringLiteral("missing.txt"));
  EXPECT_FALSE(useritems::ImportTextFile(text, 0, true));
  ASSERT_EQ(prompts.Shown().size(), 2u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Error reading %1.").arg(missing));
  EXPECT_EQ(prompts.Shown()[1].text, QStringLiteral("Error reading %1. File does not exist.").arg(text));
}
