#include "util/QualifiedText.h"

namespace util {

QString UnqualifyText(QStringView text, QStringView qualifier) {
  const QStringView q = qualifier;
  if (text.isEmpty() || q.isEmpty() || !text.contains(q)) return text.toString();
  QString out;
  out.reserve(text.size());
  // The opening qualifier is dropped on its own, so that it never pairs with the qualifier
  // after it: "" is an empty field, not one qualifier.
  qsizetype from = text.startsWith(q) ? q.size() : 0;
  for (qsizetype at = text.indexOf(q, from); at >= 0; at = text.indexOf(q, from)) {
    out += text.mid(from, at - from);
    from = at + q.size();
    if (text.mid(from, q.size()) == q) {
      out += q;  // a doubled qualifier stands for one
      from += q.size();
    }
  }
  out += text.mid(from);
  return out;
}

qsizetype QualifiedFieldEnd(QStringView text, QChar qualifier) {
  if (text.isEmpty() || text.front() != qualifier) return -1;
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text[i] != qualifier) continue;
    if (i + 1 < text.size() && text[i + 1] == qualifier) {
      ++i;  // a doubled qualifier is text
      continue;
    }
    return i + 1;
  }
  return -1;
}

QString FormatDelimitedField(const QString& text, QChar delimiter, bool followedByDelimiter) {
  QString field = text.contains(delimiter) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
  if (followedByDelimiter)
    field += delimiter;
  else
    field += QStringLiteral("\r\n");
  return field;
}

}  // namespace util
