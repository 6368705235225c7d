#pragma once
// A unit of many items of Ingredient Create on PostgreSQL (CImportOperations: its items are made
// there, and the unit written, kept or made again item by item). The unit is one quick unit of
// work (daxLayer::CQuickUnit): one savepoint, the nested ones off, statements sent ahead, and
// the items' own rows waiting in the run's gathered rows (basefood::CSaveRun) with their child
// rows. It holds what its items make visible until it is kept (their log lines and progress
// steps), and knows what of its rows, still waiting, a later item's lookup would miss.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/DeferredRows.h"
#include "database/QuickUnit.h"
#include "importexport/ImportItem.h"

class CBaseFoodInterface;
namespace basefood {
class CSaveRun;
}  // namespace basefood

class CImportUnit {
 public:
  // Opens the unit inside the run's transaction, at the end of the run's gathered rows (write
  // those first: a unit that fails drops all it gathered). Raises daxLayer::CAPIException when
  // the unit's savepoint cannot be set.
  CImportUnit(const daxLayer::ConnectionPtr& conn, basefood::CSaveRun& run);
  CImportUnit(const CImportUnit&) = delete;
  CImportUnit& operator=(const CImportUnit&) = delete;

  // Notes an item saved in the unit: its key, its name and its user code.
  void Note(const CBaseFoodInterface& item);
  // Whether one of the unit's items has the key; whether a lookup of the text by name (or by user
  // code) could find one of them: its text, or the text unquoted, folded (FoldedItemText) as an
  // item's, or any text beyond ASCII (whose key a server's Unicode tables may give otherwise)
  // while the unit holds such an item or is asked for such a text.
  bool HoldsKey(int key) const { return Keys.contains(key); }
  bool HoldsName(const QString& text, const QString& unquoted) const { return Holds(Names, text, unquoted); }
  bool HoldsCode(const QString& text, const QString& unquoted) const { return Holds(Codes, text, unquoted); }

  // True while no statement has failed since the unit opened (a failed item fails the unit).
  bool Clean() const { return Work.Clean(); }
  // Writes the rows the unit gathered and keeps it: true. False when anything failed; the unit
  // is then to be dropped.
  bool Keep();
  // Rolls the unit back and drops the rows it gathered (and what the run remembered since).
  void Drop();

  // A log line (an error line or a warning), or a progress step (its name, and whether it shows
  // the name), held until the unit is kept.
  struct Held {
    bool step = false;
    QString text;
    bool withText = false;
    bool error = true;
  };
  std::vector<ImportItem> Items;  // made again one by one when the unit fails
  std::vector<Held> Events;
  // The user codes that the unit's items added to the run's list of codes made.
  QStringList CreatedCodes;

 private:
  bool Holds(const QSet<QString>& held, const QString& text, const QString& unquoted) const;

  basefood::CSaveRun& Run;
  daxLayer::CQuickUnit Work;
  daxLayer::CDeferredRows::Mark Mark;
  // The unit's saved items: their keys, their names and user codes folded, and whether any name
  // or code is beyond ASCII.
  QSet<int> Keys;
  QSet<QString> Names;
  QSet<QString> Codes;
  bool Beyond = false;
};
