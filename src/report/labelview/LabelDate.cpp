#include "report/labelview/LabelDate.h"

#include "platform/SystemTime.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

QString CLabelDate::DateText(const QDateTime& now) {
  return FormatDateText(platform::FromDateTimeFields(now), util::GetAppContext().GetPreferences().DateFormat);
}

QString CLabelDate::GetText() { return DateText(QDateTime::currentDateTime()); }
