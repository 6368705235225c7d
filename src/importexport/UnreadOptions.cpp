#include "importexport/UnreadOptions.h"

#include "app/CommandLine.h"
#include "importexport/ExportSelection.h"
#include "importexport/VardolinDoc.h"

namespace {

// "Warning: The command-line option UC= is not used: WHY." as an error line, the form the
// dates' lines have.
void Unread(CErrorLog& log, const QString& what, const QString& why) {
  log.WriteLine(QStringLiteral("Warning: The command-line %1 is not used: %2.").arg(what, why), 1);
}

// Why the run does not select by key file, when it does not.
QString KeyFileUnreadBecause(const CVardolinDoc& document) {
  if (document.GetDocumentOperation() != DocumentExport) return QStringLiteral("an import selects no items");
  switch (document.GetSelectionMethod()) {
    case 0:
      return QStringLiteral("the document selects every record");
    case 1:
      return QString();
    case 2:
      return QStringLiteral("the document selects by criteria");
    case 3:
      return QStringLiteral("the run selects the item of one user code");
    default:
      return QStringLiteral("the document's selection reads no key file");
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
  LogUnreadDateOptions(document, commandLine);
  const bool exporting = document.GetDocumentOperation() == DocumentExport;
  if (!commandLine.UserCode.isEmpty() && !exporting)
    Unread(log, QStringLiteral("option UC="),
           QStringLiteral("an import selects no items, and only an export selects by user code"));
  if (!commandLine.KeyFile.isEmpty()) {
    const QString why = KeyFileUnreadBecause(document);
    if (!why.isEmpty())
      Unread(log, QStringLiteral("option Key="), why + QStringLiteral(", and only a selection by key file reads one"));
  }
  if (!commandLine.NutritionFacts.isEmpty() && !document.WritesPanelImages())
    Unread(log, QStringLiteral("option NutrFacts="),
           QStringLiteral("the run writes no nutrition facts images, which only a Recipe Label Rounded Analysis "
                          "export with the field Nutrition Facts Image writes"));
  if (commandLine.IgnoreUsers == 1 && exporting)
    Unread(log, QStringLiteral("switch /IgnoreUsers"),
           QStringLiteral("an export does not ask for other users, and only an import stops for them"));
  if (commandLine.Vintrellomark == 1 && !exporting)
    Unread(log, QStringLiteral("switch /Vintrellomark"),
           QStringLiteral("an import writes no fields, and only an export takes the customer mode's"));
}
