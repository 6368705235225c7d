#pragma once
// What the single nutrient report lists, one list of rows with its Total for its window and its
// additional report alike (Report):
// - the root (CreateRootItem): a copy of the document's list, a recipe without its own yield
//   adjustments (its Total says so, TotalCaption) as one serving as served, a diet log whole;
//   every line in it holds what its amount holds (CreateReportRootItem);
// - the rows: the root's included lines sorted by the nutrient, the most first, each followed by
//   the included lines of its list (in their order, at any depth) and then the yield rows of its
//   recipe, unless the list stores its own value of the nutrient, which its lines do not hold
//   (one row of its own value); the root's own yield rows last. A list shown with its lines
//   straight under its parent (display mode 1) has no row of its own, one shown hidden (2) no
//   lines. A root that stores its own value of the nutrient is one row of it: one serving as
//   served, its yield adjustments in its weight, the whole and the Total;
// - a row's amount (Row::amount): its value for its own amount with both yields, its cooked yield
//   and its yield adjustments, whether it is used by weight, by servings or whole: what the list
//   above it adds up;
// - the whole (WholeValue): the root's value computed from its rows, with both yields: what the
//   shares are of, unless the list stores a value of its own;
// - a row's share: its amount over the whole, so that the shares of a whole add up to 100 % and
//   the rows under a row to that row, its yield rows among them;
// - the Total: the root's value for its amount (one serving of a recipe, a diet log whole), the
//   list's own value first where it stores one.
//
//   singlenutrient::Report report(recipe, key);
//   for (const singlenutrient::Row& row : report.GetRows()) show(row, report.GetShare(row.amount));
// The window shows the rows as a tree, the additional report writes them: neither asks a line
// for its value again.
//   show(report.GetTotalCaption(), report.GetTotalAmount());
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

class CFoodlist;
class CFoodlistItem;

namespace singlenutrient {

// The root the report lists, made from a copy of the list (a recipe's yield adjustments kept when
// asked); null when none can be made.
std::unique_ptr<CFoodlistItem> CreateRootItem(const CFoodlist& list, bool keepAdjustments = false);
// The root's whole value of the nutrient, computed from its rows with both yields: what the
// shares are of; -1 without one.
double WholeValue(const CFoodlistItem& root, int nutrientKey);
// "Total", and " (Recipe Yield Adjustments are not applied)" after it when the list has yield
// adjustments of its own, which the report leaves out.
QString TotalCaption(const CFoodlist& list);

// One row of the report.
struct Row {
  // A yield row of a recipe's line (else a line: a food, a sub-recipe, a day, a meal).
  bool isYield = false;
  // The line; for a yield row the line of the recipe whose yield it is (the root for the list's
  // own yields).
  CFoodlistItem* line = nullptr;
  // The line the row stands under; null for a row under the root.
  CFoodlistItem* parent = nullptr;
  // Levels under the root: 0 for the root's lines and its own yield rows.
  int depth = 0;
  // The line's amount for its own amount with both yields, the list's stored value first (-1
  // none); for a yield row what it changes of the amount above it (above 0 it takes, below 0 it
  // adds).
  double amount = -1.0;
  // The amount came from stored values; some of the line's items had no value (a partial sum).
  bool stored = false;
  bool partial = false;
  // The amount is the value the line's list stores of its own (a recipe's values an import
  // gave): its lines do not hold it, and are not listed under it.
  bool ownValue = false;
  // A yield row's cells: its caption, its number and unit, the change and its share.
  QStringList cells;
};

// The report of the list for the nutrient. Its root and rows belong to it: the rows' lines live
// as long as the report.
class Report {
 public:
  Report(const CFoodlist& list, int nutrientKey);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Null when no root could be made (and then there are no rows).
  CFoodlistItem* GetRoot() const { return Root.get(); }
  int GetNutrientKey() const { return NutrientKey; }
  const std::vector<Row>& GetRows() const { return Rows; }
  // What the shares are of (WholeValue); -1 without one.
  double GetWhole() const { return Whole; }
  // The amount in percent of the whole; -1 without a whole above 0 or an amount.
  double GetShare(double amount) const;
  // The Total row: its caption (TotalCaption), its amount (the root's value for its amount, the list's
  // stored value first) and whether that amount is the list's stored value.
  const QString& GetTotalCaption() const { return TotalText; }
  double GetTotalAmount() const { return TotalAmount; }
  bool IsTotalStored() const { return TotalStored; }
  // Some item of the root had no value: the Total is a partial sum.
  bool IsTotalPartial() const { return TotalPartial; }
  // The row of a line (not a yield row); null for a line the report does not list.
  const Row* FindRow(const CFoodlistItem* line) const;
  // The list's own yield adjustments are left out of every figure (the Total says so).
  bool LeavesOutAdjustments() const { return LeavesOut; }

 private:
  void AddLines(CFoodlistItem& item, CFoodlistItem* parent, int depth, bool sorted);
  void AddYieldRows(CFoodlistItem& item, CFoodlistItem* parent, int depth);

  int NutrientKey;
  // The list stores its own value of the nutrient: the report is one row of it.
  bool OwnValue = false;
  std::unique_ptr<CFoodlistItem> Root;
  std::vector<Row> Rows;
  double Whole = -1.0;
  QString TotalText;
  double TotalAmount = -1.0;
  bool TotalStored = false;
  bool TotalPartial = false;
  // Where each listed line's row stands in Rows.
  std::unordered_map<const CFoodlistItem*, size_t> LineRows;
  bool LeavesOut = false;
};

}  // namespace singlenutrient
