// The weight plan's line of the person report text names a rate only when there is one.
#include <optional>

#include "ReportTextFixture.h"
#include "app/PersonDoc.h"
#include "person/Person.h"
#include "report/output/ExportPersonReport.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using namespace reporttexttest;

namespace {

class weight_change_line : public ReportTextTest {};

}  // namespace

TEST_F(weight_change_line, ARateIsNamedOnlyWhenThePersonHasOne) {
  const struct {
    const char* plan;
    std::optional<double> kilogramsPerWeek;
    bool gain;
    const char* line;
  } cases[] = {
      {"a loss of 0.5 kg", 0.5, false, "Loss at a rate of 0.50  kg per week"},
      {"a gain of 0.25 kg", 0.25, true, "Gain at a rate of 0.25  kg per week"},
      {"a change of 0", 0.0, false, "No weight gain or loss per week"},
      {"no plan", std::nullopt, false, "No weight gain or loss per week"},
  };
  Prefs().StandardOfMeasure = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    CPersonDoc document(testsupport::PersonBuilder()
                            .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                            .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                            .With([&](CPerson& person) {
                              CWeightValue perWeek;
                              if (c.kilogramsPerWeek) perWeek.SetValue(*c.kilogramsPerWeek);
                              person.GetProfile().SetWeightChangePerWeek(perWeek);
                              person.GetProfile().SetGainLossIsGain(c.gain);
                            })
                            .Build());
    TestReportHandler owner;
    owner.Initialize(&document);
    CExportPersonReport report(&owner);
    EXPECT_EQ(report.ExportWeightGainLoss(kSeparator).split(QStringLiteral("\r\n")).value(2),
              QString::fromLatin1(c.line));
  }
}
