#pragma once
// Where the libraries below the window program's frame report a run's failures and progress:
// the error handler and the shared progress display. The application answers while it lives
// (CTARQApp); before, and in tools and tests, the headless answers do (HeadlessAnswers.h): no
// error handler, no progress display.
#include <QString>

class CErrorHandler;
class CIProgressDisplay;
struct ErrorInfo;

namespace util {

class IRunReporting {
 public:
  virtual ~IRunReporting() = default;
  // The error handler that failed actions are told to; null without an application.
  virtual CErrorHandler* GetErrorHandler() = 0;
  // Shows the record unless its status is 0 or 4.
  virtual void ReportError(const ErrorInfo& info) = 0;
  // The shared progress display, opened with a title and closed in pairs; null when none is
  // shown.
  virtual CIProgressDisplay* OpenProgress(const QString& title) = 0;
  virtual void CloseProgress() = 0;
};

// The answers in place: the application's, else the headless ones.
IRunReporting& RunReporting();
// Installs the answers (not owned; null, or the headless answers, restores the headless ones).
void SetRunReporting(IRunReporting* reporting);

}  // namespace util
