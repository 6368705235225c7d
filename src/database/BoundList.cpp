#include "database/BoundList.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "database/DaxConnection.h"

namespace daxLayer {

namespace {
QString UpToNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}
QString JsonList(const QJsonArray& list) {
  return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
}  // namespace

QString BoundTextList(Backend backend, const QStringList& texts) {
  if (backend != Backend::PostgreSQL) {
    QJsonArray list;
    for (const QString& text : texts) list.append(UpToNul(text));
    return JsonList(list);
  }
  // Every element quoted, its backslashes and quotes escaped: no text reads as NULL or splits.
  QStringList items;
  for (const QString& text : texts) {
    QString item = UpToNul(text);
    item.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    items << QLatin1Char('"') + item + QLatin1Char('"');
  }
  return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString BoundNumberList(Backend backend, const QList<qint64>& numbers) {
  QStringList items;
  for (const qint64 number : numbers) items << QString::number(number);
  return backend == Backend::PostgreSQL ? QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}')
                                        : QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace daxLayer
