/*
 * Decides which object answers for the process: four pointers hold the installed product, data
 * access, item loading and run reporting, and a null pointer means the shared headless object
 * answers. Installed objects are not owned, so they must be uninstalled before they are destroyed.
 * Preferences and feature checks go through the installed product and change with it.
 */
#include "settings/HeadlessAnswers.h"

#include <QLocale>

#include "database/DaxConnection.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"

namespace util {

namespace {
IProduct* g_product = nullptr;
IDataAccess* g_dataAccess = nullptr;
IItemLoading* g_itemLoading = nullptr;
IRunReporting* g_runReporting = nullptr;
}  // namespace

HeadlessAnswers& HeadlessAnswers::Instance() {
  // Built on the first call, so it can be used while other statics are still being initialised.
  static HeadlessAnswers answers;
  return answers;
}

CPreferences& HeadlessAnswers::BuiltInPreferences() {
  // Callers get a mutable reference to one object, so a change lasts for the rest of the process.
  static CPreferences defaults;
  return defaults;
}

QString HeadlessAnswers::GetModuleBaseName() const { return platform::ModuleBaseName(); }

QString HeadlessAnswers::GetUserDataFolder() const { return platform::UserDataFolder(); }

QString HeadlessAnswers::GetUserCountryName() const {
  return QLocale::territoryToString(QLocale::system().territory());
}

namespace {
// Slot 0's connection, or null when the slot is empty or the connection fails; the failure's
// reason is shown when asked.
daxLayer::ConnectionPtr OpenSlotZeroConnection(bool showFailure) {
  // An empty slot returns null with no message, even when showFailure is set; only a failed
  // connection has a reason to show. Exceptions of other types pass on to the caller.
  if (daxLayer::GetConnectionString(0).isEmpty()) return nullptr;
  try {
    return daxLayer::GetConnection(0);
  } catch (const daxLayer::CAPIException& e) {
    if (showFailure) platform::ShowMessage(e.GetMessageString(), platform::PromptIcon::Error);
    return nullptr;
  }
}
}  // namespace

daxLayer::ConnectionPtr HeadlessAnswers::OpenDatabaseConnection() { return OpenSlotZeroConnection(true); }

daxLayer::ConnectionPtr HeadlessAnswers::OpenDatabaseConnectionQuietly() { return OpenSlotZeroConnection(false); }

namespace {
// Installing the headless answers is installing none: a test's override that goes puts back
// what it found, and the process is as before.
template <class Interface>
void InstallAnswers(Interface*& installed, Interface* answers) {
  // The cast gives the address of the matching base within the headless object, which differs
  // between its interfaces, so like is compared with like. A caller that saved &Product() while
  // nothing was installed can pass it back and the pointer is null again.
  installed = answers == static_cast<Interface*>(&HeadlessAnswers::Instance()) ? nullptr : answers;
}
}  // namespace

IProduct& Product() { return g_product ? *g_product : HeadlessAnswers::Instance(); }
CPreferences& Preferences() { return Product().GetPreferences(); }
void SetProduct(IProduct* product) { InstallAnswers(g_product, product); }
IDataAccess& DataAccess() { return g_dataAccess ? *g_dataAccess : HeadlessAnswers::Instance(); }
void SetDataAccess(IDataAccess* access) { InstallAnswers(g_dataAccess, access); }
IItemLoading& ItemLoading() { return g_itemLoading ? *g_itemLoading : HeadlessAnswers::Instance(); }
void SetItemLoading(IItemLoading* loading) { InstallAnswers(g_itemLoading, loading); }
IRunReporting& RunReporting() { return g_runReporting ? *g_runReporting : HeadlessAnswers::Instance(); }
void SetRunReporting(IRunReporting* reporting) { InstallAnswers(g_runReporting, reporting); }

// Features 5 and 8 need no flag, 0 and 7 need bit 2, and the other listed ones bit 1. The headless
// flags, 4, hold neither bit and so leave only 5 and 8; an unlisted number such as 10 is refused.
bool IsFeatureAvailable(int flags, int feature) {
  switch (feature) {
    case 5:
    case 8:
      return true;
    case 0:
    case 7:
      return (flags & 2) != 0;
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 11:
      return (flags & 1) != 0;
    default:
      return false;
  }
}

bool IsFeatureAvailable(int feature) { return IsFeatureAvailable(Product().GetFeatureFlags(), feature); }

}  // namespace util
