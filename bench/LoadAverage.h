#pragma once
// The machine's load average over 1, 5 and 15 minutes, printed beside a benchmark's figures: on
// a shared machine the wall times follow it.
#include <QFile>
#include <QString>
#include <QStringList>

namespace bench {

inline QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("-");
  return QString::fromLatin1(file.readAll()).split(QLatin1Char(' ')).mid(0, 3).join(QLatin1Char(' '));
}

}  // namespace bench
