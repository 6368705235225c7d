#pragma once
// The additional reports that the reports groups list: definitions registered at start-up by
// the code that can run them, one per data type under a stable name. Report files are not
// looked for on disk; each definition stands in the listing of the additional-reports folder as
// "<folder>/<kind name>/<name>.rpt", so the person group, which never enters a "Recipe" folder,
// and the recipe group, which never enters a "Person" folder, each list only their own.
#include <QList>
#include <QString>

#include "report/framework/MenuDataTreeNode.h"

namespace reportframework {

class CAdditionalReportRegistry {
 public:
  // Object type 3 (persons) or 2 (recipes); another type, an empty name or a name already
  // registered for the type is ignored. A '/' in the name becomes '_' (it would open a folder).
  static void Register(int objectType, const QString& name);
  static void Clear();
  // The listing of the registered definitions below the folder, in registration order.
  static QList<CListedFile> Listing(const QString& folder);
};

}  // namespace reportframework
