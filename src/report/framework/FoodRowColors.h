#pragma once
// The colours in which item grids show a row of an item, by its object type and key: the
// maker's and the user's ingredients and recipes, meals and intakes each have a preference
// pair; any other row is black on white. The foodlist columns and the search result columns
// share them.
#include "platform/LogFont.h"

namespace reportframework {

struct RowColors {
  COLORREF text = 0;
  COLORREF background = 0xFFFFFF;
  bool operator==(const RowColors&) const = default;
};

// Keys below 2,000,000 are the maker's.
RowColors GetFoodRowColors(int objectType, int key);

// The colours of a row whose item could not be loaded: black on grey-blue.
constexpr RowColors kUnloadedRowColors{0, 0xBEBEDC};

}  // namespace reportframework
