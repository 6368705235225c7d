// CPreferences: the application settings of the INI files and the database connection made
// from them.

#include "database/DaxConnection.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SystemInfo.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {

const char* const kSectionDatabase = "DatabaseConnection";
const char* const kSectionApplication = "Application";
const char* const kSectionRecentFiles = "Recent File List";
// The keys of the database section, which name the database every run works on.
const QStringList kDatabaseSectionKeys = {
    QStringLiteral("UsesUDLFileConnection"), QStringLiteral("UDLFilePathString"), QStringLiteral("Provider"),
    QStringLiteral("CommandTimeout"),        QStringLiteral("DatabaseName"),      QStringLiteral("ServerName")};

}  // namespace

QString CPreferences::GetProgramIniPath() const {
  if (!m_programIniPath.isEmpty()) return m_programIniPath;
  const QString local = platform::ProgramFolder() + QLatin1String(kIniFileName);
  // Whatever stands there, a link to nothing too: a file that cannot be read is said, never
  // passed over for the machine-wide one.
  if (platform::IsAnythingAt(local)) return local;
  if (platform::IsAnythingAt(QLatin1String(kSystemIniFile))) return QString::fromLatin1(kSystemIniFile);
  return local;
}

QString CPreferences::GetUserIniPath() const {
  const QString folder = util::Product().GetUserDataFolder();
  return folder.isEmpty() ? QString() : folder + QLatin1String(kIniFileName);
}

int CPreferences::LoadAppSettings(int) {
  // User over system: each key comes from the per-user file, else from the shared one (the
  // program folder's, else the machine-wide copy), else its default. The per-user file stays
  // current for everything written; the shared file is only ever read.
  SetIniFile(GetUserIniPath());
  SetSharedIniFile(GetProgramIniPath());
  // A file there that reads as empty would give the defaults for its keys, and with them
  // another database than the one it names: the caller stops on it (GetUnreadSettingsText).
  m_unreadSettings.clear();
  const auto lowered = [](QString why) {
    if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    if (!why.isEmpty()) why[0] = why[0].toLower();
    return why;
  };
  // A data folder that stands there but cannot be used (a link to a share not mounted) hides the
  // user's settings file as one that cannot be read does: the shared file's settings would name
  // another database.
  QString folder;
  const QString folderWhy = platform::UserDataFolderProblem(folder);
  if (!folderWhy.isEmpty())
    m_unreadSettings = QStringLiteral(
                           "The per-user data folder %1 is there but cannot be used (%2), so the settings file in it "
                           "and the database it names are not known; make it a folder you may use, or remove it.")
                           .arg(folder, lowered(folderWhy));
  const auto say = [this](const QString& line) {
    if (!m_unreadSettings.isEmpty()) m_unreadSettings += QLatin1Char(' ');
    m_unreadSettings += line;
  };
  for (const QString& path : {GetIniFile(), GetSharedIniFile()}) {
    if (path.isEmpty()) continue;
    QString why;
    if (!platform::IsProfileFileRead(path, why)) {
      say(QStringLiteral("The settings file %1 is there but cannot be read (%2), so the database it names is "
                         "not known; make it a readable settings file, or remove it.")
              .arg(path, lowered(why)));
      continue;
    }
    // Database settings under a section of another name (a misspelt "[DatabaseConection]") would
    // give every one of them its default, and with it another database than the one named.
    QString where;
    if (const int line =
            platform::ProfileKeyElsewhere(path, QLatin1String(kSectionDatabase), kDatabaseSectionKeys, where)) {
      say(QStringLiteral("The settings file %1 is there but cannot be read (its line %2 sets a database setting in "
                         "the section [%3], which the program does not read, and it has no [%4] section), so the "
                         "database it names is not known; put the setting under [%4], or remove the file.")
              .arg(path, QString::number(line), where, QLatin1String(kSectionDatabase)));
      continue;
    }
    // The user's own settings file names the database every run of the user's writes to: one that
    // another user wrote, or may write, could name that user's database (or any file of the user's
    // as a log), so it is read only where it is the user's alone.
    if (path != GetIniFile() || !folderWhy.isEmpty()) continue;
    const QString notOwn = platform::OwnFileProblem(path);
    if (!notOwn.isEmpty())
      // The judgement says what to do with a file of the user's that others may write; the line
      // adds only the other way out, so no advice is said twice.
      say(QStringLiteral("The settings file %1 is not read: %2 The database it names is not known; a settings "
                         "file of your own in its place is read.")
              .arg(path, notOwn));
  }
  // A number of the files that does not read, or lies outside what its setting holds, stops the
  // start as a file that cannot be read does (GetUnreadSettingsText): read by its leading digits,
  // a wait of "1e2" seconds was one of 1.
  ForgetUnreadValues();
  const QString db = QLatin1String(kSectionDatabase), app = QLatin1String(kSectionApplication);
  ReadInt(db, QStringLiteral("UsesUDLFileConnection"), UsesUDLFileConnection, 0, 0, 1);
  ReadString(db, QStringLiteral("UDLFilePathString"), UDLFilePathString, QString());
  ReadString(db, QStringLiteral("Provider"), Provider, QLatin1String(kDefaultProvider));
  // Seconds, 0 for no bound, at most what a wait in milliseconds holds.
  int timeout = 20;
  ReadInt(db, QStringLiteral("CommandTimeout"), timeout, 20, 0, kMostCommandTimeout);
  CommandTimeout = timeout;
  ReadString(db, QStringLiteral("DatabaseName"), DatabaseName, GetDefaultDatabaseName());
  ServerName = ReadServerName();

  ReadInt(app, QStringLiteral("CheckForUpdates"), CheckForUpdates, 1, 0, 1);
  // One bit for each family of item documents: persons, recipes, ingredients, labels.
  ReadInt(app, QStringLiteral("DocumentKindFlags"), DocumentKindFlags, 0, 0, 15);
  // No address is built in: a site that has pages for its users names them here.
  ReadString(app, QStringLiteral("MakerWebPage"), MakerWebPage, QString());
  ReadString(app, QStringLiteral("ProductUpdatesAddress"), ProductUpdatesAddress, QString());
  ReadInt(app, QStringLiteral("UseGlobalSettings"), UseGlobalSettings, 0, 0, 1);
  ReadString(app, QStringLiteral("GlobalSettingsOwnerName"), GlobalSettingsOwnerName, QString());
  int ownerId = 0;
  ReadInt(app, QStringLiteral("GlobalSettingsOwnerId"), ownerId, 0, 0, INT_MAX);
  GlobalSettingsOwnerId = ownerId;
  ReadString(app, QStringLiteral("NutrientFilesFolderPath"), NutrientFilesFolderPath, QString());
  ReadString(app, QStringLiteral("NovaPdfPrinterName"), NovaPdfPrinterName, QStringLiteral("novaPDF"));
  return 1;
}

QString CPreferences::GetUnreadSettingsText() const {
  QStringList parts;
  if (!m_unreadSettings.isEmpty()) parts << m_unreadSettings;
  parts << GetUnreadValues();
  return parts.join(QLatin1Char(' '));
}

void CPreferences::SaveDataLinkPath() {
  const QString userIni = GetUserIniPath();
  if (userIni.isEmpty()) return;
  SetIniFile(userIni);
  SetSharedIniFile(GetProgramIniPath());
  WriteChangedString(QLatin1String(kSectionDatabase), QStringLiteral("UDLFilePathString"), UDLFilePathString,
                     QString());
}

QString CPreferences::ReadServerName() {
  QString name;
  ReadString(QLatin1String(kSectionDatabase), QStringLiteral("ServerName"), name,
             platform::GetUsersComputerName() + QLatin1Char('\\') + GetDefaultInstanceName());
  while (name.startsWith(QLatin1Char('\\'))) name.remove(0, 1);
  return name;
}

int CPreferences::SaveAppSettings() {
  // Only what the user changed goes into the per-user file: a value equal to what the files
  // give now (the user's own, else the shared file's, else the default) is not written, so a
  // value that comes from the shared file keeps coming from it when an administrator changes
  // it there.
  SetIniFile(GetUserIniPath());
  SetSharedIniFile(GetProgramIniPath());
  const QString db = QLatin1String(kSectionDatabase), app = QLatin1String(kSectionApplication);
  WriteChangedInt(db, QStringLiteral("UsesUDLFileConnection"), UsesUDLFileConnection, 0);
  WriteChangedString(db, QStringLiteral("UDLFilePathString"), UDLFilePathString, QString());
  WriteChangedString(db, QStringLiteral("Provider"), Provider, QLatin1String(kDefaultProvider));
  WriteChangedString(db, QStringLiteral("DatabaseName"), DatabaseName, GetDefaultDatabaseName());
  if (ReadServerName() != ServerName) WriteString(db, QStringLiteral("ServerName"), ServerName);
  WriteChangedInt(app, QStringLiteral("UseGlobalSettings"), UseGlobalSettings, 0);
  WriteChangedInt(app, QStringLiteral("GlobalSettingsOwnerId"), GlobalSettingsOwnerId, 0);
  WriteChangedString(app, QStringLiteral("GlobalSettingsOwnerName"), GlobalSettingsOwnerName, QString());
  WriteChangedInt(app, QStringLiteral("CheckForUpdates"), CheckForUpdates, 1);
  WriteChangedString(app, QStringLiteral("NovaPdfPrinterName"), NovaPdfPrinterName, QStringLiteral("novaPDF"));
  return 1;
}

bool CPreferences::BuildConnectionSettings(daxLayer::ConnectionSettings& out, QString& why) const {
  if (UsesUDLFileConnection == 1) {
    why = QStringLiteral(
        "The settings name a data-link file (UsesUDLFileConnection=1), which this program cannot read; "
        "set UsesUDLFileConnection=0 and name the database with Provider, ServerName and DatabaseName.");
    return false;
  }
  daxLayer::ConnectionSettings s;
  const QString provider = Provider.trimmed();
  if (provider.isEmpty() || provider.compare(QLatin1String(kDefaultProvider), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0 ||
      provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
    s.backend = daxLayer::Backend::SQLite;
  } else if (provider.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0 ||
             provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
    s.backend = daxLayer::Backend::PostgreSQL;
  } else {
    why = QStringLiteral("Unknown database provider \"%1\" in the settings; use QSQLITE or QPSQL.").arg(provider);
    return false;
  }
  const QString name = DatabaseName.trimmed();
  if (name.isEmpty()) {
    why = QStringLiteral("The settings name no database (DatabaseName).");
    return false;
  }
  if (s.backend == daxLayer::Backend::SQLite) {
    s.database = platform::ResolveSqliteFile(name);
    if (s.database.isEmpty()) {
      why = QStringLiteral(
                "The per-user data folder \"%1\" cannot be made, so the database \"%2\" has no place; "
                "make the folder writable, or name the database file with an absolute path.")
                .arg(platform::UserDataFolderPath(), name);
      return false;
    }
    // How long a statement waits for another writer's lock: the command timeout, in seconds.
    if (CommandTimeout > 0) s.busyTimeoutMs = CommandTimeout * 1000;
  } else {
    // The server would repeat a name it cannot find in its reason, and write it into its log:
    // a password typed into the setting never gets that far.
    const struct {
      const char* setting;
      const QString& text;
      const char* names;
    } settings[] = {{"DatabaseName", name, "database"}, {"ServerName", ServerName, "server"}};
    for (const auto& setting : settings) {
      const QString where = PasswordCouldBeginText(setting.text);
      if (where.isEmpty()) continue;
      why = QStringLiteral(
                "The setting %1 holds %2, where a password could begin, so the program does not send it; name the "
                "PostgreSQL %3 alone there, and give the password through ~/.pgpass or a service file.")
                .arg(QLatin1String(setting.setting), where, QLatin1String(setting.names));
      return false;
    }
    s.database = name;
    // "computer\instance": PostgreSQL has no instances, the host is the part before the '\'.
    s.host = ServerName.section(QLatin1Char('\\'), 0, 0).trimmed();
  }
  // The text must stand on its own: make sure the data-access layer accepts it.
  daxLayer::ConnectionSettings check;
  if (!daxLayer::ParseConnectionText(s.ToText(), check, why)) return false;
  out = s;
  return true;
}

namespace {

bool IsHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// What begins at `at` of the name that could begin a password, and its words; none when nothing
// does. The spellings a password takes in a name: a libpq keyword list ("db password=S", the
// blank or the '='), a URI ("postgresql://", "db?password=S"), another part of a connection text
// (';'), a login and its password ("user:S@db", the ':' before an '@'), and a URI's encoded
// characters ("db%20password%3DS", '%' and two hexadecimal digits).
QString PasswordBeginsWith(const QString& name, qsizetype at) {
  const QChar c = name.at(at);
  const QStringView rest = QStringView(name).sliced(at);
  if (rest.startsWith(u"://")) return QStringLiteral("\"://\"");
  if (c.isSpace()) return QStringLiteral("a blank");
  if (c == QLatin1Char('?') || c == QLatin1Char(';') || c == QLatin1Char('=')) return QStringLiteral("'%1'").arg(c);
  if (c == QLatin1Char('%') && rest.size() >= 3 && IsHexDigit(rest[1]) && IsHexDigit(rest[2]))
    return QStringLiteral("'%' and two hexadecimal digits (an encoded character)");
  if (c == QLatin1Char(':') && rest.indexOf(QLatin1Char('@')) > 0)
    return QStringLiteral("':' before an '@' (a login and its password)");
  return QString();
}

}  // namespace

qsizetype CPreferences::PasswordCouldBeginAt(const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i)
    if (!PasswordBeginsWith(name, i).isEmpty()) return i;
  return -1;
}

QString CPreferences::PasswordCouldBeginText(const QString& name) {
  // A URI is named as one wherever its "://" stands.
  if (name.contains(QLatin1String("://"))) return QStringLiteral("\"://\"");
  const qsizetype at = PasswordCouldBeginAt(name);
  return at < 0 ? QString() : PasswordBeginsWith(name, at);
}

bool CPreferences::BuildConnectionText(QString& text, QString& why) const {
  daxLayer::ConnectionSettings s;
  if (!BuildConnectionSettings(s, why)) return false;
  text = s.ToText();
  return true;
}

QStringList CPreferences::LoadRecentFileList(int count) {
  const QString section = QLatin1String(kSectionRecentFiles);
  QStringList files;
  for (const QString& path : {GetUserIniPath(), GetProgramIniPath()}) {
    for (int i = 1; i <= count; ++i) {
      const QString file = platform::ReadProfileString(path, section, QStringLiteral("File%1").arg(i), QString(), 4096);
      if (!file.isEmpty()) files << file;
    }
    if (!files.isEmpty()) break;
  }
  return files;
}

bool CPreferences::SaveRecentFileList(const QStringList& files) {
  const QString path = GetUserIniPath(), section = QLatin1String(kSectionRecentFiles);
  bool ok = true;
  const int count = std::max<int>(static_cast<int>(files.size()), 5);
  for (int i = 0; i < count; ++i)
    ok = platform::WriteProfileString(path, section, QStringLiteral("File%1").arg(i + 1), files.value(i)) && ok;
  return ok;
}
