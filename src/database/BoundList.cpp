#include "database/BoundList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <limits>

#include "database/DaxConnection.h"
#include "database/DaxValues.h"

namespace daxLayer {

namespace {
QString JsonList(const QJsonArray& list) {
  return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
}  // namespace

QString BoundTextList(Backend backend, const QStringList& texts) {
  if (backend != Backend::PostgreSQL) {
    QJsonArray list;
    for (const QString& text : texts) list.append(StoredText(text));
    return JsonList(list);
  }
  // Every element quoted, its backslashes and quotes escaped: no text reads as NULL or splits.
  QStringList items;
  for (const QString& text : texts) {
    QString item = StoredText(text);
    item.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    items << QLatin1Char('"') + item + QLatin1Char('"');
  }
  return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

namespace {
// Each number written in place: a string per number cost more than the rows a read ahead's
// list finds.
template <class N>
QString NumberList(Backend backend, const QList<N>& numbers) {
  const bool postgres = backend == Backend::PostgreSQL;
  QByteArray text;
  text.reserve(numbers.size() * (std::numeric_limits<N>::digits10 + 3) + 2);
  text += postgres ? '{' : '[';
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += ',';
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, numbers.at(i));
    text.append(digits, written.ptr - digits);
  }
  text += postgres ? '}' : ']';
  return QString::fromLatin1(text);
}
}  // namespace

QString BoundNumberList(Backend backend, const QList<qint64>& numbers) { return NumberList(backend, numbers); }

QString BoundNumberList(Backend backend, const QList<int>& numbers) { return NumberList(backend, numbers); }

}  // namespace daxLayer
