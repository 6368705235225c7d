#pragma once
// The option logic of the analysis windows, apart from their widgets: what each option box
// holds, which boxes show, and which preference a click stores. The preferences are the
// user's: every later window, report section and printout reads them when it draws.
#include <QString>
#include <QList>
#include <functional>
#include <vector>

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

namespace analysiswindow {

// The single nutrient window's list of nutrients to choose from: the application's nutrients
// to view, with their category headings when ShowNutrientCategories is on. A heading is never
// the analysed nutrient: choosing one chooses the row below it.
class SingleNutrientChoice {
 public:
  struct Row {
    int key = 0;
    QString text;
    bool category = false;
  };

  // Fills the rows from the keys (names by the key's display name). The selected row keeps its
  // index (clamped to the last row, a heading passing to the row below); its key becomes the
  // analysed one. An empty list keeps the analysed key.
  void Fill(const QList<int>& keys, const std::function<QString(int)>& displayName);
  const std::vector<Row>& Rows() const { return m_rows; }
  // The selected row; -1 when none.
  int SelectedRow() const { return m_selectedRow; }
  // The analysed nutrient; -1 before any.
  int SelectedKey() const { return m_selectedKey; }
  // The longest name, in characters.
  int LongestName() const { return m_longest; }
  // A click on a row: the row chosen (a heading: the row below it). True when the analysed
  // nutrient changed, so the report is to be refilled.
  bool Choose(int row);

 private:
  bool IsCategoryRow(int row) const;

  std::vector<Row> m_rows;
  int m_selectedRow = -1;
  int m_selectedKey = -1;
  int m_longest = 0;
};

}  // namespace analysiswindow

namespace analysiswindow {

// The bar graph window's strip: the column switches, the diet-adequacy box and its legend, the
// pane's and the window's captions.
class BarGraphOptions {
 public:
  static constexpr const char* kCaptionFormat = "Bar Graph - RDA/AI: %1";
  static constexpr const char* kDietAdequacyCaptionFormat = "Bar Graph - Diet Adequacy Report: %1";
  static constexpr const char* kComparedTo = " compared to ";

  struct State {
    bool dietAdequacy = false;
    bool value = false;
    bool recommendation = false;
    bool percent = false;
    // The diet-adequacy box only where the assessment can show, its legend only while it is on.
    bool dietAdequacyShown = false;
    bool legendShown = false;
  };

  // assessmentAvailable: the handler's diet assessment is possible (the person's report in a
  // product that offers it).
  static State Load(bool assessmentAvailable);
  // The window caption's format: the diet-adequacy wording only while the assessment shows.
  static QString CaptionFormat(bool assessmentAvailable);
  // "<subject> compared to <target>".
  static QString PaneCaption(const QString& subject, const QString& target);

  // Each click stores its preference; the diet-adequacy box recolours the rows, the others
  // rebuild the columns.
  static void SetDietAdequacy(bool on);
  static void SetValueColumn(bool on);
  static void SetRecommendationColumn(bool on);
  static void SetPercentColumn(bool on);
};

}  // namespace analysiswindow

namespace analysiswindow {

// The multi-column and recommendations windows' strip: the column groups (1 to 6), Per Serving
// and Per 100g (a recipe's), and the recommendation boxes with the profile they compare with.
class MultiColumnOptions {
 public:
  static constexpr int kMinColumns = 1;
  static constexpr int kMaxColumns = 6;
  static constexpr const char* kRecommendationColumn = "Recommendation Column";
  static constexpr const char* kPercentRecommendationColumn = "Percent Recommendation Column";

  // What the report view answers.
  struct Questions {
    std::function<bool()> isServingBasis;
    std::function<bool()> showsRecommendationOptions;
    std::function<bool()> hasProfile;
    std::function<QString()> profileName;
    // Whether the report may show the column named; a recipe without a profile asks for one.
    std::function<bool(const QString&)> confirmProfile;
  };

  struct State {
    int columns = 2;
    bool perServing = false;
    bool per100g = false;
    bool recommendation = false;
    bool percentRecommendation = false;
    bool servingShown = false;
    bool recommendationShown = false;
    QString profileName;
  };

  explicit MultiColumnOptions(Questions questions) : m_questions(std::move(questions)) {}

  // The column preferences still unset (-1) take the window kind's defaults.
  static void SettleUnsetColumns(bool perServing, bool per100g, bool recommendation, bool percentRecommendation);
  // The strip as the preferences and the report say; the recommendation boxes are off without
  // a profile.
  State Load() const;
  // A spin step: stores the new count when it lies in 1 to 6; whether it did.
  bool StepColumns(int position, int delta);
  void SetPerServing(bool on);
  void SetPer100g(bool on);
  // On asks for a profile where the report needs one; false (nothing stored, the box back off)
  // when refused.
  bool SetRecommendation(bool on);
  bool SetPercentRecommendation(bool on);

 private:
  bool Confirmed(bool on, const char* what) const;

  Questions m_questions;
};

}  // namespace analysiswindow
