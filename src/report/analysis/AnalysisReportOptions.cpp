/*
 * Turns the user's stored preferences into the box states of the analysis option panes, and clicks
 * back into preferences. The switches are not cached here: loading reads the shared preferences
 * object afresh and a setter writes it at once, so another window sees a change when it next
 * loads. The nutrient list differs: it holds its rows, selection and analysed key itself, and must
 * be filled before a row can be chosen. Nothing here redraws a report; the caller does that,
 * guided by the bool where one is returned.
 */
#include "report/analysis/AnalysisReportOptions.h"

#include <algorithm>

#include "reference/NutrientSelection.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace analysiswindow {

namespace {
CPreferences& Prefs() { return util::Preferences(); }
}  // namespace

SpreadsheetLabelRoundedOptions::State SpreadsheetLabelRoundedOptions::Load() const {
  const CPreferences& prefs = Prefs();
  State state;
  state.labelNutrientsOnly = prefs.ShowLabelNutrientsOnly != 0;
  state.totalRow = prefs.ShowTotalRow != 0;
  state.percentRecommendationRow = prefs.ShowPercentRecommendationRow != 0;
  state.noteShown = !state.labelNutrientsOnly;
  // An empty function counts as no profile; the test comes first because calling an empty
  // std::function throws.
  state.percentRowShown = m_hasProfile && m_hasProfile();
  return state;
}

void SpreadsheetLabelRoundedOptions::SetLabelNutrientsOnly(bool on) { Prefs().ShowLabelNutrientsOnly = on ? 1 : 0; }

void SpreadsheetLabelRoundedOptions::SetTotalRow(bool on) { Prefs().ShowTotalRow = on ? 1 : 0; }

void SpreadsheetLabelRoundedOptions::SetPercentRecommendationRow(bool on) {
  Prefs().ShowPercentRecommendationRow = on ? 1 : 0;
}

}  // namespace analysiswindow

namespace analysiswindow {

// The selection is kept by index, not by key, so a refill with other keys can change the analysed
// nutrient. With the rows heading, A, B and nothing selected yet, index 0 is a heading and moves
// to 1, so A is analysed.
void SingleNutrientChoice::Fill(const QList<int>& keys, const std::function<QString(int)>& displayName) {
  int index = m_selectedRow < 0 ? 0 : m_selectedRow;
  m_rows.clear();
  m_longest = 0;
  for (const int key : keys) {
    Row row{key, displayName(key), IsNutrientCategoryKey(key)};
    m_longest = std::max(m_longest, static_cast<int>(row.text.size()));
    m_rows.push_back(std::move(row));
  }
  const int count = static_cast<int>(m_rows.size());
  // For an empty list this makes the index -1, which passes through the checks below and leaves no
  // row selected.
  if (index > count - 1) index = count - 1;
  if (IsCategoryRow(index)) ++index;
  m_selectedRow = index >= 0 && index < count ? index : -1;
  // A heading in the last place has no row below it: with 5 rows, index 4 becomes 5, which is out
  // of range, and the selection falls back to row 0.
  if (m_selectedRow < 0) {
    m_selectedRow = count > 0 ? 0 : -1;
    index = m_selectedRow;
  }
  if (index >= 0 && index < count && m_rows[index].key >= 0) m_selectedKey = m_rows[index].key;
}

bool SingleNutrientChoice::Choose(int row) {
  const int count = static_cast<int>(m_rows.size());
  if (row < 0 || row >= count) return false;
  if (IsCategoryRow(row)) ++row;
  if (row >= count) return false;
  // The row is stored before the keys are compared, so the selection can move even when the answer
  // is false because the analysed nutrient stays the same.
  m_selectedRow = row;
  const int key = m_rows[row].key;
  if (key < 0 || key == m_selectedKey) return false;
  m_selectedKey = key;
  return true;
}

bool SingleNutrientChoice::IsCategoryRow(int row) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[row].category;
}

}  // namespace analysiswindow

namespace analysiswindow {

BarGraphOptions::State BarGraphOptions::Load(bool assessmentAvailable) {
  const CPreferences& prefs = Prefs();
  State state;
  state.dietAdequacy = prefs.ShowDietAdequacy != 0;
  state.value = prefs.ShowValueCol != 0;
  state.recommendation = prefs.ShowRcmdCol != 0;
  state.percent = prefs.ShowPercentRcmdCol != 0;
  state.dietAdequacyShown = assessmentAvailable;
  // The stored switch is kept while the assessment is unavailable; only the box and its legend are
  // hidden, so the user's choice returns with the assessment.
  state.legendShown = assessmentAvailable && state.dietAdequacy;
  return state;
}

QString BarGraphOptions::CaptionFormat(bool assessmentAvailable) {
  return QString::fromLatin1(assessmentAvailable && Prefs().ShowDietAdequacy != 0 ? kDietAdequacyCaptionFormat
                                                                                   : kCaptionFormat);
}

QString BarGraphOptions::PaneCaption(const QString& subject, const QString& target) {
  return subject + QLatin1String(kComparedTo) + target;
}

void BarGraphOptions::SetDietAdequacy(bool on) { Prefs().ShowDietAdequacy = on ? 1 : 0; }

void BarGraphOptions::SetValueColumn(bool on) { Prefs().ShowValueCol = on ? 1 : 0; }

void BarGraphOptions::SetRecommendationColumn(bool on) { Prefs().ShowRcmdCol = on ? 1 : 0; }

void BarGraphOptions::SetPercentColumn(bool on) { Prefs().ShowPercentRcmdCol = on ? 1 : 0; }

}  // namespace analysiswindow

namespace analysiswindow {

// Only -1 is replaced; a stored 0 is a choice and stays. The first window to settle a column
// therefore fixes it for later ones: once true has stored 1, a later call with false changes
// nothing. Call it before Load, which shows a column still at -1 as off.
void MultiColumnOptions::SettleUnsetColumns(bool perServing, bool per100g, bool recommendation,
                                            bool percentRecommendation) {
  CPreferences& prefs = Prefs();
  const auto settle = [](int& preference, bool value) {
    if (preference == -1) preference = value ? 1 : 0;
  };
  settle(prefs.ShowPerServingCol, perServing);
  settle(prefs.ShowPer100gCol, per100g);
  settle(prefs.ShowRecommendationCol, recommendation);
  settle(prefs.ShowPercentRecommendationCol, percentRecommendation);
}

MultiColumnOptions::State MultiColumnOptions::Load() const {
  const CPreferences& prefs = Prefs();
  const bool profile = m_questions.hasProfile && m_questions.hasProfile();
  State state;
  // Only the returned count is limited, so a stored 9 shows as 6 and a stored 0 as 1 while the
  // preference keeps its value.
  state.columns = std::clamp(prefs.ReportColCount, kMinColumns, kMaxColumns);
  state.perServing = prefs.ShowPerServingCol > 0;
  state.per100g = prefs.ShowPer100gCol > 0;
  // Without a profile the box shows off, but the preference is not touched and takes effect again
  // once there is one.
  state.recommendation = profile && prefs.ShowRecommendationCol > 0;
  state.percentRecommendation = profile && prefs.ShowPercentRecommendationCol > 0;
  state.servingShown = m_questions.isServingBasis && m_questions.isServingBasis();
  state.recommendationShown = m_questions.showsRecommendationOptions && m_questions.showsRecommendationOptions();
  if (state.recommendationShown && m_questions.profileName) state.profileName = m_questions.profileName();
  return state;
}

// The new count is worked out from the position passed in, not from the stored count. From 6 a
// step of +1 gives 7, which is refused with nothing stored.
bool MultiColumnOptions::StepColumns(int position, int delta) {
  const int columns = position + delta;
  if (columns < kMinColumns || columns > kMaxColumns) return false;
  Prefs().ReportColCount = columns;
  return true;
}

void MultiColumnOptions::SetPerServing(bool on) { Prefs().ShowPerServingCol = on ? 1 : 0; }

void MultiColumnOptions::SetPer100g(bool on) { Prefs().ShowPer100gCol = on ? 1 : 0; }

// Switching off needs no consent, and a report that supplies no confirmProfile agrees to
// everything. The order of the tests ensures that the question is put only when switching on.
bool MultiColumnOptions::Confirmed(bool on, const char* what) const {
  return !on || !m_questions.confirmProfile || m_questions.confirmProfile(QString::fromLatin1(what));
}

bool MultiColumnOptions::SetRecommendation(bool on) {
  if (!Confirmed(on, kRecommendationColumn)) return false;
  Prefs().ShowRecommendationCol = on ? 1 : 0;
  return true;
}

bool MultiColumnOptions::SetPercentRecommendation(bool on) {
  if (!Confirmed(on, kPercentRecommendationColumn)) return false;
  Prefs().ShowPercentRecommendationCol = on ? 1 : 0;
  return true;
}

}  // namespace analysiswindow
