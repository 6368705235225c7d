/*
 * Formats the current local date by preference; DateText takes the moment as a parameter, so other
 * times can be formatted too.
 */
#include "report/labelview/LabelDate.h"

#include "platform/SystemTime.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

QString CLabelDate::DateText(const QDateTime& now) {
  return FormatDateText(platform::FromDateTimeFields(now), util::Preferences().DateFormat);
}

QString CLabelDate::GetText() { return DateText(QDateTime::currentDateTime()); }
