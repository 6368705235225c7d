#pragma once
// What the ingredient report tests share: an application context of their own (preferences,
// and the product's feature flags a test may flip), the common measures, the prompts shown, a
// report handler without a view, and small ingredients.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "app/IngredientDoc.h"
#include "app/TARQAuditList.h"
#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "report/documents/IngredientReportHandler.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/framework/ReportSectionList.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/ReferenceFixtures.h"

namespace ingredientreporttest {

enum : int { kCup = 3, kWholeItem = 99 };

// The preferences of a test, and the product's feature flags (4: this product's, 5: with
// ingredient and allergen statements).
class FlagsContext : public ProductOverride {
 public:
  int GetFeatureFlags() const override { return flags; }
  CPreferences& GetPreferences() override { return preferences; }
  int flags = 4;
  CPreferences preferences;
};

// Salt with a cup measure and its cost.
inline IngredientBuilder Salt() {
  return IngredientBuilder(2000201)
      .Name(QStringLiteral("Salt"))
      .Basis(100)
      .Measure(1, kCup, 292)
      .Cost(1, kCup, 0.4)
      .CookedYield(1, 100, 0);
}

// An audit trail of one entry.
inline void AddAudit(CBaseFoodInterface& item) {
  item.GetAuditHandler().SetAuditList(std::make_unique<CTARQAuditList>());
  CAuditEntry entry(1, testsupport::Utc(2011, 5, 14), QStringLiteral("ann"), QStringLiteral("Created"));
  entry.SetLineText(QStringLiteral("05/14/2011 12:00 PM - ann - Created\r\n"));
  item.GetAuditHandler().AddAudit(entry);
}

class IngredientReportFixture : public ::testing::Test {
 protected:
  IngredientReportFixture() {
    testReference::StoreCommonMeasures();
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
  }
  ~IngredientReportFixture() override {
    reportframework::SetReportGridPrinterMaker({});
    ClearMeasureInfoList();
  }

  // The ids chosen, in order, among the ingredient sections.
  void Choose(const std::vector<int>& ids) {
    CReportSectionChoiceList list(1);
    for (const int id : ids)
      list.AddReportSectionChoice(CReportSectionChoice(id, true, QStringLiteral("Section %1").arg(id)));
    prefs.SetReportInfoList(1, true, list);
  }
  // The handler's section of the id, made with its grid when first asked for.
  CReportSection* Section(int id) { return handler.GetReportSectionList().GetOrCreateSection(id, &handler); }
  // The texts of the prompts shown since the last call.
  QStringList Shown() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }

  FlagsContext context;
  CPreferences& prefs = context.preferences;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptScope{&prompts};
  reportdocuments::CIngredientReportHandler handler{nullptr};
};

}  // namespace ingredientreporttest
