// The files the program keeps for its user in its data folder (the column layouts, the nutrient
// lists, a data-link file named there) are read only where they are the user's alone: one that
// another user owns, or that others may write, may have been put there or changed while the folder
// was open to others (a release before made it under the user's umask), and is refused with a
// line naming it and why. The same file elsewhere is one the user named and is read. The readers
// are found in the sources (every caller of the data folder's judgement); each has a row here.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "app/DataLinkFile.h"
#include "app/NutrientFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "reference/NutrientSelection.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportModel.h"
#include "support/PrintQString.h"
#include "support/TestPaths.h"

namespace owndatafiles {
namespace {

constexpr uid_t kAnother = 65534;  // "nobody"

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What a reader made of the file: whether it read it, and what it said.
struct Outcome {
  bool read = false;
  QString said;
};

struct Reader {
  const char* name;
  QByteArray bytes;  // a file the reader reads
  std::function<Outcome(const QString&)> read;
};

// The shape of the file at the name.
enum class Shape { RunnersAlone, OthersMayWrite, AnotherUsers, RunnersLinkToItElsewhere };

}  // namespace

TEST(OwnDataFiles, AFileOfTheDataFolderIsReadOnlyWhereItIsTheUsersAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", Encoded(dir.filePath(QStringLiteral("share"))));
  const QString own = platform::UserDataFolder();
  ASSERT_FALSE(own.isEmpty());
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);

  QByteArray layout;
  {
    // A layout file the program writes itself, so that a read one is a true read.
    reportframework::ReportModel model;
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 100));
    const QString made = dir.filePath(QStringLiteral("layout.xml"));
    ASSERT_TRUE(reportframework::SaveReportLayout(made, QStringLiteral("Grid"), model, {}));
    QFile f(made);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    layout = f.readAll();
  }
  const QMap<QString, Reader> readers = {
      {"src/report/framework/ReportLayoutFile.cpp",
       {"the column layouts", layout,
        [&prompts](const QString& path) {
          prompts.ClearShown();
          reportframework::ReportModel model;
          model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 100));
          Outcome o;
          o.read = reportframework::LoadReportLayout(path, QStringLiteral("Grid"), model);
          for (const auto& shown : prompts.Shown()) o.said += shown.text;
          return o;
        }}},
      {"src/app/NutrientFile.cpp",
       {"a nutrient list", "[3]\r\n208\r\n",
        [](const QString& path) {
          CNutrientSelection selection(true);
          QStringList unread;
          Outcome o;
          o.read = nutrientfile::Read(selection, path, &unread);
          o.said = unread.join(u' ');
          return o;
        }}},
      {"src/app/DataLinkFile.cpp",
       {"a data-link file", "[oledb]\r\nProvider=SQLite;Initial Catalog=a.db\r\n",
        [](const QString& path) {
          CDataLink link;
          Outcome o;
          o.read = ReadDataLinkFile(path, link, o.said);
          return o;
        }}},
  };

  // The callers of the judgement, found in the sources.
  QSet<QString> seen;
  static const QRegularExpression call(QStringLiteral(R"(\bOwnDataFileProblem\s*\()"));
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src")), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(testsupport::SourcePath(QString())).relativeFilePath(path);
    if (relative.startsWith(QLatin1String("src/platform/")) ||
        !call.match(testsupport::CodeOfFile(path)).hasMatch())
      continue;
    seen << relative;
    EXPECT_TRUE(readers.contains(relative)) << relative.toStdString()
                                            << " reads a file of the data folder without a row here";
  }
  for (const QString& file : readers.keys())
    EXPECT_TRUE(seen.contains(file)) << file.toStdString() << ": it judges no file of the data folder any more";

  const bool administrator = ::geteuid() == 0;
  int n = 0;
  for (auto r = readers.begin(); r != readers.end(); ++r) {
    for (const Shape shape : {Shape::RunnersAlone, Shape::OthersMayWrite, Shape::AnotherUsers,
                              Shape::RunnersLinkToItElsewhere}) {
      if (shape == Shape::AnotherUsers && !administrator) continue;
      for (const bool inOwn : {true, false}) {
        const QString name = QStringLiteral("file%1").arg(++n);
        const QString path = (inOwn ? own : elsewhere) + name;
        SCOPED_TRACE(std::string(r.value().name) + ", shape " + std::to_string(static_cast<int>(shape)) +
                     (inOwn ? ", in the data folder" : ", elsewhere"));
        // The file itself; for a link, the file stands elsewhere and the link at the name.
        const QString file = shape == Shape::RunnersLinkToItElsewhere ? elsewhere + name + QStringLiteral(".target") : path;
        ASSERT_TRUE(Write(file, r.value().bytes));
        ASSERT_EQ(::chmod(Encoded(file).constData(), shape == Shape::OthersMayWrite ? 0666 : 0600), 0);
        if (shape == Shape::AnotherUsers) {
          ASSERT_EQ(::chown(Encoded(file).constData(), kAnother, kAnother), 0);
        }
        if (shape == Shape::RunnersLinkToItElsewhere) {
          ASSERT_TRUE(QFile::link(file, path));
        }

        // The rule, apart from the program: in the data folder only a file of the runner's that
        // nobody else may write is read (the runner's own links are followed); elsewhere the user
        // named it.
        const bool expected = !inOwn || shape == Shape::RunnersAlone || shape == Shape::RunnersLinkToItElsewhere;
        const Outcome outcome = r.value().read(path);
        EXPECT_EQ(outcome.read, expected) << outcome.said.toStdString();
        if (!expected) {
          EXPECT_TRUE(outcome.said.contains(file)) << outcome.said.toStdString();
          EXPECT_TRUE(outcome.said.contains(shape == Shape::AnotherUsers ? QLatin1String("belongs to another user")
                                                                         : QLatin1String("Others may write")))
              << outcome.said.toStdString();
        }
      }
    }
  }
  qputenv("XDG_DATA_HOME", oldHome);
}

}  // namespace owndatafiles
