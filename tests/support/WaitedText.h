#pragma once
// A program that met a database locked by another says how long it waited, and a loaded machine
// stretches that wait past the one its settings give. A test compares the rest of the line: the
// time said, whatever it is, reads as the settings' one second.
#include <QRegularExpression>
#include <QString>

namespace testsupport {

inline QString AsWaitedOneSecond(QString line) {
  static const QRegularExpression waited(
      QStringLiteral("stayed locked for the [1-9][0-9]* seconds? the program waited"));
  return line.replace(waited, QStringLiteral("stayed locked for the 1 second the program waited"));
}

}  // namespace testsupport
