/*
 * Turns the person of the report's document into plain-text blocks, one per section of the person
 * report. Sections of labelled values are gathered as label and value pairs and written by
 * ValueBlock; groups, notes and audit go through the shared text blocks. Diet, exercises and
 * clinical are taken from a grid that the caller supplies. The person is looked up again for each
 * block that reads it, and weights and heights follow the unit preference at that moment.
 */
#include "report/output/ExportPersonReport.h"

#include <utility>
#include <vector>

#include "food/AuditTrail.h"
#include "person/Person.h"
#include "person/PersonProfile.h"
#include "person/ProfileValues.h"
#include "person/RecommendationCalculator.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/output/ReportTextBlocks.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DateText.h"
#include "util/LongVector.h"

using reportoutput::kLineEnd;
using reportoutput::NumberText;

namespace {

// These numbers go to GridBlock together with the owner and the grid, so each must stay paired
// with the export operation that uses it below.
constexpr int kDietSection = 5;
constexpr int kExercisesSection = 6;
constexpr int kClinicalSection = 7;

// Read at each export and not kept, so a changed preference takes effect with the next block.
int UnitSystem() { return util::Preferences().GetStandardOfMeasure(); }

// " lbs." or " kg" after a weight in the unit system; "Undefined" for an unknown system.
QString WeightUnitText(int unit) {
  // The two known units start with a space because they are appended to a number. "Undefined" has
  // none, since ExportPersonal writes it in place of the whole weight.
  switch (unit) {
    case profileunit::kPoundsInches:
      return QStringLiteral(" lbs.");
    case profileunit::kKilogramsCentimetres:
      return QStringLiteral(" kg");
    default:
      return QStringLiteral("Undefined");
  }
}

QString HeightText(const CHeightValue& height, int unit) {
  QString first, second;
  // Both parts are filled, but only the second is used, as the centimetres. Feet and inches come
  // ready-made from the height itself.
  height.FormatParts(first, second, unit);
  switch (unit) {
    case profileunit::kPoundsInches:
      return height.FeetAndInchesText();
    case profileunit::kKilogramsCentimetres:
      return second + QStringLiteral(" cm");
    default:
      return QStringLiteral("Undefined");
  }
}

QString LocalDateText(const CPerson& person, bool modified) {
  // Cleared so that the date has defined contents before either call fills it.
  SYSTEMTIME date{};
  if (modified)
    person.GetModifyDate(date, true);
  else
    person.GetCreateDate(date, true);
  return FormatSystemDate(date);
}

// The title, a line per label and value, and one empty line.
QString ValueBlock(const QString& title, const std::vector<std::pair<const char*, QString>>& values, QChar separator) {
  QString text = title + kLineEnd;
  // Labels are plain character pointers, so they must be Latin-1 texts that outlive the list, as
  // string literals do. With a tab as separator the first line of the personal block is "Age:", a
  // tab and the years. An empty value still gets its line.
  for (const auto& [label, value] : values) text += QLatin1String(label) + separator + value + kLineEnd;
  // The last line already ends itself, so a single line end here leaves one empty line.
  return text + kLineEnd;
}

}  // namespace

CExportPersonReport::CExportPersonReport(CDocumentReportHandler* owner) : m_owner(owner) {}

CExportPersonReport::~CExportPersonReport() = default;

CPerson* CExportPersonReport::GetPerson() const {
  CReportDocumentHandler* adaptor = m_owner ? m_owner->GetReportDocumentHandler() : nullptr;
  // The cast also gives null when the document holds something other than a person, so callers
  // treat that case like having no document at all.
  return adaptor ? dynamic_cast<CPerson*>(adaptor->GetDocumentObject()) : nullptr;
}

QString CExportPersonReport::ExportPersonal(QChar separator) {
  const QString title = QStringLiteral("Person - Personal");
  const CPerson* person = GetPerson();
  if (!person) return title + kLineEnd + kLineEnd;
  const CPersonProfile& profile = person->GetProfile();
  const int unit = UnitSystem();
  // For an unknown unit system the weight is not asked for at all, and the line reads "Undefined"
  // with no number before it.
  const bool knownUnit = unit == profileunit::kPoundsInches || unit == profileunit::kKilogramsCentimetres;
  const QString weight =
      knownUnit ? NumberText(profile.GetCurrentWeight().GetWeight(unit)) + WeightUnitText(unit) : WeightUnitText(unit);
  // The list is built in two steps because the optional stage line belongs between the gender and
  // the activity level. Without a stage that line is missing altogether, not left empty.
  std::vector<std::pair<const char*, QString>> lines{{"Age:", NumberText(profile.GetAge().GetYears())},
                                                     {"Gender:", GenderText(profile.GetGender())}};
  // The stage of a pregnancy or lactation that her energy is estimated for: the profile states none.
  const QString stage = CRecommendationCalculator::EnergyStageText(*person);
  if (!stage.isEmpty()) lines.emplace_back(CRecommendationCalculator::kEnergyStageCaption, stage);
  lines.insert(lines.end(), {{"Activity Level:", ActivityLevelText(profile.GetActivityLevel())},
                             {"Height:", HeightText(profile.GetHeight(), unit)},
                             {"Current Weight:", weight},
                             {"User Code:", person->GetUserCode()},
                             {"Created:", LocalDateText(*person, false)},
                             {"Modified:", LocalDateText(*person, true)}});
  // The title handed over is two lines, the section's title and the person's name, which is how
  // the name comes to stand without a label.
  return ValueBlock(title + kLineEnd + person->GetName(NameKindName), lines, separator);
}

QString CExportPersonReport::ExportClient(QChar separator) {
  const QString title = QStringLiteral("Person - Client");
  const CPerson* person = GetPerson();
  if (!person) return title + kLineEnd + kLineEnd;
  // A field that was never filled in keeps its label with an empty value, so the block has the
  // same ten lines for every person.
  return ValueBlock(title,
                    {{"Address 1:", person->GetAddressLine1()},
                     {"Address 2:", person->GetAddressLine2()},
                     {"City:", person->GetCity()},
                     {"State/Province/Territory:", person->GetState()},
                     {"Zip/Postal Code:", person->GetZIPCode()},
                     {"Country:", person->GetCountry()},
                     {"Phone:", person->GetPhone()},
                     {"Fax:", person->GetFax()},
                     {"Email:", person->GetEmail()},
                     {"Birth Date:", FormatSystemDate(person->GetBirthDate())}},
                    separator);
}

QString CExportPersonReport::ExportMedical(QChar separator) {
  const QString title = QStringLiteral("Person - Medical");
  const CPerson* person = GetPerson();
  if (!person) return title + kLineEnd + kLineEnd;
  return ValueBlock(title,
                    {{"Physician(s) Name:", person->GetPhysicianNames()},
                     {"Allergies:", person->GetAllergies()},
                     {"Dietary Restrictions:", person->GetDietaryRestrictions()}},
                    separator);
}

QString CExportPersonReport::ExportWeightGainLoss(QChar separator) {
  QString text = QStringLiteral("Person - Weight Gain/Loss") + kLineEnd;
  if (const CPerson* person = GetPerson()) {
    const CPersonProfile& profile = person->GetProfile();
    const int unit = UnitSystem();
    const QString unitText = WeightUnitText(unit);
    text += QStringLiteral("Desired Weight:") + separator + NumberText(profile.GetDesiredWeight().GetWeight(unit)) +
            unitText + kLineEnd;
    // Without a weekly change (none, or 0) there is no rate to name, nor a gain or a loss.
    const double perWeek = profile.GetWeightChangePerWeek().GetWeight(unit);
    // The weekly change gives only the size of the rate; the direction comes from the separate
    // gain flag. A change of 1 with the flag off is therefore written as "Loss", and 0 or a
    // negative value takes the other branch whatever the flag says.
    if (perWeek > 0.0)
      text += (profile.GetGainLossIsGain() ? QStringLiteral("Gain") : QStringLiteral("Loss")) +
              QStringLiteral(" at a rate of ") + NumberText(perWeek) + QLatin1Char(' ') + unitText +
              QStringLiteral(" per week") + kLineEnd;
    else
      text += QStringLiteral("No weight gain or loss per week") + kLineEnd;
  }
  return text + kLineEnd;
}

// The separator goes unused here and in the two operations below, since their blocks are not built
// from label and value pairs.
QString CExportPersonReport::ExportGroups(QChar) {
  const CPerson* person = GetPerson();
  return reportoutput::GroupsBlock(QStringLiteral("Person - Groups"), person ? person->GetGroups() : CLongVector());
}

QString CExportPersonReport::ExportNotes(QChar) {
  const CPerson* person = GetPerson();
  // Without a person the memo is replaced by an empty text, and TextBlock is still called to write
  // the block.
  return reportoutput::TextBlock(QStringLiteral("Person - Notes"), person ? person->GetMemo() : QString());
}

QString CExportPersonReport::ExportAudit(QChar) {
  CPerson* person = GetPerson();
  return reportoutput::TextBlock(QStringLiteral("Person - Audit"),
                                 person ? person->GetAuditHandler().GetAuditText() : QString());
}

// The person is not looked up here: the content comes from the caller's grid, and GridBlock also
// gets the owner and the section number. The exercises and clinical exports work the same way.
QString CExportPersonReport::ExportDiet(reportframework::IReportGrid* grid, QChar separator) {
  return reportoutput::GridBlock(m_owner, kDietSection, grid, QStringLiteral("Person - Diet"), separator);
}

QString CExportPersonReport::ExportExercises(reportframework::IReportGrid* grid, QChar separator) {
  return reportoutput::GridBlock(m_owner, kExercisesSection, grid, QStringLiteral("Person - Exercises"), separator);
}

QString CExportPersonReport::ExportClinical(reportframework::IReportGrid* grid, QChar separator) {
  // Only the section number and the title differ from the two exports above, so the three need to
  // be changed together if the call to GridBlock changes.
  return reportoutput::GridBlock(m_owner, kClinicalSection, grid, QStringLiteral("Person - Clinical"), separator);
}
