#include "importexport/RunFiles.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include <sys/stat.h>

#include "app/CommandLine.h"
#include "database/DaxConnection.h"
#include "importexport/PlainFile.h"
#include "importexport/VardolinDoc.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace importexport {

namespace {

// A file as the system knows it: the device and inode of the file, or, while it does not exist,
// those of its folder and its name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  QString missingName;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo target(FinalTarget(path));
  struct stat info {};
  if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &info) == 0)
    return FileIdentity{info.st_dev, info.st_ino, QString()};
  // A folder that is not there holds nothing the run could write over.
  if (::stat(QFile::encodeName(target.absolutePath()).constData(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, target.fileName()};
}

}  // namespace

QString FindOverwrittenFile(const QList<RunFile>& written, const QList<RunFile>& kept) {
  QList<std::optional<FileIdentity>> keptIdentities;
  for (const RunFile& file : kept) keptIdentities << IdentityOf(file.path);
  for (const RunFile& file : written) {
    const std::optional<FileIdentity> identity = IdentityOf(file.path);
    if (!identity) continue;
    for (qsizetype i = 0; i < kept.size(); ++i) {
      if (keptIdentities[i] != identity) continue;
      return QStringLiteral("Fatal Error - The %1 \"%2\" is %3 \"%4\": the run would write over it, so it did not "
                            "start.")
          .arg(file.role, file.path, kept[i].role, kept[i].path);
    }
  }
  return QString();
}

QString RunDatabaseFile() {
  daxLayer::ConnectionSettings settings;
  QString why;
  if (!daxLayer::ParseConnectionText(daxLayer::GetConnectionString(0), settings, why) ||
      settings.backend != daxLayer::Backend::SQLite || settings.database == QLatin1String(":memory:"))
    return QString();
  return QFileInfo(settings.database).absoluteFilePath();
}

bool CheckRunFiles(CVardolinDoc& doc, const CVDCommandLine* commandLine) {
  const auto overridden = [&](const QString CVDCommandLine::*override, const QString& setting) {
    const QString given = commandLine ? commandLine->*override : QString();
    return given.isEmpty() ? doc.ResolvePath(setting) : CommandLinePath(given);
  };
  const bool exporting = doc.GetDocumentOperation() == DocumentExport;
  const QString runFile = overridden(&CVDCommandLine::ImportExportFile, doc.GetImportExportFile());
  const RunFile log{QStringLiteral("error log"), doc.ResolvePath(doc.GetErrorLogFile())};

  QList<RunFile> kept;
  const QString database = RunDatabaseFile();
  if (!database.isEmpty()) {
    // SQLite keeps its companions beside the file a symbolic link names, not beside the link.
    const QString real = FinalTarget(database);
    kept << RunFile{QStringLiteral("the open database"), database}
         << RunFile{QStringLiteral("the open database's write-ahead log"), real + QStringLiteral("-wal")}
         << RunFile{QStringLiteral("the open database's shared-memory index"), real + QStringLiteral("-shm")}
         << RunFile{QStringLiteral("the open database's rollback journal"), real + QStringLiteral("-journal")};
  }
  // The connection settings: replaced, the next run would open another database, or none. The
  // program folder's file and the machine-wide one are both kept, since a new file in the
  // program folder would hide the machine-wide one.
  const CPreferences& prefs = util::Preferences();
  for (const QString& ini : {prefs.GetUserIniPath(), prefs.GetProgramIniPath(),
                             platform::ProgramFolder() + QLatin1String(kIniFileName), QString::fromLatin1(kSystemIniFile)})
    if (!ini.isEmpty()) kept << RunFile{QStringLiteral("the connection settings file"), ini};
  if (!doc.IsNew() && !doc.GetPathName().isEmpty())
    kept << RunFile{QStringLiteral("the settings document"), doc.GetPathName()};
  if (!exporting) {
    kept << RunFile{QStringLiteral("the import source"), runFile};
  } else {
    // An unattended export with a user code selects that item; the key file is not read then.
    const bool byUserCode = commandLine && !commandLine->UserCode.isEmpty();
    if (!byUserCode && doc.GetSelectionMethod() == 1)
      kept << RunFile{QStringLiteral("the key file"), overridden(&CVDCommandLine::KeyFile, doc.GetKeyFile())};
  }
  QList<RunFile> written{log};
  if (exporting) written << RunFile{QStringLiteral("export file"), runFile};

  QString conflict = FindOverwrittenFile(written, kept);
  // An export over its own log would take the log's lines with it.
  if (conflict.isEmpty() && exporting)
    conflict = FindOverwrittenFile({written.back()}, {RunFile{QStringLiteral("the error log"), log.path}});
  if (conflict.isEmpty()) return true;
  CErrorLog& errorLog = doc.GetErrorLog();
  // The log is not started (emptied) where it is a file the run must keep, nor where it is the
  // export file: the user's file keeps its bytes, and the line goes where it is seen.
  QList<RunFile> keptFromLog = kept;
  if (exporting) keptFromLog << RunFile{QStringLiteral("the export file"), runFile};
  const bool logKept = !FindOverwrittenFile({log}, keptFromLog).isEmpty();
  if (logKept)
    errorLog.Withhold();
  else
    errorLog.Open();
  errorLog.WriteLine(conflict, 1);
  // Without a log to read, an interactive run says so in a message.
  if (logKept && !commandLine) platform::ShowMessage(conflict, platform::PromptIcon::Error);
  return false;
}

}  // namespace importexport
