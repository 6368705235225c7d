#include "importexport/CommandLineRun.h"

#include <memory>

#include "database/DaxConnection.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportSelection.h"
#include "importexport/PlainFile.h"
#include "importexport/RunFiles.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

namespace {

void ShowError(const QString& text) { platform::ShowMessage(text, platform::PromptIcon::Error); }

// Which parameter matched nothing, and why: only a settings document takes parameters, and a
// folder, FIFO or device named in its place is none.
QString UnmatchedParameterReason(const CVDCommandLine& commandLine) {
  const QString document = commandLine.FileName;
  QString why;
  if (!platform::IsRegularFileOrMissing(CommandLinePath(document), why))
    return QStringLiteral("The settings document %1 cannot be read: %2").arg(document, why);
  if (!document.endsWith(QLatin1String(".vdp"), Qt::CaseInsensitive))
    return QStringLiteral("The parameter \"%1\" is not taken: only a settings document, a file whose name ends in "
                          "\".vdp\", takes parameters, and %2 is none.")
        .arg(commandLine.UnmatchedParameter, document);
  return QStringLiteral("The parameter \"%1\" is none the program knows, or gives again what was given before.")
      .arg(commandLine.UnmatchedParameter);
}

// Why a switch came in the way: the program knows three, and passes over an unknown one only
// before /File.
QString UnknownSwitchReason(const CVDCommandLine& commandLine) {
  return QStringLiteral(
             "The switch \"%1\" is none the program knows (only /File, /IgnoreUsers and /Vintrellomark); "
             "an unknown switch is passed over only before /File.")
      .arg(commandLine.UnknownSwitch);
}

}  // namespace

CommandLineResult RunCommandLine(const CVDCommandLine& commandLine, bool* runHadErrors,
                                 const QStringList& startupNotice, bool* databaseFailed, QString* errorLogFile) {
  if (runHadErrors) *runHadErrors = false;
  if (databaseFailed) *databaseFailed = false;
  importexport::IDocumentHost& host = importexport::GetDocumentHost();
  host.SetVintrellomarkMode(commandLine.Vintrellomark == 1);
  QString message;
  const CommandLineResult verdict = CheckCommandLine(commandLine, message);
  if (verdict == CommandLineNone) return CommandLineNone;
  if (commandLine.InvalidParameter != 1) {
    host.SetCommandLineRun(true);
    host.SetIgnoreUsersSwitch(commandLine.IgnoreUsers == 1);
  }
  if (verdict == CommandLineError) {
    // Which parameter, and why, before the verdict.
    const QString badDate = commandLine.BadOptionMessage();
    if (commandLine.InvalidParameter == 1)
      ShowError(UnmatchedParameterReason(commandLine));
    else if (commandLine.ParseState == 1 && !commandLine.UnknownSwitch.isEmpty())
      ShowError(UnknownSwitchReason(commandLine));
    else if (!badDate.isEmpty())
      ShowError(badDate);
    ShowError(message);
    return CommandLineError;
  }

  auto document = std::make_unique<CVardolinDoc>();
  QString why;
  // The document's own relative paths (key file, error log, panel folder) lie in its folder, so
  // a document named relative to the current folder is opened under its full path.
  if (!document->OnOpenDocument(CommandLinePath(commandLine.FileName), why)) {
    ShowError(why);
    ShowError(QStringLiteral("Command line is invalid. Could not open file. Program will end"));
    return CommandLineError;
  }
  // A date of the document that the run's selection reads and that is none is refused as a date
  // option of the command line that is none is: before the run, with the status of a document
  // error.
  const QString badDate = SelectionDateProblem(*document, &commandLine);
  if (!badDate.isEmpty()) {
    ShowError(badDate);
    ShowError(QStringLiteral("The settings document cannot be run. Program will end."));
    return CommandLineError;
  }
  // Every line of the run's log goes to standard error too.
  document->GetErrorLog().EchoToStandardError(true);
  document->SetRunLogNotice(startupNotice);
  {
    RunLogPromptService logged(platform::Prompts(), document->GetErrorLog());
    platform::ScopedPromptService scoped(&logged);
    document->RunImportExport(&commandLine);
  }
  if (commandLine.CloseWhenDone == 0) {
    // No window is ever shown for an unattended run, so there is nothing to stay open for.
    platform::ShowMessage(
        QStringLiteral("DontClose has no effect in an unattended run: the program ends after the run."));
  }
  if (errorLogFile && document->GetErrorLog().IsOpen())
    *errorLogFile = document->ResolvePath(document->GetErrorLogFile());
  document->OnCloseDocument();
  if (runHadErrors) *runHadErrors = document->GetErrorLog().HasErrors() != 0;
  if (databaseFailed) *databaseFailed = document->GetErrorLog().HasDatabaseFailure();
  return CommandLineRan;
}

CommandLineRunNeeds GetCommandLineRunNeeds(const CVDCommandLine& commandLine) {
  CommandLineRunNeeds needs;
  if (commandLine.FileSwitch != 1 || commandLine.FileName.isEmpty()) return needs;
  const QString path = CommandLinePath(commandLine.FileName);
  QByteArray bytes;
  QString why;
  if (!platform::ReadRegularFile(path, importexport::kMaxReadBytes, bytes, why)) return needs;
  CVardolinDoc document;
  if (!document.FromSettingsFileBytes(bytes, path, why)) return needs;
  needs.drawsPanels = document.WritesPanelImages();
  needs.labelRules = document.UsesLabelRules();
  return needs;
}

int CommandLineExitStatus(CommandLineResult result, bool runHadErrors, bool databaseFailed) {
  if (result == CommandLineError) return 2;
  if (databaseFailed) return 3;
  return runHadErrors ? 1 : 0;
}

platform::PromptReply RunLogPromptService::Show(const platform::PromptRequest& request) {
  const platform::PromptReply reply = Next.Show(request);
  // The service before this one has shown the line on standard error.
  Log.WriteShownLine(platform::HeadlessPromptService::Describe(request, reply),
                     request.icon == platform::PromptIcon::Error ? 1 : 0);
  return reply;
}

platform::PromptReply StartupMessages::Show(const platform::PromptRequest& request) {
  const platform::PromptReply reply = Next.Show(request);
  Shown << platform::HeadlessPromptService::Describe(request, reply);
  return reply;
}

bool LogRunEnd(const QString& errorLogFile, const QStringList& lines, QString& why) {
  if (errorLogFile.isEmpty()) return true;
  for (const QString& line : lines)
    if (!CErrorLog::Append(errorLogFile, line, why)) return false;
  return true;
}

void LogStartupFailure(const CVDCommandLine& commandLine, const QStringList& lines, const QStringList& warnings) {
  QString ignored;
  if (lines.isEmpty() || CheckCommandLine(commandLine, ignored) != CommandLineRan) return;
  // Without the run's database the log could be its file.
  if (daxLayer::GetConnectionString(0).isEmpty()) return;
  CVardolinDoc document;
  QString why;
  if (!document.OnOpenDocument(CommandLinePath(commandLine.FileName), why)) return;
  const int operation = document.GetDocumentOperation();
  if (operation != DocumentImport && operation != DocumentExport) return;
  if (!commandLine.ErrorLogFile.isEmpty()) document.SetErrorLogFile(CommandLinePath(commandLine.ErrorLogFile));
  CErrorLog& log = document.GetErrorLog();
  log.EchoToStandardError(true);
  if (!importexport::CheckRunFiles(document, &commandLine) || !log.Open()) return;
  // They stand on standard error already.
  for (const QString& line : warnings) log.WriteShownLine(line, 0);
  for (const QString& line : lines) log.WriteShownLine(line, 1);
}
