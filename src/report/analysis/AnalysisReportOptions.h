#pragma once
// The option logic of the analysis windows, apart from their widgets: what each option box
// holds, which boxes show, and which preference a click stores. The preferences are the
// user's: every later window, report section and printout reads them when it draws.
#include <QString>
#include <functional>

namespace analysiswindow {

// The column-rebuild hint a report view refreshes with after an option changed its columns.
constexpr int kRebuildColumns = 0x10000000;

// The label-rounded spreadsheet's three boxes and the "*" note.
class SpreadsheetLabelRoundedOptions {
 public:
  static constexpr const char* kLabelNutrientsOnlyText = "Show Label Nutrients Only";
  static constexpr const char* kTotalRowText = "Show Total Row";
  static constexpr const char* kPercentRowText = "Show % Recommendation Row";
  static constexpr const char* kNoteText = "* Denotes non-label nutrients. (values are unrounded)";

  struct State {
    bool labelNutrientsOnly = false;
    bool totalRow = false;
    bool percentRecommendationRow = false;
    // The "*" note shows while every nutrient shows.
    bool noteShown = false;
    // The % Recommendation box only for a recipe with a profile to compare with.
    bool percentRowShown = false;
  };

  // hasProfile: whether the report's recipe compares with a profile now.
  explicit SpreadsheetLabelRoundedOptions(std::function<bool()> hasProfile) : m_hasProfile(std::move(hasProfile)) {}

  // The boxes as the preferences hold them.
  State Load() const;
  // Each click stores its preference; the report then rebuilds its columns.
  void SetLabelNutrientsOnly(bool on);
  void SetTotalRow(bool on);
  void SetPercentRecommendationRow(bool on);

 private:
  std::function<bool()> m_hasProfile;
};

}  // namespace analysiswindow
