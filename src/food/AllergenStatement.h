#pragma once
// The allergen statements generated for an item from the allergen groups it belongs to, each in
// the tree's order and in a statement language (1 English, 2 French, 3 Spanish). The "Contains"
// statement lists, for both countries, the major allergens (IsAllergenGroup: the eight of 2004
// and sesame) and every other allergen group that an ingredient of the item belongs to: the
// food holds it. Tree nuts, fish and crustacean shellfish are named by their food sources, the
// type of nut and the species (IsAllergenNamedBySource): the groups below them in the allergen
// tree that the item belongs to; where a part of the item holds one without a source, the
// allergen's own text follows its sources. The "May also contain" statement lists the other
// groups the item is marked with, which none of its ingredients holds (a recipe marked itself,
// for a contact).
//
// Membership is the item's IsInGroup, the membership the user sets: for the eight of 2004 the
// stored group row means "free of it", and a recipe holds every allergen of its items.
#include <QString>
#include <QStringList>

class CBaseFoodInterface;

// The two allergen statements of an item in one language: "Contains ..." and "May also
// contain ..." (empty when there is none).
struct AllergenStatementTexts {
  QString contains;
  QString mayContain;
};

class CAllergenStatement {
 public:
  // The item is read, not owned; it must outlive the statement.
  explicit CAllergenStatement(const CBaseFoodInterface& item) : Item(item) {}
  virtual ~CAllergenStatement() = default;

  // The texts of the allergens the item holds joined by ", " with a final "."; with heading the
  // language's "Contains " in front of a text that is not empty. The label country does not
  // change it. A group without a text in the language gives its English text.
  QString GetContainsText(int language, bool heading, bool upper, int labelCountry) const;
  // The texts of the groups the item may hold only by contact, the same way.
  QString GetMayContainText(int language, bool heading, bool upper) const;
  // A line for each of tree nuts, fish and crustacean shellfish that a part of the item holds
  // without the group of its food source, so that "Contains" names the allergen and not the
  // source, saying which item (by the name given) and which allergen; empty when there is none.
  QStringList GetSourceNotices(const QString& itemName) const;

  static QString GetContainsHeading(int language);
  static QString GetMayContainHeading(int language);

 private:
  // Whether the item's membership of the group puts it in "Contains".
  bool IsContained(int groupKey) const;
  QString Compose(int language, bool contains) const;

  const CBaseFoodInterface& Item;
};

// The allergen statements of an item in a language as every route shows them (label, report,
// export, additional report): a recipe's own texts where it keeps them, otherwise the ones made
// from its allergens; the first upper-cased by the AllergenStmtForceUpperCase preference, the
// second by AdditionalAllergenStmtForceUpperCase. Stored texts are never changed by it.
AllergenStatementTexts ShownAllergenStatements(const CBaseFoodInterface& item, int language);
// The same with the case of each part given.
AllergenStatementTexts AllergenStatementsOf(const CBaseFoodInterface& item, int language, bool upperContains,
                                            bool upperMayContain);
