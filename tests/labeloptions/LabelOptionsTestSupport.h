#pragma once
// The display rules of the shipped reference data, read straight from the data files into the
// process-wide rules, so that label options made in a test start from the real defaults.
#include <gtest/gtest.h>

#include <QFile>

#include "database/ReferenceData.h"
#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/LabelOption.h"

namespace labeltest {

inline refdata::CsvTable ReadDataTable(const QString& table) {
  QFile file(refdata::DataDirectory() + QStringLiteral("/") + table + QStringLiteral(".csv"));
  refdata::CsvTable csv;
  QString why;
  if (!file.open(QIODevice::ReadOnly) || !refdata::ParseCsv(file.readAll(), csv, why))
    ADD_FAILURE() << "cannot read " << table.toStdString() << ": " << why.toStdString();
  return csv;
}

// Fills the rules from ULabelDisplayRule, ULabelDisplayOption and ULabelDisplayEnum as the
// start-up load does (extended descriptions aside).
inline void LoadShippedDisplayRules(CAllDisplayRules& rules) {
  rules.Clear();
  const refdata::CsvTable sets = ReadDataTable(QStringLiteral("ULabelDisplayRule"));
  const refdata::CsvTable options = ReadDataTable(QStringLiteral("ULabelDisplayOption"));
  const refdata::CsvTable choices = ReadDataTable(QStringLiteral("ULabelDisplayEnum"));
  for (const QStringList& setRow : sets.rows) {
    auto set = CreateDisplayRules(setRow[0].toInt(), setRow[1]);
    for (const QStringList& row : options.rows) {
      if (row[0].toInt() != set->GetRuleKey()) continue;
      auto option = CreateDisplayOption(row[1].toInt(), row[2].toInt(), row[3].toInt(), row[4]);
      if (auto* withChoices = dynamic_cast<CLabelDisplayOptionEnum*>(option.get()))
        for (const QStringList& choice : choices.rows)
          if (choice[0].toInt() == option->GetKey())
            withChoices->AddEnum(CreateDisplayEnum(choice[1].toInt(), choice[2]));
      set->AddOption(std::move(option));
    }
    rules.Add(std::move(set));
  }
}

// What RoundValue gives for one nutrient value.
struct RoundResult {
  double rounded = 0;
  double percentDV = 0;
  QString amount;
  QString percent;
};

inline RoundResult Round(CLabelOption& option, int key, double value) {
  RoundResult r;
  option.RoundValue(key, value, r.rounded, r.percentDV, r.amount, r.percent);
  return r;
}

// A fixture whose tests start from the shipped display rules.
class ShippedRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadShippedDisplayRules(GetAllDisplayRules()); }
  void TearDown() override { LoadShippedDisplayRules(GetAllDisplayRules()); }
};

}  // namespace labeltest
