#include "importexport/ExportSelection.h"

#include <QFile>
#include <QStringList>
#include <tuple>

#include "app/CommandLine.h"
#include "app/UserRunScope.h"
#include "database/DaxConnection.h"
#include "food/ItemSearch.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportRun.h"
#include "importexport/PlainFile.h"
#include "importexport/VardolinDoc.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "settings/DataAccess.h"
#include "util/DateText.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace {

// The searches of the item search object. A search that finds nothing is no failure here: the
// selection then holds no rows, and a run writes its heading row only.
class ItemExportSearch : public IExportSearch {
 public:
  // The selection is read in pages: an export writes every item it finds, however many.
  bool ExportSearch(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                    const SearchFieldFlags& flags, CProxyBaseFoodList& rows, QString& errorText) override {
    CDatabase search(criteria);
    return Answer(search, search.SearchAllForExport(conn, text, flags, &rows), false, errorText);
  }
  bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, int key,
                        CProxyBaseFoodList& rows, QString& errorText) override {
    CDatabase search(criteria);
    bool more = false;
    const bool found = search.SearchPrimaryKey(conn, key, &rows, &more);
    return Answer(search, found, more, errorText);
  }
  bool Search(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
              CProxyBaseFoodList& rows, QString& errorText) override {
    CDatabase search(criteria);
    bool more = false;
    const bool found = search.Search(conn, text, &rows, &more);
    return Answer(search, found, more, errorText);
  }

 private:
  // A search that stopped at the result limit fails: the rows beyond it were not read, and an
  // export that silently leaves items out would look complete.
  static bool Answer(const CDatabase& search, bool found, bool more, QString& errorText) {
    if (more) {
      errorText += QStringLiteral("The search found more than %1 rows; the rest were not read.")
                       .arg(search.GetSearchCriteria().GetResultLimit());
      return false;
    }
    if (found || search.GetErrorText() == QLatin1String("No records returned.")) return true;
    errorText += search.GetErrorText();
    return false;
  }
};

IExportSearch* g_search = nullptr;

}  // namespace

void SetExportSearch(IExportSearch* search) { g_search = search; }

IExportSearch& GetExportSearch() {
  static ItemExportSearch itemSearch;
  return g_search ? *g_search : itemSearch;
}

// ---- The selection methods ----

namespace {

// The criteria every export search starts from: the object type, the kind and the limit.
SearchCriteria ExportCriteria(int objectType, int kind) {
  SearchCriteria criteria;
  criteria.AddItemType(objectType);
  criteria.SetSearchKind(kind);
  criteria.SetResultLimit(kExportResultLimit);
  return criteria;
}

QString JoinKeys(const CLongVector& keys) {
  QStringList parts;
  for (const int key : keys) parts << QString::number(key);
  return parts.join(QLatin1Char(','));
}

}  // namespace

QString CriterionDate(const SYSTEMTIME& date) {
  if (date.wYear < 1900) return QStringLiteral("1970-01-01");
  return FormatSearchBoundDate(date);
}

QString SelectionDateProblem(const CVardolinDoc& document, const CVDCommandLine* commandLine) {
  if (document.GetDocumentOperation() != DocumentExport) return QString();
  // A user code on the command line selects its one item, whatever the document selects by.
  if (commandLine && !commandLine->UserCode.isEmpty()) return QString();
  if (document.GetSelectionMethod() != 2) return QString();
  const QString none;
  const struct {
    const char* what;
    bool used;
    SYSTEMTIME from, to;
    const QString& fromOption;
    const QString& toOption;
  } ranges[] = {
      {"Creation Date", document.GetUseCreationDates() != 0, document.GetCreationFrom(), document.GetCreationTo(),
       commandLine ? commandLine->CreationFrom : none, commandLine ? commandLine->CreationTo : none},
      {"Modified Date", document.GetUseModifiedDates() != 0, document.GetModifiedFrom(), document.GetModifiedTo(),
       commandLine ? commandLine->ModifiedFrom : none, commandLine ? commandLine->ModifiedTo : none},
  };
  for (const auto& range : ranges) {
    // A date option switches its range on; the range's other end is then the document's.
    if (!range.used && range.fromOption.isEmpty() && range.toOption.isEmpty()) continue;
    for (const auto& [end, date, option] :
         {std::tuple{"from", range.from, &range.fromOption}, std::tuple{"to", range.to, &range.toOption}}) {
      if (!option->isEmpty()) continue;
      const QString text = QStringLiteral("%1/%2/%3").arg(date.wMonth).arg(date.wDay).arg(date.wYear);
      SYSTEMTIME read;
      const DateTextReading reading = ReadDateText(text, read, DateTextForm::Alone);
      if (reading != DateTextReading::Date)
        return QStringLiteral("The settings document's %1 %2: %3.")
            .arg(QLatin1String(range.what), QLatin1String(end), DateTextProblem(text, reading));
    }
  }
  return QString();
}

void CExportSelection::Failed(const QString& text, int style) {
  Stopped = true;
  Doc.SetLastMessage(text, style);
  // During a run the log is where an unattended user finds why nothing was exported.
  if (DuringRun) Doc.GetErrorLog().WriteLine(text, 1);
}

daxLayer::ConnectionPtr CExportSelection::Connection() const {
  return Conn ? Conn : util::DataAccess().OpenDatabaseConnection();
}

bool CExportSelection::ConnectionLost(const daxLayer::ConnectionPtr& conn) {
  if (RunStatements) RunStatements->StopOnFailure(QStringLiteral("the items the export selects"));
  if (!conn || !conn->DatabaseFailed()) return false;
  // Every later search would fail for the same reason (the connection gone, a database that
  // cannot be read): the selection stops with it.
  if (DuringRun) throw daxLayer::CAPIException(conn->DatabaseFailureText());
  Stopped = true;
  Doc.SetLastMessage(conn->DatabaseFailureText(), 16);
  return true;
}

// During a run, a read the selection needs that the database failed or refused is no answer
// (no rights, a switch that is off): the run stops, without the messages the failed read showed.
void CExportSelection::Read(const daxLayer::ConnectionPtr& conn, const QString& what, const QStringList& tables,
                            const std::function<void()>& read) {
  if (!DuringRun || !conn) return read();
  daxLayer::NeedRead(conn, what, tables, [&](QString&) {
    read();
    return true;
  });
}

bool CExportSelection::SecurityOn(const daxLayer::ConnectionPtr& conn) {
  if (!Secured)
    Read(conn, QStringLiteral("the security settings"), {QStringLiteral("USecurity")},
         [&] { Secured = importexport::GetDocumentHost().IsSecurityEnabled(conn); });
  return Secured.value_or(false);
}

bool CExportSelection::MayExport(const daxLayer::ConnectionPtr& conn, int itemKey) {
  if (!SecurityOn(conn)) return true;
  int level = -1;
  Read(conn, QStringLiteral("your access to item %1").arg(itemKey),
       {QStringLiteral("GroupPermissions"), QStringLiteral("BaseFoodGroup"), QStringLiteral("USecurity")},
       [&] { level = importexport::GetDocumentHost().GetUserAccessLevel(conn, itemKey); });
  return level >= 1;
}

void CExportSelection::LeaveOutBlockedItems(const daxLayer::ConnectionPtr& conn, CProxyBaseFoodList& items) {
  if (items.GetCount() == 0 || !SecurityOn(conn)) return;
  CProxyBaseFoodList allowed;
  CProxyBaseFood row;
  for (int i = 0; items.GetAt(i, row); ++i)
    if (MayExport(conn, row.GetKey())) allowed.AddUnique(row);
  if (allowed.GetCount() == items.GetCount()) return;
  // Said as the export of a key list says each item it leaves out: an export that found items
  // and wrote none of them is no export that found none.
  const int leftOut = items.GetCount() - allowed.GetCount();
  Doc.GetErrorLog().WriteLine(
      leftOut == 1
          ? QStringLiteral("1 item that the selection found is not exported: you do not have access to it.")
          : QStringLiteral("%1 items that the selection found are not exported: you do not have access to them.")
                .arg(leftOut),
      1);
  items = allowed;
}

int CExportSelection::Select(CProxyBaseFoodList& items) {
  items.Clear();
  Stopped = false;
  RunStatements.reset();
  if (DuringRun) RunStatements.emplace(Connection());
  // The user's name and the security switch are read once for the selection's items.
  const CUserRunScope userRun;
  const int objectType = CExportRun::ExportObjectType(Doc.GetOperation());
  switch (Doc.GetSelectionMethod()) {
    case 0:
      return SelectAllRecords(objectType, items, Doc.GetSearchFieldFlags());
    case 1:
      return SelectByKeyFile(objectType, items);
    case 2:
      return SelectByCriteria(objectType, items, Doc.GetSearchFieldFlags());
    case 3:
      return SelectByUserCode(objectType, items);
    default:
      return 0;
  }
}

int CExportSelection::SelectAllRecords(int objectType, CProxyBaseFoodList& items, const SearchFieldFlags& flags) {
  const SearchCriteria criteria = ExportCriteria(objectType, SearchKindNames);
  const daxLayer::ConnectionPtr conn = Connection();
  QString error;
  if (!GetExportSearch().ExportSearch(conn, criteria, QString(), flags, items, error)) {
    if (ConnectionLost(conn)) return 0;
    Stopped = true;
    const QString text = QStringLiteral("Failed to find Items for reason: %1").arg(daxLayer::OneLineText(error));
    Doc.SetLastMessage(text, 16);
    Doc.GetErrorLog().WriteLine(text, 1);
    return 0;
  }
  LeaveOutBlockedItems(conn, items);
  return ConnectionLost(conn) ? 0 : 1;
}

int CExportSelection::SelectByCriteria(int objectType, CProxyBaseFoodList& items, const SearchFieldFlags& flags) {
  // A date that is none selects nothing it names: the selection stops, naming it.
  const QString badDate = SelectionDateProblem(Doc);
  if (!badDate.isEmpty()) {
    Failed(badDate, 16);
    return 0;
  }
  SearchCriteria criteria = ExportCriteria(objectType, SearchKindNames);
  QString parameters;
  QString text;
  if (Doc.GetUseNameCriterion()) {
    text = Doc.GetNameCriterion();
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    parameters += QStringLiteral("search name list: ") + text + QLatin1Char(' ');
  }
  // A date range: the criteria's two dates and the words of the parameters text.
  using SetDate = void (SearchCriteria::*)(const QString&);
  const auto addDates = [&](const char* what, const SYSTEMTIME& fromDate, const SYSTEMTIME& toDate, SetDate setStart,
                            SetDate setEnd) {
    const QString from = CriterionDate(fromDate), to = CriterionDate(toDate);
    (criteria.*setStart)(from);
    (criteria.*setEnd)(to);
    parameters += QStringLiteral("%1 from date: %2 %1 to date: %3 ").arg(QLatin1String(what), from, to);
  };
  if (Doc.GetUseCreationDates())
    addDates("create", Doc.GetCreationFrom(), Doc.GetCreationTo(), &SearchCriteria::SetCreateStart,
             &SearchCriteria::SetCreateEnd);
  if (Doc.GetUseModifiedDates())
    addDates("modified", Doc.GetModifiedFrom(), Doc.GetModifiedTo(), &SearchCriteria::SetModifiedStart,
             &SearchCriteria::SetModifiedEnd);
  if (Doc.GetUseGroups()) {
    const CLongVector groups = Doc.GetSelectedGroups();
    const int matchAny = Doc.GetGroupsMatchAny();
    criteria.SetIncludedGroups(groups);
    criteria.SetOrSearch(matchAny);
    parameters += QStringLiteral("include groups: ") + JoinKeys(groups) + QLatin1Char(' ') +
                  (matchAny == 1 ? QStringLiteral("OR") : QStringLiteral("AND"));
  }
  const daxLayer::ConnectionPtr conn = Connection();
  QString error;
  if (!GetExportSearch().ExportSearch(conn, criteria, text, flags, items, error)) {
    if (ConnectionLost(conn)) return 0;
    Stopped = true;
    Doc.GetErrorLog().WriteLine(QStringLiteral("Failed to find Items with search parameters: %1 for reason: %2")
                                    .arg(parameters, daxLayer::OneLineText(error)),
                                1);
    Doc.SetLastMessage(daxLayer::OneLineText(error), 16);
    return 0;
  }
  LeaveOutBlockedItems(conn, items);
  return ConnectionLost(conn) ? 0 : 1;
}

int CExportSelection::SelectByKeyFile(int objectType, CProxyBaseFoodList& items) {
  const QString keyFile = Doc.GetKeyFile();
  if (keyFile.isEmpty()) {
    Failed(QStringLiteral("There is no select by key file selected. Please select a select by key file."), 48);
    return 0;
  }
  // Only a regular file of bounded size is read: a FIFO would wait for ever, /dev/zero never ends.
  QByteArray bytes;
  QString why;
  const QString keyPath = Doc.ResolvePath(keyFile);
  if (!platform::ReadRegularFile(keyPath, importexport::kMaxReadBytes, bytes, why)) {
    const bool exists = QFile::exists(keyPath);
    Failed(QStringLiteral("Failed to open file: ") + keyFile + (exists ? QStringLiteral(" (%1)").arg(why) : QString()),
           16);
    return 0;
  }
  if (const QString utf16 = platform::Utf16Description(bytes); !utf16.isEmpty()) {
    Failed(
        QStringLiteral("Failed to open file: ") + keyFile + QStringLiteral(" (it is %1, which is not read)").arg(utf16),
        16);
    return 0;
  }
  // Lines end at LF or CR LF (at CR in a file without LF); a last line without an end counts as
  // well. A CR that ends no line stays in its key, which then names no item, and is said so.
  QStringList lines = platform::DecodeTextLines(bytes);
  if (lines.isEmpty()) return 0;
  const QString type = lines.takeFirst();
  int keyType;
  if (type.compare(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive) == 0)
    keyType = ExportKeyPrimaryKey;
  else if (type.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
    keyType = ExportKeyName;
  else if (type.compare(QLatin1String("USER CODE"), Qt::CaseInsensitive) == 0)
    keyType = ExportKeyUserCode;
  else {
    Failed(QStringLiteral("Invalid key type in file"), 16);
    return 0;
  }
  return SelectByKeyList(keyType, lines, objectType, items);
}

int CExportSelection::SelectByUserCode(int objectType, CProxyBaseFoodList& items) {
  return SelectByKeyList(ExportKeyUserCode, QStringList{Doc.GetUserCode()}, objectType, items);
}

int CExportSelection::SelectByKeyList(int keyType, const QStringList& keys, int objectType, CProxyBaseFoodList& items) {
  const SearchCriteria primary = ExportCriteria(objectType, SearchKindPrimaryKey);
  const SearchCriteria byText =
      ExportCriteria(objectType, keyType == ExportKeyName ? SearchKindName : SearchKindUserCode);
  const QString label = keyType == ExportKeyName ? QStringLiteral("name") : QStringLiteral("user code");
  const daxLayer::ConnectionPtr conn = Connection();
  IExportSearch& search = GetExportSearch();
  CErrorLog& errorLog = Doc.GetErrorLog();
  for (const QString& key : keys) {
    CProxyBaseFoodList found;
    QString error;
    if (keyType == ExportKeyPrimaryKey) {
      // Read as every key is: "2600050.7" or "12abc" names no item, not item 2600050 or 12.
      int number = 0;
      switch (ReadKeyText(key, number)) {
        case KeyTextReading::Key:
          break;
        case KeyTextReading::OutOfRange:
          errorLog.WriteLine(KeyOutOfRangeText(TrimNumberText(key).toString()), 1);
          continue;
        case KeyTextReading::NotANumber:
          // A line of blanks names nothing, as the end of a file does.
          if (TrimNumberText(key).isEmpty()) continue;
          errorLog.WriteLine(QStringLiteral("Primary key: %1 is not a whole number.").arg(key), 1);
          continue;
      }
      if (!search.SearchPrimaryKey(conn, primary, number, found, error)) {
        if (ConnectionLost(conn)) return 0;
        errorLog.WriteLine(
            QStringLiteral("Search for primary key: %1 failed for reason: %2").arg(key, daxLayer::OneLineText(error)),
            1);
        continue;
      }
      if (found.GetCount() == 0) {
        errorLog.WriteLine(QStringLiteral("Primary key: %1 was not found.").arg(key), 1);
        continue;
      }
    } else {
      // A NUL would end the text where the search binds it, and select the items of the text before
      // it: the key names no item.
      if (key.contains(QChar(0))) {
        errorLog.WriteLine(QStringLiteral("Key %1: %2 holds a NUL character (U+0000); it names no item.")
                               .arg(label, QString(key).replace(QChar(0), QStringLiteral("<NUL>"))),
                           1);
        continue;
      }
      if (!search.Search(conn, byText, key, found, error)) {
        if (ConnectionLost(conn)) return 0;
        errorLog.WriteLine(
            QStringLiteral("Search for key %1: %2 failed for reason: %3").arg(label, key, daxLayer::OneLineText(error)),
            1);
        continue;
      }
      if (found.GetCount() == 0) {
        errorLog.WriteLine(QStringLiteral("Primary key %1: %2 was not found.").arg(label, key), 1);
        continue;
      }
    }
    CProxyBaseFood row;
    for (int i = 0; found.GetAt(i, row); ++i) {
      const bool mayExport = MayExport(conn, row.GetKey());
      // A level that could not be read for a lost connection is no refusal.
      if (ConnectionLost(conn)) return 0;
      if (mayExport)
        items.AddUnique(row);
      else
        errorLog.WriteLine(
            QStringLiteral("Item with key %1 is not exported: you do not have access to it.").arg(row.GetKey()), 1);
    }
  }
  return 1;
}
