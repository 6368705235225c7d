/*
 * Reads the texts typed for a yield and its measures, turns them into numbers and writes them to
 * the food objects when they hold up. The first presenter works directly on a yield it only refers
 * to, so that yield must outlive it; the second fills its own copy of a measure, which the caller
 * fetches and stores. Figures that are missing or cannot be read are carried as -1 until the
 * validity checks.
 */
#include "dialogs/editing/MeasuresAndYieldsPresenter.h"

#include "dialogs/editing/YieldsTreeModel.h"
#include "food/BaseFoodProperty.h"
#include "food/QuantityMeasure.h"
#include "reference/ReferenceLists.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace editing {

namespace {

// Answers a literal -1 on failure, so nothing the parser may have left in value gets out.
double NumberOrMissing(const QString& text) {
  double value = -1.0;
  if (!TextToDouble(text, value)) return -1.0;
  return value;
}

// Measure keys of the measure list whose type is in the mask (bit 1 weight, 2 volume, 4 other).
std::vector<int> MeasureKeysOfTypes(int mask) {
  std::vector<int> keys;
  for (int i = 0; i < GetMeasureCount(); ++i) {
    const CMeasureInfo measure = GetMeasureInfoAt(i);
    const int type = measure.GetMeasureType();
    // Type n is bit n - 1, so mask 6 (2 + 4) takes types 2 and 3. The range test comes first
    // because type 0 would shift by -1, which is undefined.
    if (type >= 1 && type <= 3 && (mask & (1 << (type - 1)))) keys.push_back(measure.GetMeasureKey());
  }
  return keys;
}

}  // namespace

CMeasuresAndYieldsPresenter::CMeasuresAndYieldsPresenter(CBaseFoodProperty& yield, bool measuresOnly)
    : m_yield(yield), m_measuresOnly(measuresOnly) {
  double cooked = -1.0;
  double refuse = -1.0;
  yield.GetCookedYield().Get(cooked, refuse);
  cookedYieldText = FormatNumberText(cooked, -1, false);
  refuseText = FormatNumberText(refuse, -1, false);
  m_totalText = FormatNumberText(yield.GetCookedYield().GetNetYieldPercent(), -1, false);
}

QString CMeasuresAndYieldsPresenter::GetTitle() const {
  return m_measuresOnly ? QStringLiteral("Edit Measures") : QStringLiteral("Edit Measures and Yields");
}

QString CMeasuresAndYieldsPresenter::GetYieldNameText() const {
  return CYieldsTreeModel::DialogYieldName(m_yield.GetYieldKey());
}

bool CMeasuresAndYieldsPresenter::AreYieldFiguresEnabled() const { return m_yield.GetYieldKey() != 1; }

// When the figures are invalid the total is blanked, but the yield keeps the cooked yield it had.
// The final answer covers the whole yield, so it can be false even after the new figures were
// written.
bool CMeasuresAndYieldsPresenter::ApplyYield() {
  const CCookedYield cooked(NumberOrMissing(cookedYieldText), NumberOrMissing(refuseText));
  if (!cooked.IsValid()) {
    m_totalText.clear();
    return false;
  }
  m_totalText = FormatNumberText(cooked.GetNetYieldPercent(), -1, false);
  m_yield.SetCookedYield(cooked);
  return m_yield.IsValid();
}

std::vector<CMeasuresAndYieldsPresenter::MeasureLine> CMeasuresAndYieldsPresenter::GetMeasureLines() const {
  std::vector<MeasureLine> lines;
  for (int i = 0; i < m_yield.GetMeasureCount(); ++i) {
    const CBaseFoodMeasure measure = m_yield.GetMeasureAt(i);
    if (measure.LacksGramWeight()) continue;
    lines.push_back({FormatMeasureText(measure.GetQuantity(), measure.GetMeasureKey(), measure.GetGramWeight()),
                     measure.GetMeasureKey()});
  }
  return lines;
}

CBaseFoodMeasure CMeasuresAndYieldsPresenter::MeasureOfLine(int line) const {
  const auto lines = GetMeasureLines();
  CBaseFoodMeasure measure;
  if (line < 0 || line >= static_cast<int>(lines.size())) return measure;
  m_yield.FindMeasure(GetMeasureInfo(lines[static_cast<size_t>(line)].measureKey), measure);
  return measure;
}

bool CMeasuresAndYieldsPresenter::StoreMeasure(const CBaseFoodMeasure& measure) { return m_yield.AddMeasure(measure); }

int CMeasuresAndYieldsPresenter::RemoveLine(int line) {
  const auto lines = GetMeasureLines();
  if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
  m_yield.RemoveMeasure(MeasureOfLine(line));
  return line - 1;
}

PageProblem CMeasuresAndYieldsPresenter::CheckOK() {
  if (!ApplyYield()) return PageProblem::Invalid({}, 1198);
  // ApplyYield has just run, so this tests the figures now in the edits and not older ones. The
  // yield with key 1 is exempt.
  if (m_yield.GetYieldKey() != 1 && m_yield.GetCookedYield().GetNetYieldPercent() == 100.0)
    return PageProblem::Invalid(QStringLiteral("Total yield must be something other than 100% for the yield"), 1198);
  return {};
}

CEditMeasurePresenter::CEditMeasurePresenter(const CBaseFoodMeasure& measure, const CBaseFoodProperty* yield,
                                             bool recipe)
    : m_measure(measure), m_yield(yield), m_recipe(recipe) {
  if (measure.IsValid()) {
    quantityText = FormatNumberText(measure.GetQuantity(), -1, false);
    weightText = FormatNumberText(measure.GetGramWeight(), -1, false);
    measureKey = measure.GetMeasureKey();
    // An edited measure may only be swapped for one of its own type: type 2 narrows the mask to 2
    // and type 3 to 4. Other types, and an invalid measure, leave it at 6, which offers both.
    if (measure.GetMeasureType() == 2) m_typeMask = 2;
    if (measure.GetMeasureType() == 3) m_typeMask = 4;
  }
}

QString CEditMeasurePresenter::GetYieldNameText() const {
  return m_yield ? CYieldsTreeModel::DialogYieldName(m_yield->GetYieldKey()) : QString();
}

std::vector<int> CEditMeasurePresenter::GetMeasureKeys() const {
  std::vector<int> keys = MeasureKeysOfTypes(m_typeMask);
  if (m_recipe) std::erase(keys, kServingKey);
  return keys;
}

std::vector<int> CEditMeasurePresenter::GetWeightUnitKeys() const { return MeasureKeysOfTypes(1); }

bool CEditMeasurePresenter::ReadMeasure() {
  double quantity = -1.0;
  double weight = -1.0;
  if (!ParseQuantity(quantityText, quantity) || !ParseQuantity(weightText, weight)) return false;
  if (measureKey <= 0 || unitKey <= 0) return false;
  double grams = CQuantityMeasure(weight, unitKey).GetGrams();
  if (grams < 0.0) return false;
  // Servings are kept per serving.
  if (measureKey == kServingKey && quantity != 1.0 && quantity > 0.0) {
    grams /= quantity;
    quantity = 1.0;
  }
  m_measure.Set(quantity, measureKey, grams, true);
  return m_measure.IsValid();
}

// Looks up the key held in m_measure, not the one selected in the dialog, so ReadMeasure must have
// succeeded first.
bool CEditMeasurePresenter::NeedsReplaceQuestion() const {
  if (!m_yield) return false;
  CBaseFoodMeasure existing;
  return m_yield->FindMeasure(GetMeasureInfo(m_measure.GetMeasureKey()), existing);
}

PageProblem CEditMeasurePresenter::CheckOK() {
  if (ReadMeasure()) return {};
  return PageProblem::Invalid(QStringLiteral("Invalid Measure"), 1005);
}

}  // namespace editing
