/*
 * Picks the concrete doc object from the object type, so the groups can work through the base
 * interface and test for null.
 */
#include "report/framework/ReportsDocObj.h"

#include "report/framework/ReportsPersonObject.h"
#include "report/framework/ReportsRecipeObject.h"

namespace reportframework {

std::unique_ptr<CReportsDocObj> CReportsDocObj::Create(int objectType, CPreferences* preferences) {
  if (objectType == 3) return std::make_unique<CReportsPersonObject>(preferences);
  if (objectType == 2) return std::make_unique<CReportsRecipeObject>(preferences);
  return nullptr;
}

}  // namespace reportframework
