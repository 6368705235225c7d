#include "shell/ErrorLogText.h"

#include <QFile>

#include "platform/WritePath.h"

std::optional<QByteArray> ReadErrorLogFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // A run that has not happened yet has no log: an empty one stands for it, made new (never
    // over a file, nor through a link) in the folder the walk of its path holds.
    QFile made;
    QString why;
    if (!platform::OpenForWriting(made, path, QIODevice::WriteOnly | QIODevice::NewOnly, why)) return std::nullopt;
    return QByteArray();
  }
  return file.readAll();
}
