#pragma once
// The lists that a search and replace would change, so that the caller can rewrite only those
// the user may change: each container (a recipe, or a person's meal) with the stored item that
// owns it (the recipe itself, or the meal's person) and the number of its rows that use the
// item. Meals that belong to no person are not listed: nothing says who may change them.
#include <QString>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistBaseFood.h"

namespace CPersist {

struct ReplacementContainer {
  int ContainerKey = -1;  // RecipeKey or MealKey
  int OwnerKey = -1;      // the recipe's key, or the key of a person whose diet log holds the meal
  int Uses = 0;           // rows of the container that use the item
};

// For list kind 2 (recipes; the replacing recipe's own rows left out, as the replacement does)
// or 7 (person meals). A meal of several persons comes once per person. 0, or 1 with the
// failure in the error text (another list kind included).
int GetReplacementContainers(const daxLayer::ConnectionPtr& conn, const SearchReplaceItem& oldItem,
                             const SearchReplaceItem& newItem, int listKind,
                             std::vector<ReplacementContainer>& containers, QString& errorText);

}  // namespace CPersist
