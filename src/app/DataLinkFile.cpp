#include "app/DataLinkFile.h"

#include <QFile>
#include <QStringConverter>

#include "platform/TextCodec.h"

namespace {
QString DecodeFile(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    auto decode = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return decode(bytes.mid(2));
  }
  return platform::DecodeText(bytes);
}
}  // namespace

bool ReadDataLinkFile(const QString& path, CDataLink& out, QString& why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("The data-link file %1 cannot be read.").arg(path);
    return false;
  }
  QString initString;
  for (QString line : DecodeFile(file.read(64 * 1024)).split(QLatin1Char('\n'))) {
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
