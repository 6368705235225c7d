// The search tables (a reference-layer service that the base food's save uses), on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/DeferredRows.h"
#include "database/QuickUnit.h"
#include "database/StatementsRun.h"
#include "food/Ingredient.h"
#include "reference/Keywords.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "util/ProgressDisplay.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;

namespace {

// A progress display that cancels a job at a chosen point. Only CheckCancel ever asks for the
// stop; IsCancelled stays false, so a job that polled just that one would run to its end.
class StopAfter : public CIProgressDisplay {
 public:
  explicit StopAfter(int n) : Left(n) {}
  void SetProgressText(QString) override {}
  bool IsCancelled() override { return false; }
  // Counts down before it compares, so StopAfter(2) lets the first check pass (Left becomes 1) and
  // stops at the second (0). Left keeps falling after that, so each later check says stop too.
  bool CheckCancel(QString) override { return --Left <= 0; }
  void SetRange(int, int, int) override {}
  void StepIt() override {}
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}
  int Left;
};

}  // namespace

class Keywords : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this test the fixture
    // would go on to connect.
    if (IsSkipped()) return;
    conn = Connect();
  }
  // "word:priority" per row of the item, in priority then word order (case ignored).
  QString Rows(int itemKey) {
    // Reads through the same connection that wrote the rows. A word stored twice for an item comes
    // back twice, and an item without keywords gives an empty string.
    auto rs =
        ExecuteSQLwithResults(conn,
                              QStringLiteral("SELECT k.Name, b.Priority FROM BaseFoodKeyword b JOIN UKeywordInfo k "
                                             "ON k.KeywordKey = b.KeywordKey WHERE b.PrimaryKey = ?"),
                              {itemKey});
    std::vector<std::pair<int, QString>> rows;
    for (; !rs->IsEOF(); rs->MoveNext()) rows.emplace_back(rs->Value(1).toInt(), rs->Value(0).toString());
    // Sorting here rather than in SQL keeps the expected strings independent of a database's
    // collation. Ignoring case puts "wheat" before "Whole"; a plain comparison would put the
    // capital first.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    QStringList out;
    for (const auto& [priority, name] : rows) out << name + QLatin1Char(':') + QString::number(priority);
    return out.join(QLatin1Char(' '));
  }
  daxLayer::ConnectionPtr conn;
};

// The expected rows pin how the item key and the commas set the priority. Under key 16 four words
// without a comma all get 1, while under 2500001 the first three get 0 and the fourth 4. Each
// comma moves the next words up by 4, as in 1, 5, 9.
TEST_P(Keywords, PrioritiesByNumbering) {
  struct Case {
    const char* text;
    int key;
    const char* rows;
  } cases[] = {
      {"Apple, Pear, Plum", 15, "Apple:1 Pear:5 Plum:9"},
      {"one two three four", 2500001, "one:0 three:0 two:0 four:4"},
      {"one two three four", 16, "four:1 one:1 three:1 two:1"},
      {"one two, three", 2500002, "one:1 two:1 three:5"},
      {"Baker's (raw)/x-y", 17, "Baker's:1 raw:1 x:1 y:1"},
  };
  for (const Case& c : cases) {
    QString error;
    ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QString::fromLatin1(c.text), c.key, 0, error))
        << error.toStdString();
    EXPECT_EQ(Rows(c.key), QString::fromLatin1(c.rows)) << c.text;
  }
  // The dictionary holds each word once, whatever its case.
  QString error;
  // The first case above already stored "Apple", so this call must find that entry under another
  // spelling and not add a second.
  ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QStringLiteral("APPLE"), 18, 0, error));
  EXPECT_EQ(
      ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM UKeywordInfo WHERE ci(Name) = ci('apple')"))
          ->Value(0)
          .toInt(),
      1);
  // An over-long text adds nothing: 1,024 characters are split, 1,025 are not.
  ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QString(1100, QLatin1Char('a')), 19, 0, error));
  // The call succeeds although nothing is written: a text that is too long is not an error.
  EXPECT_TRUE(Rows(19).isEmpty());
  // 204 times the five characters of "word " make 1,020, and the last "word" brings it to 1,024.
  // The item then has 205 rows for one dictionary word, so repeats within a text are kept.
  const QString longest = QStringLiteral("word ").repeated(204) + QStringLiteral("word");
  ASSERT_EQ(longest.size(), 1024);
  ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, longest, 22, 0, error));
  EXPECT_EQ(Rows(22).count(QStringLiteral("word:1")), 205);
  ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, longest + QLatin1Char('s'), 23, 0, error));
  EXPECT_TRUE(Rows(23).isEmpty());
}

// Alone, in a run that gathers its rows (which reads the abbreviations once), and in a run's unit
// that writes its rows at once.
TEST_P(Keywords, AbbreviationsAddTheirFullWordsOnce) {
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UAbbreviationsBridge (AbbrevName, FullName) VALUES "
                                           "('w/', 'with'), ('lo', 'low'), ('low', 'lo'), ('ckd', 'cooked'), "
                                           "('raw', '')"));
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    keywords::RunWords words;
    daxLayer::CDeferredRows rows(conn);
    keywords::KeywordRun run;
    // Mode 0 leaves the run at its defaults, mode 1 gathers and mode 2 does not. The run holds
    // only pointers, so words and rows are declared before it and outlive it.
    if (mode > 0) run = {.words = &words, .rows = &rows, .gather = mode == 1};
    // Each mode writes items of its own (20 and 21, 30 and 31, 40 and 41), so rows left by one
    // mode can't satisfy the checks of the next.
    const int key = 20 + 10 * mode;
    QString error;
    ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QStringLiteral("rice ckd raw"), key, 0, error, run))
        << error.toStdString();
    // Abbreviations that lead back to each other end.
    ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QStringLiteral("lo"), key + 1, 0, error, run));
    EXPECT_EQ(words.abbreviations.has_value(), mode > 0);
    // Gathered rows may still be waiting in memory, so they are written before Rows reads the
    // table.
    rows.Flush();
    // The full word is stored with a trailing blank, "cooked ", which is why a space stands before
    // its colon.
    EXPECT_EQ(Rows(key), QStringLiteral("ckd:1 cooked :1 raw:1 rice:1"));
    EXPECT_EQ(Rows(key + 1), QStringLiteral("lo:1 low :1"));
  }
}

// A word new to the dictionary costs the one statement that looks for it; a word already there,
// in whatever case, keeps its key and its one row. The same inside a run's unit, whose
// statements go ahead of their answers on PostgreSQL.
TEST_P(Keywords, AWordIsAddedOnceWithOneStatementAndFoundWhateverItsCase) {
  const auto rows = [&](const QString& word) {
    return ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM UKeywordInfo WHERE ci(Name) = ci(?)"),
                                 {word})
        ->Value(0)
        .toInt();
  };
  // The counter is a running total, so only the difference across the one call is compared.
  qint64 before = daxLayer::StatementsRun();
  const int muesli = keywords::GetKeywordKey(conn, QStringLiteral("Muesli"));
  EXPECT_EQ(daxLayer::StatementsRun() - before, 1);
  EXPECT_GT(muesli, 0);
  EXPECT_EQ(keywords::GetKeywordKey(conn, QStringLiteral("MUESLI")), muesli);
  EXPECT_EQ(rows(QStringLiteral("muesli")), 1);
  // The first spelling stays: looking up "MUESLI" did not rewrite the stored name.
  EXPECT_EQ(ExecuteSQLwithResults(conn, QStringLiteral("SELECT Name FROM UKeywordInfo WHERE KeywordKey = ?"), {muesli})
                ->Value(0)
                .toString(),
            QStringLiteral("Muesli"));

  // Three different negative values, so that a key the unit never filled in can't pass for an
  // equal one below.
  int granola = -1;
  int again = -2;
  int known = -3;
  conn->BeginTrans();
  // The careful way does nothing but return 1, so the 0 expected below shows that the quick unit
  // itself succeeded. The keys are compared only after the unit and its transaction have ended.
  const int result = daxLayer::RunQuickOrCareful(
      conn,
      [&] {
        granola = keywords::GetKeywordKey(conn, QStringLiteral("granola"));
        again = keywords::GetKeywordKey(conn, QStringLiteral("Granola"));
        known = keywords::GetKeywordKey(conn, QStringLiteral("muesli"));
        return true;
      },
      [] { return 1; });
  conn->CommitTrans();
  EXPECT_EQ(result, 0);
  EXPECT_GT(granola, 0);
  EXPECT_EQ(again, granola);
  EXPECT_EQ(known, muesli);
  EXPECT_EQ(rows(QStringLiteral("GRANOLA")), 1);
  EXPECT_EQ(rows(QStringLiteral("muesli")), 1);
}

TEST_P(Keywords, SavingAnItemWritesItsKeywordsAndTheRebuildIsAllOrNothing) {
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Supplier (SupplierKey, SupplierName) VALUES (7, 'Mill Co')"));
  auto item = IngredientBuilder(2600000).Name(QStringLiteral("Whole wheat flour")).Basis(100).Build();
  item->SetSupplierKey(7);
  QString error;
  ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(Rows(2600000), QStringLiteral("flour:0 wheat:0 Whole:0"));  // the supplier list is not loaded here

  // With the saved rows gone, what the next check finds can only come from the rebuild, which also
  // adds the supplier's words, at priority 8.
  ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodKeyword"));
  ASSERT_TRUE(keywords::RebuildSearchTables(conn, error, nullptr)) << error.toStdString();
  EXPECT_EQ(Rows(2600000), QStringLiteral("flour:0 wheat:0 Whole:0 Co:8 Mill:8"));

  // A stop keeps what was there.
  auto second = IngredientBuilder(2600001).Name(QStringLiteral("Rye")).Basis(100).Build();
  ASSERT_EQ(second->SaveToDB(conn, error), 0);
  // The second check is the one that stops, so the rebuild has already begun when it is cancelled.
  // It must then return false and leave the first item's rows as they were, supplier words
  // included.
  StopAfter stop(2);
  EXPECT_FALSE(keywords::RebuildSearchTables(conn, error, &stop));
  EXPECT_EQ(Rows(2600000), QStringLiteral("flour:0 wheat:0 Whole:0 Co:8 Mill:8"));
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so the
// fixture has to be named here.
VARDOLIN_DB_TEST_SUITE(Keywords);
