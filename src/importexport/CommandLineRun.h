#pragma once
// The unattended run of a settings document named on the command line: the command line is
// checked, the document opened, run with the command line's overrides and closed. Every message
// goes through the prompt service (standard error in an unattended run).
#include "app/CommandLine.h"

// CommandLineNone when no File switch was given (the program starts interactively);
// CommandLineError after showing why the command line or its document cannot be used;
// CommandLineRan once the document ran, whatever the run's outcome: *runHadErrors (if given)
// tells whether its error log received an error line.
CommandLineResult RunCommandLine(const CVDCommandLine& commandLine, bool* runHadErrors = nullptr);

// The exit status of an unattended run: 2 for a command-line or document error, 1 for a run
// whose error log received an error line, 0 otherwise.
int CommandLineExitStatus(CommandLineResult result, bool runHadErrors);
