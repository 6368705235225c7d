#pragma once
// The application's preferences as the report columns and views read them.
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportframework {

inline const CPreferences& Prefs() { return util::Preferences(); }

}  // namespace reportframework
