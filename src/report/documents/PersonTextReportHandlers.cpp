#include "report/documents/PersonTextReportHandlers.h"

#include <QStringList>
#include <algorithm>

#include "person/Person.h"
#include "person/PersonProfile.h"
#include "person/ProfileValues.h"
#include "person/RecommendationCalculator.h"
#include "reference/ReferenceLookups.h"
#include "report/documents/PersonWindowController.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

namespace {

const QString kBlankLine = QStringLiteral(" ");

// The unit system of the StandardOfMeasure preference: metric for 1, U.S. units otherwise.
int UnitSystem() {
  return util::Preferences().GetStandardOfMeasure() == profileunit::kKilogramsCentimetres
             ? profileunit::kKilogramsCentimetres
             : profileunit::kPoundsInches;
}

// The text, or the blanks that stand for it when it is empty.
QString OrBlanks(const QString& text, int blanks) { return text.isEmpty() ? QString(blanks, QLatin1Char(' ')) : text; }

void AddIfNotEmpty(TextListRows& lines, const QString& text) {
  if (!text.isEmpty()) lines.AddText(text);
}

void PadTo(TextListRows& lines, int count) {
  while (lines.GetCount() < count) lines.AddText(kBlankLine);
}

// The caption and the value of a weight line; "N\A" when the weight is not set. Nothing when
// a set weight gives no text.
void AddWeightLine(TextListRows& lines, const QString& caption, const CWeightValue& weight, int unit) {
  if (!weight.IsValid()) {
    lines.AddText(QStringLiteral("N\\A"));
    return;
  }
  const QString value = FormatNumberText(weight.GetWeight(unit), -1, false);
  if (!value.isEmpty()) lines.AddText(caption + value + QLatin1Char(' ') + reportdocuments::PersonWeightUnitName(unit));
}

}  // namespace

// ---- The two lists ----

void CPersonTextReportHandler::BuildLines() {
  // A Prepare starts from empty lists, so nothing of an earlier one can stay behind.
  m_first.Clear();
  m_second.Clear();
  if (const auto* person = dynamic_cast<const CPerson*>(GetDocumentObject())) FillLines(*person);
}

void CPersonTextReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  grid.GetModel().ClearColumns();
  GetColumnHandler().ClearColumns();
  for (const TextListRows* lines : {&m_first, &m_second})
    if (lines->GetCount() > 0) AddTextColumn(grid, *lines);
  // A grid left without a column gets no row fill: the rows of the last build go now.
  if (grid.GetModel().GetColumnCount() == 0) grid.GetModel().RemoveAllRecords();
}

void CPersonTextReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  std::vector<CTextListColumnProperties*> columns;
  int rows = 0;
  for (int i = 0; i < GetColumnCount(); ++i)
    if (auto* column = dynamic_cast<CTextListColumnProperties*>(GetColumnProperties(i))) {
      columns.push_back(column);
      rows = std::max(rows, column->GetRowCount());
    }
  for (int row = 0; row < rows; ++row) {
    reportframework::ReportRecord* record = model.AddRecord();
    for (CTextListColumnProperties* column : columns) column->FillRecordItem(row, *record->AddItem());
  }
}

// ---- 2 Client ----

void CPersonClientReportHandler::FillLines(const CPerson& person) {
  m_first.AddText(person.GetName(NameKindName));
  AddIfNotEmpty(m_first, person.GetAddressLine1());
  AddIfNotEmpty(m_first, person.GetAddressLine2());
  const QString place = (OrBlanks(person.GetCity(), 15) + QLatin1Char(' ') + OrBlanks(person.GetState(), 8) +
                         QLatin1Char(' ') + OrBlanks(person.GetZIPCode(), 8))
                            .trimmed();
  AddIfNotEmpty(m_first, place);
  AddIfNotEmpty(m_first, person.GetCountry());

  // The contact lines start level with the address, below the name.
  if (m_first.GetCount() > 1) m_second.AddText(kBlankLine);
  if (!person.GetPhone().isEmpty()) m_second.AddText(QStringLiteral("Phone: ") + person.GetPhone());
  if (!person.GetFax().isEmpty()) m_second.AddText(QStringLiteral("Fax:   ") + person.GetFax());
  if (!person.GetEmail().isEmpty()) m_second.AddText(QStringLiteral("Email: ") + person.GetEmail());

  if (m_first.GetCount() == 1) {
    // A name alone: one column, the contact lines below the name.
    for (int i = 0; i < m_second.GetCount(); ++i) m_first.Add(m_second.GetAt(i));
    m_second.Clear();
  }
  const int count = std::max(m_first.GetCount(), m_second.GetCount());
  PadTo(m_first, count);
  if (m_second.GetCount() > 0) PadTo(m_second, count);
}

// ---- 3 Medical ----

void CPersonMedicalReportHandler::FillLines(const CPerson& person) {
  LOGFONT captionFont = util::Preferences().ReportFont;
  captionFont.lfUnderline = 1;
  const struct {
    const char* caption;
    QString text;
  } parts[] = {
      {"Physician Name(s)", person.GetPhysicianNames()},
      {"Allergies", person.GetAllergies()},
      {"Dietary Restrictions", person.GetDietaryRestrictions()},
  };
  for (const auto& part : parts) {
    if (part.text.isEmpty()) continue;
    m_first.AddText(kBlankLine);
    TextListRow caption(QString::fromLatin1(part.caption));
    caption.SetFont(captionFont);
    m_first.Add(caption);
    m_first.AddText(part.text);
  }
}

// ---- 4 Personal ----

void CPersonalReportHandler::FillLines(const CPerson& person) {
  const CPersonProfile& profile = person.GetProfile();
  const int unit = UnitSystem();
  QStringList parts;
  parts << GetGenderInfo(profile.GetGender()).GetName();
  QString age;
  profile.GetAge().FormatYears(age);
  parts << age + QStringLiteral(" Yrs.");
  parts << reportdocuments::PersonHeightText(profile.GetHeight(), unit);
  parts << FormatNumberText(profile.GetCurrentWeight().GetWeight(unit), -1, false) + QLatin1Char(' ') +
               reportdocuments::PersonWeightUnitName(unit);
  parts << ActivityLevelName(profile.GetActivityLevel());
  parts << QStringLiteral("BMI: ") + FormatNumberText(profile.GetBMI(), -1, false);
  m_first.AddText(parts.join(QStringLiteral("    ")));
  // The stage of a pregnancy or lactation that her energy is estimated for, as every report of her
  // names it under the gender.
  const QString stage = CRecommendationCalculator::EnergyStageText(person);
  if (!stage.isEmpty())
    m_first.AddText(QLatin1String(CRecommendationCalculator::kEnergyStageCaption) + QLatin1Char(' ') + stage);
}

// ---- 9 Weight Gain/Loss ----

void CPersonWeightGainLossReportHandler::FillLines(const CPerson& person) {
  const CPersonProfile& profile = person.GetProfile();
  const int unit = UnitSystem();
  AddWeightLine(m_first, QStringLiteral("DesiredWeight: "), profile.GetDesiredWeight(), unit);
  AddWeightLine(m_second, QStringLiteral("Gain/Loss per Week: "), profile.GetWeightChangePerWeek(), unit);
}
