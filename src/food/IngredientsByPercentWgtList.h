#pragma once
// The ingredient statement of a food flattened into lines: each ingredient's name with its
// share of the food's whole weight, sub-ingredients following their parent five spaces deeper.
// The recipe reports' "Ingredients by Percent Weight" section, its grid columns and the recipe
// export read it; it is a plain value built anew for each use.
#include <QString>
#include <vector>

class CBaseFoodInterface;
class CISItem;

// One line of the list. A missing line (an index outside the list) has no name, no indent and
// the fraction -1.
class IngredientPercentEntry {
 public:
  IngredientPercentEntry() = default;
  IngredientPercentEntry(const QString& name, const QString& indent, double fraction)
      : m_name(name), m_indent(indent), m_fraction(fraction) {}

  // The name, after the indent when asked.
  QString GetName(bool withIndent) const { return withIndent ? m_indent + m_name : m_name; }
  // The fraction in percent by FormatNumberText (decimals -1: the NumberOfDecimals preference;
  // trailing zeros kept), after the indent when asked. A negative fraction gives the indent only.
  QString GetPercentText(bool withIndent, int decimals) const;
  double GetFraction() const { return m_fraction; }
  const QString& GetIndent() const { return m_indent; }

 private:
  QString m_name;
  QString m_indent;
  double m_fraction = -1.0;
};

class CIngredientsByPercentWgtList {
 public:
  // Builds the statement of the food (a foodlist; any other food gives an empty list) in the
  // language (1 English, 2 French, 3 Spanish), names upper-cased when upper is set, and walks it
  // depth first in the statement's order.
  CIngredientsByPercentWgtList(const CBaseFoodInterface& food, int language, bool upper);
  virtual ~CIngredientsByPercentWgtList() = default;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // A copy of the line; the missing line for an index outside 0 .. count - 1.
  IngredientPercentEntry GetAt(int index) const;

 private:
  void AddEntries(const CISItem& parent, int depth, int language, bool upper);

  std::vector<IngredientPercentEntry> m_entries;
};
