#pragma once
// The Edit Measures and Yields dialog without widgets: the cooked yield and refuse of one yield
// and its list of household measures. It works on the yield it is given (the page hands it a
// copy or a new yield), writing a readable cooked yield at once.
#include <QString>
#include <vector>

#include "food/BaseFoodMeasure.h"
#include "food/QuantityMeasure.h"
#include "windowbase/PageProblem.h"

class CBaseFoodProperty;

namespace editing {

class CMeasuresAndYieldsPresenter {
 public:
  struct MeasureLine {
    QString text;
    int measureKey = 0;
  };

  // A recipe's dialog edits measures only.
  CMeasuresAndYieldsPresenter(CBaseFoodProperty& yield, bool measuresOnly);

  QString GetTitle() const;
  QString GetYieldNameText() const;
  bool IsMeasuresOnly() const { return m_measuresOnly; }
  // The yield figures can be changed for every yield but the item's own.
  bool AreYieldFiguresEnabled() const;

  QString cookedYieldText;
  QString refuseText;
  QString GetTotalText() const { return m_totalText; }
  // Reads the two texts (empty or not a number: -1); a valid cooked yield is written into the
  // yield at once and the total shown; the answer is the yield's validity.
  bool ApplyYield();

  // The measures with a gram weight, in the yield's order.
  std::vector<MeasureLine> GetMeasureLines() const;
  // The yield's measure of a line (an empty measure outside the lines).
  CBaseFoodMeasure MeasureOfLine(int line) const;
  // Stores a measure from the measure dialog (replacing the one it matches).
  bool StoreMeasure(const CBaseFoodMeasure& measure);
  // Removes the measure of a line; answers the line to select next (-1: none).
  int RemoveLine(int line);

  // OK: the yield must apply, and a yield other than the item's own must change its weight.
  PageProblem CheckOK();

 private:
  CBaseFoodProperty& m_yield;
  bool m_measuresOnly;
  QString m_totalText;
};

// The Edit Measure dialog without widgets: a quantity of a measure equal to a weight.
class CEditMeasurePresenter {
 public:
  static constexpr int kServingKey = CQuantityMeasure::kServingKey;
  static constexpr int kGramKey = 8;

  // A recipe's measure may not be the serving measure.
  CEditMeasurePresenter(const CBaseFoodMeasure& measure, const CBaseFoodProperty* yield, bool recipe);

  QString GetYieldNameText() const;
  // The measures offered (types 2 and 3, or the type of the measure edited) and the weight units.
  std::vector<int> GetMeasureKeys() const;
  std::vector<int> GetWeightUnitKeys() const;

  QString quantityText;
  QString weightText;
  int measureKey = 0;  // 0: none selected
  int unitKey = kGramKey;

  // Reads the entry into the measure edited; a quantity of servings other than 1 becomes one
  // serving of the proportional weight. True when the measure is valid (OK is enabled).
  bool ReadMeasure();
  const CBaseFoodMeasure& GetMeasure() const { return m_measure; }
  // Whether OK must first ask to replace the yield's measure of the same kind.
  bool NeedsReplaceQuestion() const;
  PageProblem CheckOK();

 private:
  CBaseFoodMeasure m_measure;
  const CBaseFoodProperty* m_yield;
  bool m_recipe;
  int m_typeMask = 6;
};

}  // namespace editing
