#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString UserDataFolder() {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  QString folder = base + QLatin1Char('/') + QLatin1String(kMakerFolder) + QLatin1Char('/') + QLatin1String(kModuleName);
  if (!QDir().mkpath(folder)) return QString();
  return folder + QLatin1Char('/');
}

QString ResolveSqliteFile(const QString& databaseName) {
  QString name = databaseName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name == QLatin1String(":memory:") || QDir::isAbsolutePath(name)) return name;
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".db");
  return UserDataFolder() + name;
}

}  // namespace platform
