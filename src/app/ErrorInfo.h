#pragma once
// The record of a failed user action that application and business-object calls fill and
// hand to the application's error reporting.
#include <QString>

struct ErrorInfo {
  QString Action;   // the words after "Failed to " ("save document")
  QString Reason;   // why, for the user; may be empty
  QString Details;  // technical details (database text, function names); may be empty
  int Status = 0;   // the failed call's code; 0 (done) and 4 (not found, cancelled) show nothing
};
