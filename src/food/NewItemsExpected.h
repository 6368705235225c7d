#pragma once
// What a run that makes items knows about the items it saves: each is new, under a key drawn for
// it (an import's Create). Where statements go ahead of their answers (a unit of
// RunQuickOrCareful on PostgreSQL), the save of such an item sends its check that no row holds
// the key with its inserts instead of waiting for the check's answer first; a key found in use
// fails the check's statement, and with it the unit, which the caller does again the careful way.

namespace basefood {

// While one lives, the items saved on this thread are expected to be new. Scopes nest.
class NewItemsExpected {
 public:
  NewItemsExpected();
  ~NewItemsExpected();
  NewItemsExpected(const NewItemsExpected&) = delete;
  NewItemsExpected& operator=(const NewItemsExpected&) = delete;

  // True while a scope lives on this thread.
  static bool Now();
};

}  // namespace basefood
