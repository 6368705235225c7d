/*
 * Checks what the program can learn about itself, its user, its computer and its folders. Services
 * that have no meaning on this platform must fail in a way callers can handle: an empty string or
 * false, with output arguments left as they were. The folder test builds its own temporary folder
 * and lists it twice into one list, so its second count depends on the first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/SystemInfo.h"
#include "support/PrintQString.h"

using namespace platform;

TEST(SystemInfo, ProgramFolderAndModuleName) {
  // Holds only while the test program itself is built under this name.
  EXPECT_EQ(ModuleBaseName(), QStringLiteral("test_platform"));
  const QString folder = ProgramFolder();
  EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("test_platform")));
  EXPECT_EQ(ImagesFolder(), folder + QStringLiteral("images/"));
}

TEST(SystemInfo, VersionFromTheBuild) {
  // The argument is the index of the last version part wanted, 0 to 3; outside that range the
  // answer is a placeholder, not an error.
  EXPECT_EQ(GetFileVersionText(-1), QStringLiteral("?.?"));
  EXPECT_EQ(GetFileVersionText(4), QStringLiteral("?.?"));
  const QString full = GetFileVersionText(3);
  EXPECT_EQ(full.count(QLatin1Char('.')), 3);
  // The added dot makes whole parts match: 1.2.3 must not pass as the start of 1.2.34.5.
  EXPECT_TRUE(full.startsWith(GetFileVersionText(2) + QLatin1Char('.')));
  EXPECT_TRUE(GetFileVersionText(2).startsWith(GetFileVersionText(0) + QLatin1Char('.')));
}

TEST(SystemInfo, UserComputerAndSystem) {
  QString user, domain;
  ASSERT_TRUE(GetLogonUserAndDomain(user, domain));
  EXPECT_FALSE(user.isEmpty());
  EXPECT_FALSE(domain.contains(QLatin1Char('.')));
  EXPECT_EQ(GetUserDomainName(), domain + QLatin1Char('\\') + user);
  EXPECT_EQ(GetUsersComputerName(), domain);
  QString os;
  EXPECT_TRUE(GetOSName(os));
  EXPECT_TRUE(os.contains(QLatin1Char(' ')));
}

TEST(SystemInfo, ServicesWithoutMeaningHereAnswerNotAvailable) {
  EXPECT_EQ(ReadRegistryString(QStringLiteral("SOFTWARE\\Tarq"), QStringLiteral("Path")), QString());
  EXPECT_FALSE(WriteRegistryString(QStringLiteral("SOFTWARE\\Tarq"), QStringLiteral("Path"), QStringLiteral("x")));
  // Filled beforehand to show that a failed call does not clear the caller's value.
  QString dc = QStringLiteral("unchanged");
  EXPECT_FALSE(GetDomainControllerName(dc));
  EXPECT_EQ(dc, QStringLiteral("unchanged"));
  QStringList groups{QStringLiteral("kept")};
  EXPECT_FALSE(GetUserDomainGroups(groups));
  EXPECT_EQ(groups, QStringList{QStringLiteral("kept")});

  HeadlessPromptService prompts(nullptr);
  // Catches the message, so the test neither waits for a user nor loses the text.
  ScopedPromptService scope(&prompts);
  EXPECT_FALSE(OfferMissingFileInstall(QStringLiteral("crpe32.dll"), QStringLiteral("setup.exe /q")));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("test_platform cannot load crpe32.dll."));
}

TEST(SystemInfo, ListsAFolderByPathWithoutChangingTheCurrentFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"b.txt", "a.TXT", "report.final.txt", "README", "c.csv"}) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.d")));
  const QString before = GetCurrentFolder();

  QList<FolderEntry> list;
  // Extensions match by case, so a.TXT is not counted.
  EXPECT_EQ(ListFilesInFolder(dir.path(), {QStringLiteral("txt")}, false, list), 2);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].title, QStringLiteral("b"));
  EXPECT_EQ(list[0].fullPath, dir.path() + QStringLiteral("/b.txt"));
  // Only the last extension is cut from a title.
  EXPECT_EQ(list[1].title, QStringLiteral("report.final"));

  // The result is the length of the whole list, not the number added: the 2 from before, then 5
  // files and 1 folder. No extensions means no filter, and a slash at the path's end does no harm.
  EXPECT_EQ(ListFilesInFolder(dir.path() + QLatin1Char('/'), {}, true, list), 2 + 6);  // appended
  // A folder's title loses what follows its dot too, so fullPath is the one to open it by.
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const FolderEntry& e) {
    return e.isFolder && e.title == QStringLiteral("sub") && e.fullPath.endsWith(QStringLiteral("/sub.d"));
  }));
  EXPECT_EQ(GetCurrentFolder(), before);
  // A folder that cannot be listed gives -1, which keeps it apart from an empty one.
  EXPECT_EQ(ListFilesInFolder(dir.path() + QStringLiteral("/missing"), {}, true, list), -1);

  EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("README"))));
  EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("sub.d"))));
  EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("nothing"))));
}
