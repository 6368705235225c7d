#pragma once
// The grid of a person's recommendations, without widgets: one row per nutrient key with the
// nutrient's name (coloured by what it depends on), the recommendation the program calculates
// and the person's own value (the override), which the user types. Category keys are heading
// rows. The rows live in a report grid model; an override is stored when its edit is committed.
#include <QString>

#include "platform/LogFont.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/INutrientListRecommendationReport.h"
#include "util/LongVector.h"

class CPerson;
class CPersonProfile;

namespace reportframework {
class ReportModel;
}

class CRecommendationsList : public INutrientListRecommendationReport {
 public:
  static constexpr COLORREF kCalorieDependent = RGB(0, 0, 198);
  static constexpr COLORREF kProteinDependent = RGB(24, 162, 57);
  static constexpr COLORREF kFatDependent = RGB(198, 12, 33);
  static constexpr COLORREF kButtonFace = RGB(240, 240, 240);
  static constexpr COLORREF kWindow = RGB(255, 255, 255);

  CRecommendationsList(CPerson& person, bool readOnly) : m_person(person), m_readOnly(readOnly) {}

  // A person has no nutrient values of its own: -1.
  double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const override;
  double GetAnalysisValue(int nutrientKey, bool& override) const override;
  // The person's value when set, else the calculated one; -1 when none.
  double GetRecommendation(int nutrientKey) const override;
  CPerson& GetPerson() const { return m_person; }
  bool IsReadOnly() const { return m_readOnly; }

  // The name's colour: blue for what follows the calories (protein only when it is not
  // calculated from the weight), green for what follows protein, red for what follows fat; the
  // last that applies wins; black otherwise.
  static COLORREF DependencyColour(int nutrientKey, const CPersonProfile& profile);

  // Nutrients, Value and Override; the Override column's index is kept.
  void BuildColumns(reportframework::ReportModel& grid);
  int GetOverrideColumn() const { return m_overrideColumn; }
  // One record per key; an Override cell is editable unless the list is read-only, the row a
  // heading or the nutrient calculated. The item data of every cell is the row's key.
  void FillRows(reportframework::ReportModel& grid, const CLongVector& keys);

  // What an Override cell takes while it is typed: nothing, or a number or fraction.
  static bool IsOverrideTextAccepted(const QString& text);
  // A text on its way to a number or fraction ("1/", "0."), kept while it is typed.
  static bool IsOverrideTextPartial(const QString& text);
  // Stores (or, empty, removes) the override of the key; a value within the tolerance (percent)
  // of the calculated one removes it; a negative or unreadable one changes nothing. True when
  // the person changed.
  bool CommitOverride(int nutrientKey, const QString& text, double tolerancePercent);

 private:
  CPerson& m_person;
  bool m_readOnly;
  CColumnHandler m_columns;
  int m_overrideColumn = -1;
};
