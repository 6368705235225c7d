#include "food/IngredientStatement.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/IngredientStatementInfo.h"
#include "food/NutrientFormatOption.h"

namespace {
constexpr double kSmallShare = 0.02;

double LineWeight(const CFoodlistItem& item) { return item.GetItemWeightForFormat(CNutrientFormatOption::kApplyBoth); }

// None of the list's lines holds any of its food.
bool LinesHoldNone(const CFoodlist& list) {
  for (int i = 0; i < list.GetItemCount(); ++i)
    if (!list.GetItem(i)->HoldsNoneOfItsFood()) return false;
  return true;
}

// The stored statement text of the line's food.
QString StoredText(const CFoodlistItem& item, int language, bool upper) {
  return item.GetIngredientStatementInfo().GetText(language, upper);
}

template <class Entry>
std::unique_ptr<Entry> EntryFor(const CFoodlistItem& item, const QString& name, int language, double scale) {
  auto entry = std::make_unique<Entry>();
  entry->SetName(name, language);
  const double weight = LineWeight(item);
  entry->SetWeight(weight > 0.0 ? weight * scale : weight);
  entry->SetStatementKey(item.GetIngStmtKey());
  entry->SetFoodKey(item.GetKey());
  return entry;
}
}  // namespace

CIngredientStatement& CIngredientStatement::operator=(const CIngredientStatement& other) {
  if (this == &other) return *this;
  for (size_t i = 0; i < Roots.size(); ++i) {
    Roots[i].reset();
    if (!other.Roots[i]) continue;
    Roots[i] = std::make_unique<CISItemRecipe>();
    Roots[i]->CopyFrom(*other.Roots[i]);
  }
  return *this;
}

CISItemRecipe* CIngredientStatement::GetRoot(int language) const {
  return language >= 1 && language <= 3 ? Roots[static_cast<size_t>(language - 1)].get() : nullptr;
}

void CIngredientStatement::Build(const CFoodlist& recipe, int language, bool upper) {
  if (language < 1 || language > 3) return;
  auto root = std::make_unique<CISItemRecipe>();
  double weight = 0.0;
  for (int i = 0; i < recipe.GetItemCount(); ++i) weight += LineWeight(*recipe.GetItem(i));
  root->SetWeight(weight);
  root->SetName(recipe.GetIngredientStatementName(true, language), language);
  root->SetStatementKey(recipe.GetIngStmtKey());
  root->SetFoodKey(recipe.GetKey());
  // The recipe stands as a line of the expanded style: its items become the root's children.
  for (int i = 0; i < recipe.GetItemCount(); ++i) AddFoodlistItem(*root, *recipe.GetItem(i), language, upper);
  Roots[static_cast<size_t>(language - 1)] = std::move(root);
}

void CIngredientStatement::AddFoodlistItem(CISItem& parent, const CFoodlistItem& item, int language, bool upper,
                                           double scale) {
  // A line of none of its food (0 g, 0 servings) is no ingredient of the recipe; a line of any
  // other amount is one, also where its measure is stored as weighing nothing (a pinch). A line
  // whose food is not loaded names none, as it holds none of its groups.
  if (!item.IsLoaded() || item.HoldsNoneOfItsFood()) return;
  const QString name = item.GetIngredientStatementName(true, language);
  if (!item.GetFoodlist()) {
    QString text = name;
    const QString stored = StoredText(item, language, false);
    if (!name.isEmpty() && !stored.isEmpty()) text += QLatin1Char(' ') + stored;
    parent.AddItem(EntryFor<CISItemIngredient>(item, text, language, scale), language);
    return;
  }
  int style = item.GetIngredientStatementStyle();
  // A sub-recipe whose lines hold none of their food holds its own (values an import stated for
  // its serving): it stands by its name.
  if ((style == StatementStyleExpanded || style == StatementStyleNested) && LinesHoldNone(*item.GetFoodlist()))
    style = StatementStyleName;
  switch (style) {
    case StatementStyleName:
      parent.AddItem(EntryFor<CISItemIngredient>(item, name, language, scale), language);
      break;
    case StatementStyleExpanded:
      ExpandSubRecipe(parent, item, language, upper, scale);
      break;
    case StatementStyleNested:
      if (CISItem* holder = parent.AddItem(EntryFor<CISItemRecipe>(item, name, language, scale), language))
        ExpandSubRecipe(*holder, item, language, upper, scale);
      break;
    case StatementStyleStoredText: {
      QString text = name;
      if (item.GetIngStmtKey() >= 0)
        text += QStringLiteral(" (") + StoredText(item, language, upper) + QLatin1Char(')');
      parent.AddItem(EntryFor<CISItemIngredient>(item, text, language, scale), language);
      break;
    }
    default:
      break;
  }
}

void CIngredientStatement::ExpandSubRecipe(CISItem& parent, const CFoodlistItem& item, int language, bool upper,
                                           double scale) {
  const CFoodlist* list = item.GetFoodlist();
  if (!list) return;
  // The lines' raw grams become the grams of the sub-recipe as the recipe holds it; lines that
  // weigh what the line weighs keep their weights as they are.
  const double share = item.GetLinesShare();
  const double linesScale = std::fabs(share - 1.0) > 1e-12 ? scale * share : scale;
  for (int i = 0; i < list->GetItemCount(); ++i)
    AddFoodlistItem(parent, *list->GetItem(i), language, upper, linesScale);
}

QString GetIngredientStatementHeading(int language) {
  switch (language) {
    case 1:
      return QStringLiteral("INGREDIENTS: ");
    case 2:
      return QStringLiteral("INGR\u00C9DIENTS: ");
    case 3:
      return QStringLiteral("INGREDIENTES: ");
    default:
      return QString();
  }
}

QString GetIngredientStatementDynamicText(const CIngredientStatement& statement, int language, bool upper,
                                          bool lessThanTwoPercent) {
  if (language < 1 || language > 3) return QStringLiteral("GetIngredientStatementDynamicText Error");
  const CISItemRecipe* root = statement.GetRoot(language);
  if (!root) return QString();
  QString text;
  QStringList small;
  const int count = root->GetItemCount();
  for (int i = 0; i < count; ++i) {
    const CISItem* child = root->GetItem(i);
    const QString entry = child->GetStatementText(0, language).trimmed();
    if (lessThanTwoPercent && child->GetCumulativeFraction() < kSmallShare) {
      small.append(entry);
      continue;
    }
    text += QLatin1Char(' ') + entry;
    if (i + 1 < count) text += QLatin1Char(',');
  }
  if (!small.isEmpty()) {
    text += QStringLiteral(" Contains less than 2% of");
    std::sort(small.begin(), small.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (int i = 0; i < small.size(); ++i) {
      text += QLatin1Char(' ') + small[i].trimmed();
      if (i + 1 < small.size()) text += QLatin1Char(',');
    }
  }
  // A statement of no entries is no statement, not a full stop.
  if (text.isEmpty()) return QString();
  text += QLatin1Char('.');
  return upper ? text.toUpper() : text;
}
