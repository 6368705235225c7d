/*
 * Answers questions about the machine and the process by asking the kernel, the user database, the
 * environment and the file system; no result is kept between calls. The user and computer queries
 * rest on two private helpers, LoginName and HostName, and differ in what they make of a failure:
 * one puts in a fixed name, another shows a message. Queries without a Linux counterpart are fixed
 * answers.
 */
#include "platform/SystemInfo.h"

#include <pwd.h>
#include <sys/prctl.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/Prompt.h"

#ifndef VARDOLIN_VERSION_MAJOR
#define VARDOLIN_VERSION_MAJOR 0
#endif
#ifndef VARDOLIN_VERSION_MINOR
#define VARDOLIN_VERSION_MINOR 0
#endif
#ifndef VARDOLIN_VERSION_PATCH
#define VARDOLIN_VERSION_PATCH 0
#endif
#ifndef VARDOLIN_VERSION_TWEAK
#define VARDOLIN_VERSION_TWEAK 0
#endif

namespace platform {

QString GetFileVersionText(int parts) {
  // parts is the index of the last number used, so it may not pass 3; 2 joins numbers[0] to
  // numbers[2]. A macro the build leaves undefined counts as 0.
  const unsigned numbers[] = {VARDOLIN_VERSION_MAJOR, VARDOLIN_VERSION_MINOR, VARDOLIN_VERSION_PATCH,
                              VARDOLIN_VERSION_TWEAK};
  if (parts < 0 || parts > 3) return QStringLiteral("?.?");
  QString out = QString::number(numbers[0]);
  for (int i = 1; i <= parts; ++i) out += QLatin1Char('.') + QString::number(numbers[i]);
  return out;
}

bool GetOSName(QString& out) {
  struct utsname u;
  // The kernel release is needed whatever the file below says, so a failure here returns before
  // out is touched.
  if (uname(&u) != 0) return false;
  QString name;
  QFile release(QStringLiteral("/etc/os-release"));
  if (release.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&release);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      if (line.startsWith(QLatin1String("PRETTY_NAME="))) {
        // 12 is the length of "PRETTY_NAME=". Quotes go only as a matching pair: "Debian" with its
        // quotes has 8 characters, and mid(1, 6) leaves the word. The size test keeps a lone quote
        // from matching itself.
        name = line.mid(12);
        if (name.size() >= 2 && (name.front() == QLatin1Char('"') || name.front() == QLatin1Char('\'')) &&
            name.back() == name.front())
          name = name.mid(1, name.size() - 2);
        break;
      }
    }
  }
  // Reached with no name when the file cannot be opened, lacks the line or gives an empty value.
  if (name.isEmpty()) name = QString::fromLocal8Bit(u.sysname);
  out = name + QLatin1Char(' ') + QString::fromLocal8Bit(u.release);
  return true;
}

namespace {

QString LoginName() {
  // The effective user id decides, not the environment, which can be set to anything. The name is
  // copied at once because a later getpwuid call may overwrite the record.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name);
  for (const char* var : {"LOGNAME", "USER"}) {
    const QString v = QString::fromLocal8Bit(qgetenv(var));
    if (!v.isEmpty()) return v;
  }
  return QString();
}

// The host name without its domain part; false with errno when it cannot be read.
bool HostName(QString& out, int& error) {
  char buf[HOST_NAME_MAX + 1] = {};
  // The last byte of the zeroed buffer is kept out of the call, so the text ends in a NUL even if
  // all the others are filled.
  if (gethostname(buf, sizeof buf - 1) != 0) {
    error = errno;
    return false;
  }
  QString name = QString::fromLocal8Bit(buf);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  // "pc.lan" becomes "pc"; a dot in first place is left alone, since cutting there would empty the
  // name.
  if (dot > 0) name.truncate(dot);
  if (name.isEmpty()) {
    error = EINVAL;
    return false;
  }
  out = name;
  return true;
}

}  // namespace

bool GetLogonUserAndDomain(QString& user, QString& domain) {
  const QString login = LoginName();
  if (login.isEmpty()) return false;
  QString host;
  int error = 0;
  // An unreadable host name is no failure here. Both outputs are set only after the login is
  // known, so a false answer leaves them as they were.
  if (!HostName(host, error)) host = QStringLiteral("localhost");
  user = login;
  domain = host;
  return true;
}

QString GetUserDomainName() {
  QString user, domain;
  if (!GetLogonUserAndDomain(user, domain)) return QString();
  return domain + QLatin1Char('\\') + user;
}

bool GetDomainControllerName(QString&) { return false; }
bool GetUserDomainGroups(QStringList&) { return false; }

QString GetUsersComputerName() {
  QString name;
  int error = 0;
  if (HostName(name, error)) return name;
  // The number shown is the errno that HostName passed on, or EINVAL for an empty name.
  ShowMessage(QStringLiteral("GetUsersComputerName failed: returned %1\n").arg(error), PromptIcon::Error,
              QStringLiteral("Error"));
  return QStringLiteral("ERROR");
}

QString ReadRegistryString(const QString&, const QString&) { return QString(); }
bool WriteRegistryString(const QString&, const QString&, const QString&) { return false; }

QString GetCurrentFolder() {
  const QString cwd = QDir::currentPath();
  return QFileInfo(cwd).isDir() ? cwd : QString();
}

bool FileExists(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir()) return false;
  QFile f(path);
  // Opening is the test, so a file that exists but may not be read by this process counts as
  // missing.
  return f.open(QIODevice::ReadOnly);
}

int ListFilesInFolder(const QString& folder, const QStringList& extensions, bool includeFolders,
                      QList<FolderEntry>& out) {
  const QDir dir(folder);
  // An empty path must be refused by itself, because QDir takes it for the current folder.
  if (folder.isEmpty() || !dir.exists() || !dir.isReadable()) return -1;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  QString base = folder;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  for (const QFileInfo& e : entries) {
    const QString name = e.fileName();
    // Only the last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar". For
    // ".profile" the dot is at 0, so the title stays whole while the filter still sees "profile".
    // Sub-folders skip the extension filter, but their titles are cut the same way.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (e.isDir()) {
      if (!includeFolders) continue;
    } else if (!extensions.isEmpty()) {
      if (dot < 0 || !extensions.contains(name.mid(dot + 1), Qt::CaseSensitive)) continue;
    }
    out.append(FolderEntry{dot > 0 ? name.left(dot) : name, base + name, e.isDir()});
  }
  // Entries the caller already had are counted too: 3 appended to a list of 2 give 5.
  return static_cast<int>(out.size());
}

bool OfferMissingFileInstall(const QString& fileName, const QString& /*installerCommandLine*/) {
  ShowMessage(ModuleBaseName() + QStringLiteral(" cannot load ") + fileName + QLatin1Char('.'), PromptIcon::Warning);
  return false;
}

bool KeepMemoryPrivate() { return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0; }

}  // namespace platform
