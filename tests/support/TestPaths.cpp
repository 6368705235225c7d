#include "support/TestPaths.h"

#include <QFile>
#include <QRegularExpression>

namespace testsupport {

QString SourcePath(const QString& relative) { return QStringLiteral(VARDOLIN_SOURCE_ROOT "/") + relative; }

QString BuildPath(const QString& relative) { return QStringLiteral(VARDOLIN_BUILD_ROOT "/") + relative; }

QString CodeOf(const QString& text) {
  static const QRegularExpression lineComment(QStringLiteral("//[^\\n]*"));
  static const QRegularExpression blockComment(QStringLiteral("/\\*.*?\\*/"),
                                               QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression literal(QStringLiteral("\"(?:\\\\.|[^\"\\\\\\n])*\""));
  QString code = text;
  code.replace(lineComment, QString());
  code.replace(blockComment, QString());
  code.replace(literal, QStringLiteral("\"\""));
  return code;
}

QString CodeOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return CodeOf(QString::fromUtf8(file.readAll()));
}

}  // namespace testsupport
