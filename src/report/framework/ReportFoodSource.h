#pragma once
// How a column reaches the food of its report's document (the recipe of a recipe report) when
// it makes a cell: asked anew for each cell, it may answer null. The report handler passes a
// callable over its document adaptor, so that the columns need not know the handlers.
#include <functional>

class CBaseFoodInterface;

namespace reportframework {
using ReportFoodSource = std::function<const CBaseFoodInterface*()>;
}  // namespace reportframework
