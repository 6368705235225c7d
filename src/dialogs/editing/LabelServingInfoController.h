#pragma once
// The serving texts of a label as its serving information page edits them, without widgets:
// the household measure and servings-per-container texts of the label's primary language, and
// whether the label hides the serving's gram weight (option 501).
#include <QString>

class CLabelOption;

struct LabelServingInfo {
  QString householdMeasure;
  QString servingsPerContainer;
  bool hideGramWeight = false;
};

class CLabelServingInfoController {
 public:
  static constexpr int kHouseholdMeasure = 1254, kServingsPerContainer = 1253, kHideGramWeight = 1252;
  static constexpr int kHideGramWeightOption = 501;

  // The option (not owned) and the language the page shows and stores (the primary one).
  CLabelServingInfoController(CLabelOption* option, int language) : m_option(option), m_language(language) {}

  LabelServingInfo Load() const;
  // Stores into the language shown, so that a label whose primary language is not English keeps
  // its English texts. A page without an option stores nothing.
  void Store(const LabelServingInfo& info) const;
  int GetLanguage() const { return m_language; }

 private:
  CLabelOption* m_option;
  int m_language;
};
