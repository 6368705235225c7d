/*
 * Answers the document code's requests to the running program by passing them to the application
 * object, its preferences and the prompt service. The preferences are looked up again on each
 * call; when they are not the product's own type, the default host serves both reads and writes.
 * Loading goes through the application's loader, and the two load methods adjust its status so
 * that a missing item is not reported as done.
 */
#include "importexport/AppDocumentHost.h"

#include "app/TARQApp.h"
#include "app/VDPreferences.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"

namespace importexport {

namespace {

using Getter = QString (CVDPreferences::*)() const;
using Setter = void (CVDPreferences::*)(const QString&);
// Pairs the reader and the writer of one list, so that a single index selects both and they cannot
// drift apart.
struct ListAccess {
  Getter get;
  Setter set;
};
// The numeric value of DefaultFieldList is the index, so the rows must stand in the enum's order.
// A missing row would still compile and leave null member pointers in the last place.
constexpr ListAccess kAccess[kDefaultFieldListCount] = {
    {&CVDPreferences::GetIngredientFldsDefaultList, &CVDPreferences::SetIngredientFldsDefaultList},
    {&CVDPreferences::GetRecipeFoodlistFldsDefaultList, &CVDPreferences::SetRecipeFoodlistFldsDefaultList},
    {&CVDPreferences::GetRecipeAnalysisRawFldsDefaultList, &CVDPreferences::SetRecipeAnalysisRawFldsDefaultList},
    {&CVDPreferences::GetRecipeAnalysisLabelFldsDefaultList, &CVDPreferences::SetRecipeAnalysisLabelFldsDefaultList},
    {&CVDPreferences::GetPersonSummaryFldsDefaultList, &CVDPreferences::SetPersonSummaryFldsDefaultList},
    {&CVDPreferences::GetPersonDetailFldsDefaultList, &CVDPreferences::SetPersonDetailFldsDefaultList},
};

// Gives null both when there are no preferences and when they are of another type, so each caller
// tests the result.
CVDPreferences* ProductPreferences(const CTARQApp& app) { return dynamic_cast<CVDPreferences*>(app.GetPreferences()); }

}  // namespace

QString AppDocumentHost::GetDefaultFieldList(DefaultFieldList list) const {
  const CVDPreferences* prefs = ProductPreferences(App);
  return prefs ? (prefs->*kAccess[static_cast<int>(list)].get)() : DefaultDocumentHost::GetDefaultFieldList(list);
}

void AppDocumentHost::SetDefaultFieldList(DefaultFieldList list, const QString& text) {
  // Falls back under the same condition as GetDefaultFieldList, so a list is written to the place
  // it is read from.
  if (CVDPreferences* prefs = ProductPreferences(App))
    (prefs->*kAccess[static_cast<int>(list)].set)(text);
  else
    DefaultDocumentHost::SetDefaultFieldList(list, text);
}

bool AppDocumentHost::GetRemoveNewLineFromText() const {
  const CVDPreferences* prefs = ProductPreferences(App);
  // Only a stored 1 turns the switch on; 0 or 2 counts as off.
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
  // A null item with a done status becomes a failure. Any other status passes through unchanged,
  // even when an item came with it.
  return item || status != LoadStatusDone ? status : LoadStatusFailed;
}

int AppDocumentHost::LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                    std::unique_ptr<CBaseFoodInterface>& item, QString&) {
  const int status = App.LoadItem(conn, key, false, true, item, App.IsCommandLineRun());
  // Stricter than CreateNewItem: the item is kept only together with a done status.
  if (item && status == LoadStatusDone) return status;
  // Drops an item that came with another status, so a caller sees a null item whenever the load
  // did not succeed.
  item.reset();
  return status == LoadStatusDone ? LoadStatusFailed : status;
}

bool AppDocumentHost::IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) { return App.IsSecurityEnabled(conn); }
int AppDocumentHost::GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) {
  return App.GetUserAccessLevel(conn, itemKey, QString());
}

ReplaceAnswer AppDocumentHost::AskReplaceItem(const QString& databaseItemName, const QString& importItemName) {
  platform::PromptRequest request;
  request.caption = QStringLiteral("Replace Database Item");
  // Both names go into one arg call, which fills the places in a single pass: an item named "Milk
  // %2" keeps its "%2" instead of having the second name put there.
  request.text = QStringLiteral(
                     "There is an item in the database with the same name as the item being imported.\n"
                     "Would you like to replace the item in the database:\n%1\nwith this item in the import file:\n%2")
                     .arg(databaseItemName, importItemName);
  request.icon = platform::PromptIcon::Question;
  request.buttons = platform::PromptButtons::YesNoAll;
  request.safeAnswer = platform::PromptAnswer::No;
  switch (platform::Prompts().Show(request).answer) {
    case platform::PromptAnswer::Yes:
      return ReplaceAnswer::Yes;
    case platform::PromptAnswer::YesToAll:
      return ReplaceAnswer::YesToAll;
    case platform::PromptAnswer::NoToAll:
      return ReplaceAnswer::NoToAll;
    case platform::PromptAnswer::Cancel:
      return ReplaceAnswer::Cancel;
    // No and any answer not listed above count as No for this one item, so an unexpected reply
    // never replaces data.
    default:
      return ReplaceAnswer::No;
  }
}

}  // namespace importexport
