#pragma once
// Prints a PDF over an earlier one while the disk is full (every write past 4096 bytes fails):
// no success may be reported, the failure is shown with the system's reason, and the earlier
// file stays whole with nothing left beside it.
//   ExpectTheEarlierPdfKeptOnAFullDisk(path, prompts, [&] { choices.QueueAnswer(path); return view.PrintToPdf(); });
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/Prompt.h"
#include "support/FileSizeLimit.h"
#include "support/PrintQString.h"

namespace testsupport {

// print runs the job; it answers whether it reported success.
inline void ExpectTheEarlierPdfKeptOnAFullDisk(const QString& path, platform::HeadlessPromptService& prompts,
                                               const std::function<bool()>& print) {
  QFile earlier(path);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray bytes = earlier.readAll();
  earlier.close();
  ASSERT_GT(bytes.size(), 4096);
  prompts.QueueAnswer(platform::PromptAnswer::Yes);  // the user agrees to replace it
  const size_t shown = prompts.Shown().size();
  bool printed = true;
  {
    ScopedFileSizeLimit limit(4096);
    printed = print();
  }
  EXPECT_FALSE(printed);
  ASSERT_EQ(prompts.Shown().size(), shown + 2);  // the replace question, then the failure
  EXPECT_EQ(prompts.Shown().back().text,
            QStringLiteral("The PDF file \"%1\" could not be written: File too large").arg(path));
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_TRUE(earlier.readAll() == bytes);
  const QFileInfo info(path);
  EXPECT_EQ(info.dir().entryList({info.fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
            QStringList{info.fileName()});
}

}  // namespace testsupport
