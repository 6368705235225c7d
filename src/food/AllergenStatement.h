#pragma once
// The allergen statements generated for an item from the allergen groups it belongs to: the
// "Contains" statement lists the major allergens (groups 401 to 408), the "May also contain"
// statement every other allergen group, each in the tree's order and in a statement language
// (1 English, 2 French, 3 Spanish).
//
// Membership is the item's IsInGroup, the membership the user sets: for the major allergens
// the stored group row means "free of it", and a recipe holds every allergen of its items.
#include <QString>

class CBaseFoodInterface;

class CAllergenStatement {
 public:
  // The item is read, not owned; it must outlive the statement.
  explicit CAllergenStatement(const CBaseFoodInterface& item) : Item(item) {}
  virtual ~CAllergenStatement() = default;

  // The major allergens' texts joined by ", " with a final "."; with heading the language's
  // "Contains " in front of a text that is not empty. The label country does not change it.
  QString GetContainsText(int language, bool heading, bool upper, int labelCountry) const;
  // The other allergen groups' texts the same way; a group without a text in the language
  // gives its English text.
  QString GetMayContainText(int language, bool heading, bool upper) const;

  static QString GetContainsHeading(int language);
  static QString GetMayContainHeading(int language);

 private:
  QString Compose(int language, bool major) const;

  const CBaseFoodInterface& Item;
};
