#pragma once
// The application's preferences as the report columns and views read them.
#include "settings/AppContext.h"
#include "settings/Preferences.h"

namespace reportframework {

inline const CPreferences& Prefs() { return util::GetAppContext().GetPreferences(); }

}  // namespace reportframework
