/*
 * Composes the failure text of a persistence boundary and empties the connection's provider error
 * list while doing so.
 */
#include "database/PersistError.h"

namespace daxLayer {

QString TraceADOErrors(const ConnectionPtr& conn) {
  if (!conn) return QStringLiteral("_ConnectionPtr == NULL");
  QList<ProviderError>& errors = conn->Errors();
  QString text = QStringLiteral("ADO Errors: %1\r\n").arg(errors.size());
  for (const ProviderError& e : errors) text += QStringLiteral("\t%1\t%2\r\n").arg(e.description).arg(e.number);
  errors.clear();
  return text;
}

namespace detail {
void AppendFailure(const ConnectionPtr& conn, QString& errorText, const PersistBoundary& b, const QString& text) {
  if (b.replacing)
    errorText = text;
  else
    errorText += text;
  const QString tag = b.tag ? QString::fromUtf8(b.tag) : QString();
  // At most one of the two calls runs. The order is text, provider errors, tag with adoBeforeTag,
  // otherwise text, tag, provider errors.
  if (b.adoErrors && b.adoBeforeTag) errorText += TraceADOErrors(conn);
  errorText += tag;
  if (b.adoErrors && !b.adoBeforeTag) errorText += TraceADOErrors(conn);
}
}  // namespace detail

}  // namespace daxLayer
