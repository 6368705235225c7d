// vardolin-db: creates a Vardolin database (schema, version record and reference data) in an
// SQLite file or a PostgreSQL database, reports a database's version, prints the reference
// lists as the program loads them, checks an SQLite file, and reads an interchange file's items
// into a database.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "PrintReferenceLists.h"
#include "QuietMessages.h"
#include "app/VardolinApp.h"
#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "database/DaxValues.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "database/SqliteFile.h"
#include "database/StartupReads.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "settings/Preferences.h"
#include "xml/ImportPrompts.h"
#include "xml/XMLImportExport.h"

namespace {

void Err(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }
void Out(const QString& s) { std::fprintf(stdout, "%s\n", s.toLocal8Bit().constData()); }

// The usage: asked for (--help, -h) on standard output with status 0, else, after a wrong
// command line, on standard error with status 2.
int Usage(bool asked = false) {
  (asked ? Out : Err)(QStringLiteral(
      "Usage:\n"
      "  vardolin-db create  [--sqlite FILE | --postgres CONNECTION]\n"
      "  vardolin-db version [--sqlite FILE | --postgres CONNECTION]\n"
      "  vardolin-db lists   [--sqlite FILE | --postgres CONNECTION]\n"
      "  vardolin-db check   [--sqlite FILE]\n"
      "  vardolin-db import-xml FILE\n"
      "  vardolin-db [COMMAND] --help | -h\n"
      "Commands:\n"
      "  create      makes the database: its schema, version record and reference data (measures,\n"
      "              nutrients, import and export fields, yields, allergens, claims, activities); a\n"
      "              database that already holds the schema is refused and left as it is\n"
      "  version     prints the database's version record: its structure and nutrient versions and\n"
      "              the vardolin-db that created it\n"
      "  lists       prints the reference lists as the program loads them at its start\n"
      "  check       reads an SQLite file alone, as it stands, and changes nothing: status 0 only for\n"
      "              a file the program reads whole (no log or journal beside it, a structure the\n"
      "              program reads, every page, table and index sound, no index missing), else 1\n"
      "              with what it found\n"
      "  import-xml  reads the items of an interchange file (.xml) into the database of the settings,\n"
      "              as the program's XML import does, each replacing the user's item it matches; for\n"
      "              setting a database up\n"
      "version, lists and check only read.\n"
      "With neither option the database of the settings is used: [DatabaseConnection] of VardolinSQL.ini in\n"
      "the per-user data folder over the shared one (default: the SQLite file TARQDATA in the per-user data\n"
      "folder). CONNECTION is a PostgreSQL database name or \"Database=NAME;Host=HOST;Port=N;User=LOGIN\";\n"
      "the password comes from ~/.pgpass or a service file. A PostgreSQL database must use UTF8\n"
      "(createdb -E UTF8 -T template0 NAME).\n"
      "Exit status: 0 done, 1 the command failed, 2 a wrong command line, 3 the settings or the database\n"
      "cannot be used."));
  return asked ? 0 : 2;
}

// What Target found.
enum class TargetResult {
  Found,
  CommandLine,  // the command line is wrong: status 2, with the usage
  Settings,     // the settings name no database the tool may open: status 3, the reason alone
};

// A PostgreSQL database, host or login named where a password could begin never reaches the
// server, which repeats a name it cannot find in its reason and its log
// (CPreferences::PasswordCouldBeginAt).
bool NoPasswordIn(const daxLayer::ConnectionSettings& s, QString& why) {
  const struct {
    const char* part;
    const char* names;
    const QString& text;
  } parts[] = {{"database name", "database", s.database}, {"host", "host", s.host}, {"user", "login", s.user}};
  for (const auto& part : parts) {
    const QString where = CPreferences::PasswordCouldBeginText(part.text);
    if (where.isEmpty()) continue;
    why = QStringLiteral(
              "The %1 given to --postgres holds %2, where a password could begin, so the tool does not send it; "
              "name the PostgreSQL %3 alone there, and give the password through ~/.pgpass or a service file.")
              .arg(QLatin1String(part.part), where, QLatin1String(part.names));
    return false;
  }
  return true;
}

// The database of the command line: the one of the settings when neither option is given.
TargetResult Target(const QStringList& args, daxLayer::ConnectionSettings& s, QString& why) {
  if (args.size() == 2) {
    // The database of the settings, chosen as the program chooses it: the per-user INI file
    // over the shared one, then the default SQLite file in the per-user data folder. A settings
    // file that is there but cannot be read stops the tool rather than let the defaults name
    // another database.
    CPreferences settings;
    settings.LoadAppSettings(0);
    why = settings.GetUnreadSettingsText();
    if (!why.isEmpty()) return TargetResult::Settings;
    return settings.BuildConnectionSettings(s, why) ? TargetResult::Found : TargetResult::Settings;
  }
  if (args.size() != 4) {
    why = QStringLiteral("Expected one of --sqlite FILE or --postgres CONNECTION.");
    return TargetResult::CommandLine;
  }
  if (args[2] == QLatin1String("--sqlite")) {
    s.backend = daxLayer::Backend::SQLite;
    if (args[3].startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      why = QStringLiteral("--sqlite takes a file path, not a file: URI.");
      return TargetResult::CommandLine;
    }
    s.database = QFileInfo(args[3]).absoluteFilePath();
    return daxLayer::CheckConnectionSettings(s, why) ? TargetResult::Found : TargetResult::CommandLine;
  }
  if (args[2] == QLatin1String("--postgres")) {
    QString text = args[3];
    if (!text.contains(QLatin1Char('='))) text = QStringLiteral("Database=") + text;
    // The driver is given here; a Driver or Provider in the text is refused as named twice.
    if (daxLayer::ParseConnectionText(QStringLiteral("Driver=QPSQL;") + text, s, why) && NoPasswordIn(s, why))
      return TargetResult::Found;
    return TargetResult::CommandLine;
  }
  why = QStringLiteral("Unknown option \"%1\".").arg(args[2]);
  return TargetResult::CommandLine;
}

QString Describe(const daxLayer::ConnectionSettings& s) {
  return s.backend == daxLayer::Backend::SQLite ? QStringLiteral("SQLite file %1").arg(s.database)
                                                : QStringLiteral("PostgreSQL database %1").arg(s.database);
}

int PrintVersion(const daxLayer::ConnectionPtr& conn) {
  CDBVersion version;
  // One line says why the record could not be read.
  daxLayer::CStartupReads reads(conn);
  if (!reads.Read(QStringLiteral("the database's version record"), {QStringLiteral("UDatabaseVersion")},
                  [&](QString& error) { return version.LoadFromDB(conn, error) == 0; })) {
    Err(QStringLiteral("Failed to read database version information: ") + reads.FailureText());
    return 1;
  }
  const QString program = CPersist::CreatingProgramVersion(conn);
  Out(QStringLiteral("Structure version: %1").arg(version.GetStructureVersion()));
  Out(QStringLiteral("Nutrient version:  %1").arg(version.GetNutrientVersion()));
  Out(QStringLiteral("Created by:        vardolin-db %1").arg(program));
  return 0;
}

// The check of an SQLite file: 0 when it is sound, else 1 with what was found.
int CheckFile(const QString& path) {
  const dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(path);
  if (check.sound) {
    Out(QStringLiteral("The SQLite file %1 is sound: a Vardolin database of structure version %2, every page, "
                       "table and index whole.")
            .arg(path, check.structureVersion));
    return 0;
  }
  // The first lines of a long list of damage are enough to tell that the file is damaged.
  constexpr int kShown = 20;
  for (int i = 0; i < check.findings.size() && i < kShown; ++i) Err(check.findings[i]);
  if (check.findings.size() > kShown) Err(QStringLiteral("... and %1 more lines.").arg(check.findings.size() - kShown));
  Err(QStringLiteral("The SQLite file %1 did not pass the check.").arg(path));
  // What to do with a damaged file (docs/DATABASE.md, "Copying and backing up a database").
  if (check.damaged)
    Err(QStringLiteral(
            "The file is damaged, and stays so: put in its place a copy that passes this check (a backup made "
            "earlier with sqlite3 FILE \".backup COPY\"), first removing any -wal, -shm or -journal file beside the "
            "damaged one. "
            "Without such a copy, sqlite3 \"%1\" .dump > rescue.sql writes what can still be read, and sqlite3 "
            "NEW.vdb < rescue.sql makes a new file of it (saying \"no such function: ci\" for the indexes the "
            "program builds again as it opens the file; sqlite3 NEW.vdb \"PRAGMA journal_mode=WAL\" then gives it "
            "its log again). What the damaged pages held is lost: check the new file and look at its items before "
            "you use it.")
            .arg(path));
  return 1;
}

// The items of an interchange file into the database of the settings, through the program's
// own start-up (reference lists, the user, the item types) and XML import; a matching user's
// item is replaced, so running it again changes nothing.
int ImportInterchangeFile(const QString& path) {
  CVardolinApp app;
  app.SetCommandLineRun(true);
  if (!app.InitInstance()) return 3;
  int status = 0;
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  CXMLImportExport engine;
  QString error;
  if (!conn) {
    status = 3;
  } else if (!engine.LoadFromFile(path,
                                  {QStringLiteral("//nutrientNode"), QStringLiteral("//ingredient"),
                                   QStringLiteral("//recipe"), QStringLiteral("//person"), QStringLiteral("//label")},
                                  error)) {
    Err(QStringLiteral("Cannot read %1: %2").arg(path, error.trimmed()));
    status = 1;
  } else {
    const bool imported = engine.Import(ImportReplace, conn, nullptr);
    for (const QString& line : engine.GetLogLines()) Err(line);
    const ImportSummaryCounts& counts = engine.GetCounts();
    // Update records change items in place: they are counted apart from the items made.
    if (counts.Updated > 0)
      Out(QStringLiteral("Imported %1 and updated %2 of %3 items of %4.")
              .arg(counts.Imported)
              .arg(counts.Updated)
              .arg(counts.Total)
              .arg(path));
    else
      Out(QStringLiteral("Imported %1 of %2 items of %3.").arg(counts.Imported).arg(counts.Total).arg(path));
    // A failure of the database that stopped it gets the status of one, as at the start.
    status = !engine.GetDatabaseFailure().isEmpty() ? 3 : imported ? 0 : 1;
  }
  app.ExitInstance();
  return status;
}

int Run(const QStringList& args);

}  // namespace

int main(int argc, char** argv) {
  QuietHeadlessMessages();
  // An argument that is not UTF-8 would name another file (its bytes replaced by U+FFFD).
  for (int i = 1; i < argc; ++i) {
    QString argument;
    qsizetype bad = 0;
    if (!platform::DecodeUtf8Strictly(QByteArrayView(argv[i]), argument, &bad)) {
      Err(platform::NotUtf8ArgumentText(i, QByteArrayView(argv[i]), bad));
      return 2;
    }
  }
  QCoreApplication app(argc, argv);
  int status = Run(app.arguments());
  // A log the command wrote that could not go into its file (the file changed, moved or removed
  // under it): said, and the command fails, whatever it did before.
  daxLayer::CloseIdleConnections();
  if (const QStringList unwritten = daxLayer::TakeUnwrittenLogLines(); !unwritten.isEmpty()) {
    for (const QString& line : unwritten) Err(line);
    status = 3;
  }
  return status;
}

namespace {

int Run(const QStringList& args) {
  if (args.size() < 2) return Usage();
  // --help or -h anywhere, after a command too ("vardolin-db create --help"), asks for the usage.
  for (const QString& arg : args.mid(1))
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) return Usage(true);
  const QString command = args[1];
  if (command == QLatin1String("import-xml")) return args.size() == 3 ? ImportInterchangeFile(args[2]) : Usage();
  if (command != QLatin1String("create") && command != QLatin1String("version") && command != QLatin1String("lists") &&
      command != QLatin1String("check"))
    return Usage();

  daxLayer::ConnectionSettings s;
  QString why;
  switch (Target(args, s, why)) {
    case TargetResult::Found:
      break;
    case TargetResult::CommandLine:
      Err(why);
      return Usage();
    case TargetResult::Settings:
      // The settings are wrong, not the command line: the reason says what to change.
      Err(why);
      return 3;
  }

  if (command == QLatin1String("check")) {
    if (s.backend != daxLayer::Backend::SQLite) {
      Err(QStringLiteral("check reads SQLite files only, not the %1.").arg(Describe(s)));
      return args.size() == 2 ? 3 : Usage();
    }
    // A folder has names of its own (its entries' ".."): judged as a database file, it was said
    // to have hard links. Only a regular file is a database file to check.
    QString kind;
    if (!platform::IsRegularFileOrMissing(s.database, kind)) {
      Err(QStringLiteral("The SQLite file %1 cannot be read: %2").arg(s.database, kind));
      return 3;
    }
    return CheckFile(s.database);
  }

  try {
    if (command == QLatin1String("create")) {
      QString error;
      if (s.backend == daxLayer::Backend::SQLite) {
        if (!dbschema::CreateSqliteFile(s.database, QStringLiteral(VARDOLIN_VERSION), error)) {
          Err(error.trimmed());
          return 1;
        }
      } else if (!dbschema::Create(daxLayer::OpenConnection(s), QStringLiteral(VARDOLIN_VERSION), error)) {
        Err(error.trimmed());
        return 1;
      }
      Out(QStringLiteral("Created the Vardolin database in the %1.").arg(Describe(s)));
    }
    // A FIFO or a device at the file's name would hold the open for ever (a FIFO waits for a
    // writer): only a regular file is opened.
    if (s.backend == daxLayer::Backend::SQLite) {
      QString kind;
      if (!platform::IsRegularFileOrMissing(s.database, kind)) {
        Err(QStringLiteral("The SQLite file %1 cannot be read: %2").arg(s.database, kind));
        return 3;
      }
    }
    // Reading never writes: the version and the lists are read through a read-only open, which
    // reads a log beside the file and never writes it into the file.
    s.readOnly = true;
    // What lies beside the file is looked at before the open (a look while the open holds the
    // file would let go of its locks), and said once the read goes on through it.
    const QString logNote = s.backend == daxLayer::Backend::SQLite ? dbschema::LogBesideText(s.database) : QString();
    QElapsedTimer waited;
    waited.start();
    auto conn = daxLayer::OpenConnection(s);
    if (!logNote.isEmpty()) Err(logNote);
    // A file another program holds locked answers no question until it is let go, each after
    // the whole wait: said once, at once.
    if (conn->LastFailureLocked()) {
      Err(CTARQApp::LockedDatabaseText(s.database, waited.elapsed()));
      return 3;
    }
    if (!dbschema::HasSchema(conn)) {
      Err(QStringLiteral("The %1 holds no Vardolin database; make one with vardolin-db create.").arg(Describe(s)));
      return 1;
    }
    if (command == QLatin1String("lists")) return PrintReferenceLists(conn, Out, Err);
    if (command == QLatin1String("create")) {
      // A login that may not create roles still creates the database, which then serves that
      // login alone until an administrator makes the roles.
      const QStringList missing = dbschema::MissingRoles(conn);
      if (!missing.isEmpty())
        Err(QStringLiteral("This login may not create roles, so the role%1 \"%2\" %3 not made and other logins cannot "
                           "use the database yet: an administrator runs the statements of \"Roles and security\" in "
                           "docs/DATABASE.md in it.")
                .arg(missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(QStringLiteral("\" and \"")),
                     missing.size() > 1 ? QStringLiteral("were") : QStringLiteral("was")));
    }
    if (const int status = PrintVersion(conn); status != 0) return status;
    // A file of the structure that lacks some of its indexes is not what its version says.
    if (const QString missing = dbschema::MissingIndexesText(conn); !missing.isEmpty()) {
      Err(missing);
      return 1;
    }
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    // A tool never asks for a password: one line saying how to give the one the server wants
    // (the server's refusal would only say that none was given).
    QString login;
    if (daxLayer::ServerAsksForPassword(s, &login)) {
      Err(daxLayer::PasswordNotGivenText(login));
    } else if (s.backend == daxLayer::Backend::SQLite && !platform::IsAnythingAt(s.database)) {
      // The program says how to make a missing database file: so does the tool.
      Err(QStringLiteral("The database file \"%1\" does not exist. Create it with: vardolin-db create --sqlite \"%1\"")
              .arg(s.database));
    } else {
      // One line, as the program says a failure of the database: the layer's text runs on several.
      Err(QStringLiteral("The %1 could not be read: %2")
              .arg(Describe(s), daxLayer::OneLineText(e.GetMessageString()).simplified()));
    }
    return 3;
  }
}

}  // namespace
