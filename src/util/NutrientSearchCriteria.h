#pragma once
// The nutrient conditions of the high/low nutrient search: one nutrient, a comparison and an
// amount, and an ordered list of such conditions with at most one per nutrient. Both have a
// text form that the nutrient-search dialog keeps in the preferences:
//   criterion  "204,>=,2.5"   (key, operator symbol, amount; a negative amount is left empty)
//   list       "204,>=,2.5:203,<,10;"
#include <QString>
#include <memory>
#include <set>
#include <vector>

// Comparison codes and their symbols; any other code has the empty symbol.
enum NutrientSearchOperator : int {
  NutrientOpEqual = 0,         // "="
  NutrientOpGreater = 1,       // ">"
  NutrientOpLess = 2,          // "<"
  NutrientOpGreaterEqual = 3,  // ">="
  NutrientOpLessEqual = 4,     // "<="
};

// The symbol of an operator code; empty for a code outside 0 to 4.
QString NutrientOperatorSymbol(int op);

class CNutrientSearchCriterion {
 public:
  CNutrientSearchCriterion() = default;
  explicit CNutrientSearchCriterion(int key) : NutrientKey(key) {}
  CNutrientSearchCriterion(int key, int op, double value) : NutrientKey(key), Operator(op), Value(value) {}
  explicit CNutrientSearchCriterion(const QString& text) { FromText(text); }

  void Reset() { *this = CNutrientSearchCriterion(); }
  int GetKey() const { return NutrientKey; }
  void SetKey(int key) { NutrientKey = key; }
  int GetOperator() const { return Operator; }
  void SetOperator(int op) { Operator = op; }
  double GetValue() const { return Value; }
  void SetValue(double value) { Value = value; }
  QString GetOperatorSymbol() const { return NutrientOperatorSymbol(Operator); }

  QString ToText() const;
  // Reads "key,operator,amount": the key is the text before the first ',', the operator the
  // text between the first and the last ',', the amount the text after the last ','. An empty
  // text, or one with fewer than two commas (where the fields would overlap), changes nothing.
  // The key reads like atol (0 without digits), the amount like a typed quantity (-1.0 when
  // malformed); an operator other than ">", "<", ">=" and "<=" reads as 0 ("=").
  void FromText(const QString& text);

 private:
  int NutrientKey = -1;
  int Operator = NutrientOpEqual;
  double Value = 0.0;
};

class CNutrientSearchCriteria {
 public:
  CNutrientSearchCriteria() = default;
  CNutrientSearchCriteria(const CNutrientSearchCriteria&) = delete;
  CNutrientSearchCriteria& operator=(const CNutrientSearchCriteria&) = delete;
  ~CNutrientSearchCriteria() { Clear(); }

  int GetCount() const { return static_cast<int>(Criteria.size()); }
  // Null / -1 for an index outside 0 .. count - 1.
  CNutrientSearchCriterion* GetAt(int index) const;
  int GetKeyAt(int index) const;
  CNutrientSearchCriterion* FindByKey(int key) const;

  // Adds a criterion unless its nutrient is listed (the first criterion of a nutrient wins);
  // always true.
  bool Add(int key, int op, double value);
  bool Add(const CNutrientSearchCriterion& criterion) {
    return Add(criterion.GetKey(), criterion.GetOperator(), criterion.GetValue());
  }
  bool AddFromText(const QString& text) { return Add(CNutrientSearchCriterion(text)); }
  void Clear();
  bool Copy(const CNutrientSearchCriteria& other);

  QString ToText() const;
  // Reads a list text; the empty text keeps the list. Otherwise the list is cleared and the
  // items, each up to the next ':' or ';' (blanks before an item skipped), are added until a
  // ';'. A text without its closing ';' is read to its end, its last item taken.
  bool FromText(const QString& text);

 private:
  std::set<int> Keys;
  std::vector<std::unique_ptr<CNutrientSearchCriterion>> Criteria;
};
