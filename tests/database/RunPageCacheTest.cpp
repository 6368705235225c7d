// The page cache of a long write run: in proportion to its input within SQLite's default and
// 64 MB, set for the run and put back after it; PostgreSQL's connection is left alone.
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/RunPageCache.h"
#include "database/StatementsRun.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {

TEST(RunPageCache, HalfTheInputWithinTheDefaultAndSixtyFourMegabytes) {
  const struct {
    qint64 inputBytes;
    qint64 kibibytes;
  } cases[] = {
      {0, 2000}, {4000 * 1024, 2000}, {4002 * 1024, 2001}, {26 << 20, 13312}, {128 << 20, 65536}, {Q_INT64_C(1) << 40, 65536},
  };
  for (const auto& c : cases) EXPECT_EQ(CRunPageCache::KibibytesFor(c.inputBytes), c.kibibytes) << c.inputBytes;
}

class RunPageCacheTest : public DbTest {};

TEST_P(RunPageCacheTest, TheRunsCacheIsPutBackAfterIt) {
  auto c = Connect();
  const auto cacheSize = [&] { return QueryRecordset(c, QStringLiteral("PRAGMA cache_size"))->Value(0).toLongLong(); };
  if (IsPostgres()) {
    const qint64 before = StatementsRun();
    { const CRunPageCache cache(c, 26 << 20); }
    EXPECT_EQ(StatementsRun(), before);
    return;
  }
  const qint64 before = cacheSize();
  {
    const CRunPageCache small(c, 1 << 20);
    EXPECT_EQ(cacheSize(), before);
  }
  {
    const CRunPageCache cache(c, 26 << 20);
    EXPECT_EQ(cacheSize(), -13312);
  }
  EXPECT_EQ(cacheSize(), before);
  EXPECT_TRUE(c->Errors().isEmpty());
}

VARDOLIN_DB_TEST_SUITE(RunPageCacheTest);

}  // namespace
