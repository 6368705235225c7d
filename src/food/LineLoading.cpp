#include "food/LineLoading.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "database/PersistBaseFood.h"
#include "database/PersistItemsUsed.h"
#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/KeyText.h"
#include "util/ObjectKey.h"

bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey) {
  std::unique_ptr<CBaseFoodInterface> copy = item.Clone();
  if (!copy) return false;
  copy->SetYieldKey(yieldKey);
  if (!copy->GetProperty(yieldKey)) return false;
  // A line that names no measure is weighed by none: its yield is all there is to keep.
  if (measureKey <= 0) return true;
  const CMeasureInfo measure = GetMeasureInfo(measureKey);
  if (!copy->IsMeasureAllowed(measure)) return false;
  CNutrientFormatOption request(1.0, measureKey, CNutrientFormatOption::kPlain,
                                CNutrientFormatOption::kStoredElseComputed);
  return copy->GetWeight(request) >= 0.0;
}

int LinesTheReplacementDrops(const daxLayer::ConnectionPtr& conn, int replacedKey, const CBaseFoodInterface& replacement,
                             const QString& source, QStringList& sentences, QString& errorText) {
  std::vector<CPersist::ItemLineUse> uses;
  if (CPersist::GetLinesUsingItem(conn, replacedKey, uses, errorText) != 0) return 1;
  const bool sameKey = replacement.GetKey() == replacedKey;
  for (const CPersist::ItemLineUse& use : uses) {
    if (sameKey && WeighsLineAt(replacement, use.YieldKey, use.MeasureKey)) continue;
    const QString holder =
        use.HolderName.isEmpty() ? QStringLiteral("The item of the key %1").arg(use.HolderKey) : use.HolderName;
    const QString yieldName = GetYieldInfo(use.YieldKey).GetName();
    const QString yield =
        yieldName.isEmpty() ? QString::number(use.YieldKey) : QStringLiteral("%1 (%2)").arg(use.YieldKey).arg(yieldName);
    sentences << (sameKey ? QStringLiteral("Error: %1 uses %2 at the yield %3 by the measure \"%4\", which %5 does "
                                           "not have.")
                                .arg(holder, replacement.GetName(), yield, GetMeasureInfo(use.MeasureKey).GetName(),
                                     source)
                          : QStringLiteral("Error: %1 uses %2, and %3 would be stored under a key of its own, "
                                           "leaving that line counting nothing.")
                                .arg(holder, replacement.GetName(), source));
  }
  return 0;
}

QString ReplacementRefusedText(const CBaseFoodInterface& replacement, const QString& source) {
  const QString update =
      replacement.GetObjectType() == ObjRecipe ? QStringLiteral("a Recipe Update") : QStringLiteral("an Ingredient Update");
  return QStringLiteral("%1: not replaced: items use it at a yield or by a measure %2 does not have. An Update keeps "
                        "the item's yields and measures: change it with %3.")
      .arg(replacement.GetName(), source, update);
}

int NamedYield(const QString& name, QString& stem) {
  stem.clear();
  for (int i = 0; i < GetYieldCount(); ++i) {
    const CYieldInfo yield = GetYieldInfoAt(i);
    if (yield.GetKey() <= 1 || yield.GetName().isEmpty()) continue;
    const QString suffix = QStringLiteral(" (") + yield.GetName() + QLatin1Char(')');
    if (name.size() <= suffix.size() || !name.endsWith(suffix, Qt::CaseInsensitive)) continue;
    stem = name.left(name.size() - suffix.size()).trimmed();
    return yield.GetKey();
  }
  return 0;
}

namespace {

QString LineYieldText(int yieldKey) {
  const QString name = GetYieldInfo(yieldKey).GetName();
  return name.isEmpty() ? QString::number(yieldKey) : QStringLiteral("%1 (%2)").arg(yieldKey).arg(name);
}

QString FoodTypeText(int type) { return type == ObjRecipe ? QStringLiteral("a recipe") : QStringLiteral("an ingredient"); }

// The foods a column names: the ingredients and recipes its text finds (several where it names
// more than one); a maker's code of 0 or below, as the exports write a food without one, names none.
// At most limit of them: a column that names that many may name more.
constexpr int kEnoughFoods = 20;
int ColumnFoods(const daxLayer::ConnectionPtr& conn, const LineFoodColumn& column, const QString& text,
                std::vector<CPersist::FoundItem>& foods, QString& errorText, int limit = kEnoughFoods) {
  foods.clear();
  if (text.trimmed().isEmpty()) return 0;
  if (column.Kind == CPersist::ItemLookupKind::TarqCode || column.Kind == CPersist::ItemLookupKind::PrimaryKey) {
    int number = 0;
    if (!ReadWholeNumberText(text, number) || number <= 0) return 0;
  }
  return CPersist::FindItemsByKey(conn, column.Kind, text, {ObjIngredient, ObjRecipe}, limit, foods, errorText);
}

}  // namespace

int NameLineFood(const daxLayer::ConnectionPtr& conn, const LineFoodNaming& naming, LineFoodFound& found,
                 QString& errorText) {
  found = LineFoodFound();
  // Each column's foods; a column of several is narrowed by the type given.
  struct Named {
    int column;
    std::vector<CPersist::FoundItem> foods;
  };
  std::vector<Named> named;
  for (int c = 0; c < static_cast<int>(naming.Columns.size()); ++c) {
    const LineFoodColumn& column = naming.Columns[static_cast<size_t>(c)];
    std::vector<CPersist::FoundItem> foods;
    if (ColumnFoods(conn, column, column.Text, foods, errorText) != 0) return 1;
    int yield = 0;
    if (foods.empty() && column.Kind == CPersist::ItemLookupKind::Name) {
      // A name that no food holds whole may be the name of a line of a further yield.
      QString stem;
      yield = NamedYield(column.Text.trimmed(), stem);
      if (yield > 0 && ColumnFoods(conn, column, stem, foods, errorText) != 0) return 1;
      if (foods.empty()) yield = 0;
    }
    if (foods.size() > 1 && naming.GivenType > 0)
      std::erase_if(foods, [&](const CPersist::FoundItem& f) { return f.ObjectType != naming.GivenType; });
    if (foods.empty()) continue;
    if (column.Kind == CPersist::ItemLookupKind::Name) found.NameYield = yield;
    named.push_back({c, std::move(foods)});
  }
  const auto nameOf = [&](const CPersist::FoundItem& food, QString& name) {
    CPersist::BaseFoodInfoRecord info;
    if (CPersist::GetBaseFoodInfo(conn, food.Key, info, errorText) != 0) return false;
    name = info.Description.isEmpty() ? QStringLiteral("the item of the key %1").arg(food.Key) : info.Description;
    return true;
  };
  const auto columnText = [&](int c) {
    const LineFoodColumn& column = naming.Columns[static_cast<size_t>(c)];
    return QStringLiteral("%1 \"%2\"").arg(column.Caption, column.Text.trimmed());
  };
  // The food of the first column that names one food alone; a column of several names it where
  // it is among them.
  const Named* first = nullptr;
  for (const Named& n : named)
    if (n.foods.size() == 1) {
      first = &n;
      break;
    }
  if (!first) return 0;  // no column names one food
  const CPersist::FoundItem food = first->foods.front();
  for (Named& n : named) {
    const auto holdsFood = [&] {
      return std::any_of(n.foods.begin(), n.foods.end(), [&](const CPersist::FoundItem& f) { return f.Key == food.Key; });
    };
    bool holds = holdsFood();
    // A column that names as many foods as were looked for may name this one further on.
    if (!holds && n.foods.size() >= static_cast<size_t>(kEnoughFoods)) {
      const LineFoodColumn& column = naming.Columns[static_cast<size_t>(n.column)];
      QString stem = column.Text;
      if (column.Kind == CPersist::ItemLookupKind::Name && found.NameYield > 0) NamedYield(column.Text.trimmed(), stem);
      if (ColumnFoods(conn, column, stem, n.foods, errorText, std::numeric_limits<int>::max()) != 0) return 1;
      if (n.foods.size() > 1 && naming.GivenType > 0)
        std::erase_if(n.foods, [&](const CPersist::FoundItem& f) { return f.ObjectType != naming.GivenType; });
      holds = holdsFood();
    }
    if (holds) continue;
    QString firstName, otherName;
    if (!nameOf(food, firstName) || !nameOf(n.foods.front(), otherName)) return 1;
    const QString other = n.foods.size() == 1
                              ? QStringLiteral("%1 (%2)").arg(otherName, FoodTypeText(n.foods.front().ObjectType))
                              : QStringLiteral("%1 other foods, %2 among them").arg(n.foods.size()).arg(otherName);
    found.Refusal = QStringLiteral("Its %1 names %2 (%3), its %4 names %5: a line is of one food.")
                        .arg(columnText(first->column), firstName, FoodTypeText(food.ObjectType),
                             columnText(n.column), other);
    return 0;
  }
  found.Column = first->column;
  found.Food = ObjectKey(food.Key, 1, food.ObjectType);
  if (naming.GivenType > 0 && naming.GivenType != food.ObjectType) {
    QString name;
    if (!nameOf(food, name)) return 1;
    found.Refusal = QStringLiteral("Its %1 \"%2\" names %3, and %4, which its %5 names, is %6.")
                        .arg(naming.TypeCaption, naming.TypeText.trimmed(), FoodTypeText(naming.GivenType), name,
                             columnText(first->column), FoodTypeText(food.ObjectType));
    return 0;
  }
  // The name of a further yield gives the line's yield where no column gives one, and refuses
  // another.
  const bool nameNamesIt = std::any_of(named.begin(), named.end(), [&](const Named& n) {
    return naming.Columns[static_cast<size_t>(n.column)].Kind == CPersist::ItemLookupKind::Name;
  });
  if (!nameNamesIt) found.NameYield = 0;
  if (found.NameYield > 0 && naming.GivenYield > 0 && found.NameYield != naming.GivenYield) {
    const auto name = std::find_if(named.begin(), named.end(), [&](const Named& n) {
      return naming.Columns[static_cast<size_t>(n.column)].Kind == CPersist::ItemLookupKind::Name;
    });
    found.Refusal = QStringLiteral("Its %1 names the yield %2, its %3 the yield %4.")
                        .arg(columnText(name->column), LineYieldText(found.NameYield), naming.YieldCaption,
                             LineYieldText(naming.GivenYield));
    return 0;
  }
  found.Food.SetYieldKey(naming.GivenYield > 0 ? naming.GivenYield : found.NameYield > 0 ? found.NameYield : 1);
  return 0;
}

bool JudgeKeyedLineFood(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, QString& refusal) {
  LineFoodNaming naming;
  naming.Columns.push_back({QStringLiteral("key"), CPersist::ItemLookupKind::PrimaryKey, QString::number(key.GetKey())});
  naming.GivenType = key.GetType();
  naming.TypeCaption = QStringLiteral("type");
  naming.TypeText = QString::number(key.GetType());
  LineFoodFound found;
  QString errorText;
  if (NameLineFood(conn, naming, found, errorText) != 0) {
    refusal = QStringLiteral("The food of the key %1 could not be read: %2").arg(key.GetKey()).arg(errorText);
    return false;
  }
  refusal = found.Refusal;
  return refusal.isEmpty();
}
