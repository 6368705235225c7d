// The texts of the Information dialog: memory lines, the content date, and what a program
// without a database connection shows.
#include "app/ProgramInformation.h"

#include <gtest/gtest.h>

#include "app/VardolinApp.h"
#include "platform/SystemInfo.h"
#include "support/PrintQString.h"

namespace {

constexpr double kMB = 1048576.0;

TEST(ProgramInformationTest, MemoryLines) {
  EXPECT_EQ(ProgramInformation::TotalMemoryLine(512 * kMB), QStringLiteral("Total Physical Memory: 512 MBytes"));
  const struct {
    double total, available;
    const char* line;
  } cases[] = {
      {512 * kMB, 128 * kMB, "Available Physical Memory: 128.00 MBytes  (25.0 %) "},
      {512 * kMB, 0, "Available Physical Memory: 0.00 MBytes  (0.0 %) "},
      {0, 0, "Available Physical Memory: 0.00 MBytes  (0.0 %) "},
      {3 * kMB, 1 * kMB, "Available Physical Memory: 1.00 MBytes  (33.3 %) "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramInformation::AvailableMemoryLine(c.total, c.available), QString::fromLatin1(c.line));
}

TEST(ProgramInformationTest, TheKernelsMemoryAccountIsReadInBytes) {
  double total = 0, available = 0;
  EXPECT_TRUE(ProgramInformation::ParseMemInfo(
      "MemTotal:       24682156 kB\nMemFree:          398024 kB\nMemAvailable:   17998116 kB\n", total, available));
  EXPECT_DOUBLE_EQ(total, 24682156.0 * 1024);
  EXPECT_DOUBLE_EQ(available, 17998116.0 * 1024);
  EXPECT_FALSE(ProgramInformation::ParseMemInfo("MemTotal: 1 kB\n", total, available));
  // The machine's own account gives more than nothing: the file has no size to ask for.
  QString failure;
  CVardolinApp app;
  const ProgramInformation info = ProgramInformation::Gather(app, failure);
  EXPECT_FALSE(info.totalMemory.startsWith(QLatin1String("Total Physical Memory: 0 MBytes")))
      << info.totalMemory.toStdString();
}

TEST(ProgramInformationTest, ContentDateIsMonthDayYear) {
  SYSTEMTIME date{};
  date.wYear = 2003;
  date.wMonth = 11;
  date.wDay = 1;
  EXPECT_EQ(ProgramInformation::ContentDateText(date), QStringLiteral("11/01/2003"));
}

TEST(ProgramInformationTest, WithoutAConnectionTheDatabaseTextsStayEmpty) {
  CVardolinApp app;
  QString failure;
  const ProgramInformation info = ProgramInformation::Gather(app, failure);
  EXPECT_TRUE(failure.isEmpty());
  EXPECT_TRUE(info.structureVersion.isEmpty());
  EXPECT_TRUE(info.contentVersion.isEmpty());
  EXPECT_TRUE(info.contentDate.isEmpty());
  EXPECT_EQ(info.programVersion, platform::GetFileVersionText(3));
  EXPECT_FALSE(info.operatingSystem.isEmpty());
  EXPECT_TRUE(info.totalMemory.startsWith(QStringLiteral("Total Physical Memory: ")));
  EXPECT_TRUE(info.availableMemory.endsWith(QStringLiteral(" %) ")));
}

}  // namespace
