#pragma once
// The record selection of an export: all records, a select-by-key file, the stored criteria or
// one user code, by the document's SelectionMethod, each through the searches of the item search
// object (CDatabase) unless another set is installed (tests record what the selection asks).
//
// With item security on, an export takes only the items that the user may open: an item whose
// access level is below read-only (blocked, or no level found) is left out, as the windows
// refuse to open or preview it; read-only items are exported, an export only reads them. A
// search leaves such items out, and its log says in one error line how many; a key or user code
// that names one gets an error line, as one that names no item does.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "database/DaxConnectionFwd.h"
#include "database/StartupReads.h"
#include "food/ProxyBaseFood.h"
#include "importexport/SearchFieldFlags.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"

class CVardolinDoc;
class CVDCommandLine;
struct SYSTEMTIME;

// The searches of an export selection. Each appends the rows it finds and returns true (also
// when it found none), or returns false with the reason appended to errorText.
class IExportSearch {
 public:
  virtual ~IExportSearch() = default;
  // sp_VD_Search: the criteria's item types, dates and groups, the search text and the flags.
  virtual bool ExportSearch(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                            const SearchFieldFlags& flags, CProxyBaseFoodList& rows, QString& errorText) = 0;
  // sp_VD_Search_PrimaryKey once per item type of the criteria.
  virtual bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, int key,
                                CProxyBaseFoodList& rows, QString& errorText) = 0;
  // The search of the criteria's kind (1 by name, 4 by user code) for the text.
  virtual bool Search(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                      CProxyBaseFoodList& rows, QString& errorText) = 0;
};

// The installed searches (not owned; null restores the item search object's).
void SetExportSearch(IExportSearch* search);
IExportSearch& GetExportSearch();

// A date as a selection by criteria compares it, "yyyy-MM-dd"; a date before 1900 counts as the
// start of the calendar time; empty for no calendar date.
QString CriterionDate(const SYSTEMTIME& date);

// Why a date the document's selection by criteria bounds its items by is none: a date of the
// settings document is read by the rule of every date a user gives (util/DateText.h), so that one
// no calendar holds (2/30/2024, month 13, day 0, year 10000, none at all) is refused, named, rather
// than taken for no bound or one that selects nothing. Only the dates the run reads count: those of
// an export that selects by criteria, whose date flag is on, that no option of the command line
// replaces (an option's own date is judged on the command line, BadDateMessage). Empty when every
// such date is one.
QString SelectionDateProblem(const CVardolinDoc& document, const CVDCommandLine* commandLine = nullptr);

// The result limit of the export searches by key, name or user code; a search that reaches it
// fails with a reason. The selection of all records and by criteria is read in pages instead
// and has no limit.
constexpr int kExportResultLimit = 65000;

class CExportSelection {
 public:
  // duringRun: a failure that stops a method is an error line of the document's log as well as
  // its LastMessage, so that an unattended run says why nothing was exported. conn: the run's
  // connection, whose read transaction the searches join; without one each method opens its own.
  CExportSelection(CVardolinDoc& document, bool duringRun, daxLayer::ConnectionPtr conn = nullptr)
      : Doc(document), DuringRun(duringRun), Conn(std::move(conn)) {}

  // Fills the list by the document's SelectionMethod (0 all records, 1 key file, 2 criteria, 3
  // user code); 1 when the method ran through, 0 when it stopped on a failure (LastMessage says
  // why) or for another method. The list is emptied first.
  //
  // A connection that is lost stops the selection at once instead of failing each search after
  // it: during a run by raising daxLayer::CAPIException with the connection's reason (the run
  // names it in one line), outside a run with that reason as the LastMessage. During a run, any
  // read of the selection that the database failed or refused (a search, the user's rights)
  // stops it the same way (daxLayer::CDatabaseFailure): a selection read in part is none to
  // export.
  int Select(CProxyBaseFoodList& items);
  // Whether the last Select stopped on a failure (a search that failed, a key file that cannot
  // be read), as against one that found nothing: a run then writes no file.
  bool StoppedOnFailure() const { return Stopped; }
  int SelectAllRecords(int objectType, CProxyBaseFoodList& items, const SearchFieldFlags& flags);
  int SelectByKeyFile(int objectType, CProxyBaseFoodList& items);
  int SelectByCriteria(int objectType, CProxyBaseFoodList& items, const SearchFieldFlags& flags);
  int SelectByUserCode(int objectType, CProxyBaseFoodList& items);
  // Looks every key up (a failure or a key not found is logged, and the next key is tried);
  // always 1.
  int SelectByKeyList(int keyType, const QStringList& keys, int objectType, CProxyBaseFoodList& items);

 private:
  // A failure that stops a method: LastMessage, and during a run an error line too.
  void Failed(const QString& text, int style);
  // The connection of the searches: the run's, else a new one.
  daxLayer::ConnectionPtr Connection() const;
  // True when the connection is gone or the database failed under it (see Select); raises during
  // a run, also for a statement the database refused since the selection began.
  bool ConnectionLost(const daxLayer::ConnectionPtr& conn);
  // Whether the user may open the item (always, with security off).
  bool MayExport(const daxLayer::ConnectionPtr& conn, int itemKey);
  // Whether item security is on, read once.
  bool SecurityOn(const daxLayer::ConnectionPtr& conn);
  // Runs a read of the selection: during a run judged as a read the run needs (NeedRead).
  void Read(const daxLayer::ConnectionPtr& conn, const QString& what, const QStringList& tables,
            const std::function<void()>& read);
  // Drops the rows of the items the user may not open, with an error line saying how many.
  void LeaveOutBlockedItems(const daxLayer::ConnectionPtr& conn, CProxyBaseFoodList& items);

  CVardolinDoc& Doc;
  bool DuringRun;
  daxLayer::ConnectionPtr Conn;
  bool Stopped = false;
  // Whether item security is on, read at the first item of the selection.
  std::optional<bool> Secured;
  // During a run, what the selection's statements met since it began.
  std::optional<daxLayer::CRunStatements> RunStatements;
};
