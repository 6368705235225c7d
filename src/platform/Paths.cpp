#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// The program file, read from the process's own link; empty when it cannot be. Read once: the
// link names one file for the whole process, and each reading follows every folder of its path
// (ten system calls, asked about ten times in a run's start).
QString ProgramFile() {
  static const QString file = [] {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? self.canonicalFilePath() : QString();
  }();
  return file;
}
}  // namespace

bool MakeOwnFolders(const QString& path) {
  const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString at;
  for (const QString& name : names) {
    at += QLatin1Char('/') + name;
    const QByteArray native = QFile::encodeName(at);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

QString ProgramFolder() {
  const QString file = ProgramFile();
  QString folder = file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString SystemDataFolder() { return QStringLiteral("/usr/share/") + QLatin1String(kModuleName) + QLatin1Char('/'); }

QString ImagesFolder() { return ProgramFolder() + QStringLiteral("images/"); }

QString ModuleBaseName() {
  const QString name = QFileInfo(ProgramFile()).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? name.left(dot) : name;
  return base.isEmpty() ? QString::fromLatin1(kModuleName) : base;
}

QString UserDataFolderPath() {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QLatin1Char('/') + QLatin1String(kMakerFolder) + QLatin1Char('/') + QLatin1String(kModuleName) +
         QLatin1Char('/');
}

QString UserDataFolderProblem(QString& where) {
  const QString folder = UserDataFolderPath();
  // The base (~/.local/share), then the maker's folder and the program's under it.
  QStringList steps{QLatin1String(kModuleName), QLatin1String(kMakerFolder)};
  QString path = folder;
  path.chop(1);
  QStringList paths{path};
  for (const QString& step : steps) {
    path.chop(step.size() + 1);
    paths.prepend(path);
  }
  qsizetype there = 0;  // how many of them stand there
  for (const QString& at : paths) {
    if (!IsAnythingAt(at)) break;
    ++there;
    const QString why = WhyNoFolderAt(at);
    if (!why.isEmpty()) {
      where = at;
      return why;
    }
  }
  // The maker's folder and the program's are the program's own: the runner's alone.
  for (const QString& at : paths.mid(1, std::max<qsizetype>(there - 1, 0))) {
    const QString why = OwnFolderProblem(at, true);
    if (!why.isEmpty()) {
      where = at;
      return why;
    }
  }
  return QString();
}

QString UserDataFolder() {
  const QString folder = UserDataFolderPath();
  if (!MakeOwnFolders(folder) || !QFileInfo(folder).isDir()) return QString();
  QString where;
  if (!UserDataFolderProblem(where).isEmpty()) return QString();
  return folder;
}

QString ResolveSqliteFile(const QString& databaseName) {
  QString name = databaseName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name == QLatin1String(":memory:") || QDir::isAbsolutePath(name)) return name;
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".db");
  const QString folder = UserDataFolder();
  return folder.isEmpty() ? QString() : folder + name;
}

}  // namespace platform
