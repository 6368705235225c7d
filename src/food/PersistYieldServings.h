#pragma once
// The servings of 1 at a further yield that the release before this one stored as the program's
// own. That release wrote a "1" typed on the Recipe page at a further yield exactly as the serving
// the program makes where a yield states none (1 serving without a weight, flagged as added), and
// this one reads every such row as the program's (IsProgramMadeServing): such a yield counts the
// base yield's servings. The rows cannot tell the two apart, so the program names the recipes and
// yields that hold one, once, when it first opens a database of before (CTARQApp), and the
// README says how to list them again.
#include <QString>
#include <vector>

#include "database/DaxConnectionFwd.h"

namespace yieldservings {

// One recipe's further yield that holds such a serving.
struct FurtherYieldServing {
  int recipeKey = -1;
  QString recipe;
  int yieldKey = -1;
  QString yield;
};

// The recipes' further yields whose serving is 1 without a weight, flagged as added, by recipe
// name and yield key. Failures leave as daxLayer::CAPIException.
std::vector<FurtherYieldServing> FindFurtherYieldServingsOfOne(const daxLayer::ConnectionPtr& conn);

}  // namespace yieldservings
