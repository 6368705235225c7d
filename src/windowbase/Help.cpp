#include "windowbase/Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace windowbase {

namespace {
std::function<void(const QUrl&)>& Opener() {
  static std::function<void(const QUrl&)> opener;
  return opener;
}
}  // namespace

QString HelpFolder() {
  const QString fromEnvironment = qEnvironmentVariable("VARDOLIN_HELP_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

QUrl HelpTopicUrl(int contextId) {
  const QDir folder(HelpFolder());
  const QString page = folder.filePath(QStringLiteral("%1.html").arg(contextId));
  if (contextId > 0 && QFileInfo::exists(page)) return QUrl::fromLocalFile(page);
  return QUrl::fromLocalFile(folder.filePath(QStringLiteral("index.html")));
}

void OpenHelpTopic(int contextId) {
  const QUrl url = HelpTopicUrl(contextId);
  if (Opener())
    Opener()(url);
  else
    QDesktopServices::openUrl(url);
}

void SetHelpOpener(std::function<void(const QUrl&)> opener) { Opener() = std::move(opener); }

}  // namespace windowbase
