/*
 * Supplies the built-in recipe reports from a fixed table and keeps the recipe selection texts in
 * the preferences.
 */
#include "report/framework/ReportsRecipeObject.h"

#include <iterator>

#include "settings/Preferences.h"

namespace reportframework {

namespace {

// In table order: an entry's number is its index, kept in the user's selection text.
constexpr BuiltInReport kRecipeReports[] = {
    {10032, "Label Display"},
    {10055, "Spreadsheet"},
    {10074, "Spreadsheet (Label Rounded)"},
    {10061, "Multi-Column"},
    {10059, "Single Nutrient"},
    {10057, "Bar Graph"},
    {10064, "Calories and Fats Pie Chart"},
    {10066, "Calories and Fats Bar Graph"},
    {10072, "MyPlate"},
};

}  // namespace

int CReportsRecipeObject::GetBuiltInCount() const { return static_cast<int>(std::size(kRecipeReports)); }

CMenuData CReportsRecipeObject::GetBuiltInEntry(int index) const {
  // Valid indexes run from 0 to 8; any other gives a default-constructed entry.
  if (index < 0 || index >= GetBuiltInCount()) return CMenuData();
  const BuiltInReport& report = kRecipeReports[index];
  // The index goes along as the entry's number, so "Single Nutrient" is number 4 with command
  // 10059. A row inserted above it would make it 5, and a saved 4 would then mean another report;
  // new rows belong at the end.
  return CMenuData(report.command, QString::fromLatin1(report.caption), QString(), index);
}

QString CReportsRecipeObject::GetOriginalListText() const {
  // Without preferences the texts read as empty and the setters do nothing.
  return m_preferences ? m_preferences->ShowRecipeReportsOriginalListString : QString();
}

void CReportsRecipeObject::SetOriginalListText(const QString& text) {
  if (m_preferences) m_preferences->ShowRecipeReportsOriginalListString = text;
}

QString CReportsRecipeObject::GetQornListText() const {
  return m_preferences ? m_preferences->ShowRecipeReportsQornListString : QString();
}

void CReportsRecipeObject::SetQornListText(const QString& text) {
  if (m_preferences) m_preferences->ShowRecipeReportsQornListString = text;
}

}  // namespace reportframework
