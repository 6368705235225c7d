#pragma once
// The data-access layer in one include.
#include "database/DaxBulkInsert.h"
#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/DaxFields.h"
#include "database/DaxRecordset.h"
#include "database/PersistError.h"
