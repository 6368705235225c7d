#include "food/AllergenStatement.h"

#include <vector>

#include "food/BaseFoodInterface.h"
#include "reference/ReferenceLookups.h"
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

QString CAllergenStatement::Compose(int language, bool contains) const {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootKey);
  QString text;
  int count = 0;
  for (const CBaseFoodGroupInfo* group : groups) {
    const int key = group->GetKey();
    if (!Item.IsInGroup(key) || IsContained(key) != contains) continue;
    if (count > 0) text += QStringLiteral(", ");
    QString name = group->GetAllergenText(language);
    // A group of the user's without a text in the language shows its English text (its name
    // when it has none), wherever it stands in the statement.
    if (name.isEmpty()) name = group->GetAllergenText(1);
    if (name.isEmpty()) name = group->GetName();
    text += name;
    ++count;
  }
  if (count > 0) text += QLatin1Char('.');
  return text;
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
