#pragma once
// The open unit of many items of Ingredient Create (CImportOperations): the savepoint it runs
// under, the items made in it (made again one by one when it fails), what they hold back until it
// is kept, and what later items' lookups must not miss of its rows still waiting.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "database/DaxConnection.h"
#include "database/DeferredRows.h"
#include "database/SavepointsOff.h"
#include "importexport/ImportItem.h"
#include "importexport/ImportOperations.h"

struct CImportOperations::Unit {
  // A log line (an error line or a warning), or a progress step (its name, and whether it shows
  // the name).
  struct Held {
    bool step = false;
    QString text;
    bool withText = false;
    bool error = true;
  };

  int Level = 0;  // the transaction's level outside the unit's savepoint
  QList<daxLayer::ProviderError> Errors;
  qint64 Failures = 0;
  daxLayer::CDeferredRows::Mark Mark;
  std::optional<daxLayer::CSavepointsOff> Off;
  std::optional<daxLayer::CStatementsAhead> Ahead;
  std::vector<ImportItem> Items;
  std::vector<Held> Events;
  // The user codes that the unit's items added to the run's list of codes made.
  QStringList CreatedCodes;
  // The unit's saved items: their keys, their names and user codes folded (FoldedItemText), and
  // whether any name or code is beyond ASCII (whose comparison the database's rules decide).
  QSet<int> Keys;
  QSet<QString> Names;
  QSet<QString> Codes;
  bool Beyond = false;
};
