#include "report/analysis/AnalysisReportOptions.h"

#include "settings/AppContext.h"
#include "settings/Preferences.h"

namespace analysiswindow {

namespace {
CPreferences& Prefs() { return util::GetAppContext().GetPreferences(); }
}  // namespace

SpreadsheetLabelRoundedOptions::State SpreadsheetLabelRoundedOptions::Load() const {
  const CPreferences& prefs = Prefs();
  State state;
  state.labelNutrientsOnly = prefs.ShowLabelNutrientsOnly != 0;
  state.totalRow = prefs.ShowTotalRow != 0;
  state.percentRecommendationRow = prefs.ShowPercentRecommendationRow != 0;
  state.noteShown = !state.labelNutrientsOnly;
  state.percentRowShown = m_hasProfile && m_hasProfile();
  return state;
}

void SpreadsheetLabelRoundedOptions::SetLabelNutrientsOnly(bool on) { Prefs().ShowLabelNutrientsOnly = on ? 1 : 0; }

void SpreadsheetLabelRoundedOptions::SetTotalRow(bool on) { Prefs().ShowTotalRow = on ? 1 : 0; }

void SpreadsheetLabelRoundedOptions::SetPercentRecommendationRow(bool on) {
  Prefs().ShowPercentRecommendationRow = on ? 1 : 0;
}

}  // namespace analysiswindow
