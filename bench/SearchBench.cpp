// The item search over 100,000 items, on SQLite (a temporary file) and, when VARDOLIN_TEST_PG
// names a server (scripts/with-postgres starts one), on PostgreSQL: the rebuild of the search
// tables, then the name, user-code and
// export searches through the search object, each the best of several runs, beside the same
// statement run bare through the access layer. Before timing, the query plan of each search
// statement is checked: a full scan of an item or keyword table is reported as a failure
// (VARDOLIN_BENCH_PLANS=1 prints every plan).
//
//   scripts/with-postgres build/bench/bench_search
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchDatabase.h"
#include "database/DaxLayer.h"
#include "database/ItemSearchProcedures.h"
#include "database/Persist.h"
#include "database/Schema.h"
#include "food/ItemSearch.h"
#include "reference/Keywords.h"
#include "support/PrivateHome.h"

using namespace daxLayer;

namespace {

// VARDOLIN_BENCH_ITEMS sets another number of items (at least 1,000), to see how a search grows.
const int kItems = std::max(1000, qEnvironmentVariableIsSet("VARDOLIN_BENCH_ITEMS")
                                      ? qEnvironmentVariableIntValue("VARDOLIN_BENCH_ITEMS")
                                      : 100000);
// VARDOLIN_BENCH_RUNS sets the number of timed runs of each search.
const int kRuns = std::max(
    1, qEnvironmentVariableIsSet("VARDOLIN_BENCH_RUNS") ? qEnvironmentVariableIntValue("VARDOLIN_BENCH_RUNS") : 5);

const char* const kFoods[] = {
    "chicken", "beef",   "pork",    "turkey",  "salmon",  "tuna",      "cod",    "shrimp", "egg",      "milk",
    "cheese",  "yogurt", "butter",  "cream",   "apple",   "banana",    "orange", "pear",   "grape",    "cherry",
    "peach",   "plum",   "lemon",   "lime",    "mango",   "pineapple", "carrot", "potato", "tomato",   "onion",
    "garlic",  "pepper", "spinach", "lettuce", "cabbage", "broccoli",  "bean",   "pea",    "lentil",   "rice",
    "wheat",   "oat",    "barley",  "corn",    "bread",   "pasta",     "noodle", "flour",  "sugar",    "honey",
    "almond",  "walnut", "peanut",  "cashew",  "olive",   "coconut",   "soy",    "tofu",   "mushroom", "pumpkin"};
const char* const kCuts[] = {"breast", "thigh", "fillet", "whole", "sliced", "ground", "diced",  "juice",
                             "sauce",  "soup",  "pie",    "salad", "dried",  "frozen", "canned", "fresh"};
const char* const kWays[] = {"raw", "boiled", "baked", "fried", "roasted", "steamed", "grilled", "smoked"};

// A deterministic spread of the vocabulary over the items.
quint32 Mix(quint32 i, quint32 salt) {
  quint32 x = i * 2654435761u + salt * 40503u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return x;
}

// 100,000 items (60 % the maker's ingredients, the rest users' ingredients and recipes) with
// their keywords, user codes, costs and a second yield for every fourth, written in bulk.
void Fill(const ConnectionPtr& conn) {
  QStringList words;
  for (const char* w : kFoods) words << QString::fromLatin1(w);
  for (const char* w : kCuts) words << QString::fromLatin1(w);
  for (const char* w : kWays) words << QString::fromLatin1(w);
  BulkInsert(conn, "UKeywordInfo", {"KeywordKey", "Name"}, [&] {
    QVector<QVariantList> rows;
    for (int i = 0; i < words.size(); ++i) rows << QVariantList{i + 1, words[i]};
    for (int i = 0; i < kItems; ++i) rows << QVariantList{words.size() + 1 + i, QStringLiteral("v%1").arg(i, 0, 36)};
    return rows;
  }());
  const auto keyOf = [&](const QString& w) { return words.indexOf(w) + 1; };
  CBulkInsert names(conn, "BaseFoodName",
                    {"PrimaryKey", "Description", "Type", "TarqCode", "NutrientRefNum", "CreateDate", "ModifyDate"});
  CBulkInsert keywords(conn, "BaseFoodKeyword", {"PrimaryKey", "KeywordKey", "Priority"});
  CBulkInsert codes(conn, "BaseFoodUserCode", {"PrimaryKey", "UserCode"});
  CBulkInsert costs(conn, "BaseFoodCost", {"PrimaryKey", "YieldKey", "Quantity", "MeasureKey", "Cost"});
  CBulkInsert measures(conn, "BaseFoodMeasure", {"PrimaryKey", "YieldKey", "Quantity", "MeasureKey", "Weight"});
  const QDateTime start(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
  for (int i = 0; i < kItems; ++i) {
    const bool maker = i < kItems * 6 / 10;
    const int key = maker ? i + 1 : 2000001 + i;
    const int type = maker || i % 3 ? 1 : 2;
    const QString food = QString::fromLatin1(kFoods[Mix(i, 1) % std::size(kFoods)]);
    const QString food2 = QString::fromLatin1(kFoods[Mix(i, 2) % std::size(kFoods)]);
    const QString cut = QString::fromLatin1(kCuts[Mix(i, 3) % std::size(kCuts)]);
    const QString way = QString::fromLatin1(kWays[Mix(i, 4) % std::size(kWays)]);
    // A word of the item's own (a brand or a variety), so that the dictionary has the size of a
    // real one: a word per item.
    const QString own = QStringLiteral("v%1").arg(i, 0, 36);
    const QString name = QStringLiteral("%1 %2 %3, %4 %5").arg(food, food2, cut, way, own);
    const QDateTime created = start.addSecs(qint64(Mix(i, 5) % (5 * 365)) * 86400);
    names.AddRow({key, name, type, maker ? 10000 + i : 0, key, created, created.addDays(Mix(i, 6) % 30)});
    // The words of the first phrase rank 1, those of the second 5.
    for (const QString& w : {food, food2, cut}) keywords.AddRow({key, keyOf(w), 1});
    keywords.AddRow({key, keyOf(way), 5});
    keywords.AddRow({key, words.size() + 1 + i, 5});
    codes.AddRow({key, QStringLiteral("UC%1").arg(i, 6, 10, QLatin1Char('0'))});
    measures.AddRow({key, 1, 1.0, 1, 100.0});
    if (i % 4 == 0) measures.AddRow({key, 2, 1.0, 1, 80.0});
    if (i % 3 == 0) costs.AddRow({key, 1, 1.0, 1, 1.25});
  }
  for (CBulkInsert* bulk : {&names, &keywords, &codes, &costs, &measures}) bulk->Finish();
}

// The plan of a statement as lines of text.
QStringList Plan(const ConnectionPtr& conn, const CPersist::SearchStatement& st) {
  QStringList lines;
  if (conn->GetBackend() == Backend::SQLite) {
    auto rs = ExecuteSQLwithResults(conn, QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, st.values);
    for (; !rs->IsEOF(); rs->MoveNext()) lines << rs->Value(QStringLiteral("detail")).toString();
    return lines;
  }
  // EXPLAIN cannot be prepared, so it goes through libpq with numbered parameters.
  QVariant handle = conn->Database().driver()->handle();
  PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
  QString sql = st.sql;
  int n = 0;
  QString numbered;
  for (QChar c : sql) numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
  std::vector<QByteArray> texts;
  for (const QVariant& v : st.values)
    texts.push_back(v.typeId() == QMetaType::QDateTime ? StoredDateText(v.toDateTime()).toUtf8()
                                                       : v.toString().toUtf8());
  std::vector<const char*> params;
  for (const QByteArray& t : texts) params.push_back(t.constData());
  // VARDOLIN_BENCH_PLANS=analyze runs the statement for the plan's actual rows and times.
  const QString explain = qEnvironmentVariable("VARDOLIN_BENCH_PLANS") == QLatin1String("analyze")
                              ? QStringLiteral("EXPLAIN ANALYZE ")
                              : QStringLiteral("EXPLAIN ");
  PGresult* r = PQexecParams(pg, (explain + numbered).toUtf8().constData(), static_cast<int>(params.size()), nullptr,
                             params.data(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) lines << QStringLiteral("EXPLAIN failed: ") + PQresultErrorMessage(r);
  for (int i = 0; i < PQntuples(r); ++i) lines << QString::fromUtf8(PQgetvalue(r, i, 0));
  PQclear(r);
  return lines;
}

// Full scans of the item and keyword tables (a scan of a CTE's rows is fine).
bool UsesIndexes(const QStringList& plan) {
  static const QRegularExpression scan(
      QStringLiteral("(^|\\W)(SCAN (b|k|bk|u|BaseFoodName|BaseFoodKeyword|UKeywordInfo|BaseFoodUserCode)( |$)|Seq Scan "
                     "on (basefoodname|basefoodkeyword|ukeywordinfo|basefoodusercode))"),
      QRegularExpression::CaseInsensitiveOption);
  for (const QString& line : plan)
    if (scan.match(line).hasMatch()) return false;
  return true;
}

double BestOf(const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  return best;
}

struct Search {
  const char* title;
  const char* procedure;  // the statement whose plan is checked
  std::function<void(daxLayer::CCommand&)> params;
  std::function<int(const ConnectionPtr&)> run;  // rows found
  bool checkPlan = true;
  // Timed before the first ANALYZE, as on a database that was never analysed (the program
  // does not analyse; PostgreSQL's autovacuum may, later).
  bool unanalysed = false;
};

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  CPersist::RegisterPersistProcedures();
  const auto names = [](const char* text, int limit) {
    return [=](const ConnectionPtr& conn) {
      SearchCriteria c;
      c.AddItemType(1);
      c.AddItemType(2);
      c.SetResultLimit(limit);
      CDatabase search(c);
      CProxyBaseFoodList list;
      bool more = false;
      if (!search.Search(conn, QString::fromLatin1(text), &list, &more))
        std::fprintf(stderr, "%s\n", qPrintable(search.GetErrorText()));
      return list.GetCount();
    };
  };
  const auto words = [](std::initializer_list<const char*> list) {
    const std::vector<const char*> w(list);
    return [=](daxLayer::CCommand& cmd) {
      cmd.AppendParameter(QStringLiteral("@strType"), QStringLiteral("1,2"));
      cmd.AppendParameter(QStringLiteral("@strTop"), QStringLiteral("500"));
      int i = 0;
      for (const char* word : w) cmd.AppendParameter(QStringLiteral("@strCrit%1").arg(++i), QString::fromLatin1(word));
    };
  };
  const auto allItemsParams = [](daxLayer::CCommand& cmd) {
    cmd.AppendParameter(QStringLiteral("@strType"), QStringLiteral("1"));
    cmd.AppendParameter(QStringLiteral("@iAllowBlanks"), -1);
  };
  const auto allItems = [](const ConnectionPtr& conn) {
    SearchCriteria c;
    c.AddItemType(1);
    c.SetResultLimit(kItems * 2);
    CDatabase search(c);
    CProxyBaseFoodList list;
    bool more = false;
    search.SearchForExport(conn, QString(), ExportSearchFlags{}, &list, &more);
    return list.GetCount();
  };
  const Search searches[] = {
      {"name: chicken breast", "spRET_SEARCH_Name", words({"chicken", "breast"}), names("chicken breast", 500)},
      {"name: ch", "spRET_SEARCH_Name", words({"ch"}), names("ch", 500)},
      {"name: pumpkin sauce smoked", "spRET_SEARCH_Name", words({"pumpkin", "sauce", "smoked"}),
       names("pumpkin sauce smoked", 500)},
      {"user code", "spRET_SEARCH_UserCode",
       [](daxLayer::CCommand& cmd) { cmd.AppendParameter(QStringLiteral("@strUC"), QStringLiteral("uc054321")); },
       [](const ConnectionPtr& conn) {
         SearchCriteria c;
         c.SetSearchKind(SearchKindUserCode);
         CDatabase search(c);
         CProxyBaseFoodList list;
         bool more = false;
         search.Search(conn, QStringLiteral("uc054321"), &list, &more);
         return list.GetCount();
       }},
      {"export: words and a year", "sp_VD_Search",
       [](daxLayer::CCommand& cmd) {
         cmd.AppendParameter(QStringLiteral("@strType"), QStringLiteral("1,2"));
         cmd.AppendParameter(QStringLiteral("@strCrit1"), QStringLiteral("chicken"));
         cmd.AppendParameter(QStringLiteral("@strCreateStart"), QStringLiteral("2022-01-01"));
         cmd.AppendParameter(QStringLiteral("@strCreateEnd"), QStringLiteral("2022-12-31"));
         cmd.AppendParameter(QStringLiteral("@iAllowBlanks"), -1);
       },
       [](const ConnectionPtr& conn) {
         SearchCriteria c;
         c.AddItemType(1);
         c.AddItemType(2);
         c.SetResultLimit(65000);
         c.SetCreateStart(QStringLiteral("2022-01-01"));
         c.SetCreateEnd(QStringLiteral("2022-12-31"));
         CDatabase search(c);
         CProxyBaseFoodList list;
         bool more = false;
         search.SearchForExport(conn, QStringLiteral("chicken"), ExportSearchFlags{}, &list, &more);
         return list.GetCount();
       }},
      {"export: all recipes with cost", "sp_VD_Search",
       [](daxLayer::CCommand& cmd) {
         cmd.AppendParameter(QStringLiteral("@strType"), QStringLiteral("2"));
         cmd.AppendParameter(QStringLiteral("@iAllowBlanks"), 0);
         cmd.AppendParameter(QStringLiteral("@iHasCost"), -1);
       },
       [](const ConnectionPtr& conn) {
         SearchCriteria c;
         c.AddItemType(2);
         c.SetResultLimit(65000);
         CDatabase search(c);
         CProxyBaseFoodList list;
         bool more = false;
         search.SearchForExport(conn, QString(), ExportSearchFlags{false, true, false, false, false}, &list, &more);
         return list.GetCount();
       },
       false},
      // What an export of all ingredients asks for: every item of one type, every yield; on a
      // database without statistics too, where the planner's guesses are the roughest.
      {"export: all items, no ANALYZE", "sp_VD_Search", allItemsParams, allItems, false, true},
      {"export: all items", "sp_VD_Search", allItemsParams, allItems, false},
  };

  struct Result {
    double search = 0, bare = 0;
    int rows = 0;
    bool indexed = true;
  };
  QMap<QString, Result> results[2];
  bool plansOk = true;
  for (int backend = 0; backend < 2; ++backend) {
    auto conn = bench::FreshDatabase(backend, QStringLiteral("vardolin_bench_search"));
    const char* name = backend == 0 ? "SQLite" : "PostgreSQL";
    if (!conn) {
      std::printf("%s: no database (set VARDOLIN_TEST_PG for PostgreSQL)\n", name);
      continue;
    }
    // VARDOLIN_BENCH_ONLY (a regular expression) times only the searches whose titles match it.
    const QRegularExpression only(qEnvironmentVariable("VARDOLIN_BENCH_ONLY"));
    const auto time = [&](bool unanalysed) {
      for (const Search& s : searches) {
        if (s.unanalysed != unanalysed) continue;
        if (!only.match(QString::fromLatin1(s.title)).hasMatch()) continue;
        auto cmd = GetSPCommand(conn, QString::fromLatin1(s.procedure));
        s.params(*cmd);
        const CPersist::SearchStatement st = CPersist::ItemSearchStatement(*cmd);
        Result r;
        const bool showPlan = !qEnvironmentVariableIsEmpty("VARDOLIN_BENCH_PLANS");
        if (s.checkPlan || showPlan) {
          const QStringList plan = Plan(conn, st);
          if (s.checkPlan) r.indexed = UsesIndexes(plan);
          if (showPlan) std::printf("%s, %s:\n  %s\n", name, s.title, qPrintable(plan.join(QStringLiteral("\n  "))));
          if (!r.indexed) {
            plansOk = false;
            std::printf("%s, %s: a full scan in the plan:\n  %s\n", name, s.title,
                        qPrintable(plan.join(QStringLiteral("\n  "))));
          }
        }
        r.rows = s.run(conn);
        r.search = BestOf([&] { s.run(conn); });
        r.bare = BestOf([&] { ExecuteSQLwithResults(conn, st.sql, st.values); });
        results[backend][QString::fromLatin1(s.title)] = r;
      }
    };
    QElapsedTimer fill;
    fill.start();
    Fill(conn);
    std::printf("%s: %d items written in %.0f ms\n", name, kItems, fill.nsecsElapsed() / 1e6);
    time(true);
    ExecuteSQLnoResults(conn, "ANALYZE");
    // The search tables rebuilt from the items' names, as the maintenance command does.
    QElapsedTimer rebuild;
    rebuild.start();
    QString error;
    if (!keywords::RebuildSearchTables(conn, error, nullptr)) std::fprintf(stderr, "rebuild: %s\n", qPrintable(error));
    ExecuteSQLnoResults(conn, "ANALYZE");
    std::printf("%s: search tables rebuilt in %.0f ms (%d keyword rows)\n", name, rebuild.nsecsElapsed() / 1e6,
                ExecuteSQLwithResults(conn, "SELECT COUNT(*) FROM BaseFoodKeyword")->Value(0).toInt());
    time(false);
  }

  std::printf("\n%-32s %10s %10s %7s %10s %10s %7s %9s %6s\n", "search (best of runs, ms)", "SQLite", "bare", "ratio",
              "PostgreSQL", "bare", "ratio", "PG/SQLite", "rows");
  for (const Search& s : searches) {
    const QString key = QString::fromLatin1(s.title);
    const Result a = results[0].value(key), b = results[1].value(key);
    std::printf("%-32s %10.2f %10.2f %7.2f %10.2f %10.2f %7.2f %9.2f %6d%s\n", s.title, a.search, a.bare,
                a.bare > 0 ? a.search / a.bare : 0, b.search, b.bare, b.bare > 0 ? b.search / b.bare : 0,
                a.search > 0 ? b.search / a.search : 0, a.rows,
                s.checkPlan ? (a.indexed && b.indexed ? "  indexed" : "  FULL SCAN") : "");
  }
  std::printf(
      "\nsearch: through CDatabase (procedure and reading into rows); bare: the procedure's statement "
      "alone; ratio: search / bare.\n");
  return plansOk ? 0 : 1;
}
