// Yields, measures and costs of an item: one Yield element per property of the item, holding
// its cost and its measures.
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "reference/ReferenceLookups.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLDataNode.h"

namespace {

constexpr int kBaseYieldKey = 1;

// A price and an amount that make a whole cost.
bool IsCompleteCost(const CCost& cost) { return cost.IsValid() && cost.HasGramWeight(); }

// A serving given a weight that is not above 0 (-1 stands for no weight, which a serving may
// lack: the servings then divide the whole item).
bool ServingWeighsNothing(const CBaseFoodMeasure& measure) {
  return measure.GetMeasureKey() == CQuantityMeasure::kServingKey && measure.HasGramWeight() &&
         !(measure.GetGramWeight() > 0.0);
}

// "Cooked Yield 80 % (refuse 10 %) of the base yield refused: ..." (the refuse only when there is one).
QString BaseYieldCookedYieldText(double cookedYield, double percentRefuse) {
  QString given = QStringLiteral("Cooked Yield ") + QString::number(cookedYield, 'g', 15) + QStringLiteral(" %");
  if (percentRefuse != 0.0)
    given += QStringLiteral(" (refuse ") + QString::number(percentRefuse, 'g', 15) + QStringLiteral(" %)");
  return given + QStringLiteral(
                     " of the base yield refused: the base yield is the item as it is made and keeps no cooked "
                     "yield. The item is imported without it; give it to a further yield to keep it.");
}

}  // namespace

bool CXMLBaseFood::WriteYields(CXMLDataNode& element, CBaseFoodInterface& item) {
  for (int i = 0; i < item.GetPropertyCount(); ++i) {
    const CBaseFoodProperty* property = item.GetPropertyAt(i);
    CXMLDataNode* yield = element.AddChild(QStringLiteral("Yield"));
    if (property) WriteYield(*yield, *property, item.GetObjectType() == ObjRecipe);
  }
  return true;
}

bool CXMLBaseFood::WriteYield(CXMLDataNode& yield, const CBaseFoodProperty& property, bool recipe) {
  if (!property.IsValid()) return false;
  yield.SetAttribute(QStringLiteral("yieldKey"), property.GetYieldKey());
  const CCookedYield cooked = property.GetCookedYield();
  if (!cooked.IsValid()) return false;
  double cookedYield = 0.0;
  double percentRefuse = 0.0;
  cooked.Get(cookedYield, percentRefuse);
  yield.SetAttribute(QStringLiteral("cookedYield"), cookedYield);
  yield.SetAttribute(QStringLiteral("percentRefuse"), percentRefuse);
  if (property.HasCost() && !WriteCostElement(yield, property.GetCost())) return false;
  for (int i = 0; i < property.GetMeasureCount(); ++i) {
    const CBaseFoodMeasure measure = property.GetMeasureAt(i);
    if (!measure.IsValid()) continue;
    // A yield that states no serving is written without one, as a file that states none is read
    // (the reader makes the program's serving again, as a recipe's at any yield): written, the
    // program's serving would come back as a stated count of one.
    if ((recipe || property.GetYieldKey() != kBaseYieldKey) && IsProgramMadeServing(measure)) continue;
    CXMLDataNode* node = yield.AddChild(QStringLiteral("measure"));
    node->SetAttribute(QStringLiteral("quantity"), measure.GetQuantity());
    node->SetAttribute(QStringLiteral("measureKey"), measure.GetMeasureKey());
    node->SetAttribute(QStringLiteral("gramWeight"), measure.GetGramWeight());
  }
  return true;
}

bool CXMLBaseFood::WriteCostElement(CXMLDataNode& parent, const CCost& cost) {
  if (!IsCompleteCost(cost)) return false;
  CXMLDataNode* node = parent.AddChild(QStringLiteral("cost"));
  node->SetAttribute(QStringLiteral("quantity"), cost.GetQuantity());
  node->SetAttribute(QStringLiteral("cost"), cost.GetGramWeight());
  node->SetAttribute(QStringLiteral("measureKey"), cost.GetMeasureKey());
  return true;
}

void CXMLBaseFood::ReadMeasure(const CXMLDataNode& measure, CBaseFoodMeasure& out) {
  double quantity = -1.0;
  int measureKey = -1;
  double gramWeight = -1.0;
  bool userAdded = false;
  measure.GetAttribute(QStringLiteral("quantity"), quantity);
  measure.GetAttribute(QStringLiteral("measureKey"), measureKey);
  measure.GetAttribute(QStringLiteral("gramWeight"), gramWeight);
  measure.GetAttribute(QStringLiteral("userAdded"), userAdded);
  out = CBaseFoodMeasure(quantity, measureKey, gramWeight, userAdded);
}

void CXMLBaseFood::ReadCost(const CXMLDataNode& cost, CCost& out) {
  double quantity = -1.0;
  int measureKey = 0;
  double price = -1.0;
  cost.GetAttribute(QStringLiteral("quantity"), quantity);
  cost.GetAttribute(QStringLiteral("measureKey"), measureKey);
  cost.GetAttribute(QStringLiteral("cost"), price);
  out = CCost(quantity, measureKey, price, true);
}

bool CXMLBaseFood::ReadYield(CXMLDataNode& yield, CBaseFoodInterface& item) {
  int yieldKey = -1;
  yield.GetAttribute(QStringLiteral("yieldKey"), yieldKey);
  if (!IsYieldKey(yieldKey)) {
    NoteElementNotRead(yield, yield.HasAttribute(QStringLiteral("yieldKey"))
                                  ? QStringLiteral("names yield %1, which is no yield of the program").arg(yieldKey)
                                  : QStringLiteral("names no yield (yieldKey)"));
    return false;
  }
  auto property = std::make_unique<CBaseFoodProperty>();
  if (const CBaseFoodProperty* present = item.GetPropertyList() ? item.GetProperty(yieldKey) : nullptr)
    *property = *present;
  property->SetYieldKey(yieldKey);
  double cookedYield = -1.0;
  double percentRefuse = -1.0;
  yield.GetAttribute(QStringLiteral("cookedYield"), cookedYield);
  yield.GetAttribute(QStringLiteral("percentRefuse"), percentRefuse);
  const CCookedYield cooked(cookedYield, percentRefuse);
  if (!cooked.IsValid()) {
    NoteElementNotRead(yield, QStringLiteral("is no yield: a cooked yield is 0 % or more, a refuse 0 to 100 %"));
    return false;
  }
  if (yieldKey == kBaseYieldKey && !cooked.IsDefault()) {
    // The base yield is the item as it is made: the program gives it no cooked yield and the
    // database keeps none for it. The rest of the yield is read; the cooked yield is said.
    ReadWarnings << BaseYieldCookedYieldText(cookedYield, percentRefuse);
  } else {
    property->SetCookedYield(cooked);
  }
  for (const CXMLDataNode* node : yield.FindChildren(QStringLiteral("measure"))) {
    CBaseFoodMeasure measure;
    ReadMeasure(*node, measure);
    // A count of no servings, or below none, is said before the measure's own check, which would
    // leave it out without a word. Left out: the item keeps the serving it had, or the program's one.
    // A quantity that does not read is named as such where the item's unread values are, not as a
    // count the file never gave.
    double count = -1.0;
    if (measure.GetMeasureKey() == CQuantityMeasure::kServingKey &&
        node->GetAttribute(QStringLiteral("quantity"), count) && !(count > 0.0)) {
      ReadWarnings << QStringLiteral("Serving Size ") + RefusedServingCountText(measure.GetQuantity());
      continue;
    }
    if (!measure.IsValid()) {
      NoteElementNotRead(*node, QStringLiteral("is no measure the item can hold: a quantity and a weight are 0 or "
                                               "more, of a measure of the program"));
      continue;
    }
    if (const QString problem = MeasureRangeProblem(measure); !problem.isEmpty()) {
      NoteElementNotRead(*node, QStringLiteral("is no measure the item can hold: ") + problem);
      continue;
    }
    if (ServingWeighsNothing(measure)) {
      // A recipe's serving counts the servings the recipe makes: only the weight is refused, so
      // that 4 servings stay 4 and every per-serving figure stays a quarter of the recipe.
      if (item.GetObjectType() == ObjRecipe) {
        ReadWarnings << QStringLiteral("Serving Size ") +
                            RefusedServingWeightOfCountText(measure.GetGramWeight(), measure.GetQuantity());
        measure.Set(measure.GetQuantity(), measure.GetMeasureKey(), -1.0, measure.GetUserAdded());
      } else {
        // Left out: the item keeps the serving it had.
        ReadWarnings << QStringLiteral("Serving Size ") + RefusedServingWeightText(measure.GetGramWeight());
        continue;
      }
    }
    property->AddMeasure(measure);
  }
  if (const CXMLDataNode* node = yield.FindChild(QStringLiteral("cost"))) {
    CCost cost;
    ReadCost(*node, cost);
    const QString problem = IsCompleteCost(cost) ? CostRangeProblem(cost)
                                                 : QStringLiteral("a cost and a quantity are 0 or more, of a "
                                                                  "measure of the program");
    if (problem.isEmpty())
      property->SetCost(cost);
    else
      NoteElementNotRead(*node, QStringLiteral("is no cost the item can hold: ") + problem);
  }
  if (!property->IsValid()) return false;
  item.AddProperty(property);
  return true;
}
