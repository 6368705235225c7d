#pragma once
// What the column family tests share: the preferences they change (restored after each test),
// the measures the foodlist rows are weighed in, and filling one item of a column.
#include <gtest/gtest.h>

#include <memory>

#include "reference/ReferenceLists.h"
#include "report/framework/ReportRecordItem.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/FeatureFlagsContext.h"
#include "support/PrintQString.h"
#include "util/DisplayTexts.h"

namespace columntest {

// Measure keys as the reference data has them.
enum : int { kCup = 3, kGram = 8, kServing = 31, kWholeItem = 99 };

inline void FillMeasures() {
  ClearMeasureInfoList();
  StoreMeasureInfo(CMeasureInfo(kCup, 2, 240.0, QStringLiteral("Cup"), QStringLiteral("c")));
  StoreMeasureInfo(CMeasureInfo(kGram, 1, 1.0, QStringLiteral("Gram"), QStringLiteral("g")));
  StoreMeasureInfo(CMeasureInfo(kServing, 3, 1.0, QStringLiteral("serving"), QStringLiteral("svg")));
  StoreMeasureInfo(CMeasureInfo(kWholeItem, 3, 1.0, QStringLiteral("whole item"), QStringLiteral("item")));
}

// The display texts' measures from the process-wide measure list, as the program installs them.
class MeasureListDisplay : public util::IDisplayServices {
 public:
  CMeasureInfo GetMeasureInfo(int measureKey) const override { return ::GetMeasureInfo(measureKey); }
};

// The run's preferences, put back as they were after the test; the measures above.
class ColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = Prefs().Clone();
    FillMeasures();
    util::SetDisplayServices(&m_display);
  }
  void TearDown() override {
    util::SetDisplayServices(nullptr);
    Prefs().Copy(*m_saved);
    ClearMeasureInfoList();
  }
  static CPreferences& Prefs() { return util::Preferences(); }

 private:
  std::unique_ptr<CPreferences> m_saved;
  MeasureListDisplay m_display;
};

// A fresh item filled by the column for the row (with the keep-caption flag off where the
// column takes one).
template <class Column, class Row>
std::unique_ptr<reportframework::ReportRecordItem> Fill(Column& column, const Row& row) {
  auto item = std::make_unique<reportframework::ReportRecordItem>();
  if constexpr (requires { column.FillRecordItem(row, *item, false); })
    column.FillRecordItem(row, *item, false);
  else
    column.FillRecordItem(row, *item);
  return item;
}

}  // namespace columntest
