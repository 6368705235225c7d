#pragma once
// What the "Source of Calories" dialog does with a person's split of calories, without widgets:
// the six whole percentages shown as texts, the protein-by-weight choice, the range and sum
// checks of OK, storing them as the program defaults and bringing back the built-in ones.
#include <QString>

#include "settings/SourceOfCalories.h"
#include "windowbase/PageProblem.h"

class CPersonProfile;
class CPreferences;

class CSourceOfCaloriesController {
 public:
  // The edits' control ids.
  enum Control { Protein = 1134, Carbohydrate = 1135, Saturated = 1136, Mono = 1137, Poly = 1138, Fat = 1122 };

  // The texts of the six edits and the check box.
  struct Values {
    QString protein, carbohydrate, saturated, mono, poly, fat;
    bool proteinByWeight = true;
  };

  CSourceOfCaloriesController(const CPersonProfile& profile, bool readOnly);

  bool IsReadOnly() const { return m_readOnly; }
  // What the dialog shows when it opens.
  const Values& Shown() const { return m_shown; }
  // The protein edit is for typing only while protein is not calculated from the weight.
  bool IsProteinEditEnabled(bool proteinByWeight) const { return !m_readOnly && !proteinByWeight; }

  // OK: every value a whole number from 0 to 100 (the first refused names its control), then
  // the sums. On success Sources and ProteinByWeight hold what the caller takes.
  PageProblem Accept(const Values& values);
  // Set As Default: the values are checked as OK checks them and, when they pass, stored as the
  // preferences; the answer is the message to show (information, or the refusal).
  PageProblem SetAsDefault(const Values& values, CPreferences& preferences) const;
  // Restore Default: the built-in values with protein by weight; the preferences are untouched.
  static Values Defaults();

  const CSourceOfCalories& Sources() const { return m_sources; }
  bool ProteinByWeight() const { return m_proteinByWeight; }

  static QString SumMessage();
  static QString SavedMessage();
  static QString RestoredMessage();

 private:
  PageProblem Read(const Values& values, CSourceOfCalories& sources) const;

  bool m_readOnly;
  Values m_shown;
  CSourceOfCalories m_sources;
  bool m_proteinByWeight = true;
};
