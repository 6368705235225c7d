#include "importexport/UnreadOptions.h"

#include <QStringList>

#include "app/CommandLine.h"
#include "importexport/ExportSelection.h"
#include "importexport/VardolinDoc.h"
#include "platform/SystemTime.h"

namespace {

// "Warning: The command-line option UserCode= is not used: WHY.", the option named as the command
// line gave it, the form the dates' lines have. A warning, not an error line: the run did what it
// was asked, and a scheduler that gives every document the same options must not see a failure
// for an option one of them leaves unread.
void Unread(CErrorLog& log, const QString& what, const QString& why) {
  log.WriteLine(QStringLiteral("Warning: The command-line %1 is not used: %2.").arg(what, why), 0);
}

// Why the run's selection reads no option that only the selection method `reading` reads (1 the
// key file, 2 the criteria: `what` names what it reads); empty when the run selects that way.
QString SelectionReadsNot(const CVardolinDoc& document, int reading, const char* what) {
  if (document.GetDocumentOperation() != DocumentExport) return QStringLiteral("an import selects no items");
  const int method = document.GetSelectionMethod();
  if (method == reading) return QString();
  switch (method) {
    case 0:
      return QStringLiteral("the document selects every record");
    case 1:
      return QStringLiteral("the document selects the items of its key file");
    case 2:
      return QStringLiteral("the document selects by criteria");
    case 3:
      return QStringLiteral("the run selects the item of one user code");
    default:
      return QStringLiteral("the document's selection reads no %1").arg(QLatin1String(what));
  }
}

// The date options that the run's selection will not honour (the selection itself is left as the
// document makes it): dates given to an import, or to an export that selects otherwise than by
// criteria, each said in a warning as every unread option is; and, for a selection by criteria,
// a date range that a date option touched and that ends before it starts, which selects nothing
// where the dates asked for something: an error line.
void LogUnreadDates(CVardolinDoc& document, const CVDCommandLine& commandLine) {
  const struct {
    const char* prefix;
    const QString& text;
  } options[] = {{"CF=", commandLine.CreationFrom},
                 {"CT=", commandLine.CreationTo},
                 {"MF=", commandLine.ModifiedFrom},
                 {"MT=", commandLine.ModifiedTo}};
  // Each option as the command line gave it: "CreationFrom=" is no "CF=" to the one who wrote it.
  const auto asGiven = [&commandLine](const char* prefix) { return commandLine.OptionName(prefix); };
  QStringList given;
  for (const auto& option : options)
    if (!option.text.isEmpty()) given << asGiven(option.prefix);
  if (given.isEmpty()) return;
  CErrorLog& log = document.GetErrorLog();
  const QString unread = SelectionReadsNot(document, 2, "dates");
  if (!unread.isEmpty()) {
    log.WriteLine(QStringLiteral("Warning: The command-line date%1 %2 %3 not used: %4, and only a selection by "
                                 "criteria reads dates.")
                      .arg(given.size() > 1 ? QStringLiteral("s") : QString(), given.join(QStringLiteral(", ")),
                           given.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"), unread),
                  0);
    return;
  }
  const struct {
    const char* what;
    const QString& fromText;
    const QString& toText;
    SYSTEMTIME from;
    SYSTEMTIME to;
    const char* fromPrefix;
    const char* toPrefix;
  } ranges[] = {{"creation", commandLine.CreationFrom, commandLine.CreationTo, document.GetCreationFrom(),
                 document.GetCreationTo(), "CF=", "CT="},
                {"modified", commandLine.ModifiedFrom, commandLine.ModifiedTo, document.GetModifiedFrom(),
                 document.GetModifiedTo(), "MF=", "MT="}};
  for (const auto& range : ranges) {
    if (range.fromText.isEmpty() && range.toText.isEmpty()) continue;
    const QString from = CriterionDate(range.from), to = CriterionDate(range.to);
    if (from.isEmpty() || to.isEmpty() || to >= from) continue;
    // Where each end came from: the end the command line left out is the document's own.
    const auto source = [&asGiven](const QString& text, const char* prefix) {
      return text.isEmpty() ? QStringLiteral("from the document") : asGiven(prefix);
    };
    log.WriteLine(QStringLiteral("Error: The %1 dates select nothing: the range ends on %2 (%3) before it starts on "
                                 "%4 (%5).")
                      .arg(QLatin1String(range.what), to, source(range.toText, range.toPrefix), from,
                           source(range.fromText, range.fromPrefix)),
                  1);
  }
}

}  // namespace

void LogUnreadOptions(CVardolinDoc& document, const CVDCommandLine& commandLine) {
  CErrorLog& log = document.GetErrorLog();
  for (const QString& argument : commandLine.IgnoredArguments) {
    const QString what = QStringLiteral("argument \"%1\"").arg(argument);
    if (argument.startsWith(QLatin1Char('-')))
      Unread(log, what,
             QStringLiteral("it came before /File, and the program knows no switch of that name (only File, "
                            "IgnoreUsers and Vintrellomark)"));
    else
      Unread(log, what, QStringLiteral("it came before /File, and only what follows the settings document is read"));
  }
  LogUnreadDates(document, commandLine);
  const bool exporting = document.GetDocumentOperation() == DocumentExport;
  if (!commandLine.UserCode.isEmpty() && !exporting)
    Unread(log, QStringLiteral("option ") + commandLine.OptionName("UC="),
           QStringLiteral("an import selects no items, and only an export selects by user code"));
  if (!commandLine.KeyFile.isEmpty()) {
    const QString why = SelectionReadsNot(document, 1, "key file");
    if (!why.isEmpty())
      Unread(log, QStringLiteral("option ") + commandLine.OptionName("Key="),
             why + QStringLiteral(", and only a selection by key file reads one"));
  }
  if (!commandLine.NutritionFacts.isEmpty() && !document.WritesPanelImages())
    Unread(log, QStringLiteral("option ") + commandLine.OptionName("NutrFacts="),
           QStringLiteral("the run writes no nutrition facts images, which only a Recipe Label Rounded Analysis "
                          "export with the field Nutrition Facts Image writes"));
  if (commandLine.IgnoreUsers == 1 && exporting)
    Unread(log, QStringLiteral("switch /IgnoreUsers"),
           QStringLiteral("an export does not ask for other users, and only an import stops for them"));
  if (commandLine.Vintrellomark == 1 && !exporting)
    Unread(log, QStringLiteral("switch /Vintrellomark"),
           QStringLiteral("an import writes no fields, and only an export takes the customer mode's"));
}
