#pragma once
// What an import run asks of its user and shows at its end, behind an interface so that the
// runs work headless: the window program installs one that shows the replace dialog and the
// import summary; without one (command-line runs, tests) the headless answers apply.
#include <QString>

#include "platform/SystemTime.h"

// The rule for an imported item that matches a database item.
enum ImportMatchMode {
  ImportReplace = 0,
  ImportSkip = 1,
  ImportNewerWins = 2,
  ImportAsk = 3,
  ImportUpdate = 4,
};

// The counters of one import run.
struct ImportSummaryCounts {
  int Total = 0;
  int Imported = 0;
  int Updated = 0;
  int Skipped = 0;
  int Errors = 0;
};

// The answers of the replace question (the ids of its buttons).
enum ReplaceAnswer { ReplaceCancel = 2, ReplaceYes = 6, ReplaceNo = 7, ReplaceYesToAll = 8, ReplaceNoToAll = 9 };

// "Import Summary:\n\tTotal Items: %d\n\t..." with the counters.
QString FormatImportSummary(const ImportSummaryCounts& counts);
// The log lines, each followed by carriage return and line feed.
QString JoinImportLog(const QStringList& lines);

class IImportPrompts {
 public:
  virtual ~IImportPrompts() = default;
  // Whether the database item is to be replaced by the file's; each text names an item and its
  // modify date.
  virtual ReplaceAnswer AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) = 0;
  // The end of a run: its counters and its log (lines joined by JoinImportLog).
  virtual void ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) = 0;
};

// The headless answers: a matching item is left unchanged (No), and the summary goes to the
// prompt service as a message.
class CHeadlessImportPrompts : public IImportPrompts {
 public:
  ReplaceAnswer AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) override;
  void ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) override;
};

// What happens to an imported item that matches a database item.
enum class MatchDecision { Replace, Leave, CreateBeside, Cancel };
// The decision of a match mode (0 to 3) for an item whose database twin was last modified on
// databaseModified (UTC) and whose file gives fileModifyDate (a date text, maybe empty). "The
// more recent wins" compares calendar days: no file date is the earliest, and one that does not
// read is never later either; a database item without a date leaves nothing to compare with, and
// is left too (unreadDate, when given, then says why, the file's date in the words every reader
// of dates uses, for the caller's warning). Asking shows the two items with their dates; Yes to
// all and No to all change runMode for the rest of the run.
MatchDecision DecideOnMatch(int& runMode, const QString& description, const SYSTEMTIME& databaseModified,
                            const QString& fileModifyDate, QString* unreadDate = nullptr);

// The prompts in use: the installed ones, else the headless ones.
IImportPrompts& ImportPrompts();
// Installs prompts (the caller keeps them alive while installed); null restores the headless.
void SetImportPrompts(IImportPrompts* prompts);
