#pragma once
// How one save of an item goes (CBaseFoodInterface::SaveToDB): alone, every row written at once
// and every lookup asked of the database, as the windows save an item; or as part of a run that
// saves many items (the import's Create), which the caller tells the save here instead of the
// save finding it out.

namespace basefood {

class CSaveRun;

struct SaveMode {
  // The run the save belongs to: the rows of an item new to the database wait in it for the run's
  // other items' (the child rows and keyword rows; written together before anything reads them
  // back), and the save remembers in it the words and abbreviations it looked up. Null: the item
  // is saved alone.
  CSaveRun* run = nullptr;
  // The run's unit of many items keeps the lookups of its later items off its rows until it is
  // written (see CSaveRun): the item's own rows wait too (its row, its user code, its new words),
  // and its check that no row holds its key is sent once for the unit at its end.
  bool itemRowsToo = false;
  // The item is new, under a key drawn for it. Where statements go ahead of their answers (a unit
  // of RunQuickOrCareful on PostgreSQL), its check that no row holds the key goes with its
  // inserts instead of being waited for first, and it is saved as new; a key in use fails the
  // check's statement, and with it the unit, which the caller does again the careful way.
  bool newItem = false;
};

}  // namespace basefood
