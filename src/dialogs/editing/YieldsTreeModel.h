#pragma once
// The yields of an item as a two-level tree on the report grid model, without widgets: a row
// per yield (name, cooked yield, percent refuse) and under it a row per measure with a gram
// weight. Each row keeps the index of its entry (the yield, or the measure and its yield) so
// that a measure row leads back to its yield.
#include <QString>
#include <vector>

#include "report/framework/ReportModel.h"

class CBaseFoodInterface;
class CBaseFoodProperty;

namespace editing {

class CYieldsTreeModel {
 public:
  struct Entry {
    CBaseFoodProperty* yield = nullptr;  // null for a measure row
    int measureKey = 0;                  // 0 for a yield row
  };

  explicit CYieldsTreeModel(CBaseFoodInterface* item) : m_item(item) {}

  reportframework::ReportModel& Model() { return m_model; }
  const reportframework::ReportModel& Model() const { return m_model; }
  // "Name: " and the item's name, "Cooked Yield", "% Refuse".
  void BuildColumns();
  // Rebuilds the rows from the item's yields and expands them.
  void Fill();
  const std::vector<Entry>& GetEntries() const { return m_entries; }

  // The yield of an entry: its own, or for a measure row the nearest yield before it.
  CBaseFoodProperty* YieldOfEntry(int index) const;
  // The yield of the first selected row; null when none is selected.
  CBaseFoodProperty* GetSelectedProperty() const;
  // Selects the row of an entry (the first row of the grid for 0).
  void SelectEntry(int index);
  bool IsFirstRowSelected() const;

  // "Primary Item" for yield 1 where a dialog names the yield; else the reference yield's name.
  static QString DialogYieldName(int yieldKey);
  // The item's name for yield 1, else the reference yield's name.
  static QString YieldName(const CBaseFoodInterface& item, int yieldKey);

 private:
  CBaseFoodInterface* m_item;
  reportframework::ReportModel m_model;
  std::vector<Entry> m_entries;
};

}  // namespace editing
