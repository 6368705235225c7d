#pragma once
// An ingredient's statement as its Ingredient Statement page shows and changes it, without
// widgets. The page keeps no statement of its own: each action starts from a copy of the
// item's and ends, when it changes something, by giving the item the new one.
#include <QString>
#include <functional>

#include "food/IngredientStatementInfo.h"

class CBaseFoodInterface;

class CIngredientStatementPageController {
 public:
  static constexpr int kAltName = 1239, kText = 1240, kTabs = 1929, kEdit = 1197, kSelect = 1513, kClear = 1941;

  // upperCase: the IngredientStmtForceUpperCase preference.
  CIngredientStatementPageController(CBaseFoodInterface& item, bool upperCase) : m_item(item), m_upper(upperCase) {}

  // The texts shown for the language: the stored statement of the item's key when it loads
  // (else the item's copy), the text upper-cased when the preference asks (the item keeps its
  // case).
  void Shown(int language, QString& altName, QString& text) const;

  CIngredientStatementInfo GetStatement() const;
  int GetItemKey() const;
  // After the edit dialog's OK: the item takes the dialog's (already saved) statement.
  void TakeEdited(const CIngredientStatementInfo& statement);
  // After the select dialog's OK: the item takes the stored statement of the key. False, with
  // the load's text shown, when it cannot be loaded (the item keeps its statement).
  bool TakeSelected(int key);
  // Clear: only a stored statement (key above 0), after the user agrees; the item's statement
  // is emptied (key -1), the stored one stays. True when cleared.
  bool Clear();

 private:
  CBaseFoodInterface& m_item;
  bool m_upper;
};
