// The page sums and digests that the notes beside a file name are the hashes of the very bytes
// given, whatever was hashed before: a page hashed again unchanged, changed in its last byte, under
// another number, cut short, or after many other pages, and a file summed again after one page of
// it changed. The model hashes each page itself.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>
#include <optional>
#include <vector>

#include "database/SqliteLogs.h"

namespace {

namespace sums = daxLayer::sqlitelog;

sums::ContentSum ModelPageSum(quint32 page, const QByteArray& bytes) {
  QCryptographicHash digest(QCryptographicHash::Blake2b_160);
  uchar number[4];
  qToBigEndian<quint32>(page, number);
  digest.addData(QByteArrayView(reinterpret_cast<const char*>(number), 4));
  digest.addData(bytes);
  const QByteArray d = digest.result();
  return sums::ContentSum{qFromLittleEndian<quint64>(d.constData()), qFromLittleEndian<quint64>(d.constData() + 8)};
}

QByteArray ModelDigest(const QByteArray& page) {
  return QCryptographicHash::hash(page, QCryptographicHash::Sha256).toHex();
}

QByteArray SumsTestPage(int seed, int size = 4096) {
  QByteArray page(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) page[i] = char((i * 31 + seed * 7) & 0xff);
  return page;
}

TEST(SqliteLogSums, APageIsHashedAsItsBytesStandWhateverWasHashedBefore) {
  const QByteArray a = SumsTestPage(1);
  QByteArray lastByte = a;
  lastByte[lastByte.size() - 1] = char(lastByte.back() ^ 1);
  QByteArray firstByte = a;
  firstByte[0] = char(firstByte.front() ^ 0x80);
  const QByteArray shorter = a.left(a.size() - 1);
  struct Case {
    const char* what;
    quint32 page;
    QByteArray bytes;
  };
  std::vector<Case> cases = {
      {"a page", 5, a},
      {"the same page again", 5, a},
      {"its last byte changed", 5, lastByte},
      {"back as it was", 5, a},
      {"its first byte changed", 5, firstByte},
      {"the same bytes as another page", 6, a},
      {"cut short by a byte", 5, shorter},
      {"the same page again", 5, a},
      {"a page of 64 KiB", 7, SumsTestPage(3, 65536)},
      {"the same page of 64 KiB again", 7, SumsTestPage(3, 65536)},
      {"the first page again after it", 5, a},
  };
  // Many other pages, then the first ones again, changed and not.
  for (int p = 0; p < 600; ++p) cases.push_back({"another page", quint32(100 + p), SumsTestPage(p)});
  cases.push_back({"after many others", 5, a});
  cases.push_back({"after many others, changed", 5, lastByte});
  cases.push_back({"one of the many, changed", 100, SumsTestPage(1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sums::PageSum(c.page, c.bytes), ModelPageSum(c.page, c.bytes));
    EXPECT_EQ(sums::PageDigest(c.bytes), ModelDigest(c.bytes));
  }
}

TEST(SqliteLogSums, AFileSummedAgainAfterAPageChangedHasThatPagesNewSum) {
  constexpr quint32 kPageSize = 4096;
  QByteArray file;
  for (int p = 0; p < 12; ++p) file += SumsTestPage(p, kPageSize);
  file += SumsTestPage(99, 100);  // a last piece shorter than a page
  const auto read = [&](qint64 at, qint64 bytes) { return file.mid(at, bytes); };
  const auto all = [](quint32) { return true; };
  const auto model = [&] {
    sums::ContentSum sum;
    for (qint64 at = 0, page = 1; at < file.size(); at += kPageSize, ++page)
      sum += ModelPageSum(quint32(page), file.mid(at, kPageSize));
    return sum;
  };
  const std::optional<sums::ContentSum> before = sums::SumOfPages(read, file.size(), kPageSize, all);
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, model());
  // Each page in turn changed in one byte, as a checkpoint writes it, then summed again.
  for (qint64 page = 1; page <= 13; ++page) {
    SCOPED_TRACE(page);
    const qint64 at = (page - 1) * kPageSize + (page == 13 ? 50 : kPageSize - 1);
    file[at] = char(file[at] ^ 0x10);
    const std::optional<sums::ContentSum> after = sums::SumOfPages(read, file.size(), kPageSize, all);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, model());
    EXPECT_NE(*after, *before);
    file[at] = char(file[at] ^ 0x10);
    EXPECT_EQ(*sums::SumOfPages(read, file.size(), kPageSize, all), *before);
  }
}

}  // namespace
