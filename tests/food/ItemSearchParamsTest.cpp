// What the item search object sends to the search procedures and how it reads their rows,
// against a fake of the procedure registry that records every call's parameters and answers
// with prepared rows.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "database/Persist.h"
#include "food/ItemSearch.h"
#include "support/PrintQString.h"

using daxLayer::CCommand;
using daxLayer::RecordsetPtr;

namespace {

using Params = QList<QPair<QString, QVariant>>;

// One recorded run of a procedure, copied while the command executes, so a test can still check it
// after the search has released the command.
struct Call {
  QString procedure;
  // Kept in the order they were appended. Tests compare whole lists, so a parameter that moves,
  // disappears or is added fails them even when its value is right.
  Params params;
  int timeout = 0;
};

// One prepared result row of an item search.
struct Row {
  // The defaults describe a plain item: its base yield 1, no product (-1) and a name that is not
  // empty, because a row with an empty name is not listed.
  Row(int key, int yieldKey = 1, const char* name = "Item", int productKey = -1, const char* productName = "",
      const char* yieldName = "")
      : key(key),
        yieldKey(yieldKey),
        name(QString::fromUtf8(name)),
        productKey(productKey),
        productName(QString::fromUtf8(productName)),
        yieldName(QString::fromUtf8(yieldName)) {}
  int key;
  int yieldKey;
  QString name;
  int productKey;
  QString productName;
  QString yieldName;
};

// Install replaces exactly these names. A search that starts calling another procedure needs its
// name added here, or the call is neither recorded nor answered by the fake.
const char* const kProcedures[] = {
    "spRET_SEARCH_WholeName",  "spRET_SEARCH_Frequency",         "spRET_SEARCH_UserAdded",    "spRET_SEARCH_Name",
    "spRET_SEARCH_HiLo",       "spRET_SEARCH_TarqCode",          "spRET_SEARCH_USDACode",     "spRET_SEARCH_UserCode",
    "spRET_SEARCH_UPC",        "spRET_SEARCH_Deletables",        "spRET_SEARCH_ItemSearch",   "sp_VD_Search",
    "sp_VD_Search_PrimaryKey", "spRET_SEARCH_ActivitySubstring", "spRET_BaseFoodNutrientInfo"};

// The installed handlers hold a pointer to this object, so it must outlive their registration. The
// fixture sees to that by registering the real procedures in TearDown, which runs before its
// members are destroyed.
class FakeRegistry {
 public:
  std::vector<Call> calls;
  // Answers per procedure, used in turn; a procedure without one answers no rows.
  std::map<QString, std::deque<std::function<RecordsetPtr(CCommand&)>>> answers;

  // Each handler records its call first and then takes the next prepared answer, so a call that
  // ends in an exception is recorded too.
  void Install() {
    for (const char* name : kProcedures)
      daxLayer::RegisterProcedure(QString::fromLatin1(name), [this, name](CCommand& cmd) {
        Call call{QString::fromLatin1(name), {}, cmd.GetCommandTimeout()};
        for (const daxLayer::CParameter& p : cmd.Parameters()) call.params << qMakePair(p.name, p.value);
        calls.push_back(call);
        // Looking up a procedure that has no answers creates an empty queue for it, which leads to
        // the empty recordset below.
        auto& queue = answers[call.procedure];
        if (queue.empty()) return Items({});
        // The answer is taken off the queue before it runs. One that throws is therefore used up
        // as well, and the next call gets the next answer.
        auto answer = queue.front();
        queue.pop_front();
        return answer(cmd);
      });
  }
  // Queues one answer for one call, so a procedure expected to run twice needs two. The rows are
  // copied into the handler and may be temporaries.
  void Answer(const char* procedure, const QVector<Row>& rows) {
    answers[QString::fromLatin1(procedure)].push_back([rows](CCommand&) { return Items(rows); });
  }
  // For answers that check the command, throw, or return columns other than those of an item
  // search.
  void Answer(const char* procedure, std::function<RecordsetPtr(CCommand&)> fn) {
    answers[QString::fromLatin1(procedure)].push_back(std::move(fn));
  }
  QStringList Procedures() const {
    QStringList names;
    for (const Call& c : calls) names << c.procedure;
    return names;
  }

  // Every row gets type 2, TARQ code 7, USDA code -1 and the supplier name "Supplier", and its
  // nutrient reference number equals its key. Tests rely on these fixed values when they check
  // what was read.
  static RecordsetPtr Items(const QVector<Row>& rows) {
    // The cells below follow the order of these names, so a column must be added in the same place
    // in both lists.
    const QStringList names{"Name",         "CommonName",  "PrimaryKey",  "YieldKey",    "YieldName",
                            "BaseFoodType", "TarqCode",    "USDACode",    "UserCode",    "NutrientRefNum",
                            "ProductKey",   "ProductName", "SupplierKey", "SupplierName"};
    QVector<QVector<QVariant>> cells;
    for (const Row& r : rows)
      cells << QVector<QVariant>{r.name, QVariant(), r.key, r.yieldKey,   r.yieldName,   2, 7,
                                 -1,     QVariant(), r.key, r.productKey, r.productName, 0, QStringLiteral("Supplier")};
    auto rs = std::make_shared<daxLayer::CRecordset>();
    rs->Load(names, cells);
    return rs;
  }
};

// Rows of n items, one yield each, keys from first.
QVector<Row> ItemRows(int n, int first = 1) {
  QVector<Row> rows;
  for (int i = 0; i < n; ++i) rows << Row{first + i};
  return rows;
}

// Limits, codes and nutrient conditions are expected as text, such as "500", while keys and flags
// such as iPK and iAllowBlanks are expected as numbers.
QVariant Text(const char* text) { return QString::fromUtf8(text); }

// The list, the more flag and the error text stay in the fixture between searches of one test, so
// a test that checks them after several searches must reset them itself.
class ItemSearchParams : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built from default settings: the rows come from the fake, so these tests need no database.
    conn = std::make_shared<daxLayer::CConnection>(daxLayer::ConnectionSettings{}, QStringLiteral("search-fake"));
    fake.Install();
  }
  // Later tests of this program find the real procedures again.
  void TearDown() override { CPersist::RegisterPersistProcedures(); }

  static SearchCriteria Criteria(int kind, std::initializer_list<int> types = {}) {
    SearchCriteria c;
    c.SetSearchKind(kind);
    for (int t : types) c.AddItemType(t);
    return c;
  }
  // Makes a new search object for each call, so no error text carries over from an earlier one.
  // Tests about text that survives between searches keep their own CDatabase instead.
  bool Search(const SearchCriteria& c, const QString& text, const CNutrientSearchCriteria* nutrients = nullptr) {
    CDatabase search(c);
    const bool ok = search.Search(conn, text, nutrients, &list, &more);
    error = search.GetErrorText();
    return ok;
  }
  // Gives an empty list for a call that never happened, so a missing call shows as a mismatch and
  // not as a read past the end. A call without parameters looks the same.
  Params ParamsOf(size_t call) const { return call < fake.calls.size() ? fake.calls[call].params : Params{}; }

  daxLayer::ConnectionPtr conn;
  FakeRegistry fake;
  CProxyBaseFoodList list;
  bool more = false;
  QString error;
};

}  // namespace

// No answers are prepared, so no search finds anything, the limit is never reached and all four
// run.
TEST_F(ItemSearchParams, NameSearchesRunInTurnWithTheirParameters) {
  ASSERT_TRUE(Search(Criteria(0), QStringLiteral("Apple Pie")));
  EXPECT_EQ(fake.Procedures(), (QStringList{"spRET_SEARCH_WholeName", "spRET_SEARCH_Frequency",
                                            "spRET_SEARCH_UserAdded", "spRET_SEARCH_Name"}));
  // The whole-name search gets the text as typed; the others get it split into lower-case words.
  EXPECT_EQ(ParamsOf(0), (Params{{"strTop", Text("500")}, {"strCrit1", Text("Apple Pie")}}));
  // The frequency search has its own small limit of 8 rows in place of the criteria's 500, and two
  // further parameters that the word search does not get.
  EXPECT_EQ(ParamsOf(1), (Params{{"strTop", Text("8")},
                                 {"strCrit1", Text("apple")},
                                 {"strCrit2", Text("pie")},
                                 {"strFreqCount", Text("1")},
                                 {"strPriorityCeiling", Text("20")}}));
  EXPECT_EQ(ParamsOf(3), (Params{{"strTop", Text("500")}, {"strCrit1", Text("apple")}, {"strCrit2", Text("pie")}}));
}

TEST_F(ItemSearchParams, TheCommandTimeoutBoundsTheNameSearchesOnly) {
  SearchCriteria c = Criteria(0);
  c.SetCommandTimeout(7);
  ASSERT_TRUE(Search(c, QStringLiteral("Apple")));
  c.SetSearchKind(SearchKindUserCode);
  Search(c, QStringLiteral("UC1"));
  c.SetSearchKind(0);
  c.SetCommandTimeout(0);
  Search(c, QStringLiteral("Apple"));
  QList<int> timeouts;
  for (const Call& call : fake.calls) timeouts << call.timeout;
  // The first name search makes four calls with timeout 7. The user code search makes one with 0
  // although the criteria still say 7, and the last name search makes four with its own 0.
  EXPECT_EQ(timeouts, (QList<int>{7, 7, 7, 7, 0, 0, 0, 0, 0}));
}

// The order is types, limit, text, included groups, the or-flag, excluded groups. Kind 1 and the
// word search of kind 0 share it and differ in how they send the text.
TEST_F(ItemSearchParams, SharedCriteriaGoInTheirOrder) {
  SearchCriteria c = Criteria(1, {1, 2});
  c.SetIncludedGroups(CLongVector(QStringLiteral("5,6")));
  c.SetExcludedGroups(CLongVector(QStringLiteral("9")));
  c.SetOrSearch(1);
  c.SetResultLimit(100);
  ASSERT_TRUE(Search(c, QStringLiteral("  Apple, Pie/Crust-Cake Sauce Mix ")));
  EXPECT_EQ(fake.Procedures(), QStringList{"spRET_SEARCH_WholeName"});
  // Kind 1 keeps the text whole, including its outer spaces and punctuation.
  EXPECT_EQ(ParamsOf(0), (Params{{"strType", Text("1,2")},
                                 {"strTop", Text("100")},
                                 {"strCrit1", Text("  Apple, Pie/Crust-Cake Sauce Mix ")},
                                 {"strGroupInc", Text("5,6")},
                                 {"bitISORSearch", true},
                                 {"strGroupExc", Text("9")}}));
  fake.calls.clear();
  c.SetSearchKind(0);
  // Without the frequency search three calls remain, so the word search is call 2 below and not
  // call 3.
  c.PerformFrequencySearch = false;
  ASSERT_TRUE(Search(c, QStringLiteral("  Apple, Pie/Crust-Cake Sauce Mix ")));
  EXPECT_EQ(fake.Procedures(), (QStringList{"spRET_SEARCH_WholeName", "spRET_SEARCH_UserAdded", "spRET_SEARCH_Name"}));
  // Spaces, commas, slashes and hyphens all separate words. The text holds six, and the first four
  // are sent: "sauce" and "mix" are dropped.
  EXPECT_EQ(ParamsOf(2), (Params{{"strType", Text("1,2")},
                                 {"strTop", Text("100")},
                                 {"strCrit1", Text("apple")},
                                 {"strCrit2", Text("pie")},
                                 {"strCrit3", Text("crust")},
                                 {"strCrit4", Text("cake")},
                                 {"strGroupInc", Text("5,6")},
                                 {"bitISORSearch", true},
                                 {"strGroupExc", Text("9")}}));
}

TEST_F(ItemSearchParams, RowsFoundCountAgainstTheLimit) {
  // An empty text runs the user-added and word searches only, the second with what is left.
  fake.Answer("spRET_SEARCH_UserAdded", ItemRows(3));
  ASSERT_TRUE(Search(Criteria(0), QString()));
  EXPECT_EQ(fake.Procedures(), (QStringList{"spRET_SEARCH_UserAdded", "spRET_SEARCH_Name"}));
  EXPECT_EQ(ParamsOf(0), (Params{{"strTop", Text("500")}}));
  // The three items found by the first search are taken off the limit of the second: 500 - 3 =
  // 497.
  EXPECT_EQ(ParamsOf(1), (Params{{"strTop", Text("497")}}));
  // Once the limit is reached the later searches do not run.
  fake.calls.clear();
  // The list still holds items 1 to 3, whose keys come again in the next answer. Clearing it makes
  // the count of 10 the work of the next search alone.
  list.Clear();
  fake.Answer("spRET_SEARCH_WholeName", ItemRows(10));
  SearchCriteria ten = Criteria(0);
  ten.SetResultLimit(10);
  ASSERT_TRUE(Search(ten, QStringLiteral("apple")));
  EXPECT_EQ(fake.Procedures(), QStringList{"spRET_SEARCH_WholeName"});
  EXPECT_EQ(list.GetCount(), 10);
}

TEST_F(ItemSearchParams, KindsChooseTheirProcedures) {
  // Some kinds check their text before calling anything. Kind 2 refuses "12.5" while kind 3
  // accepts it, and kind 8 with "abc" succeeds without a call. Kind 1 turns to the word search for
  // the all-digit "1234". Kind 7 reads "123.0" as 123 and an empty text as 0, and fails here
  // because the fake returns no row.
  struct Case {
    int kind;
    const char* text;
    bool result;
    QStringList procedures;
    Params params;
  } cases[] = {
      {1, "1234", true, {"spRET_SEARCH_Name"}, {{"strTop", Text("500")}, {"strCrit1", Text("1234")}}},
      {1, "", true, {"spRET_SEARCH_WholeName"}, {{"strTop", Text("500")}}},
      {2, "12.5", false, {}, {}},
      {2, "", true, {"spRET_SEARCH_TarqCode"}, {{"strEC", Text("")}}},
      {3, "12.5", true, {"spRET_SEARCH_USDACode"}, {{"strSC", Text("12.5")}}},
      {4, "AB 1", true, {"spRET_SEARCH_UserCode"}, {{"strUC", Text("AB 1")}}},
      // A key is read whole, as every key is: "123abc" names no item, not item 123.
      {7, "123abc", false, {}, {}},
      {7, "123.0", false, {"sp_VD_Search_PrimaryKey"}, {{"iType", 1}, {"iPK", 123}}},
      {7, "", false, {"sp_VD_Search_PrimaryKey"}, {{"iType", 1}, {"iPK", 0}}},
      {8, "abc", true, {}, {}},
      {8, "0123*", true, {"spRET_SEARCH_UPC"}, {{"strUPC", Text("0123*")}}},
      {10, "x1", true, {}, {}},
      {10, "12", true, {"spRET_SEARCH_TarqCode", "spRET_SEARCH_UserCode"}, {{"strEC", Text("12")}}},
      {12, "x", true, {}, {}},
  };
  for (const Case& k : cases) {
    fake.calls.clear();
    // This value and the one row added below are markers: they show whether a search that calls
    // nothing leaves its outputs alone.
    more = true;
    list.Clear();
    list.AddUnique(CProxyBaseFood());
    // Kind 7 makes one call for each item type and none without types, so it is the one kind here
    // that is given a type.
    EXPECT_EQ(Search(Criteria(k.kind, k.kind == 7 ? std::initializer_list<int>{1} : std::initializer_list<int>{}),
                     QString::fromUtf8(k.text)),
              k.result)
        << k.kind << " " << k.text;
    EXPECT_EQ(fake.Procedures(), k.procedures) << k.kind << " " << k.text;
    // Compares the first call alone. For kind 10 with "12" that is the TARQ code search; the user
    // code search after it is checked by name.
    EXPECT_EQ(ParamsOf(0), k.params) << k.kind << " " << k.text;
    // Applies to the cases that succeed without a call: kind 8 with "abc", kind 10 with "x1" and
    // kind 12.
    if (k.procedures.isEmpty() && k.result) {
      EXPECT_TRUE(more);
      EXPECT_EQ(list.GetCount(), 1);
    }
  }
  // The table checks results but not messages. Each message repeats the text typed and ends in a
  // space, which is part of the comparison.
  Search(Criteria(2), QStringLiteral("12.5"));
  EXPECT_EQ(error, QStringLiteral("12.5 is not a valid TARQ code "));
  Search(Criteria(3), QStringLiteral("1x"));
  EXPECT_EQ(error, QStringLiteral("1x is not a valid USDA code "));
}

TEST_F(ItemSearchParams, AnyCodeRunsEveryCodeSearchThenTheNames) {
  // "0123" is all digits, so the TARQ code search runs too. Since nothing is found, the four name
  // searches follow the code searches.
  ASSERT_TRUE(Search(Criteria(9), QStringLiteral("0123")));
  EXPECT_EQ(fake.Procedures(),
            (QStringList{"spRET_SEARCH_TarqCode", "spRET_SEARCH_UserCode", "spRET_SEARCH_UPC", "spRET_SEARCH_WholeName",
                         "spRET_SEARCH_Frequency", "spRET_SEARCH_UserAdded", "spRET_SEARCH_Name"}));
  fake.calls.clear();
  ASSERT_TRUE(Search(Criteria(9), QStringLiteral("12a")));
  // "12a" cannot be a TARQ code, so that search is skipped without failing the whole search.
  EXPECT_EQ(fake.Procedures().first(), QStringLiteral("spRET_SEARCH_UserCode"));
}

TEST_F(ItemSearchParams, HighLowSendsThreeConditionsAndReadsTheirValues) {
  // Four conditions are added but three are sent, so nutrient 206 does not appear in the search
  // parameters. The operator 7 is sent as an empty symbol and the amount -1 as an empty value; the
  // other fields of those conditions still go out.
  CNutrientSearchCriteria conditions;
  conditions.Add(204, NutrientOpGreaterEqual, 2.5);
  conditions.Add(203, 7, 10);
  conditions.Add(205, NutrientOpLess, -1);
  conditions.Add(206, NutrientOpEqual, 1);
  fake.Answer("spRET_SEARCH_HiLo", {Row{1001}});
  // The nutrient loader answers the basis weight and one of the three nutrients.
  fake.Answer("spRET_BaseFoodNutrientInfo", [](CCommand& cmd) {
    // All four nutrients are asked for, including the one whose condition was not sent. The
    // leading 1001 is a nutrient key, whose value becomes the basis weight; that the item found
    // has the same key is a coincidence.
    EXPECT_EQ(cmd.ParameterValue(QStringLiteral("strNutIDs")).toString(), QStringLiteral("1001,204,203,205,206"));
    auto rs = std::make_shared<daxLayer::CRecordset>();
    rs->Load({"NutrientKey", "NutrientValue"}, {{1001, 100.0}, {204, 3.0}});
    return rs;
  });
  ASSERT_TRUE(Search(Criteria(11), QStringLiteral("oats"), &conditions)) << error.toStdString();
  EXPECT_EQ(ParamsOf(0), (Params{{"strTop", Text("500")},
                                 {"strCrit1", Text("oats")},
                                 {"strNutKey1", Text("204")},
                                 {"strNutSymbol1", Text(">=")},
                                 {"strNutValue1", Text("2.5")},
                                 {"strNutKey2", Text("203")},
                                 {"strNutSymbol2", Text("")},
                                 {"strNutValue2", Text("10")},
                                 {"strNutKey3", Text("205")},
                                 {"strNutSymbol3", Text("<")},
                                 {"strNutValue3", Text("")}}));
  CProxyBaseFood row;
  ASSERT_TRUE(list.GetAt(0, row));
  EXPECT_DOUBLE_EQ(row.GetBasisWeight(), 100.0);
  // Nutrients without an answered value add nothing to the row, and 1001 goes to the basis weight,
  // so 204 alone remains.
  ASSERT_EQ(row.GetNutrientValueCount(), 1);
  EXPECT_EQ(row.GetNutrientValueAt(0).GetKey(), 204);
  EXPECT_DOUBLE_EQ(row.GetNutrientValueAt(0).GetValue(), 3.0);
}

TEST_F(ItemSearchParams, ExportSelectionSendsItsCriteriaAndFlags) {
  SearchCriteria c = Criteria(0, {2});
  ExportSearchFlags flags;
  CDatabase search(c);
  // Unlike a name search, an export selection that finds nothing fails and sets an error text.
  EXPECT_FALSE(search.SearchForExport(conn, QString(), flags, &list, &more));
  EXPECT_EQ(search.GetErrorText(), QStringLiteral("No records returned."));
  // Neither the result limit nor the has-flags are sent here: the has-flags go out once blanks are
  // not allowed. A flag that is set is sent as -1, not 1.
  EXPECT_EQ(ParamsOf(0), (Params{{"strType", Text("2")}, {"iAllowBlanks", -1}}));

  c.SetCreateStart(QStringLiteral("2024-01-01"));
  c.SetModifiedEnd(QStringLiteral("2024-12-31"));
  c.SetIncludedGroups(CLongVector(QStringLiteral("4")));
  c.SetOrSearch(1);
  c.SetExcludedGroups(CLongVector(QStringLiteral("9")));
  search.SetSearchCriteria(c);
  // The first and third flags are set and arrive as iHasUserCode and iHasIngStmt, both -1; the
  // other three arrive as 0.
  flags = ExportSearchFlags{true, false, true, false, false};
  fake.Answer("sp_VD_Search", ItemRows(2));
  ASSERT_TRUE(search.SearchForExport(conn, QStringLiteral("Soup canned"), flags, &list, &more));
  // Dates that were not set are left out. The excluded group 9 has no parameter here, although
  // name searches do send excluded groups.
  EXPECT_EQ(ParamsOf(1), (Params{{"strType", Text("2")},
                                 {"strCrit1", Text("soup")},
                                 {"strCrit2", Text("canned")},
                                 {"strGroupInc", Text("4")},
                                 {"bitISORSearch", true},
                                 {"strCreateStart", Text("2024-01-01")},
                                 {"strModifiedEnd", Text("2024-12-31")},
                                 {"iAllowBlanks", 0},
                                 {"iHasUserCode", -1},
                                 {"iHasCost", 0},
                                 {"iHasNotes", 0},
                                 {"iHasIngStmt", -1}}));
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ItemSearchParams, PrimaryKeySearchKeepsTheErrorOfAnEarlierType) {
  // The first answer serves type 1 and the second type 2. The type is written out because bare
  // braces would fit both overloads of Answer.
  fake.Answer("sp_VD_Search_PrimaryKey", QVector<Row>{});
  fake.Answer("sp_VD_Search_PrimaryKey", {Row{77}});
  CDatabase search(Criteria(7, {1, 2}));
  ASSERT_TRUE(search.SearchPrimaryKey(conn, 77, &list, &more));
  // The miss for type 1 leaves its text although type 2 then finds the item, so success must be
  // judged by the return value and not by an empty error text.
  EXPECT_EQ(search.GetErrorText(), QStringLiteral("No records returned."));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(ParamsOf(1), (Params{{"iType", 2}, {"iPK", 77}}));
  // No item types: nothing runs, the error text stays.
  fake.calls.clear();
  CDatabase none(Criteria(7));
  // A marker text: were the search to clear or set the error, it would be gone afterwards.
  none.SetErrorText(QStringLiteral("before"));
  EXPECT_FALSE(none.SearchPrimaryKey(conn, 77, &list, &more));
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(none.GetErrorText(), QStringLiteral("before"));
}

TEST_F(ItemSearchParams, DeletableAndCombinedSearchesSendTheirCriteria) {
  SearchCriteria c = Criteria(5);
  c.SetResultLimit(0);
  ASSERT_TRUE(Search(c, QString()));
  // A limit of 0 leaves strTop out, and with no types and no text there is nothing else to send.
  EXPECT_EQ(ParamsOf(0), Params{});
  fake.calls.clear();
  ASSERT_TRUE(Search(Criteria(6), QStringLiteral("AB-12")));
  // Kind 6 splits the user code at its hyphen into lower-case words and marks them with
  // bIsUserCode. The combined search below sends the same code whole for kind 4.
  EXPECT_EQ(
      ParamsOf(0),
      (Params{{"strCrit1", Text("ab")}, {"strCrit2", Text("12")}, {"strTop", Text("500")}, {"bIsUserCode", true}}));
  // strCritType is not the search kind: kinds 3 and 4 become 4 and 3, kind 2 stays 2, and kinds 0
  // and 1 both become 1, differing in whether the text is split. Here the text comes before the
  // limit, the reverse of the name searches.
  struct Case {
    int kind;
    const char* text;
    Params params;
  } cases[] = {
      {3, "01009", {{"strCrit1", Text("01009")}, {"strTop", Text("500")}, {"strCritType", short(4)}}},
      {4, "AB-12", {{"strCrit1", Text("AB-12")}, {"strTop", Text("500")}, {"strCritType", short(3)}}},
      {2, "12", {{"strCrit1", Text("12")}, {"strTop", Text("500")}, {"strCritType", short(2)}}},
      {0,
       "Apple Pie",
       {{"strCrit1", Text("apple")}, {"strCrit2", Text("pie")}, {"strTop", Text("500")}, {"strCritType", short(1)}}},
      {1, "Apple Pie", {{"strCrit1", Text("Apple Pie")}, {"strTop", Text("500")}, {"strCritType", short(1)}}},
  };
  for (const Case& k : cases) {
    fake.calls.clear();
    SearchCriteria items = Criteria(k.kind);
    // With this set, one procedure takes the place of those the kind would otherwise choose.
    items.SetUseItemSearch(true);
    ASSERT_TRUE(Search(items, QString::fromUtf8(k.text)));
    EXPECT_EQ(fake.Procedures(), QStringList{"spRET_SEARCH_ItemSearch"});
    EXPECT_EQ(ParamsOf(0), k.params) << k.kind;
  }
}

TEST_F(ItemSearchParams, RowsOfAnItemComeTogetherAndTheLimitSetsMore) {
  fake.Answer("spRET_SEARCH_UserCode",
              {Row{5, 1, "Oats"}, Row{5, 5, "x", -1, "", "Cooked"}, Row{5, 7, "y", -1, "", "Dry"},
               Row{6, 1, "Bran", 0, "Hidden"}, Row{7, 1, "Rye", 3, "Mill"}, Row{5, 1, "Oats again"}, Row{8, 1, ""}});
  ASSERT_TRUE(Search(Criteria(4), QStringLiteral("x")));
  // Seven rows give three items. The three rows of item 5 become one, its later row "Oats again"
  // is ignored because the key is already listed, and item 8 is left out for its empty name.
  ASSERT_EQ(list.GetCount(), 3);
  CProxyBaseFood row;
  list.GetAt(0, row);
  EXPECT_EQ(row.GetName(), QStringLiteral("Oats"));
  EXPECT_EQ(row.GetObjectKey().GetYieldKey(), 1);
  EXPECT_EQ(row.GetObjectType(), 2);
  EXPECT_EQ(row.GetTarqCode(), 7);
  // An item's first row supplies its own yield key, and the rows directly after it add further
  // yields. So item 5 has yield 1 in its key and 5 and 7 in the list.
  ASSERT_EQ(row.GetYieldCount(), 2);
  EXPECT_EQ(row.GetYieldAt(1).GetKey(), 7);
  EXPECT_EQ(row.GetYieldAt(1).GetName(), QStringLiteral("Dry"));
  list.GetAt(1, row);
  // Item 6 has product key 0, so its product and supplier names are not taken over even though the
  // row holds both.
  EXPECT_TRUE(row.GetProductName().isEmpty());
  EXPECT_TRUE(row.GetSupplierName().isEmpty());
  list.GetAt(2, row);
  EXPECT_EQ(row.GetProductName(), QStringLiteral("Mill"));
  EXPECT_FALSE(more);

  // The more flag needs a row beyond the limit: 600 rows set it, while exactly 500 fill the list
  // and leave it false.
  for (const auto& [rows, expectMore] : {std::pair{600, true}, std::pair{500, false}}) {
    list.Clear();
    fake.Answer("spRET_SEARCH_UserCode", ItemRows(rows));
    ASSERT_TRUE(Search(Criteria(4), QStringLiteral("x")));
    EXPECT_EQ(list.GetCount(), 500);
    EXPECT_EQ(more, expectMore) << rows;
  }
}

TEST_F(ItemSearchParams, FailuresBecomeTheErrorTextWithTheProviderErrors) {
  fake.Answer("spRET_SEARCH_UserCode",
              [](CCommand&) -> RecordsetPtr { throw daxLayer::CAPIException(QStringLiteral("broken")); });
  // A marker row: a failed search must leave what the list already held.
  list.AddUnique(CProxyBaseFood());
  EXPECT_FALSE(Search(Criteria(4), QStringLiteral("x")));
  EXPECT_TRUE(error.startsWith(QStringLiteral("broken"))) << error.toStdString();
  // The text begins with the exception's own message and ends with the count of provider errors,
  // which is 0 here because the fake raised the exception itself.
  EXPECT_TRUE(error.endsWith(QStringLiteral("ADO Errors: 0\r\n"))) << error.toStdString();
  EXPECT_EQ(list.GetCount(), 1);
  // A column of another type fails the reading; the row being built is dropped.
  fake.Answer("spRET_SEARCH_UserCode", [](CCommand&) {
    auto rs = std::make_shared<daxLayer::CRecordset>();
    rs->Load({"Name", "PrimaryKey"}, {{QStringLiteral("Oats"), QStringLiteral("not a key")}});
    return rs;
  });
  // One object serves both searches below, because the fixture's helper would start the second
  // with a new error text.
  CDatabase search(Criteria(4));
  // Set beforehand so that the check below shows the failed search resetting it.
  more = true;
  EXPECT_FALSE(search.Search(conn, QStringLiteral("x"), &list, &more));
  EXPECT_FALSE(more);
  EXPECT_FALSE(search.GetErrorText().isEmpty());
  // A later successful search leaves the text of the failure.
  const QString failure = search.GetErrorText();
  // The queue is empty by now, so this search gets no rows. For a user code that counts as
  // success, and the old error text stays.
  EXPECT_TRUE(search.Search(conn, QStringLiteral("x"), &list, &more));
  EXPECT_EQ(search.GetErrorText(), failure);
}

TEST_F(ItemSearchParams, ActivitiesAreReadOncePerKey) {
  fake.Answer("spRET_SEARCH_ActivitySubstring", [](CCommand&) {
    auto rs = std::make_shared<daxLayer::CRecordset>();
    rs->Load({"Name", "ActivityKey", "METs"}, {{QStringLiteral("Walking"), 10, 3.5},
                                               {QStringLiteral("Walking again"), 10, 9.0},
                                               {QStringLiteral("Brisk"), 11, QVariant()},
                                               {QStringLiteral("Walking later"), 10, 1.0}});
    return rs;
  });
  CDatabase search;
  CProxyActivityList activities;
  ASSERT_TRUE(search.SearchActivities(conn, QStringLiteral("Walking, brisk pace"), &activities));
  // Activities are searched by lower-case words alone; no limit is sent.
  EXPECT_EQ(ParamsOf(0),
            (Params{{"strCrit1", Text("walking")}, {"strCrit2", Text("brisk")}, {"strCrit3", Text("pace")}}));
  // Key 10 comes three times, once directly after its first row and once after another key. The
  // first row wins both times, so the name stays "Walking" with 3.5 METs.
  ASSERT_EQ(activities.GetCount(), 2);
  CProxyActivity row;
  activities.GetAt(0, row);
  EXPECT_EQ(row.GetName(), QStringLiteral("Walking"));
  EXPECT_DOUBLE_EQ(row.GetMETs(), 3.5);
  EXPECT_EQ(row.GetObjectKey().GetKey(), 10);
  EXPECT_EQ(row.GetObjectKey().GetYieldKey(), 1);
  EXPECT_EQ(row.GetObjectKey().GetType(), 6);
  activities.GetAt(1, row);
  // A missing MET value is read as -1, which keeps it apart from a stored 0.
  EXPECT_DOUBLE_EQ(row.GetMETs(), -1.0);
  EXPECT_FALSE(activities.GetAt(2, row));
  fake.calls.clear();
  ASSERT_TRUE(search.SearchActivities(conn, QString(), &activities));
  EXPECT_EQ(ParamsOf(0), Params{});
}

TEST(ProxyBaseFood, ListsHoldOneRowPerKey) {
  CProxyBaseFoodList list;
  CProxyBaseFood row;
  const struct { int key, yield, type; } rows[] = {{5, 1, 1}, {5, 3, 2}, {6, 1, 3}, {7, 1, 2}};
  for (const auto& r : rows) {
    row.SetObjectKey(ObjectKey(r.key, r.yield, r.type));
    // Adding a key that is already there also returns true, so the result does not tell whether
    // the list grew.
    EXPECT_TRUE(list.AddUnique(row));
  }
  EXPECT_EQ(list.GetCount(), 3);
  list.SortByObjectType();
  QList<int> types;
  for (int i = 0; list.GetAt(i, row); ++i) types << row.GetObjectType();
  // Sorting puts the higher type first: item 6 (3), item 7 (2), item 5 (1). The final 1 also shows
  // that the second row for key 5, with type 2, did not replace the first.
  EXPECT_EQ(types, (QList<int>{3, 2, 1}));

  CProxyBaseFood out;
  out.SetName(QStringLiteral("kept?"));
  out.SetTarqCode(44);
  out.AddYield(CYieldInfo(5, QStringLiteral("Cooked")));
  out.AddNutrientValue(CNutrientSearchCriterion(204));
  // An index outside the list returns false, which is what ends the loops over GetAt. It also
  // resets the name, key, yields and nutrient values of the row passed in, but the TARQ code keeps
  // its old value, so the row is not a blank one afterwards.
  EXPECT_FALSE(list.GetAt(-1, out));
  EXPECT_TRUE(out.GetName().isEmpty());
  EXPECT_EQ(out.GetKey(), -1);
  EXPECT_EQ(out.GetYieldCount(), 0);
  EXPECT_EQ(out.GetNutrientValueCount(), 0);
  EXPECT_EQ(out.GetTarqCode(), 44);
}

TEST(ProxyBaseFood, MakersItemsHaveAKeyBelowTwoMillionAndACode) {
  // The cases sit on the borders: 1999999 with a code counts and 2000000 does not. Key 0 fails
  // despite its code, and key 1001 fails once its code is 0.
  const struct {
    int key, code;
    bool tarq;
  } cases[] = {{1001, 5, true}, {2000000, 5, false}, {0, 5, false}, {1001, 0, false}, {1999999, 1, true}};
  for (const auto& c : cases) {
    CProxyBaseFood row;
    row.SetObjectKey(ObjectKey(c.key, 1, 1));
    row.SetTarqCode(c.code);
    EXPECT_EQ(row.IsTarqItem(), c.tarq) << c.key << " " << c.code;
  }
}
