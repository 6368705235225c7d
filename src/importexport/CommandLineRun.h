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
// tells whether its error log received an error line. The start-up's notice, when given, is the
// first lines of the run's log, warnings that were shown on standard error already.
CommandLineResult RunCommandLine(const CVDCommandLine& commandLine, bool* runHadErrors = nullptr,
                                 const QStringList& startupNotice = {});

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

// The exit status of an unattended run: 2 for a command-line or document error, 1 for a run
// whose error log received an error line, 0 otherwise.
int CommandLineExitStatus(CommandLineResult result, bool runHadErrors);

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
