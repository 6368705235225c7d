#pragma once
// A small tree grid for the tests: two columns (Name, the tree column, and Amount), three
// top-level records of which "Soup" has two children.
#include <memory>

#include "report/framework/ReportModel.h"

namespace reportgridtest {

inline void FillTreeGrid(reportframework::ReportModel& model) {
  using reportframework::ReportColumn;
  using reportframework::ReportRecord;
  model.AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("Name"), 120));
  auto amount = std::make_unique<ReportColumn>(1, QStringLiteral("Amount"), 60);
  amount->SetAlignment(reportframework::kAlignRight);
  model.AddColumn(std::move(amount));
  model.SetTreeColumn(0);
  const auto add = [](ReportRecord* record, const char* name, const char* value) {
    record->AddItem(QString::fromLatin1(name));
    record->AddItem(QString::fromLatin1(value));
    return record;
  };
  add(model.AddRecord(), "Bread", "10");
  ReportRecord* soup = add(model.AddRecord(), "Soup", "9");
  add(soup->AddChild(std::make_unique<ReportRecord>()), "Water", "100");
  add(soup->AddChild(std::make_unique<ReportRecord>()), "Salt", "1");
  add(model.AddRecord(), "Apple", "100");
  model.Populate();
}

}  // namespace reportgridtest
