#include "shell/ErrorLogText.h"

#include <QFile>

std::optional<QByteArray> ReadErrorLogFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // A run that has not happened yet has no log: an empty one stands for it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return std::nullopt;
    return QByteArray();
  }
  return file.readAll();
}
