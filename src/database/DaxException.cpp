#include "database/DaxException.h"

namespace daxLayer {

CAPIException::CAPIException(const QString& message) : m_lines{message} {}

CAPIException::CAPIException(const QString& message, const QChar* detail) : m_lines{message} {
  if (detail) m_lines << QString(detail);
}

CAPIException::CAPIException(const QString& message, const QString& detailLine) : m_lines{message, detailLine} {}

QString CAPIException::GetMessageWString() const {
  QString out;
  for (int i = 0; i < m_lines.size(); ++i) {
    out += m_lines[i];
    out += QLatin1Char('\n');
    out += QString(i + 1, QLatin1Char('\t'));
  }
  return out;
}

QString CAPIException::GetMessageString() const { return GetMessageWString(); }

QString MessageText(const QString& operation, const QString& detail) {
  return QStringLiteral("dax ") + operation + QStringLiteral(" : ") + detail;
}

QString MessageText(const QString& operation, const QString& column, const QString& typeTag, const QString& detail) {
  return QStringLiteral("dax ") + operation + QStringLiteral(" : ") + typeTag + QStringLiteral(" : ") + column +
         QStringLiteral(" : ") + detail;
}

QString ColumnNotFoundText(const QString& column) {
  return QStringLiteral("Column \"%1\" was not found in the recordset.").arg(column);
}

QString NoCurrentRowText() {
  return QStringLiteral("There is no current row: the recordset is at its beginning or end.");
}

QString HResultText(int32_t hr) {
  return QStringLiteral("0x") + QString::number(static_cast<uint32_t>(hr), 16).toUpper();
}

}  // namespace daxLayer
