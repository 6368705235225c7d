#include "report/documents/PersonWindowController.h"

#include "person/PersonProfile.h"
#include "person/ProfileValues.h"
#include "reference/ReferenceLookups.h"
#include "report/documents/PersonReportSections.h"
#include "util/DisplayTexts.h"

namespace reportdocuments {

QString PersonHeightText(const CHeightValue& height, int unit) {
  if (unit != profileunit::kKilogramsCentimetres) return height.FeetAndInchesText();
  QString first, second;
  height.FormatParts(first, second, unit);
  return second + QStringLiteral(" cm");
}

QString PersonWeightUnitName(int unit) {
  return unit == profileunit::kKilogramsCentimetres ? QStringLiteral("kg") : QStringLiteral("lb.");
}

PersonHeaderTexts ReadPersonHeader(const CPersonProfile& profile, int unit) {
  PersonHeaderTexts texts;
  texts.gender = GetGenderInfo(profile.GetGender()).GetName();
  profile.GetAge().FormatYears(texts.age);
  texts.age += QStringLiteral(" Yrs.");
  texts.height = PersonHeightText(profile.GetHeight(), unit);
  texts.weight = FormatNumberText(profile.GetCurrentWeight().GetWeight(unit), -1, false) + QLatin1Char(' ') +
                 PersonWeightUnitName(unit);
  texts.activityLevel = ActivityLevelName(profile.GetActivityLevel());
  // GetBMI answers -1 under 2 years and without a height.
  const double bmi = profile.GetBMI();
  if (bmi > 0) texts.bmi = FormatNumberText(bmi, -1, false);
  return texts;
}

void PersonWindowController::RefreshHeader(const PersonHeaderTexts& texts, const QString& documentName) {
  m_header = texts;
  m_caption = documentName;
}

PersonTab PersonWindowController::TabOfIndex(int index) {
  switch (index) {
    case 1:
      return PersonTab::Exercises;
    case 2:
      return PersonTab::Clinical;
    default:
      return PersonTab::Diet;
  }
}

PersonTabLayout PersonWindowController::GetTabLayout(PersonTab tab) {
  const QString search = QStringLiteral("Search...");
  const QString other = QString::fromLatin1(kOtherLegend);
  switch (tab) {
    case PersonTab::Exercises:
      return {true, false, search, kExercisesSection, other};
    case PersonTab::Clinical:
      return {false, false, QStringLiteral("Add..."), kClinicalSection, other};
    case PersonTab::Diet:
      break;
  }
  return {true, true, search, kDietSection, QString::fromLatin1(kDietLegend)};
}

bool PersonWindowController::RebuildAfterEdit(int dietDaysBefore, int dietDaysAfter, int exerciseEntriesBefore,
                                              int exerciseEntriesAfter) const {
  if (m_tab == PersonTab::Diet) return dietDaysBefore != dietDaysAfter;
  if (m_tab == PersonTab::Exercises) return exerciseEntriesBefore != exerciseEntriesAfter;
  return false;
}

std::optional<bool> PersonWindowController::GetCommandState(int command, PersonTab tab,
                                                            const PersonCommandFacts& facts) {
  switch (command) {
    case kCommandAddItem:
    case kCommandModifyItem:
    case kCommandInsertItem:
    case kCommandDeleteItem:
    case kCommandPreviewItem:
    case kCommandOpenItem:
    case kCommandAddDay:
    case kCommandDisplayColumns:
      break;
    default:
      return std::nullopt;
  }
  if (facts.inPrintPreview) return false;
  const bool diet = tab == PersonTab::Diet;
  // A food row of the Diet grid, its food loaded: neither a day nor a meal.
  const bool foodSelected = diet && facts.itemSelected && facts.selectedType != kDietDayType &&
                            facts.selectedType != kMealType && facts.itemLoaded;
  switch (command) {
    case kCommandAddItem:
    case kCommandDisplayColumns:
      return true;
    case kCommandModifyItem:
      switch (tab) {
        case PersonTab::Diet:
          if (facts.dietDayCount == 0) return std::nullopt;
          return facts.modifyAccepted;
        case PersonTab::Exercises:
          if (facts.exerciseEntryCount == 0) return std::nullopt;
          return facts.itemSelected &&
                 (facts.selectedType == kActivityType || facts.selectedType == kExerciseDayType);
        case PersonTab::Clinical:
          return true;
      }
      return std::nullopt;
    case kCommandInsertItem:
      return diet && (facts.rowCount == 0 || facts.itemSelected);
    case kCommandDeleteItem:
      return facts.deletableRows > 0;
    case kCommandPreviewItem:
      return foodSelected && facts.previewAvailable;
    case kCommandOpenItem:
      return foodSelected && facts.openAvailable;
    case kCommandAddDay:
      return facts.showPersonDays && tab != PersonTab::Clinical;
    default:
      return std::nullopt;
  }
}

}  // namespace reportdocuments
