#pragma once
// The entries of a generated ingredient statement: a tree whose leaves are ingredients and
// whose inner nodes are recipes shown with their own ingredients in parentheses or brackets.
// Each entry carries its name in the three statement languages (1 English, 2 French,
// 3 Spanish), the keys that decide which entries are the same ingredient, and its weight.
#include <QString>
#include <memory>
#include <vector>

class CISItem {
 public:
  CISItem() = default;
  CISItem(const CISItem&) = delete;
  CISItem& operator=(const CISItem&) = delete;
  virtual ~CISItem() = default;

  // Adds the entry below this one in a language, merging it into a matching child (the entry
  // is then deleted). Answers the child that now holds the entry's weight; null where entries
  // hold no children (the entry is deleted).
  virtual CISItem* AddItem(std::unique_ptr<CISItem> entry, int language) = 0;
  // The child that stands for the same ingredient as the entry in a language; null for none.
  virtual CISItem* FindItem(const CISItem& entry, int language) const = 0;
  virtual int GetItemCount() const = 0;
  virtual CISItem* GetItem(int index) const = 0;
  // The entry as the statement shows it; depth counts the parentheses around it.
  virtual QString GetStatementText(int depth, int language) const;
  // "[%<cumulative percent>, <grams>]<English name>", for tracing a statement.
  virtual QString GetDumpText(int depth) const;
  // A copy with the same fields (and, for recipes, copies of the children).
  virtual std::unique_ptr<CISItem> Clone() const = 0;
  // Takes the names, keys, weight and parent of the other entry.
  virtual void CopyFrom(const CISItem& other);

  // Language 2 French, 3 Spanish, anything else English.
  QString GetName(int language) const;
  // Languages 1 to 3; others are ignored.
  void SetName(const QString& name, int language);
  int GetStatementKey() const { return StatementKey; }
  void SetStatementKey(int key) { StatementKey = key; }
  int GetFoodKey() const { return FoodKey; }
  void SetFoodKey(int key) { FoodKey = key; }
  double GetWeight() const { return Weight; }
  void SetWeight(double grams) { Weight = grams; }
  CISItem* GetParent() const { return Parent; }
  void SetParent(CISItem* parent) { Parent = parent; }
  // Adds the other entry's weight to this one's.
  void Merge(const CISItem& other) { Weight += other.Weight; }
  // The share of the parent's weight; 1 without a parent or when the parent weighs nothing.
  double GetFractionOfParent() const;
  // The share of the whole statement's weight.
  double GetCumulativeFraction() const;

 private:
  int StatementKey = -1;
  int FoodKey = -1;
  QString Names[3];
  double Weight = 0.0;
  CISItem* Parent = nullptr;
};

// An ingredient: an entry without children.
class CISItemIngredient : public CISItem {
 public:
  CISItem* AddItem(std::unique_ptr<CISItem>, int) override { return nullptr; }
  CISItem* FindItem(const CISItem&, int) const override { return nullptr; }
  int GetItemCount() const override { return 0; }
  CISItem* GetItem(int) const override { return nullptr; }
  std::unique_ptr<CISItem> Clone() const override;
};

// A recipe: an entry owning its children, kept in descending order of weight.
class CISItemRecipe : public CISItem {
 public:
  CISItem* AddItem(std::unique_ptr<CISItem> entry, int language) override;
  // Unless this entry or the other has no name in the language: the first child with the
  // same statement key (above 0), the same food key, or the same name without regard to case.
  CISItem* FindItem(const CISItem& entry, int language) const override;
  int GetItemCount() const override { return static_cast<int>(Children.size()); }
  CISItem* GetItem(int index) const override;
  // The name, then the children joined by ", " in parentheses at odd depths and brackets at
  // even ones.
  QString GetStatementText(int depth, int language) const override;
  QString GetDumpText(int depth) const override;
  std::unique_ptr<CISItem> Clone() const override;
  // A deep copy: the previous children are deleted.
  void CopyFrom(const CISItem& other) override;

 private:
  std::vector<std::unique_ptr<CISItem>> Children;
};
