// The item search against a small database, on both backends: the search procedures' rules
// (docs/SEARCH.md) as the search object reads their rows.
#include <gtest/gtest.h>

#include <QDateTime>

#include "database/Persist.h"
#include "food/ItemSearch.h"
#include "reference/Keywords.h"
#include "support/DbTest.h"

using daxLayer::ExecuteSQLnoResults;

namespace {

struct Item {
  int key;
  const char* name;
  int type;
  int tarqCode = 0;
  int usdaCode = -1;
  const char* created = "2024-03-10T12:00:00";
  const char* modified = "2024-03-10T12:00:00";
};

// Apple items of every kind the searches tell apart, and a few others.
const Item kItems[] = {
    {1001, "Apple pie, frozen", 1, 501, 1009},
    {1002, "Apple juice", 1, 502, 9016},
    {1003, "Pie crust", 1, 503, -1, "2024-01-31T23:59:59", "2024-05-01T00:00:00"},
    {2000101, "Apple pie", 2, 0, -1, "2024-02-01T00:00:00", "2024-02-29T23:59:59"},
    {2000102, "Grandma's apple pie", 2, 0, -1, "2024-03-01T00:00:00", "2024-03-02T00:00:00"},
    {2000103, "apple PIE", 1, 0, -1, "2024-04-01T00:00:00", "2024-04-01T00:00:00"},
    {2000104, "Ann Apple", 3},
    {2000105, "Pie chart label", 18},
};

class ItemSearchDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    CPersist::RegisterPersistProcedures();
    conn = Connect();
    for (const Item& i : kItems) Add(i);
    // Apple pie (recipe) has yields 1 and 5 (a measure and a cost in yield 5) and 3 (a cooked yield).
    Exec(
        "INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight) VALUES (2000101, 5, 1, 1, "
        "100)");
    Exec("INSERT INTO BaseFoodCost (PrimaryKey, YieldKey, Quantity, MeasureKey, Cost) VALUES (2000101, 5, 1, 1, 2.5)");
    Exec(
        "INSERT INTO BaseFoodCookedYield (PrimaryKey, YieldKey, PercentRefuse, CookedYield) VALUES (2000101, 3, 0, "
        "90)");
    Exec("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000101, 'AB-12')");
    Exec("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000102, 'GR-1')");
    Exec("INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (2000102, 'family recipe')");
    Exec("INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (2000101, '   ')");
    Exec(
        "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (2000101, 70), (2000101, 71), (2000102, 71), "
        "(1001, 72)");
    Exec("INSERT INTO BaseFoodBarcode (PrimaryKey, Barcode) VALUES (1001, '012345678905'), (1002, '012345999999')");
    // Apple pie is used by two recipes, Apple juice by one.
    Exec(
        "INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemKey) VALUES (1, 2000102, 2000101), "
        "(2, 2000199, 2000101), (3, 2000102, 1002)");
  }

  void Exec(const QString& sql, const QVariantList& values = {}) { ExecuteSQLnoResults(conn, sql, values); }
  void Add(const Item& i) {
    const auto date = [](const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
    QDateTime created = date(i.created), modified = date(i.modified);
    created.setTimeSpec(Qt::UTC);
    modified.setTimeSpec(Qt::UTC);
    Exec(QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, USDACode, NutrientRefNum, "
                        "CreateDate, ModifyDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {i.key, QString::fromUtf8(i.name), i.type, i.tarqCode, i.usdaCode, i.key, created, modified});
    // Ingredients and recipes keep the keywords of their names, as their save writes them.
    QString error;
    if (i.type == 1 || i.type == 2) {
      ASSERT_TRUE(keywords::AddBaseFoodKeywords(conn, QString::fromUtf8(i.name), i.key, 0, error))
          << error.toStdString();
    }
  }

  // The keys of the rows of a search, in list order.
  static QList<int> Keys(const CProxyBaseFoodList& list) {
    QList<int> keys;
    CProxyBaseFood row;
    for (int i = 0; list.GetAt(i, row); ++i) keys << row.GetKey();
    return keys;
  }
  static SearchCriteria Criteria(int kind, std::initializer_list<int> types = {}) {
    SearchCriteria c;
    c.SetSearchKind(kind);
    for (int t : types) c.AddItemType(t);
    return c;
  }
  QList<int> Search(const SearchCriteria& c, const QString& text, bool* more = nullptr, QString* error = nullptr) {
    CDatabase search(c);
    CProxyBaseFoodList list;
    bool dummy = false;
    const bool ok = search.Search(conn, text, &list, more ? more : &dummy);
    if (error) *error = search.GetErrorText();
    EXPECT_TRUE(ok || error) << search.GetErrorText().toStdString();
    return Keys(list);
  }
  QList<int> Export(const SearchCriteria& c, const QString& text, ExportSearchFlags flags = {},
                    QString* error = nullptr) {
    CDatabase search(c);
    CProxyBaseFoodList list;
    bool more = true;
    const bool ok = search.SearchForExport(conn, text, flags, &list, &more);
    if (error) *error = search.GetErrorText();
    EXPECT_TRUE(ok || error) << search.GetErrorText().toStdString();
    if (ok) {
      EXPECT_FALSE(more);
    }
    // The selection read in pages finds the same items with the same yields, whatever the page
    // size: an item's rows never straddle two pages.
    for (const int page : {1, 2, 3, 1000}) {
      SCOPED_TRACE(page);
      CDatabase paged(c);
      CProxyBaseFoodList pages;
      EXPECT_EQ(paged.SearchAllForExport(conn, text, flags, &pages, page), ok);
      EXPECT_EQ(paged.GetErrorText(), search.GetErrorText());
      EXPECT_EQ(Keys(pages), Keys(list));
      EXPECT_EQ(Yields(pages), Yields(list));
    }
    return Keys(list);
  }
  // The yield keys of each row, in list order.
  static QList<QList<int>> Yields(const CProxyBaseFoodList& list) {
    QList<QList<int>> yields;
    CProxyBaseFood row;
    for (int i = 0; list.GetAt(i, row); ++i) {
      QList<int> keys{row.GetObjectKey().GetYieldKey()};
      for (int y = 0; y < row.GetYieldCount(); ++y) keys << row.GetYieldAt(y).GetKey();
      yields << keys;
    }
    return yields;
  }

  daxLayer::ConnectionPtr conn;
};

}  // namespace

TEST_P(ItemSearchDb, NameSearchFindsEveryApplePieOnceWithItsYieldsTogether) {
  CDatabase search(Criteria(0, {1, 2}));
  CProxyBaseFoodList list;
  bool more = true;
  ASSERT_TRUE(search.Search(conn, QStringLiteral("apple pie"), &list, &more)) << search.GetErrorText().toStdString();
  EXPECT_FALSE(more);
  // Whole name first (both items named "apple pie", by key), then the recipes' favourite
  // (frequency), the other user item, then the maker's item by the word search.
  EXPECT_EQ(Keys(list), (QList<int>{2000101, 2000103, 2000102, 1001}));
  CProxyBaseFood pie;
  ASSERT_TRUE(list.GetAt(0, pie));
  EXPECT_EQ(pie.GetName(), QStringLiteral("Apple pie"));
  EXPECT_EQ(pie.GetObjectKey().GetYieldKey(), 1);
  EXPECT_EQ(pie.GetObjectType(), 2);
  EXPECT_EQ(pie.GetUserCode(), QStringLiteral("AB-12"));
  ASSERT_EQ(pie.GetYieldCount(), 2);
  EXPECT_EQ(pie.GetYieldAt(0).GetKey(), 3);
  EXPECT_EQ(pie.GetYieldAt(1).GetKey(), 5);
  EXPECT_FALSE(pie.GetYieldAt(1).GetName().isEmpty());
  CProxyBaseFood frozen;
  ASSERT_TRUE(list.GetAt(3, frozen));
  EXPECT_EQ(frozen.GetTarqCode(), 501);
  EXPECT_EQ(frozen.GetUSDACode(), 1009);
  EXPECT_TRUE(frozen.IsTarqItem());
}

TEST_P(ItemSearchDb, WordsMatchKeywordBeginningsAndNamesOfOtherItems) {
  struct Case {
    const char* text;
    std::initializer_list<int> types;
    QList<int> keys;
  } cases[] = {
      {"APPL", {1, 2}, {2000101, 2000103, 2000102, 1002, 1001}},  // priority, then name
      {"pie", {1}, {2000103, 1001, 1003}},
      {"crust pie", {}, {1003}},
      {"apple", {3}, {2000104}},  // a person by its name
      {"chart", {}, {2000105}},
      {"ple", {1, 2}, {}},  // a keyword's middle is no match
      {"100%", {}, {}},
  };
  for (const Case& k : cases) {
    SearchCriteria c = Criteria(1, k.types);
    c.SetSearchKind(0);
    c.PerformFrequencySearch = false;
    CDatabase search(c);
    CProxyBaseFoodList list;
    bool more = false;
    // The word search alone.
    int found = 0;
    ASSERT_TRUE(search.ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_Name"), QString::fromUtf8(k.text), &found,
                                         &list, &more))
        << search.GetErrorText().toStdString();
    EXPECT_EQ(Keys(list), k.keys) << k.text;
  }
}

TEST_P(ItemSearchDb, TheLimitReadsFiveHundredRowsAndTellsOfMore) {
  for (int i = 0; i < 600; ++i)
    Exec("INSERT INTO BaseFoodName (PrimaryKey, Description, Type) VALUES (?, ?, 4)",
         {2100000 + i, QStringLiteral("Menu %1").arg(i, 3, 10, QLatin1Char('0'))});
  bool more = false;
  QList<int> keys = Search(Criteria(0, {4}), QString(), &more);
  EXPECT_EQ(keys.size(), 500);
  EXPECT_TRUE(more);
  EXPECT_EQ(keys.first(), 2100000);
  Exec("DELETE FROM BaseFoodName WHERE PrimaryKey >= 2100500");
  keys = Search(Criteria(0, {4}), QString(), &more);
  EXPECT_EQ(keys.size(), 500);
  EXPECT_FALSE(more);
}

TEST_P(ItemSearchDb, PrimaryKeySearchLooksInEachType) {
  QString error;
  EXPECT_EQ(Search(Criteria(7, {1, 2}), QStringLiteral("2000101"), nullptr, &error), QList<int>{2000101});
  EXPECT_EQ(error, QStringLiteral("No records returned."));
  EXPECT_EQ(Search(Criteria(7, {1}), QStringLiteral("1003\u00A0"), nullptr, &error), QList<int>{1003});
  // Read whole, as every key is: "1003abc" names no item, not item 1003.
  EXPECT_EQ(Search(Criteria(7, {1}), QStringLiteral("1003abc"), nullptr, &error), QList<int>{});
  EXPECT_EQ(error, QStringLiteral("1003abc is not a valid key "));
  CDatabase search(Criteria(7, {1}));
  CProxyBaseFoodList list;
  bool more = false;
  EXPECT_FALSE(search.Search(conn, QStringLiteral("2000101"), &list, &more));
  EXPECT_EQ(search.GetErrorText(), QStringLiteral("No records returned."));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_P(ItemSearchDb, ExportSelectionFiltersByDatesGroupsAndValues) {
  // All items of a type, by name.
  EXPECT_EQ(Export(Criteria(0, {2}), QString()), (QList<int>{2000101, 2000102}));
  EXPECT_EQ(Export(Criteria(0, {1, 2}), QStringLiteral("pie")), (QList<int>{2000101, 2000103, 1001, 2000102, 1003}));
  // Dates: whole days, both ends included.
  SearchCriteria dates = Criteria(0, {1, 2});
  dates.SetCreateStart(QStringLiteral("2024-02-01"));
  dates.SetCreateEnd(QStringLiteral("2024-03-01"));
  EXPECT_EQ(Export(dates, QString()), (QList<int>{2000101, 2000102}));
  dates.SetModifiedEnd(QStringLiteral("2024-02-29"));
  EXPECT_EQ(Export(dates, QString()), (QList<int>{2000101}));
  SearchCriteria modified = Criteria(0, {1});
  modified.SetModifiedStart(QStringLiteral("2024-04-01"));
  EXPECT_EQ(Export(modified, QString()), (QList<int>{2000103, 1003}));
  // Groups: all of them, or any with the or-search.
  SearchCriteria groups = Criteria(0, {1, 2});
  groups.SetIncludedGroups(CLongVector(QStringLiteral("70,71")));
  EXPECT_EQ(Export(groups, QString()), (QList<int>{2000101}));
  groups.SetOrSearch(1);
  EXPECT_EQ(Export(groups, QString()), (QList<int>{2000101, 2000102}));
  // Has-flags count only when blanks are not allowed; blank notes are no notes.
  ExportSearchFlags flags;
  flags.HasNotes = true;
  EXPECT_EQ(Export(Criteria(0, {2}), QString(), flags).size(), 2);
  flags.AllowBlanks = false;
  EXPECT_EQ(Export(Criteria(0, {2}), QString(), flags), (QList<int>{2000102}));
  flags = ExportSearchFlags{true, true, false, false, false};
  EXPECT_EQ(Export(Criteria(0, {1, 2}), QString(), flags), (QList<int>{2000101}));
  // Nothing found is a failure with its own text.
  QString error;
  EXPECT_TRUE(Export(Criteria(0, {4}), QString(), {}, &error).isEmpty());
  EXPECT_EQ(error, QStringLiteral("No records returned."));
}

// Pages of the selection follow its order across items without a name (SQLite orders them first,
// PostgreSQL last; the selection leaves them out) and names equal but for their case: every page
// size finds what the whole selection finds, in its order (the Export helper compares them).
TEST_P(ItemSearchDb, ExportPagesFollowTheOrderAcrossNamelessItemsAndEqualNames) {
  for (const int key : {2000201, 2000202, 2000203})
    Exec(QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, NutrientRefNum) VALUES (?, NULL, 1, ?)"),
         {key, key});
  Exec(QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, NutrientRefNum) VALUES "
                      "(2000204, 'APPLE PIE', 1, 2000204), (2000100, 'apple pie', 2, 2000100)"));
  EXPECT_EQ(Export(Criteria(0, {1, 2}), QString()),
            (QList<int>{1002, 2000100, 2000101, 2000103, 2000204, 1001, 2000102, 1003}));
}

TEST_P(ItemSearchDb, MalformedParametersFailTheSearchAndChangeNothing) {
  SearchCriteria c = Criteria(0, {2});
  c.SetCreateStart(QStringLiteral("2024-13-01"));
  QString error;
  EXPECT_TRUE(Export(c, QString(), {}, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("@strCreateStart"))) << error.toStdString();
  // A key list or count that is not one is refused before any SQL runs.
  for (const auto& [name, value] :
       {std::pair{"@strType", "1) OR (1=1"}, std::pair{"@strGroupInc", "5,6)"},
        std::pair{"@strTop", "10; DELETE FROM BaseFoodName"}, std::pair{"@strType", "1,,2"}}) {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_SEARCH_Name"));
    cmd->AppendParameter(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_THROW(cmd->Execute(), daxLayer::CAPIException) << name << " " << value;
  }
  EXPECT_EQ(Search(Criteria(4, {}), QStringLiteral("x' OR '1'='1")), QList<int>{});
  EXPECT_EQ(
      daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodName"))->Value(0).toInt(), 8);
}

// The export selection has no result limit: 70,000 items (more than one search may read) are
// all found, in pages, each once and in name order.
TEST_P(ItemSearchDb, ExportSelectionFindsEveryItemBeyondTheSearchLimit) {
  constexpr int kBulk = 70000;
  Exec(QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
                      "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, USDACode, NutrientRefNum) "
                      "SELECT 3000000 + n, 'Bulk ' || (100000 + n), 7, 0, -1, 3000000 + n FROM seq")
           .arg(kBulk));
  SearchCriteria criteria = Criteria(0, {7});
  criteria.SetResultLimit(65000);
  CDatabase search(criteria);
  CProxyBaseFoodList list;
  ASSERT_TRUE(search.SearchAllForExport(conn, QString(), {}, &list)) << search.GetErrorText().toStdString();
  ASSERT_EQ(list.GetCount(), kBulk);
  const QList<int> keys = Keys(list);
  for (int i = 0; i < kBulk; ++i) ASSERT_EQ(keys[i], 3000001 + i) << "at " << i;
  EXPECT_EQ(search.GetSearchCriteria().GetResultLimit(), 65000);
  // One search still stops at its limit and says there was more.
  bool more = false;
  CProxyBaseFoodList limited;
  ASSERT_TRUE(search.SearchForExport(conn, QString(), {}, &limited, &more));
  EXPECT_EQ(limited.GetCount(), 65000);
  EXPECT_TRUE(more);
}

TEST_P(ItemSearchDb, CodeSearchesFindTheirCodes) {
  struct Case {
    int kind;
    const char* text;
    QList<int> keys;
  } cases[] = {
      {2, "501", {1001}},      {2, "", {}},         {3, "01009", {1001}},        {3, "12.5", {}},
      {4, "ab-12", {2000101}}, {4, "AB", {}},       {8, "012345678905", {1001}}, {8, "012345*", {1001, 1002}},
      {8, "*999999", {1002}},  {10, "502", {1002}}, {9, "gr-1", {2000102}},
  };
  for (const Case& k : cases) EXPECT_EQ(Search(Criteria(k.kind), QString::fromUtf8(k.text)), k.keys) << k.text;
  QString error;
  Search(Criteria(2), QStringLiteral("12.5"), nullptr, &error);
  EXPECT_EQ(error, QStringLiteral("12.5 is not a valid TARQ code "));
}

TEST_P(ItemSearchDb, DeletablesAreTheUsersItems) {
  EXPECT_EQ(Search(Criteria(5, {1, 2}), QStringLiteral("apple")), (QList<int>{2000101, 2000103, 2000102}));
  EXPECT_EQ(Search(Criteria(6), QStringLiteral("AB-12")), QList<int>{2000101});
  SearchCriteria unlimited = Criteria(5, {1});
  unlimited.SetResultLimit(0);
  EXPECT_EQ(Search(unlimited, QString()).size(), 0);  // a limit of 0 reads no rows
}

TEST_P(ItemSearchDb, CombinedItemSearchTakesTheKindsCriteria) {
  SearchCriteria c = Criteria(3, {1, 2});
  c.SetUseItemSearch(true);
  EXPECT_EQ(Search(c, QStringLiteral("01009")), QList<int>{1001});
  c.SetSearchKind(0);
  EXPECT_EQ(Search(c, QStringLiteral("apple pie")), (QList<int>{2000101, 2000103, 1001, 2000102}));
  c.SetSearchKind(4);
  EXPECT_EQ(Search(c, QStringLiteral("gr-1")), QList<int>{2000102});
  c.SetSearchKind(2);
  EXPECT_EQ(Search(c, QStringLiteral("503")), QList<int>{1003});
}

TEST_P(ItemSearchDb, HighLowSearchComparesStoredValues) {
  for (const auto& [key, value] : {std::pair{1001, 12.0}, std::pair{1002, 0.5}, std::pair{2000101, 30.0}}) {
    Exec("INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, 204, ?)",
         {key, value});
    Exec("INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (?, 1001, 100)", {key});
  }
  CNutrientSearchCriteria conditions;
  conditions.Add(204, NutrientOpGreaterEqual, 12);
  conditions.Add(203, NutrientOpLess, -1);  // no amount: the search fails
  CDatabase search(Criteria(11, {1, 2}));
  CProxyBaseFoodList list;
  bool more = false;
  EXPECT_FALSE(search.Search(conn, QString(), &conditions, &list, &more));
  EXPECT_TRUE(search.GetErrorText().contains(QStringLiteral("@strNutValue2"))) << search.GetErrorText().toStdString();
  conditions.Clear();
  conditions.Add(204, NutrientOpGreaterEqual, 12);
  conditions.Add(203, NutrientOpGreaterEqual, 0);  // a nutrient without stored values: nothing qualifies
  EXPECT_TRUE(search.Search(conn, QString(), &conditions, &list, &more));
  EXPECT_EQ(list.GetCount(), 0);
  conditions.Clear();
  conditions.Add(204, NutrientOpGreaterEqual, 12);
  ASSERT_TRUE(search.Search(conn, QStringLiteral("apple"), &conditions, &list, &more))
      << search.GetErrorText().toStdString();
  EXPECT_EQ(Keys(list), (QList<int>{2000101, 1001}));
  CProxyBaseFood row;
  ASSERT_TRUE(list.GetAt(1, row));
  EXPECT_DOUBLE_EQ(row.GetBasisWeight(), 100);
  CNutrientSearchCriterion value;
  ASSERT_TRUE(row.FindNutrientValue(value, 204));
  EXPECT_DOUBLE_EQ(value.GetValue(), 12);
  EXPECT_EQ(row.GetNutrientValueCount(), 1);
}

TEST_P(ItemSearchDb, ActivitiesAreFoundByTheWordsOfTheirNames) {
  CDatabase search;
  CProxyActivityList list;
  ASSERT_TRUE(search.SearchActivities(conn, QStringLiteral("Bicycling, leisure"), &list))
      << search.GetErrorText().toStdString();
  ASSERT_GE(list.GetCount(), 1);
  CProxyActivity row;
  ASSERT_TRUE(list.GetAt(0, row));
  EXPECT_TRUE(row.GetName().startsWith(QStringLiteral("Bicycling, leisure")));
  EXPECT_EQ(row.GetObjectKey().GetType(), ObjActivity);
  EXPECT_EQ(row.GetObjectKey().GetYieldKey(), 1);
  EXPECT_GT(row.GetMETs(), 0);
  CProxyActivityList none;
  ASSERT_TRUE(search.SearchActivities(conn, QStringLiteral("Bicycling"), &none));
  for (int i = 0; none.GetAt(i, row); ++i) EXPECT_NE(row.GetObjectKey().GetKey(), 100) << "a heading was listed";
}

VARDOLIN_DB_TEST_SUITE(ItemSearchDb);
