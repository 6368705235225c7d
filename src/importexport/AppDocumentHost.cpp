#include "importexport/AppDocumentHost.h"

#include "app/TARQApp.h"
#include "app/VDPreferences.h"
#include "food/BaseFoodInterface.h"

namespace importexport {

namespace {

using Getter = QString (CVDPreferences::*)() const;
using Setter = void (CVDPreferences::*)(const QString&);
struct ListAccess {
  Getter get;
  Setter set;
};
constexpr ListAccess kAccess[kDefaultFieldListCount] = {
    {&CVDPreferences::GetIngredientFldsDefaultList, &CVDPreferences::SetIngredientFldsDefaultList},
    {&CVDPreferences::GetRecipeFoodlistFldsDefaultList, &CVDPreferences::SetRecipeFoodlistFldsDefaultList},
    {&CVDPreferences::GetRecipeAnalysisRawFldsDefaultList, &CVDPreferences::SetRecipeAnalysisRawFldsDefaultList},
    {&CVDPreferences::GetRecipeAnalysisLabelFldsDefaultList, &CVDPreferences::SetRecipeAnalysisLabelFldsDefaultList},
    {&CVDPreferences::GetPersonSummaryFldsDefaultList, &CVDPreferences::SetPersonSummaryFldsDefaultList},
    {&CVDPreferences::GetPersonDetailFldsDefaultList, &CVDPreferences::SetPersonDetailFldsDefaultList},
};

CVDPreferences* ProductPreferences(const CTARQApp& app) { return dynamic_cast<CVDPreferences*>(app.GetPreferences()); }

}  // namespace

QString AppDocumentHost::GetDefaultFieldList(DefaultFieldList list) const {
  const CVDPreferences* prefs = ProductPreferences(App);
  return prefs ? (prefs->*kAccess[static_cast<int>(list)].get)() : DefaultDocumentHost::GetDefaultFieldList(list);
}

void AppDocumentHost::SetDefaultFieldList(DefaultFieldList list, const QString& text) {
  if (CVDPreferences* prefs = ProductPreferences(App))
    (prefs->*kAccess[static_cast<int>(list)].set)(text);
  else
    DefaultDocumentHost::SetDefaultFieldList(list, text);
}

bool AppDocumentHost::GetRemoveNewLineFromText() const {
  const CVDPreferences* prefs = ProductPreferences(App);
  return prefs ? prefs->GetRemoveNewLineFromText() == 1 : DefaultDocumentHost::GetRemoveNewLineFromText();
}

bool AppDocumentHost::IsCommandLineRun() const { return App.IsCommandLineRun(); }
void AppDocumentHost::SetCommandLineRun(bool on) { App.SetCommandLineRun(on); }
CIProgressDisplay* AppDocumentHost::OpenProgress(const QString& title) { return App.OpenProgress(title); }
void AppDocumentHost::CloseProgress() { App.CloseProgress(); }
daxLayer::ConnectionPtr AppDocumentHost::OpenDatabaseConnection() { return App.OpenDatabaseConnection(); }
int AppDocumentHost::GetOwnerId(const daxLayer::ConnectionPtr& conn) { return App.GetOwnerId(conn, true); }
int AppDocumentHost::CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                   std::unique_ptr<CBaseFoodInterface>& item) {
  const int status = App.LoadItem(conn, key, true, true, item, App.IsCommandLineRun());
  return item || status != LoadStatusDone ? status : LoadStatusFailed;
}

int AppDocumentHost::LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                    std::unique_ptr<CBaseFoodInterface>& item, QString&) {
  const int status = App.LoadItem(conn, key, false, true, item, App.IsCommandLineRun());
  if (item && status == LoadStatusDone) return status;
  item.reset();
  return status == LoadStatusDone ? LoadStatusFailed : status;
}

bool AppDocumentHost::IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) { return App.IsSecurityEnabled(conn); }
int AppDocumentHost::GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) {
  return App.GetUserAccessLevel(conn, itemKey, QString());
}

}  // namespace importexport
