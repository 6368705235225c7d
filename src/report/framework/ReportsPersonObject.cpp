/*
 * Supplies the table of built-in person reports and passes the two selection texts to and from the
 * preferences, doing without them when the pointer is null. The original group matches captions
 * with preview bitmap titles, so a changed caption also needs a renamed bitmap.
 */
#include "report/framework/ReportsPersonObject.h"

#include <iterator>

#include "settings/Preferences.h"

namespace reportframework {

namespace {

// In table order: an entry's number is its index, kept in the user's selection text.
constexpr BuiltInReport kPersonReports[] = {
    {10056, "Spreadsheet"},
    {10062, "Multi-Column"},
    {10060, "Single Nutrient"},
    {10058, "Bar Graph"},
    {10065, "Calories and Fats Pie Chart"},
    {10067, "Calories and Fats Bar Graph"},
    {10063, "Recommendations"},
    {10071, "MyPlate"},
};

}  // namespace

// The count follows the table, so a new row needs no other change here. Rows added at the end
// leave the numbers in saved texts valid.
int CReportsPersonObject::GetBuiltInCount() const { return static_cast<int>(std::size(kPersonReports)); }

CMenuData CReportsPersonObject::GetBuiltInEntry(int index) const {
  if (index < 0 || index >= GetBuiltInCount()) return CMenuData();
  const BuiltInReport& report = kPersonReports[index];
  // The index becomes the entry's number, which is what the selection text stores.
  return CMenuData(report.command, QString::fromLatin1(report.caption), QString(), index);
}

QString CReportsPersonObject::GetOriginalListText() const {
  return m_preferences ? m_preferences->ShowPersonReportsOriginalListString : QString();
}

void CReportsPersonObject::SetOriginalListText(const QString& text) {
  if (m_preferences) m_preferences->ShowPersonReportsOriginalListString = text;
}

QString CReportsPersonObject::GetQornListText() const {
  return m_preferences ? m_preferences->ShowPersonReportsQornListString : QString();
}

void CReportsPersonObject::SetQornListText(const QString& text) {
  if (m_preferences) m_preferences->ShowPersonReportsQornListString = text;
}

}  // namespace reportframework
