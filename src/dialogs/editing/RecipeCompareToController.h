#pragma once
// What a recipe is compared with, as its Compare To page edits it, without widgets: nothing, a
// standard profile or a person. The recipe takes the choice when the page validates, except a
// chosen person, which it takes at once.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "util/ObjectKey.h"
#include "windowbase/PageProblem.h"

class CBaseFoodInterface;
class CRecipe;

class CRecipeCompareToController {
 public:
  static constexpr int kCompareBox = 1101, kSetAsDefault = 1102, kGeneric = 1091, kPerson = 1092, kProfileList = 1300,
                       kPersonName = 1239, kSelect = 1513;
  enum Choice { Generic = 0, PersonChoice = 1 };

  // The person the user opens for the comparison; null when none was chosen.
  using PersonChooser = std::function<std::unique_ptr<CBaseFoodInterface>()>;

  struct ProfileRow {
    QString name;
    int key;
  };

  // Reads the recipe's comparison; askForProfile (the profile request) sets the box whatever
  // the recipe holds.
  CRecipeCompareToController(CRecipe& recipe, bool askForProfile, PersonChooser chooser = {});

  // Every standard profile, in table order.
  static std::vector<ProfileRow> ProfileRows();

  bool compare = false;
  int choice = Generic;
  int selectedRow = 0;  // the row of the list, into ProfileRows()

  QString PersonName() const;
  // Whether the choice controls (radio buttons, list, Select...) are enabled.
  bool ChoiceEnabled(bool readOnly) const { return !readOnly && compare; }

  // Select...: the recipe takes the chosen person (kind 2). False when none was chosen.
  bool SelectPerson();
  // Whether the choice can be stored: Person needs a person (the message points at Select...).
  PageProblem Check() const;
  // Stores a checked choice: box cleared, kind none (profile and person stay); Generic, the
  // selected standard profile; Person, the held person.
  void Store();
  // Check, then Store when valid.
  PageProblem ValidateAndStore();
  // Set as Default: the key to store as the user's default comparison after a valid store;
  // the empty key (-1, -1, 0) with the box cleared.
  ObjectKey DefaultKey() const;

 private:
  CRecipe& m_recipe;
  PersonChooser m_chooser;
};
