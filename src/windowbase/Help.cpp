#include "windowbase/Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/ServiceRegistry.h"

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
  if (contextId > 0) {
    const QString page = folder.filePath(QStringLiteral("%1.html").arg(contextId));
    if (QFileInfo::exists(page)) return QUrl::fromLocalFile(page);
    // The folder's own list of shared pages names a file of the folder, nothing beyond it.
    const QString shared =
        QFileInfo(platform::ReadProfileString(folder.filePath(QStringLiteral("topics.ini")), QStringLiteral("Topics"),
                                              QString::number(contextId), QString(), 256))
            .fileName();
    if (!shared.isEmpty() && QFileInfo::exists(folder.filePath(shared)))
      return QUrl::fromLocalFile(folder.filePath(shared));
  }
  return QUrl::fromLocalFile(folder.filePath(QStringLiteral("index.html")));
}

void OpenHelpTopic(int contextId) {
  const QUrl url = HelpTopicUrl(contextId);
  // A browser opening a missing page shows nothing useful: the user is told which page is
  // missing instead.
  if (!QFileInfo::exists(url.toLocalFile())) {
    platform::ShowMessage(QStringLiteral("There is no help for this topic: the help page %1 is missing.")
                              .arg(QDir::toNativeSeparators(url.toLocalFile())),
                          platform::PromptIcon::Information);
    return;
  }
  if (Opener()) {
    Opener()(url);
    return;
  }
  // Without a browser the desktop only says so on standard error: the user is told here.
  if (!QDesktopServices::openUrl(url))
    platform::ShowMessage(QStringLiteral("The help page %1 could not be opened: no program to show it was found.")
                              .arg(QDir::toNativeSeparators(url.toLocalFile())),
                          platform::PromptIcon::Information);
}

void SetHelpOpener(std::function<void(const QUrl&)> opener) { Opener() = std::move(opener); }

bool HasHelpOpener() { return bool(Opener()); }
VARDOLIN_REGISTER_SERVICE("help window", &HasHelpOpener);

}  // namespace windowbase
