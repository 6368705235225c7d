#include "app/DataLinkFile.h"

#include <QFile>

#include "platform/Paths.h"
#include "platform/TextCodec.h"

bool ReadDataLinkFile(const QString& path, CDataLink& out, QString& why) {
  // A data-link file in the program's own folder says which database every run writes: read only
  // where it is the user's alone.
  if (const QString problem = platform::OwnDataFileProblem(path); !problem.isEmpty()) {
    why = QStringLiteral("The data-link file %1 is not read: %2").arg(path, problem);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("The data-link file %1 cannot be read.").arg(path);
    return false;
  }
  // Read whole (a data-link file is a line or two; one past the bound is no such file, and a
  // part of it could name another connection), in the encoding it is in (UTF-16 with its mark, as
  // such files are saved, or without it; UTF-8; a line that is not UTF-8 as Windows-1252), never
  // with bytes replaced.
  constexpr qint64 kLargest = 1024 * 1024;
  const QByteArray bytes = file.read(kLargest + 1);
  if (file.error() != QFileDevice::NoError) {
    why = QStringLiteral("The data-link file %1 cannot be read: %2.").arg(path, file.errorString());
    return false;
  }
  if (bytes.size() > kLargest) {
    why = QStringLiteral("The data-link file %1 cannot be read: it is larger than 1 MiB, which no data-link file is.")
              .arg(path);
    return false;
  }
  QStringList lines;
  int badLine = 0;
  qsizetype badByte = 0;
  if (!platform::DecodeTextFileLines(bytes, lines, &badLine, &badByte)) {
    why = QStringLiteral(
              "The data-link file %1 cannot be read: its line %2 (byte %3) is no UTF-16 text, which its "
              "byte-order mark says it is.")
              .arg(path, QString::number(badLine), QString::number(badByte));
    return false;
  }
  QString initString;
  for (QString line : lines) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('['))) continue;
    initString = line;
    break;
  }
  if (!initString.contains(QLatin1Char('='))) {
    why = QStringLiteral("The data-link file %1 names no connection.").arg(path);
    return false;
  }
  CDataLink link;
  for (const QString& part : initString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = part.left(eq).trimmed().toLower();
    const QString value = part.mid(eq + 1).trimmed();
    if (key == QLatin1String("provider"))
      link.provider = value;
    else if (key == QLatin1String("data source"))
      link.dataSource = value;
    else if (key == QLatin1String("initial catalog"))
      link.catalog = value;
    else if (key == QLatin1String("user id"))
      link.userId = value;
    else if (key == QLatin1String("integrated security"))
      link.integratedSecurity = value.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0;
    else if (key == QLatin1String("password") && !value.isEmpty()) {
      why = QStringLiteral(
                "The data-link file %1 holds a password, which the program does not take from a file: remove it "
                "and give the password through ~/.pgpass or a PostgreSQL service file.")
                .arg(path);
      return false;
    }
  }
  out = link;
  return true;
}
