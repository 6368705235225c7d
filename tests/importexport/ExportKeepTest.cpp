// What a run does with what killed exports left, whatever happened to their file since: the
// previous bytes of a file that a killed copy kept are always in a named file (the file itself,
// found by its identity wherever it was renamed, or a copy of their own that the log names, in
// every run's log until the user removes it), a killed run's lines that may be in a file are never
// let go of without a line naming the file and where they began, and a run's lines are in the file
// its path names, or its status is not 0. Each case is compared with a small model of that rule, written apart
// from the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <thread>
#include <tuple>

#include "ExportTestSupport.h"
#include "KilledExports.h"
#include "importexport/CommandLineRun.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportKeep.h"
#include "platform/FileIdentity.h"
#include "platform/HeldFile.h"
#include "support/ItemBuilders.h"
#include "support/NoFileOverride.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a killed run left.
enum class Kept {
  CopyCut,          // a copy over the file in place, killed inside its first write
  CopyEnded,        // ... killed once the copy was whole, before its record went
  CopyNotBegun,     // ... killed before its first write
  OldCopyCut,       // a copy of the program before (it emptied the file first), killed inside it
  AppendCut,        // an appending run's last step, killed inside a line
  AppendFirstCut,   // ... killed inside its first line
  AppendLines,      // ... killed between two lines
  AppendAll,        // ... killed once every line was in the file, before its record went
  KeptCopy,         // previous bytes that an earlier run kept for good
  KeptCopyOldName,  // ... under the name the program before gave them
};
// What happened to the file since.
enum class Since {
  Nothing,
  FileRenamed,
  FolderRenamed,
  FileReplaced,
  FileRemoved,
  FileEdited,
  OthersAppended,
  RewrittenAlike,  // written anew with the same bytes (a new file renamed over it, as an editor saves)
  EditedBefore,    // its first byte edited (before a killed append's bytes, among a copy's)
};
// The next run: an appending export of the file, an overwriting one, or the unattended run's
// start-up (what any run of the program does first).
enum class Next { Appending, Overwriting, StartUp };

const QByteArray kPrevious = "the previous export\r\nof two lines\r\n";
const QByteArray kNew = QByteArray("the new export, longer\r\n").repeated(3);
const QByteArray kBefore = "a,b\r\n";
const QByteArray kKilledLines = "\"Pepper\"\r\n\"Cr\xc3\xa8me\",12.5\r\n";
const QByteArray kReplacement = "the user's new file\r\n";
const QByteArray kEdit = "the user's edit\r\n";
const QByteArray kRun = "\"Salt\"\r\n";
const QByteArray kMissing = "(missing)";

bool IsCopy(Kept k) {
  return k == Kept::CopyCut || k == Kept::CopyEnded || k == Kept::CopyNotBegun || k == Kept::OldCopyCut;
}
bool IsAppend(Kept k) {
  return k == Kept::AppendCut || k == Kept::AppendFirstCut || k == Kept::AppendLines || k == Kept::AppendAll;
}

// What the kill left in the file.
QByteArray LeftByTheKill(Kept kept) {
  switch (kept) {
    case Kept::CopyCut:
      return kNew.left(20) + kPrevious.mid(20);
    case Kept::CopyEnded:
      return kNew;
    case Kept::OldCopyCut:
      return kNew.left(30);
    case Kept::AppendCut:
      return kBefore + kKilledLines.left(14);
    case Kept::AppendFirstCut:
      return kBefore + kKilledLines.left(5);
    case Kept::AppendLines:
      return kBefore + kKilledLines.left(10);
    case Kept::AppendAll:
      return kBefore + kKilledLines;
    default:
      return kPrevious;
  }
}

struct Outcome {
  QByteArray moved = kMissing;  // what the renamed file (or the file in the renamed folder) holds
  QByteArray atPath;            // what the file at the path holds after the run
  int status = 0;
  bool keptForGood = false;  // the previous bytes are in a copy of their own, named in the log
  bool said = false;         // the log says what was done with the user's bytes
  QString named;             // and names so many of a killed run's bytes that stay
  QString holds;             // and what of them the file holds
};

// The rule, apart from the program.
// The file's bytes with the first one edited.
QByteArray EditedFirst(QByteArray bytes) {
  if (!bytes.isEmpty()) bytes[0] = bytes[0] == 'A' ? 'B' : 'A';
  return bytes;
}

Outcome Model(Kept kept, Since since, Next next) {
  Outcome o;
  const bool found = since == Since::Nothing || since == Since::FileRenamed || since == Since::FolderRenamed ||
                     since == Since::FileEdited || since == Since::OthersAppended || since == Since::EditedBefore;
  const bool othersBytes = since == Since::FileEdited || since == Since::OthersAppended || since == Since::EditedBefore;
  QByteArray file = since == Since::FileEdited       ? kEdit
                    : since == Since::OthersAppended ? LeftByTheKill(kept) + kEdit
                    : since == Since::EditedBefore   ? EditedFirst(LeftByTheKill(kept))
                                                     : LeftByTheKill(kept);
  if (IsCopy(kept)) {
    // Dropped only where the file holds them or the new export whole; put back where it holds
    // what a copy leaves part-way; kept for good where it holds anyone else's bytes or is gone.
    if (!found || othersBytes) {
      o.keptForGood = o.said = true;
    } else if (kept == Kept::CopyCut || kept == Kept::OldCopyCut) {
      file = kPrevious;
      o.said = true;
    }
  }
  if (IsAppend(kept) && found && since != Since::FileEdited && since != Since::EditedBefore) {
    // Taken back where every byte from where the run began is its own and part of its lines;
    // all of them stay, and so do they where anyone else's bytes follow them, named to the last
    // one, the part of a line among them too.
    if (since == Since::OthersAppended)
      o.named = QStringLiteral("left %1 bytes of them").arg(LeftByTheKill(kept).size() - kBefore.size());
    else if (kept != Kept::AppendAll)
      file = kBefore;
    o.said = true;
  }
  if (IsAppend(kept) && (!found || since == Since::EditedBefore)) {
    // Its lines may be in the file wherever it went, or cannot be told from the user's where the
    // bytes before them changed: left there, and named with where they began, how many they may
    // be, and what of them the file at that name holds.
    o.said = true;
    o.named = QStringLiteral("may have left up to %1 bytes of them in it, from byte %2 on")
                  .arg(kKilledLines.size())
                  .arg(kBefore.size());
    if (since == Since::RewrittenAlike || since == Since::EditedBefore)
      o.holds = QStringLiteral(" The file %1 holds %2 bytes the same as that export's first ones")
                    .arg(since == Since::RewrittenAlike ? QStringLiteral("now at that name") : QStringLiteral("there"))
                    .arg(LeftByTheKill(kept).size() - kBefore.size());
  }
  if (kept == Kept::KeptCopy || kept == Kept::KeptCopyOldName) o.keptForGood = o.said = true;
  if (since == Since::FileRenamed || since == Since::FolderRenamed) o.moved = file;
  const QByteArray atPath = since == Since::FileReplaced                                               ? kReplacement
                            : since == Since::Nothing || othersBytes || since == Since::RewrittenAlike ? file
                                                                                                       : kMissing;
  if (next == Next::StartUp) {
    o.atPath = atPath;
  } else if (since == Since::FolderRenamed) {
    // No folder at the path: no lines anywhere, and the status says so.
    o.atPath = kMissing;
    o.status = 1;
  } else {
    // An appending run gives a last line without its line end one first.
    const QByteArray kept = atPath == kMissing ? QByteArray() : atPath;
    o.atPath = next == Next::Overwriting                 ? kRun
               : !kept.isEmpty() && !kept.endsWith('\n') ? kept + "\r\n" + kRun
                                                         : kept + kRun;
  }
  return o;
}

const char* Name(Kept k) {
  static const char* const names[] = {"copy cut",
                                      "copy ended",
                                      "copy not begun",
                                      "old copy cut",
                                      "append cut",
                                      "append cut in its first line",
                                      "append between lines",
                                      "append all",
                                      "kept copy",
                                      "kept copy, old name"};
  return names[static_cast<int>(k)];
}
const char* Name(Since s) {
  static const char* const names[] = {"nothing",
                                      "file renamed",
                                      "folder renamed",
                                      "file replaced",
                                      "file removed",
                                      "file edited",
                                      "a line appended by another program",
                                      "file rewritten with the same bytes",
                                      "its first byte edited"};
  return names[static_cast<int>(s)];
}
const char* Name(Next n) {
  static const char* const names[] = {"appending run", "overwriting run", "start-up"};
  return names[static_cast<int>(n)];
}

class ExportKeep : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped()) return;
    auto item = IngredientBuilder(3002800).Name(QStringLiteral("Salt")).Basis(100).Build();
    QString error;
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    row = ItemRow(item->GetName(), item->GetObjectKey());
  }

  // Runs an export of the item's name into path; its status and its log's lines.
  // startupNotice: what the start-up said, the first lines of the log.
  std::pair<int, QStringList> RunExport(const QString& path, bool appending, const QStringList& startupNotice = {}) {
    QFile::remove(LogPath());
    CVardolinDoc doc;
    doc.SetRunLogNotice(startupNotice);
    SetUpExport(doc, ExportIngredient, {10000});
    doc.SetFirstRowHeadings(0);
    doc.SetWriteMode(appending ? 1 : 0);
    doc.SetImportExportFile(path);
    search.all = {row};
    RunUnattended(doc);
    const int status = CommandLineExitStatus(CommandLineRan, doc.GetErrorLog().HasErrors() != 0);
    return {status, QString::fromUtf8(Log()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)};
  }

  CProxyBaseFood row;
};

TEST_P(ExportKeep, ThePreviousBytesAreAlwaysInANamedFileAndARunsLinesInTheFileItsPathNames) {
  const QString out = dir.filePath(QStringLiteral("out"));
  const QString target = out + QStringLiteral("/export.csv");
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  for (const Kept kept :
       {Kept::CopyCut, Kept::CopyEnded, Kept::CopyNotBegun, Kept::OldCopyCut, Kept::AppendCut, Kept::AppendFirstCut,
        Kept::AppendLines, Kept::AppendAll, Kept::KeptCopy, Kept::KeptCopyOldName}) {
    for (const Since since :
         {Since::Nothing, Since::FileRenamed, Since::FolderRenamed, Since::FileReplaced, Since::FileRemoved,
          Since::FileEdited, Since::OthersAppended, Since::RewrittenAlike, Since::EditedBefore}) {
      for (const Next next : {Next::Appending, Next::Overwriting, Next::StartUp}) {
        SCOPED_TRACE(std::string(Name(kept)) + ", " + Name(since) + ", then " + Name(next));
        QDir(folder).removeRecursively();
        ASSERT_FALSE(importexport::UnfinishedExportsFolder().isEmpty());
        QDir(dir.filePath(QStringLiteral("moved"))).removeRecursively();
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));

        // What the killed run left.
        ASSERT_TRUE(WriteWhole(target, IsAppend(kept) ? kBefore : kPrevious));
        if (IsCopy(kept)) {
          ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(target, kNew));
          if (kept == Kept::OldCopyCut) {
            const QString record = folder + importexport::ExportFileKey(target) + QStringLiteral(".replace");
            QByteArray text = ReadOrMissing(record);
            ASSERT_TRUE(text.contains("Copy=over\n"));
            ASSERT_TRUE(WriteWhole(record, text.replace("Copy=over\n", "")));
          }
        } else if (IsAppend(kept)) {
          ASSERT_NO_FATAL_FAILURE(
              LeaveKilledAppend(target, QByteArray(), kKilledLines, LeftByTheKill(kept).size() - kBefore.size()));
        } else {
          const QString name =
              kept == Kept::KeptCopy ? QStringLiteral("export.csv") : importexport::ExportFileKey(target);
          ASSERT_TRUE(WriteWhole(folder + name + QStringLiteral("-kept-20200101000000000.previous"), kPrevious));
        }
        ASSERT_TRUE(WriteWhole(target, LeftByTheKill(kept)));

        // What happened since.
        QString moved;
        switch (since) {
          case Since::Nothing:
            break;
          case Since::FileRenamed:
            moved = out + QStringLiteral("/renamed.csv");
            ASSERT_TRUE(QFile::rename(target, moved));
            break;
          case Since::FolderRenamed:
            moved = dir.filePath(QStringLiteral("moved/export.csv"));
            ASSERT_TRUE(QDir().rename(out, dir.filePath(QStringLiteral("moved"))));
            break;
          case Since::FileReplaced:
            ASSERT_TRUE(WriteWhole(out + QStringLiteral("/saved.tmp"), kReplacement));
            ASSERT_EQ(::rename(QFile::encodeName(out + QStringLiteral("/saved.tmp")).constData(),
                               QFile::encodeName(target).constData()),
                      0);
            break;
          case Since::FileRemoved:
            ASSERT_TRUE(QFile::remove(target));
            break;
          case Since::FileEdited:
            ASSERT_TRUE(WriteWhole(target, kEdit));
            break;
          case Since::OthersAppended: {
            QFile other(target);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append));
            ASSERT_EQ(other.write(kEdit), kEdit.size());
            break;
          }
          case Since::RewrittenAlike:
            ASSERT_TRUE(WriteWhole(out + QStringLiteral("/saved.tmp"), ReadOrMissing(target)));
            ASSERT_EQ(::rename(QFile::encodeName(out + QStringLiteral("/saved.tmp")).constData(),
                               QFile::encodeName(target).constData()),
                      0);
            break;
          case Since::EditedBefore: {
            QFile edited(target);
            ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
            const QByteArray first = EditedFirst(edited.read(1));
            ASSERT_TRUE(edited.seek(0));
            ASSERT_EQ(edited.write(first), 1);
            break;
          }
        }

        // The next run.
        int status = 0;
        QStringList log;
        if (next == Next::StartUp) {
          importexport::SettleUnfinishedExports([&](const QString& line) { log << line; });
          importexport::NameKeptCopies([&](const QString& line) { log << line; }, log);
        } else {
          std::tie(status, log) = RunExport(target, next == Next::Appending);
        }

        const Outcome expected = Model(kept, since, next);
        EXPECT_EQ(status, expected.status) << log.join(u'\n').toStdString();
        EXPECT_EQ(ReadOrMissing(target).toStdString(), expected.atPath.toStdString());
        if (!moved.isEmpty()) {
          EXPECT_EQ(ReadOrMissing(moved).toStdString(), expected.moved.toStdString());
        }
        const QString said = log.filter(QStringLiteral("Warning - An export that was stopped")).join(u'\n') +
                             log.filter(QStringLiteral("Warning - The previous")).join(u'\n');
        EXPECT_EQ(!said.isEmpty(), expected.said) << log.join(u'\n').toStdString();
        EXPECT_TRUE(said.contains(expected.named)) << said.toStdString();
        EXPECT_TRUE(said.contains(expected.holds)) << said.toStdString();

        // The folder holds nothing but previous bytes kept for good, each named in this run's log
        // and in the next one's, with the file they are of and how to remove them; the copies this
        // run kept lie beside a note naming that file.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QStringList keptCopies;
        bool noted = false;
        for (const QString& name : left) {
          if (name.endsWith(QLatin1String(".of"))) {
            EXPECT_TRUE(left.contains(name.chopped(3) + QStringLiteral(".previous"))) << name.toStdString();
            noted = true;
            continue;
          }
          EXPECT_TRUE(name.contains(QLatin1String("-kept-")) && name.endsWith(QLatin1String(".previous")))
              << name.toStdString();
          EXPECT_EQ(ReadOrMissing(folder + name), kPrevious) << name.toStdString();
          EXPECT_TRUE(said.contains(folder + name)) << name.toStdString() << "\n" << log.join(u'\n').toStdString();
          EXPECT_TRUE(said.contains(QStringLiteral("delete that file (rm \"%1\")").arg(folder + name)))
              << said.toStdString();
          keptCopies << folder + name;
        }
        EXPECT_EQ(keptCopies.size(), expected.keptForGood ? 1 : 0) << left.join(u' ').toStdString();
        if (!keptCopies.isEmpty()) {
          const auto [again, nextLog] = RunExport(dir.filePath(QStringLiteral("other.csv")), true);
          EXPECT_EQ(again, 0);
          const QString line = nextLog.filter(keptCopies[0]).join(u'\n');
          EXPECT_FALSE(line.isEmpty()) << nextLog.join(u'\n').toStdString();
          // Which file they are of: named where the run that kept them noted it, else by the name
          // their copy begins with, as the program before kept them.
          const QString whose =
              noted ? QStringLiteral("of the export file \"%1\"")
                          .arg(QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/out/export.csv"))
              : kept == Kept::KeptCopy ? QStringLiteral("of an export file named \"export.csv\"")
                                       : QStringLiteral("of an export file,");
          EXPECT_TRUE(line.contains(whose)) << line.toStdString();
          QFile::remove(dir.filePath(QStringLiteral("other.csv")));
        }
      }
    }
  }
}

// An appending run's lines go to the file its path names when its last step appends them: while
// the run stages them the user's editor may save a new file over the path, the file may be
// removed, renamed, edited, or written over by the program's own overwriting export. The run's
// status is 0 only where its lines are in the file at the path; where no file can take them (its
// folder renamed, a FIFO or a read-only file put there) it is 1 with a line, and its lines are in
// no file. The file that stood at the path before keeps its bytes.
// A record the program does not act on is named at the start-up and again by each step of an
// export that settles killed runs' leftovers: the run's log says it once.
TEST_P(ExportKeep, ARecordNotActedOnIsSaidOnceInTheRunsLog) {
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QString record = folder + QStringLiteral("1-2.replace");
  {
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(record).constData(), 0666), 0);
  const auto removeRecord = qScopeGuard([&] { QFile::remove(record); });
  QStringList startup;
  importexport::SettleUnfinishedExports([&](const QString& line) { startup << line; });
  ASSERT_EQ(startup.size(), 1) << startup.join(u'\n').toStdString();
  ASSERT_TRUE(startup.front().contains(QLatin1String("is not acted on")));
  const auto [status, lines] = RunExport(dir.filePath(QStringLiteral("once.csv")), false, startup);
  EXPECT_EQ(lines.filter(QLatin1String("is not acted on")).size(), 1) << lines.join(u'\n').toStdString();
  EXPECT_EQ(status, 0) << lines.join(u'\n').toStdString();
}

TEST_P(ExportKeep, ARunsLinesAreInTheFileItsPathNamesOrItsStatusIsNotZero) {
  std::vector<CProxyBaseFood> rows;
  QByteArray lines;
  for (int i = 0; i < 5; ++i) {
    const QString name = QStringLiteral("Staged item %1").arg(i);
    auto item = IngredientBuilder(3002900 + i).Name(name).Basis(100).Build();
    QString error;
    ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    rows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
    lines += "\"" + name.toUtf8() + "\"\r\n";
  }
  SteppingLoadHost loadHost;
  importexport::SetDocumentHost(&loadHost);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&host.host); });
  const QString out = dir.filePath(QStringLiteral("out"));
  const QString target = out + QStringLiteral("/export.csv");
  const QString before = dir.filePath(QStringLiteral("before.csv"));  // the file that stood at the path, linked
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.csv"));
  const QByteArray previous = "a,b\r\n";
  const auto replaceWith = [&](const QByteArray& bytes) {
    const QString saved = out + QStringLiteral("/saved.tmp");
    return WriteWhole(saved, bytes) &&
           ::rename(QFile::encodeName(saved).constData(), QFile::encodeName(target).constData()) == 0;
  };
  const struct {
    const char* name;
    std::function<bool()> change;  // while the run stages its lines
    int status;
    QByteArray atPath;   // what the file at the path holds then, before the run's lines (none: they are nowhere)
    QString leadsTo;     // where the path leads, when elsewhere
    QString reason;      // in the error line
  } cases[] = {
      {"nothing", [] { return true; }, 0, previous, QString(), ""},
      {"edited in place", [&] { return WriteWhole(target, "edited\r\n"); }, 0, "edited\r\n", QString(), ""},
      {"a new file saved over the path", [&] { return replaceWith("saved\r\n"); }, 0, "saved\r\n", QString(), ""},
      {"removed", [&] { return QFile::remove(target); }, 0, "", QString(), ""},
      {"renamed away", [&] { return QFile::rename(target, out + QStringLiteral("/renamed.csv")); }, 0, "", QString(),
       ""},
      {"written over by the program's own overwriting export",
       [&] {
         CExportFile over;
         QString why;
         return over.Open(target, false, why) && over.WriteTextLine(QStringLiteral("over")) && over.Finish(why);
       },
       0, "over\r\n", QString(), ""},
      {"a link put at the path to another file",
       [&] {
         return WriteWhole(elsewhere, "elsewhere\r\n") && QFile::remove(target) && QFile::link(elsewhere, target);
       },
       0, "elsewhere\r\n", elsewhere, ""},
      {"its folder renamed", [&] { return QDir().rename(out, dir.filePath(QStringLiteral("moved"))); }, 1, QByteArray(),
       QString(),
       QStringLiteral("The folder \"%1/out\" does not exist.").arg(QFileInfo(dir.path()).canonicalFilePath())},
      {"a FIFO put at the path",
       [&] { return QFile::remove(target) && ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0; }, 1,
       QByteArray(), QString(), "It is not a regular file."},
      {"a file nobody may write saved over the path",
       [&] {
         return replaceWith("read-only\r\n") && QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadOther);
       },
       1, QByteArray(), QString(), "The file is read-only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(out).removeRecursively();
    QDir(dir.filePath(QStringLiteral("moved"))).removeRecursively();
    QFile::remove(elsewhere);
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(WriteWhole(target, previous));
    QFile::remove(before);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(before).constData()), 0);
    bool changed = false;
    loadHost.loads = 0;
    loadHost.stepAt = 3;
    loadHost.step = [&](const daxLayer::ConnectionPtr&) { changed = c.change(); };
    CVardolinDoc doc;
    SetUpExport(doc, ExportIngredient, {10000});
    doc.SetFirstRowHeadings(0);
    doc.SetWriteMode(1);
    doc.SetImportExportFile(target);
    search.all = rows;
    QFile::remove(LogPath());
    RunUnattended(doc);
    loadHost.step = nullptr;
    ASSERT_TRUE(changed);
    const int status = CommandLineExitStatus(CommandLineRan, doc.GetErrorLog().HasErrors() != 0);
    EXPECT_EQ(status, c.status) << Log().toStdString();
    if (c.status == 0) {
      EXPECT_EQ(ReadOrMissing(c.leadsTo.isEmpty() ? target : c.leadsTo).toStdString(),
                (c.atPath + lines).toStdString());
    } else {
      EXPECT_TRUE(QString::fromUtf8(Log()).contains(c.reason)) << Log().toStdString();
      if (QFileInfo(target).isFile()) {
        EXPECT_FALSE(ReadOrMissing(target).contains(lines.left(10))) << "the lines are in no file";
      }
    }
    // The file that stood at the path before, where another stands there now, has its bytes as
    // they were, none of the run's.
    if (!platform::IdentityOf(target).IsSameFile(platform::IdentityOf(before))) {
      EXPECT_EQ(ReadOrMissing(before), previous);
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  }
}

// Another program may put a file at the path, or remove the file, even while the run's last step
// holds it (the hold keeps out the program's own runs alone): the step then takes back what it
// appended to the file that stood there, or puts back the previous bytes it copied over, and the
// run fails. Here the file is replaced as the step says what it settled of a killed run of
// another file, once it holds the file and before it writes.
TEST_P(ExportKeep, AFileReplacedWhileTheLastStepHoldsItFailsTheRun) {
  const QString out = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(out));
  const QString target = out + QStringLiteral("/export.csv");
  const QString before = dir.filePath(QStringLiteral("before.csv"));  // the file that stood there, linked
  const QString other = dir.filePath(QStringLiteral("other.csv"));
  const QByteArray previous = "the previous export\r\n";
  testsupport::ScopedNoFileOverride asAnyUser;
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "an overwriting export copied over the file in place" : "an appending export");
    ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(WriteWhole(target, previous));
    QFile::remove(before);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(before).constData()), 0);
    if (inPlace) {
      ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner));
      if (QFile(out + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) {
        QFile::remove(out + QStringLiteral("/probe"));
        GTEST_SKIP() << "the folder cannot be made read-only for this process here";
      }
    }
    CExportFile file;
    QString why;
    ASSERT_TRUE(file.Open(target, !inPlace, why)) << why.toStdString();
    ASSERT_TRUE(file.WriteTextLine(QStringLiteral("a line of this run")));
    // A killed appending run of another file, whose cut line the step takes back and says so.
    ASSERT_TRUE(WriteWhole(other, "x\r\n"));
    ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(other, QByteArray(), "y\r\n", 1));
    bool replaced = false;
    file.SetNotice([&](const QString&) {
      if (replaced) return;
      QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      replaced = WriteWhole(out + QStringLiteral("/saved.tmp"), "saved\r\n") &&
                 ::rename(QFile::encodeName(out + QStringLiteral("/saved.tmp")).constData(),
                          QFile::encodeName(target).constData()) == 0;
      if (inPlace) QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
    });
    EXPECT_FALSE(file.Finish(why));
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(why.startsWith(QLatin1String("another file was put at its path, or the file was removed, while")))
        << why.toStdString();
    EXPECT_TRUE(why.endsWith(inPlace ? QLatin1String("; the file it reached holds its previous bytes again")
                                     : QLatin1String("; they were taken back from the file they had reached")))
        << why.toStdString();
    EXPECT_EQ(ReadOrMissing(target), QByteArray("saved\r\n"));
    EXPECT_EQ(ReadOrMissing(before), previous);
    EXPECT_EQ(ReadOrMissing(other), QByteArray("x\r\n"));
    ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
}

// A run of the same file killed while this one staged its lines is settled in this run's last
// step, through the hold it has of the file: a cut copy's previous bytes are put back over it
// (though this run holds it open to append), and a killed append's lines taken back, before this
// run's lines follow.
TEST(ExportKeepStep, WhatARunKilledMeanwhileLeftIsSettledInTheLastStep) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  const QByteArray previous = "the previous export\r\nof two lines\r\n";
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "a copy over the file, killed" : "an appending run, killed");
    ASSERT_TRUE(WriteWhole(target, previous));
    QStringList notices;
    CExportFile file;
    file.SetNotice([&](const QString& line) { notices << line; });
    QString why;
    ASSERT_TRUE(file.Open(target, true, why)) << why.toStdString();
    ASSERT_TRUE(file.WriteTextLine(QStringLiteral("this run's line")));
    if (copy) {
      ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(target, QByteArray("the new export, longer\r\n").repeated(3)));
      ASSERT_TRUE(WriteWhole(target, QByteArray("the new export, longer\r\n").left(20) + previous.mid(20)));
    } else {
      ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(target, QByteArray(), "x,1\r\ny,2\r\n", 7));
    }
    ASSERT_TRUE(file.Finish(why)) << why.toStdString();
    EXPECT_EQ(ReadOrMissing(target), previous + "this run's line\r\n");
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(notices[0].contains(copy ? QLatin1String("its previous 35 bytes were put back")
                                         : QLatin1String("left 7 bytes of them at its end")))
        << notices[0].toStdString();
    EXPECT_EQ(QDir(importexport::UnfinishedExportsFolderPath()).entryList(QDir::Files), QStringList());
  }
}

// A killed appending run's record of the file may be held by another run of the program as this
// run's last step settles (another export settling as it opens its file): the step settles it again
// once that run lets it go, and its lines follow the file's bytes only then, so that they never
// follow what that record proves of the killed run's bytes, nor take the record over. A record
// that is never let go fails the run, the file as it was.
TEST(ExportKeepStep, AKilledRunsRecordHeldByAnotherRunIsSettledBeforeThisRunsLines) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QByteArray previous = "a,b\r\n";
  const QByteArray cut = previous + "x,1\r\ny,";
  const QString shut = dir.filePath(QStringLiteral("shut.csv"));
  testsupport::ScopedNoFileOverride asAnyUser;
  for (const bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "the other run lets the record go" : "the other run holds the record on");
    ASSERT_TRUE(WriteWhole(target, previous));
    QStringList notices;
    CExportFile file;
    file.SetNotice([&](const QString& line) { notices << line; });
    QString why;
    ASSERT_TRUE(file.Open(target, true, why)) << why.toStdString();
    ASSERT_TRUE(file.WriteTextLine(QStringLiteral("this run's line")));
    ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(target, QByteArray(), "x,1\r\ny,2\r\n", 7));
    const QString record = folder + importexport::ExportFileKey(target) + QStringLiteral(".append");
    const QByteArray recorded = ReadOrMissing(record);
    // While it waits, a killed copy over another file that may not be written waits as well.
    bool shutFile = false;
    if (!letGo) {
      ASSERT_TRUE(WriteWhole(shut, "the previous export\r\n"));
      ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(shut, "the new export, longer\r\n"));
      ASSERT_TRUE(WriteWhole(shut, "the new export, longer\r\n"));
      ASSERT_TRUE(QFile::setPermissions(shut, QFile::ReadOwner));
      shutFile = !QFile(shut).open(QIODevice::ReadWrite);
    }
    platform::HeldFile other;
    bool heldElsewhere = false;
    ASSERT_TRUE(other.Hold(record, heldElsewhere));
    std::thread release;
    if (letGo) {
      release = std::thread([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Close();
      });
    }
    const bool finished = file.Finish(why);
    if (release.joinable()) release.join();
    if (letGo) {
      ASSERT_TRUE(finished) << why.toStdString();
      EXPECT_EQ(ReadOrMissing(target), previous + "this run's line\r\n");
      ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
      EXPECT_TRUE(notices[0].contains(QLatin1String("left 7 bytes of them at its end"))) << notices[0].toStdString();
    } else {
      EXPECT_FALSE(finished);
      EXPECT_TRUE(why.contains(QLatin1String("is held by another run of the program"))) << why.toStdString();
      // What each settling while it waited left for later was said once.
      if (shutFile) {
        EXPECT_EQ(notices.filter(QStringLiteral("the file cannot be opened to put them back")).size(), 1)
            << notices.join(u'\n').toStdString();
      }
      EXPECT_EQ(ReadOrMissing(target), cut);
      EXPECT_EQ(ReadOrMissing(record), recorded);
      other.Close();
      ASSERT_TRUE(QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner));
      importexport::SettleUnfinishedExports(nullptr);
      EXPECT_EQ(ReadOrMissing(target), previous);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
  }
}

// What cannot be done now is never done by dropping the user's bytes: a cut file that may not be
// written keeps the previous bytes where they are, said, and a folder that takes no new name keeps
// them under the name they have, said; each is settled by a later run once it can be.
TEST(ExportKeepStep, WhatCannotBeSettledNowWaitsForALaterRun) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("export.csv"));
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QByteArray previous = "the previous export\r\nof two lines\r\n";
  const QByteArray next = QByteArray("the new export, longer\r\n").repeated(3);
  const QByteArray cut = next.left(20) + previous.mid(20);
  testsupport::ScopedNoFileOverride asAnyUser;
  for (const bool fileShut : {true, false}) {
    SCOPED_TRACE(fileShut ? "the cut file may not be written" : "the folder takes no new name, the file removed");
    ASSERT_TRUE(WriteWhole(target, previous));
    ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(target, next));
    ASSERT_TRUE(WriteWhole(target, cut));
    const QString kept = folder + importexport::ExportFileKey(target) + QStringLiteral(".previous");
    const QString shut = fileShut ? target : folder.chopped(1);
    if (!fileShut) {
      ASSERT_TRUE(QFile::remove(target));
    }
    ASSERT_TRUE(QFile::setPermissions(shut, QFile::ReadOwner | QFile::ExeOwner));
    const auto open =
        qScopeGuard([&] { QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (QFile(fileShut ? target : folder + QStringLiteral("probe")).open(QIODevice::ReadWrite)) {
      GTEST_SKIP() << "a file or folder cannot be made read-only for this process here";
    }
    QStringList notices;
    importexport::SettleUnfinishedExports([&](const QString& line) { notices << line; });
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("kept its previous 35 bytes in \"%1\"").arg(kept)))
        << notices[0].toStdString();
    EXPECT_EQ(ReadOrMissing(kept), previous);
    // Once it can be: put back, or kept for good.
    QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    notices.clear();
    importexport::SettleUnfinishedExports([&](const QString& line) { notices << line; });
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    const QStringList left = QDir(folder).entryList(QDir::Files);
    if (fileShut) {
      EXPECT_TRUE(notices[0].contains(QLatin1String("its previous 35 bytes were put back")))
          << notices[0].toStdString();
      EXPECT_EQ(ReadOrMissing(target), previous);
      EXPECT_EQ(left, QStringList());
    } else {
      // The copy, and beside it the note naming its file.
      ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
      EXPECT_TRUE(left[1].startsWith(QLatin1String("export.csv-kept-")) &&
                  left[1].endsWith(QLatin1String(".previous")));
      EXPECT_EQ(left[0], left[1].chopped(9) + QStringLiteral(".of"));
      EXPECT_EQ(ReadOrMissing(folder + left[1]), previous);
      EXPECT_TRUE(notices[0].contains(folder + left[1])) << notices[0].toStdString();
      QFile::remove(folder + left[1]);
      // The note goes by itself once its copy is gone.
      importexport::SettleUnfinishedExports(nullptr);
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    }
  }
}

VARDOLIN_DB_TEST_SUITE(ExportKeep);

}  // namespace
