// vardolin-db: creates a Vardolin database (schema, version record and reference data) in an
// SQLite file or a PostgreSQL database, reports a database's version, prints the reference
// lists as the program loads them, and reads an interchange file's items into a database.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "PrintReferenceLists.h"
#include "app/VardolinApp.h"
#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "database/Schema.h"
#include "database/SqliteFile.h"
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
      "  vardolin-db import-xml FILE\n"
      "  vardolin-db --help | -h\n"
      "import-xml reads the items of an interchange file (.xml) into the database of the settings, as the\n"
      "program's XML import does, each replacing the user's item it matches; for setting a database up.\n"
      "With neither option the database of the settings is used: [DatabaseConnection] of VardolinSQL.ini in\n"
      "the per-user data folder over the shared one (default: the SQLite file TARQDATA in the per-user data\n"
      "folder). CONNECTION is a PostgreSQL database name or \"Database=NAME;Host=HOST;Port=N;User=LOGIN\";\n"
      "the password comes from ~/.pgpass or a service file. A PostgreSQL database must use UTF8\n"
      "(createdb -E UTF8 -T template0 NAME)."));
  return asked ? 0 : 2;
}

// The database of the command line. unreadSettings: a settings file that is there but cannot be
// read, which stops the tool (status 3) rather than let the defaults name another database.
bool Target(const QStringList& args, daxLayer::ConnectionSettings& s, QString& why, bool& unreadSettings) {
  unreadSettings = false;
  if (args.size() == 2) {
    // The database of the settings, chosen as the program chooses it: the per-user INI file
    // over the shared one, then the default SQLite file in the per-user data folder.
    CPreferences settings;
    settings.LoadAppSettings(0);
    why = settings.GetUnreadSettingsText();
    if (!why.isEmpty()) {
      unreadSettings = true;
      return false;
    }
    return settings.BuildConnectionSettings(s, why);
  }
  if (args.size() != 4) {
    why = QStringLiteral("Expected one of --sqlite FILE or --postgres CONNECTION.");
    return false;
  }
  if (args[2] == QLatin1String("--sqlite")) {
    s.backend = daxLayer::Backend::SQLite;
    if (args[3].startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      why = QStringLiteral("--sqlite takes a file path, not a file: URI.");
      return false;
    }
    s.database = QFileInfo(args[3]).absoluteFilePath();
    return daxLayer::CheckConnectionSettings(s, why);
  }
  if (args[2] == QLatin1String("--postgres")) {
    QString text = args[3];
    if (!text.contains(QLatin1Char('='))) text = QStringLiteral("Database=") + text;
    // The driver is given here; a Driver or Provider in the text is refused as named twice.
    return daxLayer::ParseConnectionText(QStringLiteral("Driver=QPSQL;") + text, s, why);
  }
  why = QStringLiteral("Unknown option \"%1\".").arg(args[2]);
  return false;
}

QString Describe(const daxLayer::ConnectionSettings& s) {
  return s.backend == daxLayer::Backend::SQLite ? QStringLiteral("SQLite file %1").arg(s.database)
                                                : QStringLiteral("PostgreSQL database %1").arg(s.database);
}

int PrintVersion(const daxLayer::ConnectionPtr& conn) {
  CDBVersion version;
  QString error;
  if (version.LoadFromDB(conn, error) != 0) {
    Err(QStringLiteral("Failed to read database version information: %1").arg(error.trimmed()));
    return 1;
  }
  const QString program = CPersist::CreatingProgramVersion(conn);
  Out(QStringLiteral("Structure version: %1").arg(version.GetStructureVersion()));
  Out(QStringLiteral("Nutrient version:  %1").arg(version.GetNutrientVersion()));
  Out(QStringLiteral("Created by:        vardolin-db %1").arg(program));
  return 0;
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
    status = imported ? 0 : 1;
  }
  app.ExitInstance();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return Usage();
  const QString command = args[1];
  if (command == QLatin1String("--help") || command == QLatin1String("-h")) return Usage(true);
  if (command == QLatin1String("import-xml")) return args.size() == 3 ? ImportInterchangeFile(args[2]) : Usage();
  if (command != QLatin1String("create") && command != QLatin1String("version") && command != QLatin1String("lists"))
    return Usage();

  daxLayer::ConnectionSettings s;
  QString why;
  bool unreadSettings = false;
  if (!Target(args, s, why, unreadSettings)) {
    Err(why);
    return unreadSettings ? 3 : Usage();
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
    // Reading never writes: the version and the lists are read through a read-only open.
    s.readOnly = true;
    auto conn = daxLayer::OpenConnection(s);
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
    return PrintVersion(conn);
  } catch (const daxLayer::CAPIException& e) {
    // A tool never asks for a password: one line saying how to give the one the server wants
    // (the server's refusal would only say that none was given).
    QString login;
    Err(daxLayer::ServerAsksForPassword(s, &login) ? daxLayer::PasswordNotGivenText(login)
                                                   : e.GetMessageString().trimmed());
    return 3;
  }
}
