#pragma once
// An item's allergens as its Allergens page edits them, without widgets: the allergen entries
// below the allergen root, the ones the item is in, and each change written into the item at
// once (the item stores its memberships when it is saved).
#include <functional>

#include "util/LongVector.h"

class CBaseFoodInterface;

class CAllergensPageController {
 public:
  static constexpr int kAllergenRoot = 600000;
  static constexpr int kTree = 1289, kClearAll = 2079;

  // Loads the process-wide allergen tree; false without a database. The application's by
  // default.
  using ReloadAllergens = std::function<bool()>;

  explicit CAllergensPageController(CBaseFoodInterface& item, ReloadAllergens reload = {});

  // Reloads the allergens and collects the entries below the root; false when they could not be
  // loaded (the entries collected before stay): a page not yet set up then stays uninitialized.
  bool Load();
  const CLongVector& GetAllergenKeys() const { return m_keys; }
  // The entries the item is in.
  CLongVector CheckedKeys() const;
  // The item's membership of the group follows the box (a folder is never checked, so a press
  // on one takes the item out of that folder's own group).
  void SetAllergen(int groupKey, bool checked);
  // The item is in exactly the checked ones of the collected allergens.
  void SetCheckedKeys(const CLongVector& checked);
  // Takes the item out of every collected allergen.
  void ClearAll();

 private:
  CBaseFoodInterface& m_item;
  ReloadAllergens m_reload;
  CLongVector m_keys;
};
