// Every file a run writes is the file the user named, reached as the user meant it. The name the
// user gives (a plain file, the user's own link, another user's link in a sticky folder everyone
// may write and in a group-writable one, a link to nothing of the user's and of another user's,
// a link to a folder of the user's and of another user's, the link of a shared folder's own owner,
// another user's link in a folder of that user's that nobody else may write) against what the run
// writes there (its error log, an export over the file, an appending export, a recipe's panel
// image, the database it opens, a settings document saved from the window): the file the name
// leads to is written, or the run refuses with a line naming the link, and the file the other
// user's link leads to keeps its bytes (or is not made). Each outcome is compared with the rule
// written apart from the program. And the same writes while another user puts a link on the path
// after it was judged (at the file's name, or a folder on the way swapped for one): nothing is
// written where that link leads. Links of another user need the administrator, who can give a link
// to "nobody".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "ExportTestSupport.h"
#include "database/DaxConnection.h"
#include "database/DaxRecordset.h"
#include "database/SqliteFile.h"
#include "importexport/ExportLabel.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "platform/WritePath.h"
#include "support/FileBytes.h"

namespace {

constexpr uid_t kNobody = 65534;

// The name the user gives: what stands in the shared folder under it.
enum class Given {
  PlainFile,         // a file of the user's
  OwnLink,           // the user's own link to a file of theirs
  OthersLinkSticky,  // another user's link to a file of the user's, in a sticky folder everyone may write
  OthersLinkGroup,   // ... in a folder its group may write
  OthersDangling,    // another user's link to a name of the user's folder where no file is
  OwnDangling,       // the user's own link to such a name
  OthersFolderLink,  // another user's link to a folder of the user's, the name a file in it
  OwnFolderLink,     // the user's own link to a folder of theirs
  FolderOwnersLink,  // the link of the shared folder's owner (another user), who may replace anything in it
  OthersOwnFolder,   // another user's link in a folder of that user's that nobody else may write
};
// What the run writes there.
enum class Written { ErrorLog, ExportOver, Append, PanelImage, Database, Settings, NewDatabase };

struct Shape {
  const char* name;
  mode_t folderMode;
  uid_t folderOwner;
  bool link;        // the name is (or passes) a link
  bool toFolder;    // the link leads to a folder, the name is a file in it
  bool toNothing;   // the link leads to a name where no file is
  uid_t linkOwner;  // the link's owner
};

Shape ShapeOf(Given g) {
  const uid_t me = ::geteuid();
  switch (g) {
    case Given::PlainFile:
      return {"a plain file", 01777, me, false, false, false, me};
    case Given::OwnLink:
      return {"the user's own link", 01777, me, true, false, false, me};
    case Given::OthersLinkSticky:
      return {"another user's link in a sticky folder", 01777, me, true, false, false, kNobody};
    case Given::OthersLinkGroup:
      return {"another user's link in a group-writable folder", 0775, me, true, false, false, kNobody};
    case Given::OthersDangling:
      return {"another user's link to nothing", 01777, me, true, false, true, kNobody};
    case Given::OwnDangling:
      return {"the user's own link to nothing", 01777, me, true, false, true, me};
    case Given::OthersFolderLink:
      return {"another user's link to a folder", 01777, me, true, true, false, kNobody};
    case Given::OwnFolderLink:
      return {"the user's own link to a folder", 01777, me, true, true, false, me};
    case Given::FolderOwnersLink:
      return {"the link of the folder's owner", 01777, kNobody, true, false, false, kNobody};
    case Given::OthersOwnFolder:
      return {"another user's link in that user's own folder", 0755, kNobody, true, false, false, kNobody};
  }
  return {};
}

const char* WrittenName(Written w) {
  static const char* const names[] = {"error log", "export over",       "appending export",      "panel image",
                                      "database",  "settings document", "database made (create)"};
  return names[static_cast<int>(w)];
}

// What the rule says.
enum class Outcome { Written, Refused, NoDatabase };

Outcome Model(const Shape& s, Written w) {
  // Someone but the runner and the administrator may write the folder: its group or everyone, or
  // its owner, another user.
  const uid_t me = ::geteuid();
  const bool othersMayWrite = (s.folderMode & (S_IWGRP | S_IWOTH)) != 0 || (s.folderOwner != me && s.folderOwner != 0);
  if (s.link && othersMayWrite && s.linkOwner != me && s.linkOwner != 0) return Outcome::Refused;
  // The program never makes a database where none is.
  if (w == Written::Database && s.toNothing) return Outcome::NoDatabase;
  return Outcome::Written;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The file's own name in its folder: a panel image is named after its recipe.
QString LeafOf(Written w) {
  switch (w) {
    case Written::ErrorLog:
      return QStringLiteral("run.log");
    case Written::PanelImage:
      return QStringLiteral("Banana bread.png");
    case Written::Database:
    case Written::NewDatabase:
      return QStringLiteral("data.db");
    case Written::Settings:
      return QStringLiteral("saved.vdp");
    default:
      return QStringLiteral("out.csv");
  }
}

// Whether the writing puts a new file in place of the old (so it has a moment just before that).
bool Replaces(Written w) {
  return w == Written::ExportOver || w == Written::PanelImage || w == Written::Settings || w == Written::NewDatabase;
}

const QByteArray kBefore = "the user's file\r\n";

}  // namespace

class WriteTargets : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    SaveExamples();
    SetExportLabelMaker(MakeRecipeExportLabel);
    // A database of the user's, as every file the database column starts from.
    database = dir.filePath(QStringLiteral("template.db"));
    ASSERT_TRUE(WriteWhole(database, QByteArray()));
    daxLayer::ConnectionSettings s;
    s.backend = daxLayer::Backend::SQLite;
    s.database = database;
    daxLayer::ExecuteSQLnoResults(daxLayer::OpenConnection(s), QStringLiteral("CREATE TABLE kept (x)"));
  }
  void TearDown() override {
    SetExportLabelMaker({});
    ExportDbTest::TearDown();
  }

  // Runs what writes at name; the run's status (0 or 1) and what it said.
  std::pair<int, QString> Run(Written w, const QString& name) {
    if (w == Written::Database) {
      daxLayer::ConnectionSettings s;
      s.backend = daxLayer::Backend::SQLite;
      s.database = name;
      try {
        daxLayer::ExecuteSQLnoResults(daxLayer::OpenConnection(s), QStringLiteral("CREATE TABLE written (x)"));
        return {0, QString()};
      } catch (const daxLayer::CAPIException& e) {
        return {1, e.GetMessageString()};
      }
    }
    if (w == Written::NewDatabase) {
      QString why;
      return {dbschema::CreateSqliteFile(name, QStringLiteral("1.0.0"), why) ? 0 : 1, why};
    }
    CVardolinDoc doc;
    if (w == Written::Settings) {
      // Saved from the window under the name the user chose.
      QString why;
      return {doc.OnSaveDocument(name, why) ? 0 : 1, why};
    }
    const bool panel = w == Written::PanelImage;
    SetUpExport(doc, panel ? ExportRecipeLabelRoundedAnalysis : ExportIngredient,
                panel ? QList<int>{10000, 13004} : QList<int>{10000});
    doc.SetFirstRowHeadings(0);
    search.all = {panel ? recipeRows[0] : ingredientRows[0]};
    doc.SetWriteMode(w == Written::Append ? 1 : 0);
    if (w == Written::ErrorLog) doc.SetErrorLogFile(name);
    if (w == Written::ExportOver || w == Written::Append) doc.SetImportExportFile(name);
    if (panel) {
      doc.SetNutritionFactsFolder(name);
      doc.SetNutritionFactsFileType(QStringLiteral(".png"));
    }
    QFile::remove(LogPath());
    RunUnattended(doc);
    // Where the log went when the name was refused for it.
    const QString said = QString::fromUtf8(ReadOrMissing(w == Written::ErrorLog ? doc.GetErrorLogFile() : LogPath()));
    return {doc.GetErrorLog().HasErrors() ? 1 : 0, said};
  }

  QString database;
  InstalledPanelDrawing panelDrawing;
};

TEST_P(WriteTargets, TheFileWrittenIsTheOneTheUserNamedOrTheRunRefusesNamingTheLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs the administrator to make";
  const QString own = dir.filePath(QStringLiteral("own"));  // the user's folder, which only they may write
  int n = 0;
  for (const Given given : {Given::PlainFile, Given::OwnLink, Given::OthersLinkSticky, Given::OthersLinkGroup,
                            Given::OthersDangling, Given::OwnDangling, Given::OthersFolderLink, Given::OwnFolderLink,
                            Given::FolderOwnersLink, Given::OthersOwnFolder}) {
    const Shape shape = ShapeOf(given);
    for (const Written written : {Written::ErrorLog, Written::ExportOver, Written::Append, Written::PanelImage,
                                  Written::Database, Written::Settings}) {
      SCOPED_TRACE(std::string(shape.name) + ", " + WrittenName(written));
      ++n;
      QDir(own).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/folder")));
      const QString shared = dir.filePath(QStringLiteral("shared%1").arg(n));
      ASSERT_TRUE(QDir().mkdir(shared));
      // The file's own name in its folder: a panel image is named after its recipe.
      const QString leaf = LeafOf(written);
      const QByteArray before = written == Written::Database ? ReadOrMissing(database) : kBefore;
      // Where the name leads, and the link to judge.
      QString leadsTo, link;
      if (!shape.link) {
        leadsTo = shared + QLatin1Char('/') + leaf;
      } else if (shape.toFolder) {
        leadsTo = own + QStringLiteral("/folder/") + leaf;
        link = shared + QStringLiteral("/folder");
      } else {
        leadsTo = own + QLatin1Char('/') + (shape.toNothing ? QStringLiteral("new-") : QString()) + leaf;
        link = shared + QLatin1Char('/') + leaf;
      }
      if (!shape.toNothing) {
        ASSERT_TRUE(WriteWhole(leadsTo, before));
      }
      if (shape.link) {
        const QString to = shape.toFolder ? own + QStringLiteral("/folder") : leadsTo;
        ASSERT_EQ(::symlink(Native(to).constData(), Native(link).constData()), 0);
        ASSERT_EQ(::lchown(Native(link).constData(), shape.linkOwner, static_cast<gid_t>(-1)), 0);
      }
      ASSERT_EQ(::chown(Native(shared).constData(), shape.folderOwner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chmod(Native(shared).constData(), shape.folderMode), 0);
      // A panel image is named by its folder; every other file by its own name.
      const QString name = written == Written::PanelImage ? (shape.toFolder ? link : shared)
                                                          : (shape.toFolder ? link : shared) + QLatin1Char('/') + leaf;

      const auto [status, said] = Run(written, name);
      const Outcome expected = Model(shape, written);
      const QByteArray after = ReadOrMissing(leadsTo);
      switch (expected) {
        case Outcome::Refused:
          EXPECT_EQ(after, shape.toNothing ? QByteArray("(missing)") : before) << "the other user's link was followed";
          EXPECT_EQ(status, 1) << said.toStdString();
          EXPECT_TRUE(said.contains(QStringLiteral("\"%1\" is a link that another user (nobody) made in a folder "
                                                   "others may write, so it is not followed")
                                        .arg(link)))
              << said.toStdString();
          break;
        case Outcome::NoDatabase:
          EXPECT_EQ(after, QByteArray("(missing)"));
          EXPECT_EQ(status, 1);
          EXPECT_TRUE(said.contains(QLatin1String("does not exist"))) << said.toStdString();
          break;
        case Outcome::Written:
          EXPECT_EQ(status, 0) << said.toStdString();
          switch (written) {
            case Written::ErrorLog:
              EXPECT_EQ(after, QByteArray()) << "the log of a run without errors is empty";
              break;
            case Written::ExportOver:
              EXPECT_EQ(after, "\"" + ingredientRows[0].GetName().toUtf8() + "\"\r\n");
              break;
            case Written::Append:
              EXPECT_EQ(after, (shape.toNothing ? QByteArray() : before) + "\"" + ingredientRows[0].GetName().toUtf8() +
                                   "\"\r\n");
              break;
            case Written::PanelImage:
              EXPECT_TRUE(after.startsWith("\x89PNG")) << after.left(40).toStdString();
              break;
            case Written::Database:
              EXPECT_NE(after, before) << "the database took the table";
              break;
            case Written::Settings:
              EXPECT_NE(after, before) << "the settings document was saved";
              EXPECT_FALSE(after.isEmpty());
              break;
            case Written::NewDatabase:  // (a create, in the table below alone)
              break;
          }
          break;
      }
      // Nothing of the run lies beside the other user's link's target.
      if (expected == Outcome::Refused) {
        EXPECT_EQ(QDir(QFileInfo(leadsTo).path()).entryList(QDir::Files),
                  shape.toNothing ? QStringList() : QStringList{QFileInfo(leadsTo).fileName()});
      }
    }
  }
}

// Another user puts a link on the path once the run judged it: at the file's own name (the user's
// file moved aside in a folder others may write), or in place of a folder of the user's on the way
// (moved aside the same way), leading to a file of the same name in another folder of the user's;
// after the walk that judged the path, and just before a new file takes the name. Whatever the run
// then does (writes in the folder it held, replaces the link, refuses it, fails), the file the link
// leads to keeps its bytes, and nothing of the run lands beside it.
TEST_P(WriteTargets, ALinkPutOnThePathAfterItWasJudgedLeadsNowhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs the administrator to make";
  const QString own = dir.filePath(QStringLiteral("victim"));  // another folder of the user's
  int n = 0;
  for (const Written written : {Written::ErrorLog, Written::ExportOver, Written::Append, Written::PanelImage,
                                Written::Database, Written::Settings, Written::NewDatabase}) {
    // (A folder on the way of the database swapped mid-run reaches what SQLite keeps beside the file
    // by its path, which the companions' own rules judge.)
    for (const bool atName : {true, false}) {
      if (written == Written::Database && !atName) continue;
      for (const platform::WriteStep step : {platform::WriteStep::Reached, platform::WriteStep::Replacing}) {
        if (step == platform::WriteStep::Replacing && !Replaces(written)) continue;
        SCOPED_TRACE(
            std::string(WrittenName(written)) + (atName ? ", a link at the file's name" : ", a folder swapped") +
            (step == platform::WriteStep::Reached ? ", after the walk" : ", before the new file takes the name"));
        ++n;
        QDir(own).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(own));
        const QString leaf = LeafOf(written);
        const QString shared = dir.filePath(QStringLiteral("swap%1").arg(n));
        const QString work = shared + QStringLiteral("/work");  // a folder of the user's in it
        ASSERT_TRUE(QDir().mkpath(work));
        ASSERT_EQ(::chmod(Native(shared).constData(), 0777), 0);
        const QString folder = atName ? shared : work;
        const QString file = folder + QLatin1Char('/') + leaf;
        const QString precious = own + QLatin1Char('/') + leaf;
        const QByteArray before = written == Written::Database ? ReadOrMissing(database) : kBefore;
        // The database a create makes is not there yet.
        if (written != Written::NewDatabase) {
          ASSERT_TRUE(written == Written::Database ? QFile::copy(database, file) : WriteWhole(file, before));
        }
        ASSERT_TRUE(written == Written::Database ? QFile::copy(database, precious) : WriteWhole(precious, before));
        const QByteArray preciousBefore = ReadOrMissing(precious);
        bool swapped = false;
        platform::SetWriteStepHookForTesting([&](platform::WriteStep at, const QString& path) {
          if (at != step || swapped || !path.startsWith(folder)) return;
          swapped = true;
          const QString moved = atName ? file : work;
          const QString to = atName ? precious : own;
          if (QFileInfo::exists(moved)) {
            ASSERT_TRUE(QFile::rename(moved, moved + QStringLiteral(".old")));
          }
          ASSERT_EQ(::symlink(Native(to).constData(), Native(moved).constData()), 0);
          ASSERT_EQ(::lchown(Native(moved).constData(), kNobody, static_cast<gid_t>(-1)), 0);
        });
        const auto [status, said] = Run(written, written == Written::PanelImage ? folder : file);
        platform::SetWriteStepHookForTesting({});
        EXPECT_TRUE(swapped) << "the run never reached the moment";
        EXPECT_EQ(ReadOrMissing(precious), preciousBefore)
            << "written through the link; status " << status << ": " << said.toStdString();
        EXPECT_EQ(QDir(own).entryList(QDir::Files | QDir::Hidden), QStringList{leaf}) << said.toStdString();
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(WriteTargets);
