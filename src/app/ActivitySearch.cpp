// The activity search of the activity selection dialog: window code holds no connection.
#include "app/TARQApp.h"

#include "food/ItemSearch.h"
#include "food/ProxyActivity.h"
#include "settings/InitSearchCriteria.h"
#include "util/SearchCriteria.h"

// The list is emptied before anything can fail, so a failed connection leaves it empty instead of
// showing the rows of an earlier search. On false, errorText says whether the connection or the
// search itself failed.
bool CTARQApp::SearchActivities(const QString& text, CProxyActivityList& list, QString& errorText) {
  list.Clear();
  SearchCriteria criteria;
  InitSearchCriteria(criteria, 0, SearchMaskActivity, GetPreferences());
  daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
  if (!conn) {
    errorText = QStringLiteral("Unable to connect to the database.") + GetConnectionErrorText();
    return false;
  }
  CDatabase search(criteria);
  if (search.SearchActivities(conn, text, &list)) return true;
  errorText = search.GetErrorText();
  return false;
}
