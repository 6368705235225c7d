/*
 * Takes the audit trail's date format from the user's preferences and leaves the formatting itself
 * to FormatDateText.
 */
#include "app/TARQAuditList.h"

#include "app/TARQApp.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

QString CTARQAuditList::GetDateFormat() const {
  const CTARQApp* app = CTARQApp::GetApp();
  const CPreferences* preferences = app ? app->GetPreferences() : nullptr;
  const QString format = preferences ? preferences->DateFormat : QString();
  // A missing application, missing preferences and an empty preference all reach this fallback.
  return format.isEmpty() ? QStringLiteral("%m/%d/%Y") : format;
}

QString CTARQAuditList::FormatDate(const SYSTEMTIME& date, const QString& format) const {
  return ::FormatDateText(date, format);
}
