#include "food/AllergenStatement.h"

#include <QStringList>
#include <vector>

#include "food/BaseFoodInterface.h"
#include "food/FoodlistItem.h"
#include "food/Recipe.h"
#include "reference/ReferenceLookups.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/GroupKeys.h"

QString CAllergenStatement::GetContainsHeading(int language) {
  switch (language) {
    case 1:
      return QStringLiteral("Contains ");
    case 2:
      return QStringLiteral("Contient ");
    case 3:
      return QStringLiteral("Contiene ");
    default:
      return QString();
  }
}

QString CAllergenStatement::GetMayContainHeading(int language) {
  switch (language) {
    case 1:
      return QStringLiteral("May also contain ");
    case 2:
      return QStringLiteral("Peut également contenir ");
    case 3:
      return QStringLiteral("Puede también contener ");
    default:
      return QString();
  }
}

bool CAllergenStatement::IsContained(int groupKey) const {
  return IsAllergenGroup(groupKey) || Item.IngredientIsInGroup(groupKey);
}

namespace {

// The group's text in the language. A group of the user's without a text in the language shows its
// English text (its name when it has none), wherever it stands in the statement.
QString TextOf(const CBaseFoodGroupInfo& group, int language) {
  QString name = group.GetAllergenText(language);
  if (name.isEmpty()) name = group.GetAllergenText(1);
  if (name.isEmpty()) name = group.GetName();
  return name;
}

// The groups of the food sources of a major allergen named by them: the groups below it.
std::vector<const CBaseFoodGroupInfo*> SourcesOf(const CBaseFoodGroupInfo& allergen) {
  std::vector<const CBaseFoodGroupInfo*> sources;
  for (const auto& child : allergen.GetChildren())
    if (const auto* source = dynamic_cast<const CBaseFoodGroupInfo*>(child.get())) sources.push_back(source);
  return sources;
}

std::vector<int> KeysOf(const std::vector<const CBaseFoodGroupInfo*>& groups) {
  std::vector<int> keys;
  for (const CBaseFoodGroupInfo* group : groups) keys.push_back(group->GetKey());
  return keys;
}

// What names the source of each major allergen named by its source.
QString SourceWanted(int groupKey) {
  switch (groupKey) {
    case kFishGroupKey:
      return QStringLiteral("the species of fish");
    case kCrustaceanShellfishGroupKey:
      return QStringLiteral("the species of crustacean shellfish");
    default:
      return QStringLiteral("the type of tree nut");
  }
}

}  // namespace

QString CAllergenStatement::Compose(int language, bool contains) const {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootKey);
  QStringList names;
  for (const CBaseFoodGroupInfo* group : groups) {
    const int key = group->GetKey();
    // A source is named in the place of its allergen.
    if (IsAllergenNamedBySource(group->GetParentKey())) continue;
    if (IsAllergenNamedBySource(key)) {
      // Tree nuts, fish and crustacean shellfish are named by the sources the item holds, and by
      // their own text where a part of the item holds them without a source (or none is made).
      if (!contains) continue;
      const std::vector<const CBaseFoodGroupInfo*> sources = SourcesOf(*group);
      QStringList held;
      for (const CBaseFoodGroupInfo* source : sources)
        if (Item.IsInGroup(source->GetKey())) held.append(TextOf(*source, language));
      if (held.isEmpty() && !Item.IsInGroup(key)) continue;
      names.append(held);
      if (held.isEmpty() || Item.HoldsWithoutAnyOf(key, KeysOf(sources))) names.append(TextOf(*group, language));
      continue;
    }
    if (!Item.IsInGroup(key) || IsContained(key) != contains) continue;
    names.append(TextOf(*group, language));
  }
  return names.isEmpty() ? QString() : names.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QStringList CAllergenStatement::GetSourceNotices(const QString& itemName) const {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootKey);
  QStringList lines;
  for (const CBaseFoodGroupInfo* group : groups) {
    const int key = group->GetKey();
    if (!IsAllergenNamedBySource(key) || !Item.HoldsWithoutAnyOf(key, KeysOf(SourcesOf(*group)))) continue;
    const QString allergen = TextOf(*group, 1);
    lines.append(QStringLiteral("%1 : the allergen statement names %2, not %3: mark the ingredient that holds it with "
                                "the group of its source under %2 (Database > Modify Database, Allergens).")
                     .arg(itemName, allergen, SourceWanted(key)));
  }
  return lines;
}

QString CAllergenStatement::GetContainsText(int language, bool heading, bool upper, int) const {
  QString text = Compose(language, true);
  if (heading && !text.isEmpty()) text.prepend(GetContainsHeading(language));
  return upper ? text.toUpper() : text;
}

QString CAllergenStatement::GetMayContainText(int language, bool heading, bool upper) const {
  QString text = Compose(language, false);
  if (heading && !text.isEmpty()) text.prepend(GetMayContainHeading(language));
  return upper ? text.toUpper() : text;
}

AllergenStatementTexts AllergenStatementsOf(const CBaseFoodInterface& item, int language, bool upperContains,
                                            bool upperMayContain) {
  // A line of a list (a label's product) speaks for its food.
  if (const auto* line = dynamic_cast<const CFoodlistItem*>(&item))
    if (const CBaseFoodInterface* food = line->GetFood())
      return AllergenStatementsOf(*food, language, upperContains, upperMayContain);
  if (const auto* recipe = dynamic_cast<const CRecipe*>(&item))
    return recipe->GetAllergenStatements(language, upperContains, upperMayContain);
  const CAllergenStatement generated(item);
  return {generated.GetContainsText(language, true, upperContains, 0),
          generated.GetMayContainText(language, true, upperMayContain)};
}

AllergenStatementTexts ShownAllergenStatements(const CBaseFoodInterface& item, int language) {
  const CPreferences& preferences = util::Preferences();
  return AllergenStatementsOf(item, language, preferences.GetAllergenStmtForceUpperCase() == 1,
                              preferences.GetAdditionalAllergenStmtForceUpperCase() == 1);
}
