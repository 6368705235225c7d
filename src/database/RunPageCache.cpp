#include "database/RunPageCache.h"

#include <algorithm>

#include "database/DaxLayer.h"

namespace daxLayer {

namespace {
constexpr qint64 kDefaultKibibytes = 2000;
constexpr qint64 kMostKibibytes = 64 * 1024;
}  // namespace

qint64 CRunPageCache::KibibytesFor(qint64 inputBytes) {
  return std::clamp(inputBytes / 2 / 1024, kDefaultKibibytes, kMostKibibytes);
}

CRunPageCache::CRunPageCache(const ConnectionPtr& conn, qint64 inputBytes) : m_conn(conn) {
  const qint64 kibibytes = KibibytesFor(inputBytes);
  if (!m_conn || m_conn->GetBackend() != Backend::SQLite || kibibytes <= kDefaultKibibytes) return;
  const QList<ProviderError> errors = m_conn->Errors();
  try {
    auto rs = QueryRecordset(m_conn, QStringLiteral("PRAGMA cache_size"));
    if (!rs || rs->IsEOF()) return;
    const QString before = rs->Value(0).toString();
    // A negative size is in KiB; the value is the program's own number.
    ExecuteSQLnoResults(m_conn, QStringLiteral("PRAGMA cache_size = %1").arg(-kibibytes));
    m_before = before;
  } catch (const CAPIException&) {
    // The cache keeps its size: the run is only slower, and its errors are not the run's.
    m_conn->Errors() = errors;
  }
}

CRunPageCache::~CRunPageCache() {
  if (m_before.isEmpty()) return;
  bool number = false;
  const qint64 before = m_before.toLongLong(&number);
  if (!number) return;
  const QList<ProviderError> errors = m_conn->Errors();
  try {
    ExecuteSQLnoResults(m_conn, QStringLiteral("PRAGMA cache_size = %1").arg(before));
  } catch (const CAPIException&) {
    m_conn->Errors() = errors;
  }
}

}  // namespace daxLayer
