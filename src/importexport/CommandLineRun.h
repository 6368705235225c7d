#pragma once
// The unattended run of a settings document named on the command line: the command line is
// checked, the document opened, run with the command line's overrides and closed. Every message
// goes through the prompt service (standard error in an unattended run); while the document
// runs, each also becomes a line of its error log, an error line when shown as an error.
#include <QStringList>

#include "app/CommandLine.h"
#include "platform/Prompt.h"

class CErrorLog;

// CommandLineNone when no File switch was given (the program starts interactively);
// CommandLineError after showing why the command line or its document cannot be used;
// CommandLineRan once the document ran, whatever the run's outcome: *runHadErrors (if given)
// tells whether its error log received an error line, *databaseFailed (if given) whether the
// database failed under the run and stopped it (CErrorLog::HasDatabaseFailure). The start-up's
// notice, when given, is the first lines of the run's log, warnings that were shown on standard
// error already.
// The file of the run's error log, when the run wrote one, is given in errorLogFile.
CommandLineResult RunCommandLine(const CVDCommandLine& commandLine, bool* runHadErrors = nullptr,
                                 const QStringList& startupNotice = {}, bool* databaseFailed = nullptr,
                                 QString* errorLogFile = nullptr);

// Appends the lines, as error lines, to the error log a run wrote (RunCommandLine's errorLogFile):
// what the program said as it ended after the run (its last changes that could not go into the
// database file), so that whoever reads the log of a scheduled run learns it too. False, with why,
// when the log could not be written.
bool LogRunEnd(const QString& errorLogFile, const QStringList& lines, QString& why);

// What the run of a command line needs of the program before it starts, read from its settings
// document ahead of the run: whether it draws panels (CVardolinDoc::WritesPanelImages), which
// takes a Qt Gui application and the panel drawing, and whether it needs the label rules
// (CVardolinDoc::UsesLabelRules). A command line without a document, or a document that cannot
// be read, needs neither: its run stops before any item.
struct CommandLineRunNeeds {
  bool drawsPanels = false;
  bool labelRules = false;
};
CommandLineRunNeeds GetCommandLineRunNeeds(const CVDCommandLine& commandLine);

// The exit status of an unattended run: 2 for a command-line or document error, 3 for a run that
// the database failed under (the status of a start-up that failed: one failure, one status,
// wherever it is met), 1 for a run whose error log received an error line, 0 otherwise.
int CommandLineExitStatus(CommandLineResult result, bool runHadErrors, bool databaseFailed = false);

// While the program starts, the messages it shows, as standard error shows them, after the
// service it wraps has answered them: a start-up that fails puts them into the error log of the
// run that did not start (LogStartupFailure).
class StartupMessages : public platform::IPromptService {
 public:
  explicit StartupMessages(platform::IPromptService& next) : Next(next) {}
  platform::PromptReply Show(const platform::PromptRequest& request) override;
  const QStringList& Lines() const { return Shown; }

 private:
  platform::IPromptService& Next;
  QStringList Shown;
};

// Writes the lines, as error lines, into the error log that the run of the command line would
// have written (its ELF= override, or the document's own; the default one where that cannot be
// made), so that whoever reads the log of a scheduled run learns why it did not run. Nothing is
// written when the command line is wrong, its settings document cannot be read, the start-up
// never learned which database the run would open (the log could be that database's file) or
// the log is a file the run must keep (CheckRunFiles). The warnings (what the start-up settled
// before it failed, shown on standard error already) go before them.
void LogStartupFailure(const CVDCommandLine& commandLine, const QStringList& lines, const QStringList& warnings = {});

// While a document runs unattended, every prompt also becomes a line of its error log (an error
// line for a prompt with the error icon), after the service it wraps has answered it.
class RunLogPromptService : public platform::IPromptService {
 public:
  RunLogPromptService(platform::IPromptService& next, CErrorLog& log) : Next(next), Log(log) {}
  platform::PromptReply Show(const platform::PromptRequest& request) override;

 private:
  platform::IPromptService& Next;
  CErrorLog& Log;
};
