// The window program connecting when its settings are not enough, as a user meets it offscreen:
// a PostgreSQL server that asks for a password nothing gives (the login dialog asks, a wrong
// password shows the server's reason and asks again, the right one connects, and the password
// is found nowhere afterwards; the runs without windows say how to give it instead), and a
// data-link file that is missing or does not connect (the file dialog asks until one connects
// or the user cancels).
#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "FrameAppDbTest.h"
#include "LargerFont.h"
#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/UDLUserNamePasswordEntryDlg.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "platform/IniFile.h"
#include "support/DbTest.h"
#include "support/EventWait.h"
#include "support/PasswordServer.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/FileChoiceDialog.h"

namespace {

const QString kLoginSection = QStringLiteral("DatabaseConnection");

// Every text an error dialog shows: its message, reason and details; with shownOnly, only
// those shown before the user asks for the details.
QString ErrorDialogText(CErrorMessageDialog& dialog, bool shownOnly = false) {
  QStringList texts;
  for (QPlainTextEdit* edit : dialog.findChildren<QPlainTextEdit*>())
    if (!shownOnly || edit->isVisibleTo(&dialog)) texts << edit->toPlainText();
  return texts.join(QLatin1Char('\n'));
}

// The password server with the login, and everything that could give its password taken away:
// an empty home without ~/.pgpass, no password, service or login in the environment; the
// user's settings name its database.
struct PasswordServerSetup {
  const QString login = QStringLiteral("maren");
  const QString password = QStringLiteral("Oat-porridge-7319");
  PasswordServer server;
  QTemporaryDir home;
  ScopedEnv homeEnv{"HOME", home.path().toLocal8Bit()};
  ScopedEnv noPassword{"PGPASSWORD"}, noPassFile{"PGPASSFILE"}, noService{"PGSERVICE"}, noServiceFile{"PGSERVICEFILE"},
      noUser{"PGUSER"};
  std::unique_ptr<ScopedEnv> port;
  AppFolders folders;

  // False with the reason when the server does not start.
  bool Start(QString& why) {
    if (!server.Start(login, password, why)) return false;
    port = std::make_unique<ScopedEnv>("PGPORT", QByteArray::number(server.Port()));
    QDir().mkpath(folders.UserFolder());
    platform::WriteProfileString(folders.UserIni(), kLoginSection, QStringLiteral("Provider"), QStringLiteral("QPSQL"));
    platform::WriteProfileString(folders.UserIni(), kLoginSection, QStringLiteral("ServerName"), server.SocketFolder());
    platform::WriteProfileString(folders.UserIni(), kLoginSection, QStringLiteral("DatabaseName"), server.Database());
    return true;
  }
};

// Whether a test can have the password server; a skip or a failure when not.
bool PasswordServerHere() {
  if (PasswordServer::Available()) return true;
  if (qEnvironmentVariableIsSet("VARDOLIN_REQUIRE_PG")) ADD_FAILURE() << "no PostgreSQL server binaries to start";
  return false;
}

// The files under the folder (hidden ones too) whose bytes hold the text, as UTF-8 or UTF-16.
QStringList FilesHolding(const QString& folder, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), static_cast<int>(text.size() * 2));
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    if (bytes.contains(utf8) || bytes.contains(utf16)) found << file.fileName();
  }
  return found;
}

}  // namespace

TEST(DatabaseLoginProgram, TheServersPasswordIsAskedForKeptForTheSessionAndWrittenNowhere) {
  if (!PasswordServerHere()) GTEST_SKIP() << "runs beside the test server of scripts/with-postgres";
  PasswordServerSetup setup;
  const QString& login = setup.login;
  const QString& password = setup.password;
  const QString wrong = QStringLiteral("Banana-bread-2046");
  QString why;
  ASSERT_TRUE(setup.Start(why)) << why.toStdString();
  const QString dataHome = QDir(setup.folders.UserFolder() + QStringLiteral("../..")).absolutePath();

  QStringList shown;  // what the program showed: its dialogs and messages
  {
    QuietPrompts prompts;
    CVardolinApp app;
    app.SetProgramIniPath(setup.folders.ProgramIni());
    frame::WindowProgram program(app, &prompts.service);
    // The dialog asks with the login libpq tried; a wrong password, the server's reason, the
    // dialog again, the right password.
    QString offered;
    bool masked = false;
    WhenModal<CUDLUserNamePasswordEntryDlg>([&](CUDLUserNamePasswordEntryDlg& dialog) {
      shown << dialog.windowTitle();
      auto* user = Find<QLineEdit>(dialog, CUDLUserNamePasswordEntryDlg::kUserNameId);
      auto* secret = Find<QLineEdit>(dialog, CUDLUserNamePasswordEntryDlg::kPasswordId);
      offered = user->text();
      masked = secret->echoMode() == QLineEdit::Password;
      user->setText(login);
      secret->setText(wrong);
      WhenModal<CErrorMessageDialog>([&](CErrorMessageDialog& error) {
        shown << ErrorDialogText(error, true);
        WhenModal<CUDLUserNamePasswordEntryDlg>([&](CUDLUserNamePasswordEntryDlg& again) {
          shown << Find<QLineEdit>(again, CUDLUserNamePasswordEntryDlg::kUserNameId)->text();
          Find<QLineEdit>(again, CUDLUserNamePasswordEntryDlg::kPasswordId)->setText(password);
          Find<QPushButton>(again, CUDLUserNamePasswordEntryDlg::kOkId)->click();
        });
        error.accept();
      });
      Find<QPushButton>(dialog, CUDLUserNamePasswordEntryDlg::kOkId)->click();
    });
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString() << shown.join('\n').toStdString();
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_TRUE(masked);
    ASSERT_EQ(shown.size(), 3) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Enter username and password"));
    // The server's reason in the box, not only under Details.
    EXPECT_TRUE(
        shown[1].startsWith(QStringLiteral("Failed to connect to database.\nFailed to open the database "
                                           "connection.\npassword authentication failed for user \"maren\"")))
        << shown[1].toStdString();
    EXPECT_EQ(shown[2], login);  // asked again with the login typed
    // A password typed is in this process's memory: no core file, no other process may read it.
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);

    // Every connection of the run is the login's: the start-up's, the record locks', a report's.
    ASSERT_TRUE(app.IsDatabaseConnected());
    const daxLayer::ConnectionPtr conn = app.GetDatabaseConnection();
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->LoginName(), login);
    EXPECT_FALSE(daxLayer::GetConnectionString(0).contains(password));
    shown << prompts.Texts();
    program.Finish();
  }
  for (const QString& text : shown) {
    EXPECT_FALSE(text.contains(password)) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
  }
  for (const QString& secret : {password, wrong}) {
    EXPECT_EQ(FilesHolding(setup.home.path(), secret), QStringList());
    EXPECT_EQ(FilesHolding(dataHome, secret), QStringList());
    EXPECT_EQ(FilesHolding(setup.server.LogFile(), secret), QStringList());
  }

  // The runs without windows never ask: one line, how to give the password.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PGUSER"), login);
  using testsupport::ProgramRun;
  using testsupport::RunProgram;
  // The run's log, which gets the line too, lies in the test's home, not beside the example.
  const QString log = setup.home.filePath(QStringLiteral("run.log"));
  const ProgramRun document =
      RunProgram(QStringLiteral("vardolin"),
                 {QStringLiteral("/File"), testsupport::SourcePath(QStringLiteral("examples/ingredients-create.vdp")),
                  QStringLiteral("ELF=") + log},
                 environment);
  const ProgramRun tool = RunProgram(QStringLiteral("vardolin-db"), {QStringLiteral("version")}, environment);
  const QString guidance = QStringLiteral(
      "The database server asks for the password of the login \"maren\", which this run does not ask for: put it in "
      "~/.pgpass, or in a PostgreSQL service file (PGSERVICEFILE, PGSERVICE).");
  for (const ProgramRun& run : {document, tool}) {
    EXPECT_EQ(run.exitCode, 3) << run.output.toStdString();
    EXPECT_EQ(run.output.trimmed().count(QLatin1Char('\n')), 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.trimmed().endsWith(guidance)) << run.output.toStdString();
  }
  {
    QFile logged(log);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(logged.readAll()).trimmed().endsWith(guidance));
  }
  EXPECT_TRUE(document.output.contains(
      QStringLiteral("The program cannot start. Failed to connect to VARDOLIN on server %1. The database server")
          .arg(setup.server.SocketFolder())))
      << document.output.toStdString();
}

// Cancel in the login dialog: the user chose not to go on, and the program ends without a word.
TEST(DatabaseLoginProgram, CancelInTheLoginDialogEndsTheStartUpQuietly) {
  if (!PasswordServerHere()) GTEST_SKIP() << "runs beside the test server of scripts/with-postgres";
  PasswordServerSetup setup;
  QString why;
  ASSERT_TRUE(setup.Start(why)) << why.toStdString();
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetProgramIniPath(setup.folders.ProgramIni());
  frame::WindowProgram program(app, &prompts.service);
  int asked = 0;
  WhenModal<CUDLUserNamePasswordEntryDlg>([&](CUDLUserNamePasswordEntryDlg& dialog) {
    ++asked;
    Find<QPushButton>(dialog, CUDLUserNamePasswordEntryDlg::kCancelId)->click();
  });
  EXPECT_FALSE(program.Start());
  EXPECT_EQ(asked, 1);
  // No message, not the red "Failed to initialize the database program will now end.".
  EXPECT_EQ(prompts.Texts(), QStringList());
  EXPECT_FALSE(app.IsDatabaseConnected());
}

// A database that cannot be opened is one message that says the program cannot start, and why,
// and one OK ends it: no closing message repeats it.
TEST(DatabaseLoginProgram, ADatabaseThatCannotBeOpenedIsOneMessage) {
  AppFolders folders;
  const QString file = QFileInfo(folders.ProgramIni()).absolutePath() + QStringLiteral("/gone.db");
  folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("localhost"), file);
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  frame::WindowProgram program(app, &prompts.service);
  EXPECT_FALSE(program.Start());
  const QStringList texts = prompts.Texts();
  ASSERT_EQ(texts.size(), 1) << prompts.All().toStdString();
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("The program cannot start. Failed to open the database file ") + file))
      << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains(QLatin1String("vardolin-db create --sqlite"))) << texts[0].toStdString();
}

namespace {

// The window program's start-up over a data-link file of the test's database.
class DataLinkProgramTest : public FrameAppDbTest {
 protected:
  void SetUp() override {
    FrameAppDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString folder = QFileInfo(folders.ProgramIni()).absolutePath();
    missing = folder + QStringLiteral("/missing.udl");
    broken = folder + QStringLiteral("/broken.udl");
    working = folder + QStringLiteral("/working.udl");
    const daxLayer::ConnectionSettings& s = Settings();
    WriteLink(broken, QStringLiteral("Provider=QSQLITE;Initial Catalog=%1/gone.db;Data Source=localhost").arg(folder));
    WriteLink(working, IsPostgres() ? QStringLiteral("Provider=QPSQL;Initial Catalog=%1;Data Source=%2;User ID=%3")
                                          .arg(s.database, s.host, s.user)
                                    : QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=%1;"
                                                     "Data Source=localhost")
                                          .arg(s.database));
    platform::WriteProfileString(folders.ProgramIni(), kLoginSection, QStringLiteral("UsesUDLFileConnection"), "1");
    platform::WriteProfileString(folders.ProgramIni(), kLoginSection, QStringLiteral("UDLFilePathString"), missing);
  }

  static void WriteLink(const QString& path, const QString& link) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + link + "\r\n").toUtf8());
  }

  QString StoredLink() const {
    return platform::ReadProfileString(folders.UserIni(), kLoginSection, QStringLiteral("UDLFilePathString"), QString(),
                                       4096);
  }

  QString missing, broken, working;
};

}  // namespace

// The settings' file is missing: the dialog asks; a file that does not connect shows why and the
// dialog asks again; the one that connects is kept in the user's settings.
TEST_P(DataLinkProgramTest, TheFileDialogAsksUntilAFileConnectsAndThatFileIsKept) {
  CVardolinApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  {
    frame::WindowProgram program(app, &prompts.service);
    platform::HeadlessFileChoiceService choices;
    platform::ScopedFileChoiceService choiceScope(&choices);
    choices.QueueAnswer(broken);
    choices.QueueAnswer(working);
    QString failure;
    WhenModal<CErrorMessageDialog>([&](CErrorMessageDialog& error) {
      failure = ErrorDialogText(error);
      error.accept();
    });
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    EXPECT_TRUE(app.IsDatabaseConnected());
    EXPECT_TRUE(failure.contains(QStringLiteral("gone.db"))) << failure.toStdString();
    ASSERT_EQ(choices.Shown().size(), 2u);
    const platform::FileChoiceRequest& first = choices.Shown()[0];
    EXPECT_FALSE(first.save);
    EXPECT_EQ(first.caption, QStringLiteral("Select UDL File"));
    EXPECT_EQ(first.acceptText, QStringLiteral("Select"));
    EXPECT_EQ(first.filter, QStringLiteral("UDL Files (*.udl)|*.udl|All Files|*.*||"));
    EXPECT_EQ(first.fileName, missing);
    // Each time, one line says why a file is asked for.
    EXPECT_EQ(first.note, QStringLiteral("The settings connect through the data-link file %1, which does not exist: "
                                         "choose the data-link file of the database.")
                              .arg(missing));
    EXPECT_EQ(choices.Shown()[1].fileName, broken);  // the dialog comes back on the file that failed
    EXPECT_EQ(choices.Shown()[1].note, QStringLiteral("The database of the data-link file %1 could not be opened: "
                                                      "choose another data-link file.")
                                           .arg(broken));
    EXPECT_EQ(prompts.Texts().count(QStringLiteral("The database connection has been changed.")), 1)
        << prompts.All().toStdString();
    program.Finish();
  }
  EXPECT_EQ(StoredLink(), working);
}

VARDOLIN_DB_TEST_SUITE(DataLinkProgramTest);

// The window program's own file dialog says first, above the folder and the file list, why a file
// is asked for, and its detail view shows the size, type and date of each file whole, also in
// the larger font of a user who reads better so; Cancel there ends the start-up without a
// message and keeps the settings as they were.
TEST(DataLinkProgram, TheFileDialogSaysWhyItAsksAndCancelEndsTheStartUpQuietly) {
  const ScopedLargerFont larger;
  AppFolders folders;
  folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("localhost"), QStringLiteral("x.db"));
  const QString missing = QFileInfo(folders.ProgramIni()).absolutePath() + QStringLiteral("/missing.udl");
  // A data-link file of another database and a folder beside the missing one.
  QDir(QFileInfo(missing).absolutePath()).mkpath(QStringLiteral("Older links"));
  QFile other(QFileInfo(missing).absolutePath() + QStringLiteral("/bakery-database.udl"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write(QByteArray(3000, ';'));
  other.close();
  platform::WriteProfileString(folders.ProgramIni(), kLoginSection, QStringLiteral("UsesUDLFileConnection"), "1");
  platform::WriteProfileString(folders.ProgramIni(), kLoginSection, QStringLiteral("UDLFilePathString"), missing);
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  frame::WindowProgram program(app, &prompts.service);
  QString note, title;
  bool first = false;
  int cells = 0;
  WhenModal<CFileChoiceDialog>([&](CFileChoiceDialog& dialog) {
    title = dialog.windowTitle();
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("note"));
    auto* files = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (label && files) {
      note = label->text();
      first = label->isVisible() && label->mapTo(&dialog, QPoint()).y() < files->mapTo(&dialog, QPoint()).y();
    }
    // The detail view: once the folder is read, every size, type and date fits its column.
    dialog.setViewMode(QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details) {
      const QAbstractItemView& view = *details;
      const auto wholeCells = [&] {
        int whole = 0;
        const QModelIndex folder = details->rootIndex();
        for (int row = 0; row < details->model()->rowCount(folder); ++row)
          for (int column = 1; column < details->header()->count(); ++column) {
            const QModelIndex cell = details->model()->index(row, column, folder);
            if (cell.data().toString().isEmpty()) continue;
            if (view.sizeHintForIndex(cell).width() > details->columnWidth(column)) return -1;
            ++whole;
          }
        return whole;
      };
      (void)QTest::qWaitFor([&] { return wholeCells() >= 5; }, testsupport::kEventWaitMs);
      cells = wholeCells();
    }
    dialog.reject();
  });
  EXPECT_FALSE(program.Start());
  EXPECT_EQ(title, QStringLiteral("Select UDL File"));
  EXPECT_EQ(note, QStringLiteral("The settings connect through the data-link file %1, which does not exist: choose the "
                                 "data-link file of the database.")
                      .arg(missing));
  EXPECT_TRUE(first);
  // The file's size, type and date and the folder's type and date, none cut.
  EXPECT_GE(cells, 5);
  EXPECT_FALSE(app.IsDatabaseConnected());
  // The user chose not to go on: no message at all.
  EXPECT_EQ(prompts.Texts(), QStringList());
  EXPECT_FALSE(QFile::exists(folders.UserIni()));
}
