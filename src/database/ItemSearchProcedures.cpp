// The item search procedures: name, frequency, user-added, high/low, code, UPC, deletable and
// combined searches, the export selection and its primary-key search, and the activity search.
// docs/SEARCH.md states the rules; each procedure repeats its own below.
//
// Every parameter is parsed here and then bound. The SQL text depends only on which parameters
// were sent and on the length of a key list (one placeholder per key), never on a value.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <limits>
#include <optional>

#include "database/ItemSearchProcedures.h"

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"
#include "util/DateText.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace CPersist {
using daxLayer::CAPIException;
using daxLayer::CCommand;
using daxLayer::RecordsetPtr;

namespace {

// Keys from here up belong to items that users added; the maker's items use 1 to 1,999,999.
constexpr int kFirstUserKey = 2000000;

// A piece of SQL with its bound values in the order of their placeholders.
struct Sql {
  QString text;
  QVariantList values;
  Sql& Add(const QString& t, const QVariantList& v = {}) {
    text += t;
    values += v;
    return *this;
  }
};

QString Placeholders(qsizetype count) {
  QStringList marks;
  for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
  return marks.join(QStringLiteral(", "));
}

[[noreturn]] void Refuse(const QString& parameter, const char* what) {
  throw CAPIException(QStringLiteral("@%1 %2").arg(parameter, QLatin1String(what)));
}

// The parameter's text; empty when it was not sent.
QString TextParam(const CCommand& cmd, const QString& name) { return cmd.ParameterValue(name).toString(); }

// A whole number within the int range as every reader takes one (util/KeyText.h), with a
// leading '-' only when allowed.
std::optional<int> ParseWholeNumber(QStringView text, bool allowSign) {
  int value = 0;
  if (!(allowSign ? ReadWholeNumberText(text, value) : ReadUnsignedWholeNumberText(text, value))) return std::nullopt;
  return value;
}

// A key list ("5,-1,7"): absent or empty gives an empty list; a malformed one fails the call.
QVector<int> KeyListParam(const CCommand& cmd, const QString& name) {
  const QString text = TextParam(cmd, name);
  QVector<int> keys;
  if (text.isEmpty()) return keys;
  for (QStringView piece : QStringView(text).split(QLatin1Char(','))) {
    const std::optional<int> key = ParseWholeNumber(piece, true);
    if (!key) Refuse(name, "is not a list of keys");
    keys << *key;
  }
  return keys;
}

// A count of 0 or more (blanks around it allowed); nullopt when not sent.
std::optional<int> CountParam(const CCommand& cmd, const QString& name) {
  const QString text = TextParam(cmd, name).trimmed();
  if (text.isEmpty()) return std::nullopt;
  const std::optional<int> n = ParseWholeNumber(text, false);
  if (!n) Refuse(name, "is not a whole number");
  return n;
}

// A code text as a whole number; nullopt (matches nothing) for any other text.
std::optional<int> CodeValue(const QString& text) { return ParseWholeNumber(QStringView(text).trimmed(), false); }

// A flag: set by any value other than 0 or false; the fallback when not sent.
bool FlagParam(const CCommand& cmd, const QString& name, bool fallback) {
  const QVariant v = cmd.ParameterValue(name);
  if (v.isNull()) return fallback;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n != 0;
  const QString text = v.toString().trimmed();
  return !text.isEmpty() && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
         text != QLatin1String("0");
}

// A date "yyyy-MM-dd"; nullopt when not sent.
std::optional<QDate> DateParam(const CCommand& cmd, const QString& name) {
  const QString text = TextParam(cmd, name).trimmed();
  if (text.isEmpty()) return std::nullopt;
  SYSTEMTIME day{};
  if (!ReadSearchBoundDate(text, day)) Refuse(name, "is not a date (yyyy-MM-dd)");
  return QDate(day.wYear, day.wMonth, day.wDay);
}

// The first instant of a day in the local time zone, where the user's dates are days (the windows,
// the files and the command line show and give an item's dates as local days), as the UTC time the
// dates are stored in: a day of UTC would miss an item dated that day east of Greenwich, and take
// one of the day before west of it.
QDateTime StartOfLocalDay(const QDate& day) { return day.startOfDay(Qt::LocalTime).toUTC(); }

// The non-empty words of @strCrit1 .. @strCrit4, trimmed of blanks.
QStringList WordParams(const CCommand& cmd) {
  QStringList words;
  for (int i = 1; i <= 4; ++i) {
    const QString word = TextParam(cmd, QStringLiteral("strCrit%1").arg(i)).trimmed();
    if (!word.isEmpty()) words << word;
  }
  return words;
}

// "%text%" as a LIKE pattern that matches the text itself anywhere.
QString ContainsPattern(const QString& text) {
  return QStringLiteral("%") + detail::EscapeLike(text) + QStringLiteral("%");
}

// A bound above every text that begins with a given one: the highest code point.
const QString kAfterPrefix = QString(QChar(0xDBFF)) + QChar(0xDFFF);

// Keywords (alias k) that begin with a word, without regard to case: a range over the
// keyword's comparison key in code-point order, which the index on ci(Name) serves (on
// PostgreSQL the index of that key in the "C" collation). Values: the word twice and the bound.
QString KeywordPrefixRange(const daxLayer::ConnectionPtr& conn) {
  const QString key = conn->GetBackend() == daxLayer::Backend::PostgreSQL ? QStringLiteral("ci(k.Name) COLLATE \"C\"")
                                                                          : QStringLiteral("ci(k.Name)");
  return QStringLiteral("%1 >= ci(?) AND %1 < (ci(?) || ?)").arg(key);
}

const QString kLikeEscapeClause = QStringLiteral(" ESCAPE '%1'").arg(detail::kLikeEscape);

// What an item search selects, before the shared reading of its rows.
struct ItemQuery {
  QStringList words;         // name words, all of which must match
  Sql where;                 // further conditions on b (BaseFoodName), each starting " AND "
  QVector<Sql> order;        // order expressions; the key follows them
  std::optional<int> limit;  // most items
  bool oneMore = true;       // return one item beyond the limit when there is one
  std::optional<int> skip;   // items passed over before the first (with a limit: one page)
};

// Appends the shared conditions: types, included groups (AND, or OR with @bitISORSearch) and,
// when asked, excluded groups. With typesBesideOrder the type is tested on each row ("+" keeps
// SQLite from reading the items through the type's index, whose order a page by name would sort
// whole again).
void AddSharedConditions(const CCommand& cmd, ItemQuery& q, bool withExcluded, bool typesBesideOrder = false) {
  const QVector<int> types = KeyListParam(cmd, QStringLiteral("strType"));
  // An SQLite file may hold a text where a type is stored (a hand edit, another program): such a
  // row is taken too (texts sort after every number, so "b.Type >= ''" finds them through the
  // index), and its read then stops the search naming it, where leaving it out would take it for
  // an item of another type.
  const bool sqlite = cmd.ActiveConnection()->GetBackend() == daxLayer::Backend::SQLite;
  if (!types.isEmpty())
    q.where.Add(
        QStringLiteral(" AND (%1b.Type IN (%2)%3)")
            .arg(typesBesideOrder ? QStringLiteral("+") : QString(), Placeholders(types.size()),
                 sqlite ? QStringLiteral(" OR %1b.Type >= ''").arg(typesBesideOrder ? QStringLiteral("+") : QString())
                        : QString()),
        QVariantList(types.begin(), types.end()));
  const QVector<int> included = KeyListParam(cmd, QStringLiteral("strGroupInc"));
  if (!included.isEmpty()) {
    const QString member = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM BaseFoodGroup g WHERE g.PrimaryKey = b.PrimaryKey AND g.GroupKey %1)");
    if (FlagParam(cmd, QStringLiteral("bitISORSearch"), false))
      q.where.Add(member.arg(QStringLiteral("IN (%1)").arg(Placeholders(included.size()))),
                  QVariantList(included.begin(), included.end()));
    else
      for (int group : included) q.where.Add(member.arg(QStringLiteral("= ?")), {group});
  }
  if (!withExcluded) return;
  const QVector<int> excluded = KeyListParam(cmd, QStringLiteral("strGroupExc"));
  if (!excluded.isEmpty())
    q.where.Add(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BaseFoodGroup g WHERE g.PrimaryKey = b.PrimaryKey "
                               "AND g.GroupKey IN (%1))")
                    .arg(Placeholders(excluded.size())),
                QVariantList(excluded.begin(), excluded.end()));
}

const Sql kByName{QStringLiteral("ci(b.Description)"), {}};

// The items that match a word, with their priority for it and the word's number: ingredients
// and recipes by their keywords (the lowest priority of those that begin with the word), other
// items by their names (priority 1).
Sql WordMatches(const QString& range, const QString& word, int number) {
  Sql sql;
  sql.Add(QStringLiteral("SELECT bk.PrimaryKey AS PrimaryKey, COALESCE(bk.Priority, 1) AS Priority, %1 AS WordNo "
                         "FROM UKeywordInfo k JOIN BaseFoodKeyword bk ON bk.KeywordKey = k.KeywordKey WHERE ")
                  .arg(number) +
              range +
              QStringLiteral(" UNION ALL SELECT PrimaryKey, 1, %1 FROM BaseFoodName "
                             "WHERE (Type < 1 OR Type > 2) AND ci(Description) LIKE ci(?)")
                  .arg(number) +
              kLikeEscapeClause,
          {word, word, kAfterPrefix, ContainsPattern(word)});
  return sql;
}

// The statement of an item search:
//   cand   the items that match every word, with their priority for the first (only with
//          words): one pass over the matches of all words, grouped by item, so that each word is
//          looked up once whatever the planner expects of the counts;
//   hits   the items that qualify, numbered in order, up to the limit;
//   y      one row per hit and yield: the base yield 1 and each yield the hit keeps measures, a
//          cost or a cooked yield for, each found from the hit through the table's key index;
// and the result: y joined to the item's columns by key, the hits in order, each hit's yields
// ascending. Every join reaches a table through its index. The yields are not gathered apart
// and joined back to the hits: neither side of that join has an index, and SQLite without
// statistics (a file never analysed) plans it as a scan of one per row of the other, which
// grows with the square of the items.
Sql BuildItemQuery(const daxLayer::ConnectionPtr& conn, const ItemQuery& q) {
  const QString range = KeywordPrefixRange(conn);
  Sql sql;
  sql.Add(QStringLiteral("WITH "));
  if (!q.words.isEmpty()) {
    sql.Add(QStringLiteral("cand AS (SELECT PrimaryKey, MIN(CASE WHEN WordNo = 1 THEN Priority END) AS Rank FROM ("));
    for (qsizetype i = 0; i < q.words.size(); ++i) {
      const Sql word = WordMatches(range, q.words[i], static_cast<int>(i + 1));
      sql.Add((i == 0 ? QString() : QStringLiteral(" UNION ALL ")) + word.text, word.values);
    }
    sql.Add(QStringLiteral(") w GROUP BY PrimaryKey HAVING COUNT(DISTINCT WordNo) = ?), "),
            {static_cast<int>(q.words.size())});
  }
  // The hits are numbered in their order, so that the yield rows carry one small number
  // instead of the order values (a name is long, and the rows are sorted twice).
  QStringList order;
  QVariantList orderValues;
  for (const Sql& o : q.order) {
    order << o.text;
    orderValues += o.values;
  }
  order << QStringLiteral("b.PrimaryKey");
  const QString from =
      q.words.isEmpty() ? QStringLiteral(" FROM BaseFoodName b WHERE 1 = 1")
                        : QStringLiteral(" FROM cand c JOIN BaseFoodName b ON b.PrimaryKey = c.PrimaryKey WHERE 1 = 1");
  if (q.limit && q.skip) {
    // One page: the page's items are picked by a plain ORDER BY with LIMIT and OFFSET, which
    // the name index serves without sorting, and only they are numbered. Numbering every
    // qualifying item first would sort the whole selection again for each page.
    QStringList picked, pickedOrder;
    for (qsizetype i = 0; i < order.size(); ++i) {
      picked << QStringLiteral("%1 AS o%2").arg(order[i]).arg(i);
      pickedOrder << QStringLiteral("o%1").arg(i);
    }
    sql.Add(QStringLiteral("hits AS (SELECT p.o%1 AS HitKey, ROW_NUMBER() OVER (ORDER BY %2) AS Seq FROM (SELECT %3")
                .arg(order.size() - 1)
                .arg(pickedOrder.join(QStringLiteral(", ")), picked.join(QStringLiteral(", "))),
            orderValues);
    sql.Add(from);
    sql.Add(q.where.text, q.where.values);
    // The page is ordered by the picked columns' names: their expressions and values stand once.
    sql.Add(QStringLiteral(" ORDER BY %1 LIMIT ? OFFSET ?) p").arg(pickedOrder.join(QStringLiteral(", "))));
    sql.Add(QString(), {q.oneMore ? qint64(*q.limit) + 1 : qint64(*q.limit), qint64(*q.skip)});
  } else {
    sql.Add(QStringLiteral("hits AS (SELECT b.PrimaryKey AS HitKey, ROW_NUMBER() OVER (ORDER BY %1) AS Seq")
                .arg(order.join(QStringLiteral(", "))),
            orderValues);
    sql.Add(from);
    sql.Add(q.where.text, q.where.values);
    if (q.limit)
      sql.Add(QStringLiteral(" ORDER BY Seq LIMIT ?"), {q.oneMore ? qint64(*q.limit) + 1 : qint64(*q.limit)});
  }
  sql.Add(QStringLiteral(
      "), y (Seq, HitKey, YieldKey) AS (SELECT h.Seq, h.HitKey, 1 FROM hits h "
      "UNION SELECT h.Seq, h.HitKey, m.YieldKey FROM hits h JOIN BaseFoodMeasure m ON m.PrimaryKey = h.HitKey "
      "UNION SELECT h.Seq, h.HitKey, c.YieldKey FROM hits h JOIN BaseFoodCost c ON c.PrimaryKey = h.HitKey "
      "UNION SELECT h.Seq, h.HitKey, cy.YieldKey FROM hits h JOIN BaseFoodCookedYield cy ON cy.PrimaryKey = h.HitKey) "
      "SELECT v.Name, v.CommonName, v.PrimaryKey, y.YieldKey, yi.Name AS YieldName, v.BaseFoodType, v.TarqCode, "
      "v.USDACode, v.UserCode, v.NutrientRefNum, v.ProductKey, v.ProductName, v.SupplierKey, v.SupplierName "
      "FROM y JOIN vw_BaseFoodSearch v ON v.PrimaryKey = y.HitKey LEFT JOIN UYieldInfo yi ON yi.YieldKey = y.YieldKey "
      "ORDER BY y.Seq, y.YieldKey"));
  return sql;
}

// Where ItemSearchStatement wants the statement of a procedure instead of its rows.
thread_local SearchStatement* t_capture = nullptr;

// manyRows: a read of many rows made once (the export's selection), read on SQLite through the
// library itself (daxLayer::ReadManyRows).
RecordsetPtr RunQuery(CCommand& cmd, const Sql& sql, bool manyRows = false) {
  if (t_capture) {
    *t_capture = {sql.text, sql.values};
    return nullptr;
  }
  if (manyRows) {
    const daxLayer::ConnectionPtr conn = cmd.ActiveConnection();
    RecordsetPtr rs = daxLayer::ReadManyRows(conn, sql.text, sql.values);
    // Each page of the selection is read once, and its rows are the recordset's now: the
    // driver's copy of them goes too, rather than stay with the connection's statement for the
    // rest of the run (the later pages are read after a savepoint sent ahead, not through it).
    if (conn) conn->ReleaseResult(sql.text);
    return rs;
  }
  return daxLayer::QueryRecordset(cmd.ActiveConnection(), sql.text, sql.values);
}

RecordsetPtr RunItemQuery(CCommand& cmd, const ItemQuery& q, bool manyRows = false) {
  return RunQuery(cmd, BuildItemQuery(cmd.ActiveConnection(), q), manyRows);
}

// An item search over the name words with the shared conditions and the limit of @strTop.
ItemQuery WordQuery(const CCommand& cmd) {
  ItemQuery q;
  q.words = WordParams(cmd);
  AddSharedConditions(cmd, q, true);
  q.limit = CountParam(cmd, QStringLiteral("strTop"));
  return q;
}

// spRET_SEARCH_WholeName (@strType, @strTop, @strCrit1, @strGroupInc, @bitISORSearch,
// @strGroupExc): the items whose name equals the whole text of @strCrit1 without regard to
// case (blanks at both ends of the text aside), by key. No text finds nothing.
RecordsetPtr WholeName(CCommand& cmd) {
  ItemQuery q;
  AddSharedConditions(cmd, q, true);
  q.limit = CountParam(cmd, QStringLiteral("strTop"));
  const QString text = TextParam(cmd, QStringLiteral("strCrit1")).trimmed();
  if (text.isEmpty())
    q.where.Add(QStringLiteral(" AND 1 = 0"));
  else
    q.where.Add(QStringLiteral(" AND ci(b.Description) = ci(?)"), {text});
  return RunItemQuery(cmd, q);
}

const QString kRecipeUses = QStringLiteral("(SELECT COUNT(*) FROM RecipeItem ri WHERE ri.ItemKey = b.PrimaryKey)");

// spRET_SEARCH_Frequency (the name search's parameters, @strFreqCount, @strPriorityCeiling):
// the items matching the words whose priority for the first word is at most the ceiling
// (default 20) and that recipes use at least @strFreqCount times (default 1), the most used
// first, then by name; at most @strTop items.
RecordsetPtr Frequency(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  q.oneMore = false;
  const int floor = CountParam(cmd, QStringLiteral("strFreqCount")).value_or(1);
  const int ceiling = CountParam(cmd, QStringLiteral("strPriorityCeiling")).value_or(20);
  if (!q.words.isEmpty()) q.where.Add(QStringLiteral(" AND c.Rank <= ?"), {ceiling});
  q.where.Add(QStringLiteral(" AND ") + kRecipeUses + QStringLiteral(" >= ?"), {floor});
  q.order = {Sql{QStringLiteral("-") + kRecipeUses, {}}, kByName};
  return RunItemQuery(cmd, q);
}

// spRET_SEARCH_UserAdded (the name search's parameters): the items that users added (key of
// 2,000,000 or more) matching the words, by name.
RecordsetPtr UserAdded(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  q.where.Add(QStringLiteral(" AND b.PrimaryKey >= ?"), {kFirstUserKey});
  q.order = {kByName};
  return RunItemQuery(cmd, q);
}

// spRET_SEARCH_Name (@strType, @strTop, @strCrit1 .. @strCrit4, @strGroupInc, @bitISORSearch,
// @strGroupExc): the items matching every word, by their priority for the first word, then by
// name; without words every item, by name.
RecordsetPtr Name(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  if (q.words.isEmpty())
    q.order = {kByName};
  else
    q.order = {Sql{QStringLiteral("c.Rank"), {}}, kByName};
  return RunItemQuery(cmd, q);
}

// The SQL operator of a comparison symbol; the five symbols only.
std::optional<QString> ComparisonOperator(const QString& symbol) {
  for (const char* op : {"=", ">", "<", ">=", "<="})
    if (symbol == QLatin1String(op)) return QString::fromLatin1(op);
  return std::nullopt;
}

// spRET_SEARCH_HiLo (the name search's parameters, and for n = 1 to 3 @strNutKeyn,
// @strNutSymboln, @strNutValuen): the items matching the words whose stored value of each
// nutrient compares with the amount as the symbol says, by name. The maker's stored values
// are plain amounts (their encoding is the identity), so the stored value is the one compared.
// An item without a stored value of a nutrient does not qualify.
RecordsetPtr HiLo(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  for (int n = 1; n <= 3; ++n) {
    const QString keyName = QStringLiteral("strNutKey%1").arg(n);
    if (!cmd.HasParameter(keyName)) continue;
    const std::optional<int> key = ParseWholeNumber(QStringView(TextParam(cmd, keyName)).trimmed(), true);
    if (!key) Refuse(keyName, "is not a nutrient key");
    const QString symbolName = QStringLiteral("strNutSymbol%1").arg(n);
    const std::optional<QString> op = ComparisonOperator(TextParam(cmd, symbolName));
    if (!op) Refuse(symbolName, "is not one of =, >, <, >=, <=");
    const QString valueName = QStringLiteral("strNutValue%1").arg(n);
    double value = -1.0;
    if (!TextToDouble(TextParam(cmd, valueName), value)) Refuse(valueName, "is not a number");
    q.where.Add(QStringLiteral(" AND EXISTS (SELECT 1 FROM BaseFoodNutrientData d WHERE d.NutrientRefNum = "
                               "b.NutrientRefNum AND d.NutrientKey = ? AND d.NutrientValue %1 ?)")
                    .arg(*op),
                {*key, value});
  }
  q.order = {kByName};
  return RunItemQuery(cmd, q);
}

// A code search: the shared conditions (no limit unless @strTop is sent) and one condition,
// by key.
RecordsetPtr CodeSearch(CCommand& cmd, const QString& condition, const QVariantList& values) {
  ItemQuery q;
  AddSharedConditions(cmd, q, true);
  q.limit = CountParam(cmd, QStringLiteral("strTop"));
  q.where.Add(QStringLiteral(" AND ") + condition, values);
  return RunItemQuery(cmd, q);
}

// A whole-number code condition on a BaseFoodName column; a text that is not a whole number
// matches nothing.
RecordsetPtr WholeCodeSearch(CCommand& cmd, const QString& parameter, const QString& column) {
  const std::optional<int> code = CodeValue(TextParam(cmd, parameter));
  if (!code) return CodeSearch(cmd, QStringLiteral("1 = 0"), {});
  return CodeSearch(cmd, QStringLiteral("b.%1 = ?").arg(column), {*code});
}

const QString kUserCodeEquals =
    QStringLiteral("b.PrimaryKey IN (SELECT u.PrimaryKey FROM BaseFoodUserCode u WHERE ci(u.UserCode) = ci(?))");

// spRET_SEARCH_TarqCode (@strType, @strEC, @strGroupInc, @strGroupExc): the items with that
// maker's code (a whole number), by key.
RecordsetPtr TarqCode(CCommand& cmd) {
  return WholeCodeSearch(cmd, QStringLiteral("strEC"), QStringLiteral("TarqCode"));
}

// spRET_SEARCH_USDACode (@strType, @strSC, @strGroupInc, @strGroupExc): the items with that
// USDA code ("01009" finds 1009; a fraction finds nothing), by key.
RecordsetPtr USDACode(CCommand& cmd) {
  return WholeCodeSearch(cmd, QStringLiteral("strSC"), QStringLiteral("USDACode"));
}

// spRET_SEARCH_UserCode (@strType, @strUC, @strGroupInc, @strGroupExc): the item whose user
// code equals the text without regard to case. An empty text finds nothing.
RecordsetPtr UserCode(CCommand& cmd) {
  const QString code = TextParam(cmd, QStringLiteral("strUC"));
  if (code.isEmpty()) return CodeSearch(cmd, QStringLiteral("1 = 0"), {});
  return CodeSearch(cmd, kUserCodeEquals, {code});
}

// spRET_SEARCH_UPC (@strType, @strUPC, @strGroupInc, @strGroupExc): the items whose barcode
// equals the text, where each '*' stands for any run of characters and every other character
// matches only itself, by key. An empty text finds nothing.
RecordsetPtr UPC(CCommand& cmd) {
  const QString text = TextParam(cmd, QStringLiteral("strUPC"));
  if (text.isEmpty()) return CodeSearch(cmd, QStringLiteral("1 = 0"), {});
  if (!text.contains(QLatin1Char('*')))
    return CodeSearch(cmd, QStringLiteral("b.PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodBarcode WHERE Barcode = ?)"),
                      {text});
  QString pattern;
  for (QChar c : text) pattern += c == QLatin1Char('*') ? QStringLiteral("%") : detail::EscapeLike(QString(c));
  return CodeSearch(cmd,
                    QStringLiteral("b.PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodBarcode WHERE Barcode LIKE ?") +
                        kLikeEscapeClause + QStringLiteral(")"),
                    {pattern});
}

// spRET_SEARCH_Deletables (@strType, @strCrit1 .. @strCrit4, @strTop, @strGroupInc,
// @strGroupExc, @bIsUserCode): the items that are not the maker's (the maker's have a key of 1
// to 1,999,999 and a maker's code above 0) matching the words, by name; with @bIsUserCode the
// words are matched against the user code instead, which has to contain each of them.
RecordsetPtr Deletables(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  q.where.Add(QStringLiteral(" AND NOT (b.PrimaryKey BETWEEN 1 AND ? AND COALESCE(b.TarqCode, 0) > 0)"),
              {kFirstUserKey - 1});
  if (FlagParam(cmd, QStringLiteral("bIsUserCode"), false)) {
    for (const QString& word : q.words)
      q.where.Add(QStringLiteral(" AND b.PrimaryKey IN (SELECT u.PrimaryKey FROM BaseFoodUserCode u WHERE "
                                 "ci(u.UserCode) LIKE ci(?)") +
                      kLikeEscapeClause + QStringLiteral(")"),
                  {ContainsPattern(word)});
    q.words.clear();
  }
  q.order = {kByName};
  return RunItemQuery(cmd, q);
}

// spRET_SEARCH_ItemSearch (@strType, @strCrit1 .. @strCrit4, @strTop, @strGroupInc,
// @strGroupExc, @strCritType): by the criteria type, 1 the items matching the words, 2 the
// maker's code @strCrit1, 3 the user code @strCrit1 (without regard to case), 4 the USDA code
// @strCrit1; by name. Any other type finds nothing.
RecordsetPtr ItemSearch(CCommand& cmd) {
  ItemQuery q = WordQuery(cmd);
  const int type = cmd.IntParameterValue(QStringLiteral("strCritType"), 1);
  const QString first = TextParam(cmd, QStringLiteral("strCrit1"));
  if (type != 1) q.words.clear();
  const auto code = [&](const QString& column) {
    if (const std::optional<int> n = CodeValue(first))
      q.where.Add(QStringLiteral(" AND b.%1 = ?").arg(column), {*n});
    else
      q.where.Add(QStringLiteral(" AND 1 = 0"));
  };
  switch (type) {
    case 1:
      break;
    case 2:
      code(QStringLiteral("TarqCode"));
      break;
    case 3:
      if (first.isEmpty())
        q.where.Add(QStringLiteral(" AND 1 = 0"));
      else
        q.where.Add(QStringLiteral(" AND ") + kUserCodeEquals, {first});
      break;
    case 4:
      code(QStringLiteral("USDACode"));
      break;
    default:
      q.where.Add(QStringLiteral(" AND 1 = 0"));
  }
  q.order = {kByName};
  return RunItemQuery(cmd, q);
}

// sp_VD_Search (@strType, @strCrit1 .. @strCrit4, @strGroupInc, @bitISORSearch,
// @strCreateStart, @strCreateEnd, @strModifiedStart, @strModifiedEnd, @iAllowBlanks,
// @iHasUserCode, @iHasCost, @iHasNotes, @iHasIngStmt): the export selection. The items
// matching the words and groups, created and modified within the dates (whole days in UTC,
// both ends included; an item without the date fails a bound on it) and, unless blanks are
// allowed (@iAllowBlanks set or not sent), having every kind of value whose flag is set: a user
// code that is not empty, a cost of 0 or more, notes that are not blank, an ingredient
// statement with text. By name; no limit, no excluded groups. With @iPageSize the items of one
// page only: @iPageSize items from item @iPageStart (0 first) of that order. With
// @iPageAfterKey too, the page is the items after that item, of that key and of the name
// @strPageAfterName (NULL for none), in the order; on SQLite it is picked so, through the name
// index from that name on, so that no page passes over the pages before it again (a selection
// of many pages read them all for each). PostgreSQL sorts the items without a name after the
// others, where the index's range cannot reach them, and takes @iPageStart.
RecordsetPtr ExportSearch(CCommand& cmd) {
  ItemQuery q;
  const bool sqlite = cmd.ActiveConnection()->GetBackend() == daxLayer::Backend::SQLite;
  const std::optional<int> afterKey = CountParam(cmd, QStringLiteral("iPageAfterKey"));
  const bool afterItem = sqlite && afterKey;
  if (const auto size = CountParam(cmd, QStringLiteral("iPageSize"))) {
    q.limit = size;
    q.oneMore = false;
    q.skip = afterItem ? 0 : CountParam(cmd, QStringLiteral("iPageStart")).value_or(0);
  }
  q.words = WordParams(cmd);
  AddSharedConditions(cmd, q, false, q.limit.has_value());
  if (afterItem) {
    // SQLite orders the items without a name first.
    const QString name = TextParam(cmd, QStringLiteral("strPageAfterName"));
    if (name.isNull())
      q.where.Add(QStringLiteral(" AND ((b.Description IS NULL AND b.PrimaryKey > ?) OR b.Description IS NOT NULL)"),
                  {*afterKey});
    else
      q.where.Add(QStringLiteral(" AND ci(b.Description) >= ci(?) AND (ci(b.Description), b.PrimaryKey) > (ci(?), ?)"),
                  {name, name, *afterKey});
  }
  const struct {
    const char* from;
    const char* to;
    const char* column;
  } ranges[] = {{"strCreateStart", "strCreateEnd", "CreateDate"}, {"strModifiedStart", "strModifiedEnd", "ModifyDate"}};
  for (const auto& r : ranges) {
    if (const auto from = DateParam(cmd, QString::fromLatin1(r.from)))
      q.where.Add(QStringLiteral(" AND b.%1 >= ?").arg(QLatin1String(r.column)), {StartOfLocalDay(*from)});
    if (const auto to = DateParam(cmd, QString::fromLatin1(r.to))) {
      // Before the day after the end date. The last day a date has, 9999-12-31, has no day after
      // it that both backends place after every date: SQLite compares the stored texts, and
      // "10000-01-01" sorts before "2026-...". Every date is on or before that day.
      const QDate after = to->addDays(1);
      if (after.year() <= 9999 && StartOfLocalDay(after).date().year() <= 9999)
        q.where.Add(QStringLiteral(" AND b.%1 < ?").arg(QLatin1String(r.column)), {StartOfLocalDay(after)});
      else
        q.where.Add(QStringLiteral(" AND b.%1 IS NOT NULL").arg(QLatin1String(r.column)));
    }
  }
  if (!FlagParam(cmd, QStringLiteral("iAllowBlanks"), true)) {
    const struct {
      const char* flag;
      const char* condition;
    } kinds[] = {
        {"iHasUserCode",
         "EXISTS (SELECT 1 FROM BaseFoodUserCode u WHERE u.PrimaryKey = b.PrimaryKey AND u.UserCode <> '')"},
        {"iHasCost", "EXISTS (SELECT 1 FROM BaseFoodCost bc WHERE bc.PrimaryKey = b.PrimaryKey AND bc.Cost >= 0)"},
        {"iHasNotes",
         "EXISTS (SELECT 1 FROM BaseFoodMemo bm WHERE bm.PrimaryKey = b.PrimaryKey AND TRIM(bm.Memo) <> '')"},
        {"iHasIngStmt",
         "EXISTS (SELECT 1 FROM BaseFoodIngredientStatement s WHERE s.IngStmtKey = b.IngStmtKey AND "
         "b.IngStmtKey > 0 AND TRIM(s.IngStmtText) <> '')"},
    };
    for (const auto& k : kinds)
      if (FlagParam(cmd, QString::fromLatin1(k.flag), false))
        q.where.Add(QStringLiteral(" AND ") + QString::fromLatin1(k.condition));
  }
  q.order = {kByName};
  return RunItemQuery(cmd, q, true);
}

// sp_VD_Search_PrimaryKey (@iType, @iPK): the item of that key and object type (of any type
// when @iType is not sent). A key or type that is not a whole number finds nothing.
RecordsetPtr ExportSearchPrimaryKey(CCommand& cmd) {
  ItemQuery q;
  bool ok = false;
  const int key = cmd.ParameterValue(QStringLiteral("iPK")).toInt(&ok);
  if (ok)
    q.where.Add(QStringLiteral(" AND b.PrimaryKey = ?"), {key});
  else
    q.where.Add(QStringLiteral(" AND 1 = 0"));
  if (cmd.HasParameter(QStringLiteral("iType"))) {
    const int type = cmd.ParameterValue(QStringLiteral("iType")).toInt(&ok);
    if (ok)
      q.where.Add(QStringLiteral(" AND b.Type = ?"), {type});
    else
      q.where.Add(QStringLiteral(" AND 1 = 0"));
  }
  return RunItemQuery(cmd, q);
}

// spRET_SEARCH_ActivitySubstring (@strCrit1 .. @strCrit4): the activities (UActivityInfo rows
// that are not headings) whose name contains every word without regard to case, by name, with
// the columns Name, ActivityKey and METs. Without words every activity.
RecordsetPtr ActivitySubstring(CCommand& cmd) {
  Sql sql;
  sql.Add(QStringLiteral("SELECT Name, ActivityKey, METs FROM UActivityInfo WHERE COALESCE(IsHeading, 0) = 0"));
  for (const QString& word : WordParams(cmd))
    sql.Add(QStringLiteral(" AND ci(Name) LIKE ci(?)") + kLikeEscapeClause, {ContainsPattern(word)});
  sql.Add(QStringLiteral(" ORDER BY ci(Name), ActivityKey"));
  return RunQuery(cmd, sql);
}

struct Procedure {
  const char* name;
  daxLayer::ProcedureFunction fn;
};
const Procedure kProcedures[] = {
    {"spRET_SEARCH_WholeName", &WholeName},
    {"spRET_SEARCH_Frequency", &Frequency},
    {"spRET_SEARCH_UserAdded", &UserAdded},
    {"spRET_SEARCH_Name", &Name},
    {"spRET_SEARCH_HiLo", &HiLo},
    {"spRET_SEARCH_TarqCode", &TarqCode},
    {"spRET_SEARCH_USDACode", &USDACode},
    {"spRET_SEARCH_UserCode", &UserCode},
    {"spRET_SEARCH_UPC", &UPC},
    {"spRET_SEARCH_Deletables", &Deletables},
    {"spRET_SEARCH_ItemSearch", &ItemSearch},
    {"sp_VD_Search", &ExportSearch},
    {"sp_VD_Search_PrimaryKey", &ExportSearchPrimaryKey},
    {"spRET_SEARCH_ActivitySubstring", &ActivitySubstring},
};

}  // namespace

SearchStatement ItemSearchStatement(CCommand& cmd) {
  SearchStatement statement;
  for (const Procedure& p : kProcedures) {
    if (cmd.CommandText().compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0) continue;
    t_capture = &statement;
    try {
      p.fn(cmd);
    } catch (...) {
      t_capture = nullptr;
      throw;
    }
    t_capture = nullptr;
  }
  return statement;
}

namespace detail {
void RegisterItemSearchProcedures() {
  for (const Procedure& p : kProcedures) daxLayer::RegisterProcedure(QString::fromLatin1(p.name), p.fn);
}
}  // namespace detail

}  // namespace CPersist
