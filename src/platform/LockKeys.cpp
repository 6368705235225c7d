#include "platform/LockKeys.h"

#include <QDir>
#include <QFile>

namespace platform {

LockKeyStates ReadLockKeyStates(const QString& ledFolder) {
  LockKeyStates states;
  const QDir folder(ledFolder.isEmpty() ? QStringLiteral("/sys/class/leds") : ledFolder);
  // The kernel lists its lights as links to their devices' folders.
  for (const QString& light : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString function = light.section(QStringLiteral("::"), -1);
    bool* lock = function == QLatin1String("capslock")     ? &states.capsLock
                 : function == QLatin1String("numlock")    ? &states.numLock
                 : function == QLatin1String("scrolllock") ? &states.scrollLock
                                                           : nullptr;
    if (!lock || *lock) continue;
    // The kernel's files report a size of 0: they are read to their end.
    QFile brightness(folder.filePath(light + QStringLiteral("/brightness")));
    if (brightness.open(QIODevice::ReadOnly)) *lock = brightness.readAll().trimmed().toInt() != 0;
  }
  return states;
}

}  // namespace platform
