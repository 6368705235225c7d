// The ingredient report's sections without a window: the factory, the sections' titles, headers
// and content tests as the preferences and the product's features decide, the info section's
// lines, and the plain text of a chosen set of sections.
#include <gtest/gtest.h>

#include "IngredientReportFixture.h"
#include "report/documents/IngredientInfoReportHandler.h"
#include "report/documents/IngredientReportSection.h"
#include "report/framework/ReportSectionList.h"
#include "support/PrintQString.h"

using namespace ingredientreporttest;
using reportdocuments::CIngredientReportSection;

namespace {

// Copies the row texts in their order, so a test compares a whole block at once, count and order
// included. No rows give an empty list.
QStringList Lines(const TextListRows& rows) {
  QStringList lines;
  for (int i = 0; i < rows.GetCount(); ++i) lines << rows.GetAt(i).GetText();
  return lines;
}

using ingredient_report = IngredientReportFixture;

}  // namespace

// Ids 70 and 80 sit just outside the range on either side, so a bound that is off by one shows up
// here.
TEST_F(ingredient_report, TheFactoryMakesIdsSeventyOneToSeventyNineOnly) {
  const struct {
    int id;
    // The id the made section reports. It differs from the id asked for just at 74, which comes
    // back as 73.
    int madeAs;  // 0: refused
    const char* title;
  } cases[] = {
      {70, 0, ""},
      {71, 71, " "},
      {72, 72, "Nutrients"},
      {73, 73, "Yields, Measures and Costs"},
      {74, 73, "Yields, Measures and Costs"},
      {75, 75, "Groups"},
      {76, 76, "Notes"},
      {77, 77, "Ingredient Statement"},
      {78, 78, "Allergen Statement"},
      {79, 79, "Audit"},
      {80, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<CReportSection> section = handler.CreateSection(c.id);
    // A refusal gives null and exactly one prompt. Shown() also empties the record, so the prompt
    // of id 70 can't reach the check that id 71 showed none.
    if (c.madeAs == 0) {
      EXPECT_EQ(section, nullptr);
      EXPECT_EQ(Shown(), QStringList{QStringLiteral("Failed to add report section because memory allocation failed.")});
      continue;
    }
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetId(), c.madeAs);
    auto* ingredient = dynamic_cast<CIngredientReportSection*>(section.get());
    ASSERT_NE(ingredient, nullptr);
    // The std::string makes this a comparison of text, not of pointers. The title of 71 is one
    // space, not an empty string.
    EXPECT_EQ(ingredient->GetLayout().title, std::string(c.title));
    EXPECT_TRUE(Shown().isEmpty());
  }
}

TEST_F(ingredient_report, OnlyNutrientsShowsItsHeaderAndRepeatsItsFirstColumn) {
  // 74 is left out because it shares the section of 73.
  Choose({71, 72, 73, 75, 76, 77, 78, 79});
  for (const int id : {71, 72, 73, 75, 76, 77, 78, 79}) {
    SCOPED_TRACE(id);
    auto* section = dynamic_cast<CIngredientReportSection*>(Section(id));
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->GetReportControl(), nullptr);
    const reportframework::ReportModel& grid = section->GetReportControl()->GetModel();
    EXPECT_EQ(grid.IsHeaderVisible(), id == 72);
    EXPECT_EQ(section->GetLeadingColumns(), id == 72 ? 1 : 0);
    EXPECT_EQ(section->GetLayout().drawHeaders, id == 72 ? 1 : 0);
    // Every section but the first is framed; the columns fill the page's width.
    EXPECT_EQ(section->GetLayout().drawFrame, id == 71 ? 0 : 1);
    EXPECT_TRUE(grid.IsAutoColumnSizing());
  }
}

// Costs print when 74 is chosen and ShowCost is on; yields and measures print when 73 is chosen.
// So {73} with ShowCost 1 still has no "Costs" in its title, and {74} with ShowCost 0 has an empty
// title yet counts as having content.
TEST_F(ingredient_report, SeventyThreeAndSeventyFourAreOneSectionTitledByWhatPrints) {
  const struct {
    std::vector<int> chosen;
    int showCost;
    const char* title;
    bool content;
  } cases[] = {
      {{73, 74}, 1, "Yields, Measures and Costs", true},
      {{73, 74}, 0, "Yields And Measures", true},
      {{73}, 1, "Yields And Measures", true},
      {{74}, 1, "Costs", true},
      {{74}, 0, "", true},
      {{71}, 1, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The cases share one handler, so the title and content have to follow the preferences at the
    // time of the call, not those in force when the section was first made.
    Choose(c.chosen);
    prefs.ShowCost = c.showCost;
    CReportSection* section = Section(74);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetId(), 73);
    // Asking by either id must give the same object, or the two ids would print as two sections.
    EXPECT_EQ(Section(73), section);
    QString title;
    section->GetTitle(title);
    EXPECT_EQ(title, QString::fromLatin1(c.title));
    EXPECT_EQ(section->IsSelected(0), c.content);
  }
  // Both chosen build one section, and its text once.
  Choose({73, 74});
  prefs.ShowCost = 1;
  // Salt has a cup measure with a cost of 0.4, which gives the export a cost line to find.
  CIngredientDoc document(Salt().Build());
  handler.Initialize(&document);
  const QString text = handler.ExportText(nullptr, QRect(0, 0, 750, 1000), '\t');
  EXPECT_EQ(handler.GetReportSectionList().GetSectionCount(), 1);
  EXPECT_EQ(text.count(QStringLiteral("Yields, Measures and Costs")), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("Cost: ")));
}

// The two cases differ in codes and whole item weight. A maker's code of -1, a USDA code of 0 and
// a weight of 0 leave their labels without a value, while 182 shows as "182.00".
TEST_F(ingredient_report, TheInfoLinesOfAMakersAndAUsersIngredient) {
  const struct {
    const char* name;
    int makersCode;
    int usdaCode;
    double wholeItemGrams;
    QStringList identity, codes, lastSource;
  } cases[] = {
      {"maker's",
       9003,
       9003,
       182,
       {"Apple", "Common Name: Apples, raw", "Gram Weight: 182.00"},
       {"TARQ Code: 9003", "User Code: APL", "USDA Code: 9003"},
       {""}},
      {"user's",
       -1,
       0,
       0,
       {"Apple", "Common Name: Apples, raw", "Gram Weight: "},
       {"TARQ Code: ", "User Code: APL", "USDA Code: "},
       {"Last Modified Date: 06/01/2012"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CIngredientDoc document(IngredientBuilder(2000101)
                                  .Name(QStringLiteral("Apple"))
                                  .CommonName(QStringLiteral("Apples, raw"))
                                  .TarqCode(c.makersCode)
                                  .UserCode(QStringLiteral("APL"))
                                  .Basis(c.wholeItemGrams)
                                  .With([&c](CIngredient& item) {
                                    item.SetUSDACode(c.usdaCode);
                                    // Both cases get the same date, so the blank last line of the
                                    // maker's ingredient is a choice of the report and not the
                                    // result of a missing date.
                                    item.SetModifyDate(testsupport::Utc(2012, 6, 1));
                                  })
                                .Build());
    // Each case needs a handler of its own, because a handler keeps the first document it is
    // given.
    reportdocuments::CIngredientReportHandler owner(nullptr);
    owner.Initialize(&document);
    reportdocuments::CIngredientInfoReportHandler info(&owner);
    info.BuildLines();
    EXPECT_EQ(Lines(info.GetIdentityLines()), c.identity);
    EXPECT_EQ(Lines(info.GetCodeLines()), c.codes);
    // The count is checked first because mid(2) then compares just the third line; the two before
    // it are not compared.
    ASSERT_EQ(info.GetSourceLines().GetCount(), 3);
    EXPECT_EQ(Lines(info.GetSourceLines()).mid(2), c.lastSource);

    // Three columns of three rows, each row's cells the lines of that row.
    reportframework::ReportGrid grid;
    // The lines are built before the grid is filled, and the columns are made before the rows that
    // put cells in them.
    info.SetReportControl(&grid);
    info.BuildColumns(grid);
    info.FillRows(grid);
    ASSERT_EQ(grid.GetModel().GetColumnCount(), 3);
    ASSERT_EQ(grid.GetModel().GetRecordCount(), 3);
    // A record is a row and an item a column: record 2, item 0 is the third identity line ("Gram
    // Weight: 182.00" for the maker's), and record 1, item 1 the second code line ("User Code:
    // APL").
    EXPECT_EQ(grid.GetModel().GetRecord(2)->GetItem(0)->GetCaption(), c.identity[2]);
    EXPECT_EQ(grid.GetModel().GetRecord(1)->GetItem(1)->GetCaption(), c.codes[1]);
  }
}

TEST_F(ingredient_report, StatementSectionsHaveContentOnlyWithTheProductsFeatures) {
  Choose({77, 78, 79});
  const struct {
    int flags;
    bool statements;
  } cases[] = {{4, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // The flags change between calls on the same handler, so a section has to read them anew each
    // time it is asked for its content.
    context.flags = c.flags;
    EXPECT_EQ(Section(77)->IsSelected(0), c.statements);
    EXPECT_EQ(Section(78)->IsSelected(0), c.statements);
  }
  // Not chosen: no content whatever the features.
  Choose({79});
  // The flags are still 5 from the last case, so it is the missing choice alone that makes these
  // two false.
  EXPECT_FALSE(Section(77)->IsSelected(0));
  EXPECT_FALSE(Section(78)->IsSelected(0));
}

// Both conditions are needed: the second case lacks the entries and the third lacks the choice.
TEST_F(ingredient_report, TheAuditHasContentWithEntriesWhenChosen) {
  const struct {
    bool entries;
    std::vector<int> chosen;
    bool content;
  } cases[] = {{true, {79}, true}, {false, {79}, false}, {true, {71}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    Choose(c.chosen);
    CIngredientDoc document(Salt().Build());
    if (c.entries) AddAudit(*document.GetBaseFood());
    reportdocuments::CIngredientReportHandler owner(nullptr);
    owner.Initialize(&document);
    CReportSection* audit = owner.GetReportSectionList().GetOrCreateSection(79, &owner);
    ASSERT_NE(audit, nullptr);
    EXPECT_EQ(audit->IsSelected(0), c.content);
  }
}

TEST_F(ingredient_report, TheChosenSectionsExportInTheChosenOrder) {
  // The order is deliberately not that of the ids, so a report sorted by id would fail.
  Choose({76, 71, 75});
  CIngredientDoc document(Salt().With([](CIngredient& salt) { salt.SetMemo(QStringLiteral("Fine grain")); }).Build());
  handler.Initialize(&document);
  const QString text = handler.ExportText(nullptr, QRect(0, 0, 750, 1000), '\t');
  // The title is searched together with the line after it, so the same word elsewhere in the text
  // is not taken for the section.
  const qsizetype notes = text.indexOf(QStringLiteral("Notes\r\nFine grain"));
  const qsizetype info = text.indexOf(QStringLiteral("Ingredient Info\r\nSalt"));
  const qsizetype groups = text.indexOf(QStringLiteral("Groups\r\n"));
  // indexOf gives -1 for a missing text. With notes at 0 or more, the two comparisons that follow
  // also prove that the other sections were found.
  ASSERT_GE(notes, 0) << text.toStdString();
  EXPECT_GT(info, notes);
  EXPECT_GT(groups, info);
  // A second attach keeps the first document.
  CIngredientDoc other(Salt().Build());
  handler.Initialize(&other);
  EXPECT_EQ(handler.GetDocument(), &document);
}
