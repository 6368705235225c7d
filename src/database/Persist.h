#pragma once
// The persistence functions of namespace CPersist that are no business object's own.
#include "database/PersistBaseFood.h"
#include "database/PersistChecks.h"
#include "database/PersistDelete.h"
#include "database/PersistIngredientStatements.h"
#include "database/PersistItemsUsed.h"
#include "database/PersistKeys.h"
#include "database/PersistLabelRules.h"
#include "database/PersistLocks.h"
#include "database/PersistLogins.h"
#include "database/PersistProcedures.h"
#include "database/PersistReference.h"
#include "database/PersistSecurity.h"
