/*
 * Decides what becomes of an imported item that matches a database item, and supplies the prompts
 * an import run talks through. DecideOnMatch settles the fixed modes from the mode and the two
 * dates alone; the asking mode goes through ImportPrompts(), which hands out the installed prompts
 * or the headless ones. An answer "to all" is written back into the caller's runMode, so a run
 * must pass the same variable for each item.
 */
#include "xml/ImportPrompts.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "platform/Prompt.h"
#include "platform/ServiceRegistry.h"
#include "util/DateText.h"
#include "xml/XMLDates.h"

QString FormatImportSummary(const ImportSummaryCounts& counts) {
  return QString::asprintf(
      "Import Summary:\n\tTotal Items: %d\n\tSuccessfully imported: %d\n\tUpdated: %d\n\tSkipped: %d\n\tErrors on "
      "import: %d\n\t",
      counts.Total, counts.Imported, counts.Updated, counts.Skipped, counts.Errors);
}

QString JoinImportLog(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

// A plain No, not No to all: runMode stays ImportAsk and the next match is asked again.
ReplaceAnswer CHeadlessImportPrompts::AskReplaceItem(const QString&, const QString&) { return ReplaceNo; }

void CHeadlessImportPrompts::ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) {
  platform::ShowMessage(FormatImportSummary(counts) + QLatin1Char('\n') + logText);
}

namespace {

// Borrowed, never deleted here; null selects the headless prompts.
IImportPrompts* g_installed = nullptr;

// Text that does not parse gives a null QDate, which callers detect with isValid().
QDate CalendarDay(const QString& text) {
  SYSTEMTIME day;
  if (!ParseXMLDate(text, day)) return QDate();
  return QDate(day.wYear, day.wMonth, day.wDay);
}

QString ShownDate(const QDate& day) { return QLocale::system().toString(day, QLocale::ShortFormat); }

}  // namespace

IImportPrompts& ImportPrompts() {
  // Built on the first call and kept until the program ends, so the returned reference stays good.
  static CHeadlessImportPrompts headless;
  return g_installed ? *g_installed : headless;
}

void SetImportPrompts(IImportPrompts* prompts) { g_installed = prompts; }
VARDOLIN_REGISTER_SERVICE("import prompts", [] { return g_installed != nullptr; });

MatchDecision DecideOnMatch(int& runMode, const QString& description, const SYSTEMTIME& databaseModified,
                            const QString& fileModifyDate, QString* unreadDate) {
  // The timestamp becomes text and is parsed like the file's date, so both sides lose their time
  // of day.
  const QDate databaseDay = CalendarDay(FormatItemDate(databaseModified));
  const QDate fileDay = CalendarDay(fileModifyDate);
  switch (runMode) {
    case ImportReplace:
      return MatchDecision::Replace;
    case ImportSkip:
      return MatchDecision::Leave;
    case ImportNewerWins: {
      // A date that does not read says nothing of when the file's item was made: it is no later
      // than the database item's, as in every import that keeps the more recent item.
      if (!fileDay.isValid()) {
        SYSTEMTIME unread;
        const DateTextReading reading = ReadDateText(fileModifyDate, unread);
        // A blank date is left without a warning; only text that was given but is no usable date
        // fills unreadDate.
        if (unreadDate && reading != DateTextReading::Blank)
          *unreadDate = QStringLiteral("modifyDate ") + DateTextProblem(fileModifyDate, reading) +
                        QStringLiteral("; the item is no later than the database item");
        return MatchDecision::Leave;
      }
      // Days are compared, the same thing on both sides: a database item without a date that
      // reads gives none to compare with, and the file's item is not taken for the later.
      if (!databaseDay.isValid()) {
        if (unreadDate)
          *unreadDate = QStringLiteral("the database item holds no modify date to compare with the file's %1; the "
                                       "database item was left unchanged")
                            .arg(fileModifyDate.trimmed());
        return MatchDecision::Leave;
      }
      // Strictly later: a file dated 5 March replaces an item of 4 March, but one of the same day
      // leaves it.
      return fileDay > databaseDay ? MatchDecision::Replace : MatchDecision::Leave;
    }
    case ImportAsk: {
      // Text that is no date is shown as the file gives it, so the user can still judge it.
      const QString fileDate = fileModifyDate.isEmpty() ? QStringLiteral("not available.")
                               : fileDay.isValid()      ? ShownDate(fileDay)
                                                        : fileModifyDate;
      const QString databaseText = QString::asprintf("%s\nlast modified %s", qUtf8Printable(description),
                                                     qUtf8Printable(ShownDate(databaseDay)));
      const QString importedText =
          QString::asprintf("%s\nlast modified %s", qUtf8Printable(description), qUtf8Printable(fileDate));
      switch (ImportPrompts().AskReplaceItem(databaseText, importedText)) {
        case ReplaceYes:
          return MatchDecision::Replace;
        case ReplaceNo:
          return MatchDecision::Leave;
        case ReplaceYesToAll:
          // Later matches then return at the first case, without a prompt.
          runMode = ImportReplace;
          return MatchDecision::Replace;
        case ReplaceNoToAll:
          runMode = ImportSkip;
          return MatchDecision::Leave;
        case ReplaceCancel:
          return MatchDecision::Cancel;
      }
      // Reached only by an answer outside the five listed.
      return MatchDecision::CreateBeside;
    }
    // ImportUpdate (4) and an unset mode such as -1 end here, without any date being weighed.
    default:
      return MatchDecision::CreateBeside;
  }
}
