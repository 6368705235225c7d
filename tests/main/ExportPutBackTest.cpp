// What a run that failed cut or appended in its file, it puts back or takes back, or leaves what
// the next run needs to: the program run as its users run it, its writes to the export file
// failing part-way (a disk that stops writing, EIO) with the preloaded faults of
// support/FileFaults.cpp. An export copied over its file in place (a folder that takes no new
// file) whose copy and whose put back both fail leaves the file cut and says so, naming the file;
// the next run of the program, whatever it exports, puts the file back as it was before the
// failed run and says so, and leaves nothing behind. An appending run whose step and whose taking
// back both fail leaves its lines and says so; every later run says so again while they cannot be
// taken back, and the first that can takes them back; one whose step fails on a file that was not
// there takes its lines back and leaves no file. A label export whose file cannot be written puts
// none of its panel images in place: the images of those names keep their bytes, and a line names
// them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "importexport/VardolinDoc.h"
#include "support/DbTest.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

// The user's earlier file: longer than the export, so that a copy cut part-way holds both.
QByteArray Previous() {
  QByteArray bytes;
  for (int i = 0; i < 200; ++i) bytes += "\"The user's own line " + QByteArray::number(i) + "\"\r\n";
  return bytes;
}

}  // namespace

class ExportPutBack : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    QByteArray ini = "[DatabaseConnection]\r\n";
    if (IsPostgres())
      ini += "Provider=QPSQL\r\nServerName=" + Settings().host.toUtf8() +
             "\r\nDatabaseName=" + Settings().database.toUtf8() + "\r\n";
    else
      ini += "Provider=QSQLITE\r\nServerName=local\r\nDatabaseName=" + Settings().database.toUtf8() + "\r\n";
    ASSERT_TRUE(WriteWhole(UserFolder() + QStringLiteral("/VardolinSQL.ini"), ini));
    const QString examples = testsupport::SourcePath(QStringLiteral("examples/"));
    for (const int mode : {0, 1}) {
      CVardolinDoc doc;
      QString why;
      ASSERT_TRUE(doc.OnOpenDocument(examples + QStringLiteral("export-ingredients.vdp"), why)) << why.toStdString();
      doc.SetWriteMode(mode);
      ASSERT_TRUE(doc.OnSaveDocument(File(mode == 1 ? "append.vdp" : "over.vdp"), why)) << why.toStdString();
    }
    const testsupport::ProgramRun primed =
        Run({QStringLiteral("/File"), examples + QStringLiteral("ingredients-create.vdp"),
             QStringLiteral("IEF=") + examples + QStringLiteral("ingredients.txt"),
             QStringLiteral("ELF=") + File("import.log")});
    ASSERT_EQ(primed.exitCode, 0) << ReadOrMissing(File("import.log")).toStdString();
  }

  QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }
  QString UserFolder() const { return dir.filePath(QStringLiteral("home/Tarq Research/vardolin")); }
  QString Kept() const { return UserFolder() + QStringLiteral("/unfinished-exports"); }

  // The program with the faults given, as any user runs it.
  testsupport::ProgramRun Run(const QStringList& args, const QMap<QString, QString>& faults = {}) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));
    if (IsPostgres()) {
      if (Settings().port > 0) env.insert(QStringLiteral("PGPORT"), QString::number(Settings().port));
      if (!Settings().user.isEmpty()) env.insert(QStringLiteral("PGUSER"), Settings().user);
    }
    if (!faults.isEmpty()) {
      env.insert(QStringLiteral("LD_PRELOAD"),
                 testsupport::BuildPath(QStringLiteral("tests/libvardolin_file_faults.so")));
      env.insert(QStringLiteral("ASAN_OPTIONS"),
                 env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
      for (auto it = faults.begin(); it != faults.end(); ++it) env.insert(it.key(), it.value());
    }
    // As the administrator, without the right to write where the permissions refuse it.
    const auto asAnyUser = [] {
      if (::geteuid() != 0) return;
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    };
    return testsupport::RunProgram(QStringLiteral("vardolin"), args, env, false, dir.path(), asAnyUser);
  }

  // The export of the document into the file, its log written to log.
  testsupport::ProgramRun Export(const char* document, const QString& file, const QString& log,
                                 const QMap<QString, QString>& faults = {}) const {
    QFile::remove(log);
    return Run({QStringLiteral("/File"), File(document), QStringLiteral("IEF=") + file, QStringLiteral("ELF=") + log},
               faults);
  }

  QTemporaryDir dir;
};

// A copy in place whose copy and whose put back both fail, then a run of another export.
TEST_P(ExportPutBack, ACutThatCouldNotBePutBackIsPutBackByTheNextRun) {
  const QString folder = File("readonly");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString target = folder + QStringLiteral("/export.csv");
  const QByteArray previous = Previous();
  ASSERT_TRUE(WriteWhole(target, previous));
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  const struct Restore {
    QString folder;
    ~Restore() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  } restore{folder};

  // The copy writes 100 bytes over the file, then the disk fails, and so does the put back.
  const QMap<QString, QString> failing{{QStringLiteral("VARDOLIN_WRITE_ERRORS"), target + QStringLiteral("|100")},
                                       {QStringLiteral("VARDOLIN_WRITE_ERRNO"), QStringLiteral("EIO")}};
  const testsupport::ProgramRun failed = Export("over.vdp", target, File("failed.log"), failing);
  const QString failedLog = QString::fromUtf8(ReadOrMissing(File("failed.log")));
  EXPECT_EQ(failed.exitCode, 1) << failedLog.toStdString();
  ASSERT_TRUE(failedLog.contains(QLatin1String("is copied over the file in place"))) << failedLog.toStdString();
  EXPECT_TRUE(failedLog.contains(QStringLiteral("this run's copy may have left the file \"%1\" cut").arg(target)))
      << failedLog.toStdString();
  EXPECT_TRUE(failedLog.contains(QLatin1String("Input/output error"))) << failedLog.toStdString();
  const QByteArray cut = ReadOrMissing(target);
  EXPECT_NE(cut, previous) << "the fault did not cut the file";
  EXPECT_EQ(cut.size(), previous.size());

  // The next run of the program, of another export, puts the file back as it was, says so, and
  // leaves nothing behind.
  const testsupport::ProgramRun next = Export("append.vdp", File("other.csv"), File("next.log"));
  const QString nextLog = QString::fromUtf8(ReadOrMissing(File("next.log")));
  EXPECT_EQ(next.exitCode, 0) << nextLog.toStdString();
  EXPECT_EQ(ReadOrMissing(target), previous);
  EXPECT_TRUE(
      nextLog.contains(QStringLiteral("left it cut; its previous %1 bytes were put back.").arg(previous.size())))
      << nextLog.toStdString();
  EXPECT_FALSE(nextLog.contains(QLatin1String("has changed since"))) << nextLog.toStdString();
  EXPECT_EQ(QDir(Kept()).entryList(QDir::Files), QStringList());
}

// An appending run whose step and whose taking back both fail; the next runs while the taking
// back still fails, then one where it can.
TEST_P(ExportPutBack, LinesThatCouldNotBeTakenBackAreNamedUntilARunTakesThemBack) {
  const QString target = File("export.csv");
  const QByteArray previous = Previous();
  ASSERT_TRUE(WriteWhole(target, previous));
  const QMap<QString, QString> failing{{QStringLiteral("VARDOLIN_WRITE_ERRORS"), target + QStringLiteral("|100")},
                                       {QStringLiteral("VARDOLIN_TRUNCATE_ERRORS"), target},
                                       {QStringLiteral("VARDOLIN_WRITE_ERRNO"), QStringLiteral("EIO")}};
  const testsupport::ProgramRun failed = Export("append.vdp", target, File("failed.log"), failing);
  const QString failedLog = QString::fromUtf8(ReadOrMissing(File("failed.log")));
  EXPECT_EQ(failed.exitCode, 1) << failedLog.toStdString();
  EXPECT_TRUE(failedLog.contains(
      QStringLiteral("100 bytes of this run's lines stay at the end of the file \"%1\", and could not be taken back")
          .arg(target)))
      << failedLog.toStdString();
  EXPECT_EQ(ReadOrMissing(target).left(previous.size()), previous);
  EXPECT_EQ(ReadOrMissing(target).size(), previous.size() + 100);

  // Each run while the file cannot be cut says so; the first that can takes them back.
  for (const bool truncates : {false, false, true}) {
    SCOPED_TRACE(truncates ? "a run that can cut the file" : "a run that cannot cut the file");
    const QMap<QString, QString> faults =
        truncates ? QMap<QString, QString>{}
                  : QMap<QString, QString>{{QStringLiteral("VARDOLIN_TRUNCATE_ERRORS"), target}};
    const testsupport::ProgramRun next = Export("append.vdp", File("other.csv"), File("next.log"), faults);
    const QString nextLog = QString::fromUtf8(ReadOrMissing(File("next.log")));
    EXPECT_EQ(next.exitCode, 0) << nextLog.toStdString();
    if (truncates) {
      EXPECT_EQ(ReadOrMissing(target), previous);
      EXPECT_TRUE(
          nextLog.contains(QLatin1String("left 100 bytes of them at its end (")) &&
          nextLog.contains(QLatin1String("they were taken back, so the file ends as it did before that export.")))
          << nextLog.toStdString();
      EXPECT_EQ(QDir(Kept()).entryList(QDir::Files), QStringList());
    } else {
      EXPECT_EQ(ReadOrMissing(target).size(), previous.size() + 100);
      EXPECT_TRUE(nextLog.contains(QLatin1String("left 100 bytes of them at its end, which could not be taken back")))
          << nextLog.toStdString();
    }
  }
}

// An appending run to a file that was not there, whose step fails part-way (a disk that stops
// writing): its lines are taken back, and the file it made goes with them.
TEST_P(ExportPutBack, AFailedAppendToANewFileLeavesNoFile) {
  const QString target = File("new.csv");
  const QMap<QString, QString> failing{{QStringLiteral("VARDOLIN_WRITE_ERRORS"), target + QStringLiteral("|100")},
                                       {QStringLiteral("VARDOLIN_WRITE_ERRNO"), QStringLiteral("EIO")}};
  const testsupport::ProgramRun failed = Export("append.vdp", target, File("failed.log"), failing);
  const QString failedLog = QString::fromUtf8(ReadOrMissing(File("failed.log")));
  EXPECT_EQ(failed.exitCode, 1) << failedLog.toStdString();
  EXPECT_TRUE(failedLog.contains(QLatin1String("Input/output error"))) << failedLog.toStdString();
  EXPECT_FALSE(QFileInfo::exists(target)) << ReadOrMissing(target).left(200).toStdString();
  EXPECT_EQ(QDir(Kept()).entryList(QDir::Files), QStringList());
}

// A label export whose file cannot be written (a full disk where it lies) after its panel images
// were drawn: the images of those names keep their bytes, the run says so naming them, and nothing
// of the run is left beside them. The same export where the disk takes it writes them all.
TEST_P(ExportPutBack, AFailedLabelExportPutsNoPanelImageInPlace) {
  const QString examples = testsupport::SourcePath(QStringLiteral("examples/"));
  const testsupport::ProgramRun recipes =
      Run({QStringLiteral("/File"), examples + QStringLiteral("recipes-create.vdp"),
           QStringLiteral("IEF=") + examples + QStringLiteral("recipes.txt"), QStringLiteral("ELF=") + File("r.log")});
  ASSERT_EQ(recipes.exitCode, 0) << ReadOrMissing(File("r.log")).toStdString();
  const QString panels = File("panels"), out = File("out");
  ASSERT_TRUE(QDir().mkpath(panels));
  ASSERT_TRUE(QDir().mkpath(out));
  const QStringList images{QStringLiteral("Banana bread.png"), QStringLiteral("Honey oat porridge.png")};
  for (const QString& image : images) {
    ASSERT_TRUE(WriteWhole(panels + QLatin1Char('/') + image, "the user's picture of " + image.toUtf8()));
  }
  const QString csv = out + QStringLiteral("/label.csv");
  ASSERT_TRUE(WriteWhole(csv, "the user's labels\r\n"));
  const auto label = [&](const QString& log, const QMap<QString, QString>& faults) {
    QFile::remove(log);
    return Run({QStringLiteral("/File"), examples + QStringLiteral("label-export.vdp"), QStringLiteral("IEF=") + csv,
                QStringLiteral("ELF=") + log, QStringLiteral("NutrFacts=") + panels},
               faults);
  };
  // Every write into the folder of the export file fails, as on a full disk there.
  const testsupport::ProgramRun failed =
      label(File("label.log"), {{QStringLiteral("VARDOLIN_WRITE_ERRORS"), out + QLatin1Char('/')}});
  const QString log = QString::fromUtf8(ReadOrMissing(File("label.log")));
  EXPECT_EQ(failed.exitCode, 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QLatin1String("Failed to write export destination file"))) << log.toStdString();
  EXPECT_EQ(ReadOrMissing(csv), QByteArray("the user's labels\r\n"));
  for (const QString& image : images) {
    SCOPED_TRACE(image.toStdString());
    EXPECT_EQ(ReadOrMissing(panels + QLatin1Char('/') + image), "the user's picture of " + image.toUtf8());
    EXPECT_TRUE(log.contains(QStringLiteral("\"%1/%2\"").arg(QFileInfo(panels).canonicalFilePath(), image)))
        << log.toStdString();
  }
  EXPECT_TRUE(
      log.contains(QLatin1String("Warning - The export failed, so the 2 panel images it drew were not put in "
                                 "place")))
      << log.toStdString();
  EXPECT_EQ(QDir(panels).entryList(QDir::Files | QDir::Hidden), images);

  const testsupport::ProgramRun next = label(File("next.log"), {});
  EXPECT_EQ(next.exitCode, 0) << ReadOrMissing(File("next.log")).toStdString();
  for (const QString& image : images) {
    EXPECT_TRUE(ReadOrMissing(panels + QLatin1Char('/') + image).startsWith("\x89PNG")) << image.toStdString();
  }
  EXPECT_EQ(QDir(panels).entryList(QDir::Files | QDir::Hidden), images);
}

VARDOLIN_DB_TEST_SUITE(ExportPutBack);
