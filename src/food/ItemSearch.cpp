/*
 * Turns the search criteria and a typed text into stored procedure calls, and the returned rows
 * into list entries. Search checks the text and picks a path by search kind; the paths build a
 * command by named parameters, run it and let FillResults fold the rows into items. Guard wraps
 * the database work, so that a failure comes back as false with ErrorText set. The export search
 * can also work page by page, carrying its position from one call to the next. Activities have a
 * reading loop of their own.
 */
#include "food/ItemSearch.h"

#include <algorithm>
#include <limits>

#include "database/DaxLayer.h"
#include "database/PersistReference.h"
#include "reference/NutrientList.h"
#include "util/KeyText.h"
#include "util/NarrowString.h"
#include "util/NumberText.h"
#include "util/UPCText.h"

using daxLayer::CCommand;
using daxLayer::CommandPtr;
using daxLayer::ConnectionPtr;
using daxLayer::RecordsetPtr;

namespace {

// SearchAllForExport compares ErrorText with this text to tell the end of the pages from a real
// failure, so both places must use the same constant.
const QString kNoRecords = QStringLiteral("No records returned.");
// LoadRowNutrientValues loads this key together with the nutrients searched for, then stores it as
// the row's basis weight and not among its nutrient values.
constexpr int kBasisWeightKey = 1001;

// A text parameter, sent only when the text is not empty.
void AddText(CCommand& cmd, const QString& name, const QString& text) {
  if (!text.isEmpty()) cmd.AppendParameter(name, text);
}

// A key list in its text form ("5,6"), sent only when the list is not empty.
void AddKeys(CCommand& cmd, const QString& name, const CLongVector& keys) {
  if (!keys.IsEmpty()) cmd.AppendParameter(name, keys.ToString());
}

// @strCrit1 .. @strCrit4: the words of the text, each when not empty.
void AddWords(CCommand& cmd, const QString& text) {
  SearchTextWords words;
  words.Parse(text);
  // Words count from 0 and parameters from 1, so word 0 goes out as @strCrit1.
  for (int i = 0; i < SearchTextWords::kMaxWords; ++i)
    AddText(cmd, QStringLiteral("@strCrit%1").arg(i + 1), words.GetWord(i));
}

CommandPtr Command(const ConnectionPtr& conn, const QString& procedure) {
  // Parameters go by name: one that is not sent takes the procedure's default.
  return daxLayer::GetSPCommand(conn, procedure);
}

}  // namespace

// Runs the body through RunPersist and returns the body's own answer. A nonzero result from
// RunPersist replaces ErrorText and gives false, whatever the body had answered. When the body
// itself returns false, ErrorText stays as the body left it, which is how "No records returned."
// reaches the caller.
template <class F>
bool CDatabase::Guard(const ConnectionPtr& conn, F&& body) {
  QString failure;
  bool result = false;
  const daxLayer::PersistBoundary boundary{.catchAll = "Unhandled error."};
  if (daxLayer::RunPersist(conn, failure, boundary, [&] { result = body(); }) != 0) {
    ErrorText = failure;
    return false;
  }
  return result;
}

bool CDatabase::Search(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  // The null criteria make no difference except for SearchKindHiLo, the one kind below that reads
  // them.
  return Search(conn, text, nullptr, list, more);
}

bool CDatabase::Search(const ConnectionPtr& conn, const QString& text, const CNutrientSearchCriteria* nutrients,
                       CProxyBaseFoodList* list, bool* more) {
  // This test comes before the switch because SearchItems reads the search kind itself. The text
  // checks below are not applied on that path.
  if (Criteria.UsesItemSearch()) return SearchItems(conn, text, list, more);
  int found = 0;
  switch (Criteria.GetSearchKind()) {
    case SearchKindNames:
      return SearchNames(conn, text, list, more);
    case SearchKindName:
      // A numeric text goes to the word search; an empty or other text goes to the whole-name
      // search, which receives it unsplit.
      return ExecuteNameSearch(conn,
                               !text.isEmpty() && IsNumericText(text) ? QStringLiteral("spRET_SEARCH_Name")
                                                                      : QStringLiteral("spRET_SEARCH_WholeName"),
                               text, &found, list, more);
    case SearchKindTarqCode:
      // An empty text passes and is searched as an empty code. A text with anything but digits
      // ends here with a message, before the database is asked.
      if (!text.isEmpty() && !IsDigitsText(text)) {
        ErrorText = QStringLiteral("%1 is not a valid TARQ code ").arg(text);
        return false;
      }
      return SearchTarqCode(conn, text, list, more);
    case SearchKindUSDACode:
      if (!text.isEmpty() && !IsNumericText(text)) {
        ErrorText = QStringLiteral("%1 is not a valid USDA code ").arg(text);
        return false;
      }
      return SearchUSDACode(conn, text, list, more);
    case SearchKindUserCode:
      return SearchUserCode(conn, text, list, more);
    case SearchKindDeletables:
      return SearchDeletables(conn, text, list, false, more);
    case SearchKindDeletablesUC:
      return SearchDeletables(conn, text, list, true, more);
    case SearchKindPrimaryKey: {
      // Read as every key is: "12abc" or "12.5" names no item, not item 12.
      int key = 0;
      // An empty text skips the reading, and the search then runs for key 0.
      if (!text.isEmpty() && ReadKeyText(text, key) != KeyTextReading::Key) {
        ErrorText = QStringLiteral("%1 is not a valid key ").arg(text);
        return false;
      }
      return SearchPrimaryKey(conn, key, list, more);
    }
    case SearchKindUPC:
      // A text that is no UPC counts as a search without hits, not as an error. Neither the list
      // nor *more is written then, so *more keeps the value the caller gave it.
      return text.isEmpty() || IsUPCText(text) ? SearchUPC(conn, text, list, more) : true;
    case SearchKindAny:
      return SearchAnyCode(conn, text, list, more);
    case SearchKindTarqOrUserCode:
      return text.isEmpty() || IsNumericText(text) ? SearchTarqOrUserCode(conn, text, list, more) : true;
    case SearchKindHiLo:
      return ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_HiLo"), text, nutrients, &found, list, more);
    default:
      return true;
  }
}

// Runs up to four searches, and their hits reach the list in that order: whole name, frequency,
// user-added, name words. An empty text runs the last two only. The variable found carries the row
// count from one search to the next: with a limit of 100 and 30 rows from the whole-name search,
// and no frequency search, the user-added search asks for at most 70.
bool CDatabase::SearchNames(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  int found = 0;
  bool ok = true;
  if (!text.isEmpty()) {
    ok = ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_WholeName"), text, &found, list, more) && ok;
    if (Criteria.PerformFrequencySearch)
      ok = ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_Frequency"), text, &found, list, more) && ok;
  }
  // The call stands to the left of &&, so it runs even when an earlier search failed; ok still
  // ends as false. Swapping the operands would skip the later searches after a failure.
  ok = ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_UserAdded"), text, &found, list, more) && ok;
  ok = ExecuteNameSearch(conn, QStringLiteral("spRET_SEARCH_Name"), text, &found, list, more) && ok;
  return ok;
}

bool CDatabase::SearchAnyCode(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  bool ok = true;
  // SearchTarqCode returns false for a text that is not all digits, which would turn the whole
  // result false. Such a text therefore skips this step and goes on to the other codes and the
  // names.
  if (IsDigitsText(text)) ok = SearchTarqCode(conn, text, list, more) && ok;
  ok = SearchUserCode(conn, text, list, more) && ok;
  ok = SearchUPC(conn, text, list, more) && ok;
  ok = SearchNames(conn, text, list, more) && ok;
  return ok;
}

bool CDatabase::SearchTarqOrUserCode(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list,
                                     bool* more) {
  // Both calls are made before the results are joined, because || between the calls would skip the
  // user codes once the first had succeeded. One success is enough here, whereas in SearchAnyCode
  // one failure makes the result false.
  const bool tarq = SearchTarqCode(conn, text, list, more);
  const bool user = SearchUserCode(conn, text, list, more);
  return tarq || user;
}

// Shared by the name searches; the procedure's name decides how the text is sent and which extra
// parameters go with it. rowsFound goes in and out: it holds the rows of the earlier searches of
// the same request, and this search adds its own.
bool CDatabase::ExecuteNameSearch(const ConnectionPtr& conn, const QString& procedure, const QString& text,
                                  const CNutrientSearchCriteria* nutrients, int* rowsFound, CProxyBaseFoodList* list,
                                  bool* more) {
  // Earlier searches have used up the limit, so nothing runs and that counts as success. The test
  // also keeps the remaining count sent as @strTop below at 1 or more.
  if (*rowsFound >= Criteria.GetResultLimit()) return true;
  const bool whole = procedure.compare(QLatin1String("spRET_SEARCH_WholeName"), Qt::CaseInsensitive) == 0;
  const bool frequency = procedure.compare(QLatin1String("spRET_SEARCH_Frequency"), Qt::CaseInsensitive) == 0;
  const bool hiLo = procedure.compare(QLatin1String("spRET_SEARCH_HiLo"), Qt::CaseInsensitive) == 0;
  SearchTextWords words;
  words.Parse(text);
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, procedure);
    // A name search may run long on a large database; the user's command timeout bounds it.
    if (Criteria.GetCommandTimeout() > 0) cmd->SetCommandTimeout(Criteria.GetCommandTimeout());
    AddKeys(*cmd, QStringLiteral("@strType"), Criteria.GetItemTypes());
    // The frequency search has its own cap instead of the remaining count. With a limit of 100 and
    // 30 rows found it sends FrequencyLimit, where another search would send 70. It can thus take
    // *rowsFound past the limit, which is why the test at the top uses >= and not ==.
    const int top =
        frequency && Criteria.PerformFrequencySearch ? Criteria.FrequencyLimit : Criteria.GetResultLimit() - *rowsFound;
    cmd->AppendParameter(QStringLiteral("@strTop"), QString::number(top));
    // A whole-name search sends the text unsplit as @strCrit1, and the empty strings in the loop
    // make AddText send nothing more. Other searches send one word per parameter.
    AddText(*cmd, QStringLiteral("@strCrit1"), whole ? text : words.GetWord(0));
    for (int i = 1; i < SearchTextWords::kMaxWords; ++i)
      AddText(*cmd, QStringLiteral("@strCrit%1").arg(i + 1), whole ? QString() : words.GetWord(i));
    AddKeys(*cmd, QStringLiteral("@strGroupInc"), Criteria.GetIncludedGroups());
    if (Criteria.IsOrSearch() == 1) cmd->AppendParameter(QStringLiteral("@bitISORSearch"), true);
    AddKeys(*cmd, QStringLiteral("@strGroupExc"), Criteria.GetExcludedGroups());
    // At most three nutrient criteria go to the procedure, in parameters numbered from 1; a
    // shorter list leaves the remaining parameters unsent.
    if (nutrients)
      for (int n = 0; n < 3 && n < nutrients->GetCount(); ++n) {
        const CNutrientSearchCriterion* c = nutrients->GetAt(n);
        cmd->AppendParameter(QStringLiteral("@strNutKey%1").arg(n + 1), QString::number(c->GetKey()));
        cmd->AppendParameter(QStringLiteral("@strNutSymbol%1").arg(n + 1), c->GetOperatorSymbol());
        cmd->AppendParameter(QStringLiteral("@strNutValue%1").arg(n + 1), FormatNumber(c->GetValue(), -2, QString()));
      }
    if (frequency) {
      cmd->AppendParameter(QStringLiteral("@strFreqCount"), QString::number(Criteria.FrequencyFloor));
      cmd->AppendParameter(QStringLiteral("@strPriorityCeiling"), QString::number(Criteria.PriorityCeiling));
    }
    // The count added to *rowsFound is one of rows, not of list entries: an item with three yields
    // uses up three.
    RecordsetPtr rs = cmd->Execute();
    *rowsFound += rs->RecordCount();
    return hiLo ? FillResults(rs, conn, list, nutrients, more) : FillResults(rs, list, more);
  });
}

bool CDatabase::RunCodeSearch(const ConnectionPtr& conn, const QString& procedure, const QString& parameter,
                              const QString& text, CProxyBaseFoodList* list, bool* more) {
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, procedure);
    AddKeys(*cmd, QStringLiteral("@strType"), Criteria.GetItemTypes());
    // Appended even when the text is empty, unlike a parameter sent through AddText, so the
    // procedure gets an empty text and not its own default.
    cmd->AppendParameter(parameter, text);
    AddKeys(*cmd, QStringLiteral("@strGroupInc"), Criteria.GetIncludedGroups());
    AddKeys(*cmd, QStringLiteral("@strGroupExc"), Criteria.GetExcludedGroups());
    return FillResults(cmd->Execute(), list, more);
  });
}

bool CDatabase::SearchTarqCode(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  // Checked again because SearchTarqOrUserCode comes here with a text that was only tested as
  // numeric. This returns false and leaves ErrorText alone.
  if (!text.isEmpty() && !IsDigitsText(text)) return false;
  return RunCodeSearch(conn, QStringLiteral("spRET_SEARCH_TarqCode"), QStringLiteral("@strEC"), text, list, more);
}

bool CDatabase::SearchUSDACode(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  // The same test as in Search, but without a message, for a caller that comes here directly.
  if (!text.isEmpty() && !IsNumericText(text)) return false;
  return RunCodeSearch(conn, QStringLiteral("spRET_SEARCH_USDACode"), QStringLiteral("@strSC"), text, list, more);
}

bool CDatabase::SearchUserCode(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  return RunCodeSearch(conn, QStringLiteral("spRET_SEARCH_UserCode"), QStringLiteral("@strUC"), text, list, more);
}

bool CDatabase::SearchUPC(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  return RunCodeSearch(conn, QStringLiteral("spRET_SEARCH_UPC"), QStringLiteral("@strUPC"), text, list, more);
}

// Folds neighbouring rows with the same key into one entry: the first row fills it, and each
// further row adds a yield. An entry goes to the list when the next key appears or when the loop
// has ended. Keys 5, 5, 8 give entry 5 with one added yield, then entry 8. The procedures must
// therefore return the rows of an item together.
bool CDatabase::FillResults(const RecordsetPtr& rs, const ConnectionPtr& conn, CProxyBaseFoodList* list,
                            const CNutrientSearchCriteria* nutrients, bool* more) {
  const int total = rs->RecordCount();
  int read = 0;
  CProxyBaseFood row;
  int previousKey = -1;
  bool pending = false;
  try {
    // The limit counts rows, not items. With a limit of 2 and keys 5, 5, 8, both rows of item 5
    // are read and one entry is listed; *more becomes true because 3 rows exceed the 2 read.
    for (; !rs->IsEOF() && read < Criteria.GetResultLimit(); rs->MoveNext(), ++read) {
      QString name, commonName, yieldName, userCode, productName, supplierName;
      // Declared inside the loop, so no value carries over from the row before.
      int key = -1, yieldKey = -1, tarqCode = -1, usdaCode = -1, refNum = -1, productKey = -1, supplierKey = -1;
      short type = -1;
      // A stored value of the row that does not read is said with the item it belongs to, as far
      // as the row was read before it.
      const daxLayer::CUnreadValuesOfItem unread([&] {
        if (key < 0) return name.isEmpty() ? QString() : QStringLiteral("the item %1").arg(name);
        return name.isEmpty() ? QStringLiteral("the item %1").arg(key)
                              : QStringLiteral("the item %1 (%2)").arg(key).arg(name);
      });
      using daxLayer::GetField;
      GetField(rs, QStringLiteral("Name"), name, QString());
      GetField(rs, QStringLiteral("CommonName"), commonName, QString());
      GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
      GetField(rs, QStringLiteral("YieldKey"), yieldKey, -1);
      GetField(rs, QStringLiteral("YieldName"), yieldName, QString());
      GetField(rs, QStringLiteral("BaseFoodType"), type, static_cast<short>(-1));
      GetField(rs, QStringLiteral("TarqCode"), tarqCode, -1);
      GetField(rs, QStringLiteral("USDACode"), usdaCode, -1);
      GetField(rs, QStringLiteral("UserCode"), userCode, QString());
      GetField(rs, QStringLiteral("NutrientRefNum"), refNum, -1);
      GetField(rs, QStringLiteral("ProductKey"), productKey, -1);
      GetField(rs, QStringLiteral("ProductName"), productName, QString());
      GetField(rs, QStringLiteral("SupplierKey"), supplierKey, -1);
      GetField(rs, QStringLiteral("SupplierName"), supplierName, QString());
      if (previousKey != key || previousKey == -1) {
        if (previousKey >= 0) {
          // An item without a name is left out of the list, here and after the loop. The row
          // object is reused, so it is cleared before the next item or the yields added to it
          // would pass on.
          if (!row.GetName().isEmpty()) list->AddUnique(row);
          row.Clear();
        }
        // The first yield of an item lives in its object key; only the later rows go through
        // AddYield.
        row.SetObjectKey(ObjectKey(key, yieldKey, type));
        row.SetName(name);
        row.SetCommonName(commonName);
        row.SetTarqCode(tarqCode);
        row.SetUSDACode(usdaCode);
        row.SetNutrientRefNum(refNum);
        row.SetUserCode(userCode);
        // A product key of 0 or -1 means no product, so a name that came with it is dropped. The
        // supplier below follows the same rule.
        row.SetProductName(productKey == -1 || productKey == 0 ? QString() : productName);
        row.SetSupplierName(supplierKey == -1 || supplierKey == 0 ? QString() : supplierName);
        if (nutrients) {
          QString loadError;
          // Runs one more load per item, on its first row only. The result is not looked at, so an
          // item whose nutrients cannot be loaded is still listed, just without those values.
          LoadRowNutrientValues(conn, loadError, row, *nutrients);
        }
        previousKey = key;
        pending = true;
      } else {
        row.AddYield(CYieldInfo(yieldKey, yieldName));
      }
    }
  } catch (const daxLayer::CAPIException& e) {
    // Caught here and not left to Guard, so that *more can be cleared as well. Guard then passes
    // the false on with this text. Entries added before the failure stay in the list.
    ErrorText = e.GetMessageString();
    *more = false;
    return false;
  } catch (...) {
    ErrorText = QStringLiteral("Unhandled error.");
    *more = false;
    return false;
  }
  // The last item is still waiting in row, since the loop hands an item over only when another key
  // follows. Without any rows pending is false and nothing is added.
  if (pending && !row.GetName().isEmpty()) list->AddUnique(row);
  *more = total > read;
  return true;
}

// Loads the values one result row needs: the basis weight and each nutrient of the criteria, all
// preset to -1. A nonzero result returns at once and leaves the row as it was.
int CDatabase::LoadRowNutrientValues(const ConnectionPtr& conn, QString& errorText, CProxyBaseFood& row,
                                     const CNutrientSearchCriteria& nutrients) {
  CNutrientList values;
  values.CreateStorage();
  values.AddValue(kBasisWeightKey, -1.0);
  for (int i = 0; i < nutrients.GetCount(); ++i) values.AddValue(nutrients.GetKeyAt(i), -1.0);
  const int result = CPersist::LoadNutrients(conn, errorText, values, row.GetNutrientRefNum(), row.IsTarqItem());
  if (result != 0) return result;
  row.SetBasisWeight(values.HasValue(kBasisWeightKey) ? values.GetAmount(kBasisWeightKey) : -1.0);
  for (int i = 0; i < values.GetCount(); ++i) {
    const CNutrientValue* v = values.GetAt(i);
    // The criterion type only carries a key and its loaded amount here; it is no condition to
    // search by.
    if (v->GetKey() != kBasisWeightKey) row.AddNutrientValue(CNutrientSearchCriterion(v->GetKey(), 0, v->GetAmount()));
  }
  return result;
}

// Has no Guard of its own, so exceptions pass to the caller. Call it from inside a Guard body, as
// both SearchPrimaryKey overloads do.
bool CDatabase::SearchPrimaryKeyOfType(const ConnectionPtr& conn, int key, int itemType, CProxyBaseFoodList* list,
                                       bool* more) {
  CommandPtr cmd = Command(conn, QStringLiteral("sp_VD_Search_PrimaryKey"));
  cmd->AppendParameter(QStringLiteral("@iType"), itemType);
  cmd->AppendParameter(QStringLiteral("@iPK"), key);
  RecordsetPtr rs = cmd->Execute();
  if (rs->RecordCount() > 0) return FillResults(rs, list, more);
  ErrorText = kNoRecords;
  return false;
}

bool CDatabase::SearchPrimaryKey(const ConnectionPtr& conn, int key, int itemType, CProxyBaseFoodList* list,
                                 bool* more) {
  return Guard(conn, [&] { return SearchPrimaryKeyOfType(conn, key, itemType, list, more); });
}

bool CDatabase::SearchPrimaryKey(const ConnectionPtr& conn, int key, CProxyBaseFoodList* list, bool* more) {
  // One Guard spans the loop over the types, so an exception ends the whole search with false,
  // while entries merged from earlier types stay in the list. Otherwise a single type that has the
  // key is enough for true.
  return Guard(conn, [&] {
    bool found = false;
    for (int type : Criteria.GetItemTypes()) {
      CProxyBaseFoodList ofType;
      if (SearchPrimaryKeyOfType(conn, key, type, &ofType, more)) {
        list->AddAllUnique(ofType);
        found = true;
      }
    }
    return found;
  });
}

bool CDatabase::SearchForExport(const ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                                CProxyBaseFoodList* list, bool* more) {
  // Only fills the argument: with a page size of 0 and no item counter, RunExportSearch neither
  // reads nor changes it, and sends no page parameters.
  ExportPageStart whole;
  return RunExportSearch(conn, text, flags, whole, 0, list, more, nullptr);
}

// Reads page after page until one holds fewer items than pageItems. With 250 items and pages of
// 100, the pages start at 0, 100 and 200, and the third ends the loop with its 50 items. With
// exactly 200 items the third page is empty, and that is taken as the end, not as a failure.
bool CDatabase::SearchAllForExport(const ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                                   CProxyBaseFoodList* list, int pageItems) {
  // Every row of a page is read: a page's rows are bounded by its items, not by the limit.
  const int limit = Criteria.GetResultLimit();
  // The limit belongs to the criteria that the other searches share, so it is put back after the
  // loop. Leave the loop by break and not by return, or the raised limit stays.
  Criteria.SetResultLimit(std::numeric_limits<int>::max());
  bool found = true;
  ExportPageStart start;
  for (int first = 0;; first += pageItems) {
    bool more = false;
    int items = 0;
    start.item = first;
    if (!RunExportSearch(conn, text, flags, start, std::max(pageItems, 1), list, &more, &items)) {
      // A page past the last one finds nothing; only an empty first page means no records.
      found = first > 0 && ErrorText == kNoRecords;
      // The end of the pages was reported as "No records returned.", which must not remain after a
      // success. A different text is a real failure: the result is false, though the entries of
      // earlier pages stay in the list.
      if (found) ErrorText.clear();
      break;
    }
    if (items < pageItems) break;
  }
  Criteria.SetResultLimit(limit);
  return found;
}

// Runs one export query, for a page or, with a page size of 0, for everything. start goes in and
// out: it gives the position of this page and, when itemsFound is set, is moved to the page's last
// item for the next call.
bool CDatabase::RunExportSearch(const ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                                ExportPageStart& start, int pageItems, CProxyBaseFoodList* list, bool* more,
                                int* itemsFound) {
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, QStringLiteral("sp_VD_Search"));
    AddKeys(*cmd, QStringLiteral("@strType"), Criteria.GetItemTypes());
    AddWords(*cmd, text);
    AddKeys(*cmd, QStringLiteral("@strGroupInc"), Criteria.GetIncludedGroups());
    if (Criteria.IsOrSearch() == 1) cmd->AppendParameter(QStringLiteral("@bitISORSearch"), true);
    AddText(*cmd, QStringLiteral("@strCreateStart"), Criteria.GetCreateStart());
    AddText(*cmd, QStringLiteral("@strCreateEnd"), Criteria.GetCreateEnd());
    AddText(*cmd, QStringLiteral("@strModifiedStart"), Criteria.GetModifiedStart());
    AddText(*cmd, QStringLiteral("@strModifiedEnd"), Criteria.GetModifiedEnd());
    // The flags as the database receives a boolean: -1 for true, 0 for false.
    const auto flag = [](bool set) { return set ? -1 : 0; };
    cmd->AppendParameter(QStringLiteral("@iAllowBlanks"), flag(flags.AllowBlanks));
    // With blanks allowed the four conditions are not sent at all and keep the procedure's
    // defaults.
    if (!flags.AllowBlanks) {
      cmd->AppendParameter(QStringLiteral("@iHasUserCode"), flag(flags.HasUserCode));
      cmd->AppendParameter(QStringLiteral("@iHasCost"), flag(flags.HasCost));
      cmd->AppendParameter(QStringLiteral("@iHasNotes"), flag(flags.HasNotes));
      cmd->AppendParameter(QStringLiteral("@iHasIngStmt"), flag(flags.HasIngStmt));
    }
    if (pageItems > 0) {
      cmd->AppendParameter(QStringLiteral("@iPageStart"), start.item);
      cmd->AppendParameter(QStringLiteral("@iPageSize"), pageItems);
      // The first page has no afterKey and goes by its offset alone. Later pages also give the
      // name and key of the last item read.
      if (start.afterKey) {
        cmd->AppendParameter(QStringLiteral("@strPageAfterName"), start.afterName);
        cmd->AppendParameter(QStringLiteral("@iPageAfterKey"), *start.afterKey);
      }
    }
    RecordsetPtr rs = cmd->Execute();
    if (rs->RecordCount() > 0) {
      const bool filled = FillResults(rs, list, more);
      // Items of the page, counted by their keys (an item has a row per yield); the next page
      // starts after the last.
      if (itemsFound) {
        // Counted from the recordset and not from the list, because FillResults leaves out
        // nameless items; a count of entries could fall below the page size and end the paging too
        // early. Keys 5, 5, 8 count as 2.
        int items = 0, previous = -1;
        // FillResults has already moved through the rows, so the count has to start again from the
        // first one.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
          int key = -1;
          daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
          if (key != previous) ++items;
          previous = key;
        }
        *itemsFound = items;
        // The count leaves the cursor past the end; it must stand on the last row again before the
        // key and name are read.
        rs->MoveLast();
        start.afterKey = rs->Value(QStringLiteral("PrimaryKey")).toInt();
        start.afterName = rs->Value(QStringLiteral("Name")).toString();
      }
      return filled;
    }
    ErrorText = kNoRecords;
    return false;
  });
}

bool CDatabase::SearchDeletables(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list,
                                 bool userCode, bool* more) {
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, QStringLiteral("spRET_SEARCH_Deletables"));
    AddKeys(*cmd, QStringLiteral("@strType"), Criteria.GetItemTypes());
    if (!text.isEmpty()) AddWords(*cmd, text);
    // A limit of 0 or less sends no @strTop and leaves the number of rows to the procedure,
    // whereas ExecuteNameSearch runs nothing at such a limit.
    if (Criteria.GetResultLimit() > 0)
      cmd->AppendParameter(QStringLiteral("@strTop"), QString::number(Criteria.GetResultLimit()));
    AddKeys(*cmd, QStringLiteral("@strGroupInc"), Criteria.GetIncludedGroups());
    AddKeys(*cmd, QStringLiteral("@strGroupExc"), Criteria.GetExcludedGroups());
    if (userCode) cmd->AppendParameter(QStringLiteral("@bIsUserCode"), true);
    return FillResults(cmd->Execute(), list, more);
  });
}

bool CDatabase::SearchItems(const ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more) {
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, QStringLiteral("spRET_SEARCH_ItemSearch"));
    AddKeys(*cmd, QStringLiteral("@strType"), Criteria.GetItemTypes());
    // The criteria type of a code kind: maker's code 2, USDA code 4, user code 3; names 1.
    short critType = 1;
    // Only names are split into words. The other kinds send the whole text after the switch, and a
    // kind without a case here keeps criteria type 1.
    switch (Criteria.GetSearchKind()) {
      case SearchKindNames:
        AddWords(*cmd, text);
        break;
      case SearchKindTarqCode:
        critType = 2;
        break;
      case SearchKindUSDACode:
        critType = 4;
        break;
      case SearchKindUserCode:
        critType = 3;
        break;
      default:
        break;
    }
    // For names AddWords has already sent @strCrit1, so the test keeps that parameter from being
    // appended twice.
    if (Criteria.GetSearchKind() != SearchKindNames) AddText(*cmd, QStringLiteral("@strCrit1"), text);
    if (Criteria.GetResultLimit() > 0)
      cmd->AppendParameter(QStringLiteral("@strTop"), QString::number(Criteria.GetResultLimit()));
    AddKeys(*cmd, QStringLiteral("@strGroupInc"), Criteria.GetIncludedGroups());
    AddKeys(*cmd, QStringLiteral("@strGroupExc"), Criteria.GetExcludedGroups());
    cmd->AppendParameter(QStringLiteral("@strCritType"), critType);
    return FillResults(cmd->Execute(), list, more);
  });
}

// Searches activities by the words of the text. No result limit applies, and a failure is left to
// Guard. Finding nothing is a success with nothing added, unlike the search by primary key.
bool CDatabase::SearchActivities(const ConnectionPtr& conn, const QString& text, CProxyActivityList* list) {
  return Guard(conn, [&] {
    CommandPtr cmd = Command(conn, QStringLiteral("spRET_SEARCH_ActivitySubstring"));
    AddWords(*cmd, text);
    RecordsetPtr rs = cmd->Execute();
    CProxyActivity row;
    int previousKey = -1;
    bool pending = false;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name;
      int key = -1;
      double mets = -1.0;
      daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
      daxLayer::GetField(rs, QStringLiteral("ActivityKey"), key, -1);
      daxLayer::GetField(rs, QStringLiteral("METs"), mets, -1.0);
      // Only the first row of an activity counts: keys 3, 3, 7 give two entries, the first with
      // the name and METs of its first row. As only neighbouring rows are compared, rows of one
      // activity have to come together.
      if (previousKey == key && previousKey != -1) continue;
      if (previousKey >= 0) {
        list->AddUnique(row);
        row.Clear();
      }
      row.SetName(name);
      row.SetObjectKey(ObjectKey(key, 1, ObjActivity));
      row.SetMETs(mets);
      previousKey = key;
      pending = true;
    }
    // The loop adds an activity when the next key appears, so the last one is added here.
    if (pending) list->AddUnique(row);
    return true;
  });
}
