/*
 * Supplies the answers used while no application has installed its context, and holds the pointer
 * through which the installed one is reached. GetAppContext chooses between the two on each call,
 * so a reference kept from before SetAppContext still leads to the earlier context.
 */
#include "settings/AppContext.h"

#include <QLocale>

#include "database/DaxConnection.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"

namespace util {
namespace {
IAppContext* g_context = nullptr;
}

// Flags of 4, the default, have neither tested bit, leaving only features 5 and 8; flags of 3
// allow every listed code, but still not 10.
bool IAppContext::IsFeatureAvailable(int feature) const {
  const int flags = GetFeatureFlags();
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

QString IAppContext::GetUserDataFolder() const { return platform::UserDataFolder(); }

QString IAppContext::GetUserCountryName() const { return QLocale::territoryToString(QLocale::system().territory()); }

// The static object is shared by all contexts that don't override this, and changes to it last for
// the run.
CPreferences& IAppContext::GetPreferences() {
  static CPreferences defaults;
  return defaults;
}

QString IAppContext::GetModuleBaseName() const { return platform::ModuleBaseName(); }

PieSliceCount& IAppContext::GetPieSliceCount() {
  static PieSliceCount count;
  return count;
}

daxLayer::ConnectionPtr IAppContext::OpenDatabaseConnection() {
  // An empty connection text returns null before any attempt, without a message.
  if (daxLayer::GetConnectionString(0).isEmpty()) return nullptr;
  try {
    return daxLayer::GetConnection(0);
  } catch (const daxLayer::CAPIException& e) {
    platform::ShowMessage(e.GetMessageString(), platform::PromptIcon::Error);
    return nullptr;
  }
}

// Without an application there is no error handler to leave the reason in.
daxLayer::ConnectionPtr IAppContext::OpenDatabaseConnectionQuietly() {
  if (daxLayer::GetConnectionString(0).isEmpty()) return nullptr;
  try {
    return daxLayer::GetConnection(0);
  } catch (const daxLayer::CAPIException&) {
    return nullptr;
  }
}

int IAppContext::LoadItem(const daxLayer::ConnectionPtr&, const ObjectKey&, bool, bool,
                          std::unique_ptr<CBaseFoodInterface>&, bool) {
  // The item is left untouched; -1 is distinct from every LoadStatus value.
  return kNoItemLoader;
}

IAppContext& GetAppContext() {
  static IAppContext fallback;
  return g_context ? *g_context : fallback;
}

// The caller must keep the context alive until it is replaced or reset with null.
void SetAppContext(IAppContext* context) { g_context = context; }

}  // namespace util
