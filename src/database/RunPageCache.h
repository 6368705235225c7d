#pragma once
// The page cache of an SQLite connection for a long write run. SQLite keeps 2 MB of pages by
// default; a run that writes a large file's rows into tables and indexes many times that size
// in one transaction then finds almost no page it needs in the cache: it reads each page again
// from the file and writes dirty pages out to the log before their transaction ends, again and
// again (an import of 100,000 items spends a third of its time so). While one lives, the
// connection keeps more pages: half the size of the run's input, at most 64 MB, so that what
// the run holds stays in proportion to what it reads. Its size of before is put back at its
// end. PostgreSQL keeps its pages in the server: nothing changes there.
#include <QString>
#include <QtGlobal>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {

class CRunPageCache {
 public:
  CRunPageCache(const ConnectionPtr& conn, qint64 inputBytes);
  ~CRunPageCache();
  CRunPageCache(const CRunPageCache&) = delete;
  CRunPageCache& operator=(const CRunPageCache&) = delete;

  // The cache a run of that much input gets, in KiB (SQLite's default, 2,000, at the least).
  static qint64 KibibytesFor(qint64 inputBytes);

 private:
  ConnectionPtr m_conn;
  QString m_before;  // the cache_size of before; empty when nothing was changed
};

}  // namespace daxLayer
