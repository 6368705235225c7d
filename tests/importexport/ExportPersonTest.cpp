// The person exports on both backends: the summary (one line per person) and the detail (one
// line per intake day), compared with golden files.
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "person/DietLog.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using namespace testsupport;

namespace {

class ExportPersons : public ExportDbTest {
 protected:
  // A stored ingredient of the name with 100 g holding the energy, fat and protein given; the
  // meal food stands for a copy of it.
  std::unique_ptr<CFoodlistItem> SavedFood(const char* name, double energy, double fat, double grams, int intakeKey) {
    auto food = IngredientBuilder()
                    .Name(QString::fromLatin1(name))
                    .Basis(100)
                    .Nutrient(0, energy)
                    .Nutrient(1, fat)
                    .Nutrient(2, 0.0)
                    .Build();
    QString error;
    EXPECT_EQ(food->SaveToDB(conn, error), 0) << error.toStdString();
    return MealFood(std::move(food), grams, kGram, mealtype::Lunch, intakeKey);
  }

  // Ann with two intake days of foods and an energy recommendation of her own; Bo with one empty
  // day and little set.
  void SavePersons() {
    auto ann = PersonBuilder(2500001)
                   .Names("Ann", "Lee \"Jr\"")
                   .Profile(MakeProfile(34.7, 1, 61.9, 167.6, 2))
                   .Recommendation(0, 2000)
                   .With([](CPerson& p) {
                     p.SetUserCode(QStringLiteral("P-1"));
                     p.SetCity(QStringLiteral("Portland, OR"));
                     p.SetBirthDate(Utc(1981, 2, 3, 0));
                   })
                   .Build();
    CPersonDietLog* log = ann->GetDietLog();
    for (auto [key, name, date] :
         {std::tuple{2100001, "Day 1", Utc(2011, 5, 14)}, std::tuple{2100002, "Day 2", Utc(2011, 5, 15)}}) {
      std::unique_ptr<CFoodlistItem> day = log->CreateDay(key, QString::fromLatin1(name), date);
      ASSERT_TRUE(log->AddItem(day));
    }
    std::unique_ptr<CFoodlistItem> food = SavedFood("Oat porridge", 70, 1.5, 250, 2100001);
    ASSERT_TRUE(log->AddItem(food));
    food = SavedFood("Apple", 52, 0.2, 150, 2100001);
    ASSERT_TRUE(log->AddItem(food));
    food = SavedFood("Cheddar", 403, 33.1, 30, 2100002);
    ASSERT_TRUE(log->AddItem(food));
    auto bo = PersonBuilder(2500002).Names("Bo", "Ng").Profile(MakeProfile(8, 0)).IntakeDay(Utc(2011, 6, 1)).Build();
    QString error;
    ASSERT_EQ(ann->SaveToDB(conn, error), 0) << error.toStdString();
    ASSERT_EQ(bo->SaveToDB(conn, error), 0) << error.toStdString();
    personRows = {ItemRow(ann->GetName(), ann->GetObjectKey()), ItemRow(bo->GetName(), bo->GetObjectKey())};
  }

  void Export(CVardolinDoc& doc, int operation, const QList<int>& fields) {
    SetUpExport(doc, operation, fields);
    search.all = personRows;
    RunUnattended(doc);
  }

  std::vector<CProxyBaseFood> personRows;
};

TEST_P(ExportPersons, SummaryWritesALinePerPersonWithTheAverageOfItsDays) {
  SavePersons();
  CVardolinDoc doc;
  Export(doc, ExportPersonSummary, {15000, 15001, 15002, 15003, 16000, 16001, 16002, 16004, 16003, 16006, 16005,
                                    16009, 16016, 16017, 16018, 0,     1,     2,     4,     40000, 50000});
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  ExpectGolden("person-summary.csv", Output());
}

TEST_P(ExportPersons, DetailWritesALinePerIntakeDay) {
  SavePersons();
  CVardolinDoc doc;
  // The names come from the person, the day's name and nutrients from each day.
  Export(doc, ExportPersonDetail, {15000, 15001, 17000, 12000, 0, 1, 2, 40000, 16009});
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  ExpectGolden("person-detail.csv", Output());
}

TEST_P(ExportPersons, WithNoFieldsTheSummaryWritesEmptyLinesAndTheDetailNone) {
  SavePersons();
  for (int operation : {ExportPersonSummary, ExportPersonDetail}) {
    CVardolinDoc doc;
    Export(doc, operation, {});
    EXPECT_EQ(Output(), operation == ExportPersonSummary ? QByteArray("\r\n\r\n\r\n") : QByteArray("\r\n"))
        << operation;
  }
}

// The weekly weight change is a rate in any fraction of its unit, none among them: stored and
// loaded again, each is written as the export writes numbers (its decimals; none as "0") in
// kilograms and in pounds, and one that is not set as -1.
TEST_P(ExportPersons, TheWeeklyWeightChangeKeepsItsFraction) {
  const struct {
    const char* name;
    double kilograms;  // -1: no plan
    const char* written;
  } plans[] = {
      {"Half", 0.5, "0.50,1.10"},
      {"Quarter", 0.25, "0.25,0.55"},
      {"Keep", 0.0, "0,0"},
      {"None", -1.0, "-1,-1"},
  };
  personRows.clear();
  int key = 2500100;
  for (const auto& plan : plans) {
    auto person = PersonBuilder(++key)
                      .Names(plan.name, "Lee")
                      .Profile(MakeProfile(30, 1, 60, 165))
                      .IntakeDay(Utc(2011, 6, 1))
                      .With([&plan](CPerson& p) {
                        CWeightValue perWeek;
                        if (plan.kilograms >= 0.0) perWeek.SetValue(plan.kilograms);
                        p.GetProfile().SetWeightChangePerWeek(perWeek);
                      })
                      .Build();
    QString error;
    ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
    personRows.push_back(ItemRow(person->GetName(), person->GetObjectKey()));
  }
  CVardolinDoc doc;
  Export(doc, ExportPersonSummary, {15000, 16025, 16024});
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  const QStringList lines = QString::fromUtf8(Output()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + static_cast<int>(std::size(plans))) << Output().toStdString();
  for (size_t i = 0; i < std::size(plans); ++i)
    EXPECT_EQ(lines[static_cast<int>(i) + 1],
              QStringLiteral("\"%1\",%2").arg(QLatin1String(plans[i].name), QLatin1String(plans[i].written)));
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(ExportPersons);
