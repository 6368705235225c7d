/*
 * Checks how a quantity and a measure key become kitchen text, from the lookup tables up to the
 * amount that takes the result. The table and rounding tests call static functions and need no
 * fixture. The formatting tests run on MeasureTest and pass their cases through Check, which lets
 * FormatQuantity rewrite a copy of quantity and key. The last test goes one step further, through
 * CQuantityMeasure, where the text written must also read back as a number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestMeasures.h"
#include "food/QuantityFormatter.h"
#include "food/QuantityMeasure.h"

using namespace testMeasures;
using TableRow = CQuantityFormatter::Row;

namespace {

std::vector<TableRow> Rows(const TableRow* table) {
  std::vector<TableRow> rows;
  // A row with the bound -1.0 ends a table and is not copied, so the sizes tested below leave it
  // out. A table without it would be read past its end.
  for (; table->upperBound != -1.0; ++table) rows.push_back(*table);
  return rows;
}

// Every given row occurs in the table, in the given order.
void ExpectRowsInOrder(const TableRow* table, const std::vector<TableRow>& given) {
  const std::vector<TableRow> rows = Rows(table);
  size_t at = 0;
  for (const TableRow& g : given) {
    // Rows between two given ones are skipped, so a sample of a long table is enough. The doubles
    // are compared exactly: a given row must repeat the table's own literals.
    while (at < rows.size() && !(rows[at].upperBound == g.upperBound && rows[at].displayQuantity == g.displayQuantity &&
                                 rows[at].measureKey == g.measureKey))
      ++at;
    EXPECT_LT(at, rows.size()) << "row (" << g.upperBound << ", " << g.displayQuantity << ", " << g.measureKey << ")";
    // The search never goes back, so after one missing row every later one would fail too;
    // stopping leaves a single message that names the culprit.
    if (at == rows.size()) return;
  }
}

void ExpectAscending(const TableRow* table) {
  const std::vector<TableRow> rows = Rows(table);
  // Equal bounds fail as well, since the second of two such rows would cover no quantity of its
  // own.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].upperBound, rows[i].upperBound) << i;
}

struct Case {
  double quantity;
  int key;
  const char* text;
  double expectedQuantity;
  int expectedKey;
};

class QuantityFormatterTest : public MeasureTest {
 protected:
  void Check(const Case& c) {
    // FormatQuantity takes both by reference and may change them, so the call has to come before
    // the checks of q and key. The messages print c, which still holds the input.
    double q = c.quantity;
    int key = c.key;
    EXPECT_EQ(CQuantityFormatter::FormatQuantity(q, key), QString::fromLatin1(c.text)) << c.quantity << " of " << c.key;
    EXPECT_DOUBLE_EQ(q, c.expectedQuantity) << c.quantity << " of " << c.key;
    EXPECT_EQ(key, c.expectedKey) << c.quantity << " of " << c.key;
  }
};

}  // namespace

TEST(QuantityTables, UsTablesHoldTheKitchenRows) {
  // The sizes catch a row added or lost between the sampled ones, which the ordered search alone
  // would pass over.
  EXPECT_EQ(Rows(CQuantityFormatter::UsVolumeTable()).size(), 156u);
  EXPECT_EQ(Rows(CQuantityFormatter::UsWeightTable()).size(), 128u);
  // Bounds count teaspoons whatever measure the row shows, and lie halfway to the next step: 1 cup
  // is 48 teaspoons and 1 1/8 cups are 54, so the row for 1 cup ends at 51.
  ExpectRowsInOrder(CQuantityFormatter::UsVolumeTable(), {{0.063, 0.0, 1},
                                                          {0.188, 0.125, 1},
                                                          {0.313, 0.25, 1},
                                                          {0.875, 0.75, 1},
                                                          {1.063, 1.0, 1},
                                                          {3.125, 1.0, 2},
                                                          {4.625, 1.5, 2},
                                                          {9.375, 3.0, 2},
                                                          {12.375, 0.25, 3},
                                                          {16.25, 0.333, 3},
                                                          {33.25, 0.667, 3},
                                                          {51.0, 1.0, 3},
                                                          {68.0, 1.333, 3},
                                                          {468.0, 9.5, 3},
                                                          {504.0, 2.5, 15},
                                                          {792.0, 1.0, 13},
                                                          {2208.0, 11.0, 15},
                                                          {12672.0, 16.0, 13}});
  // Bounds count ounces here. Ounce and pound rows alternate past one pound: up to 16.25 shows 1
  // pound, yet up to 16.75 shows 16 1/2 ounces.
  ExpectRowsInOrder(CQuantityFormatter::UsWeightTable(), {{0.063, 0.0, 6},
                                                          {0.188, 0.125, 6},
                                                          {0.875, 0.75, 6},
                                                          {1.063, 1.0, 6},
                                                          {2.125, 2.0, 6},
                                                          {9.25, 9.0, 6},
                                                          {16.25, 1.0, 7},
                                                          {16.75, 16.5, 6},
                                                          {31.75, 31.5, 6},
                                                          {33.0, 2.0, 7},
                                                          {47.0, 3.0, 7},
                                                          {49.0, 3.0, 7},
                                                          {100.0, 6.0, 7},
                                                          {264.0, 16.0, 7}});
  // The second number of a metric row is a divisor, not a quantity to show: 2500 mg lies between
  // 999 and 999999, and 2500 / 1000 gives the 2.5 g expected further down.
  ExpectRowsInOrder(CQuantityFormatter::MetricWeightTable(),
                    {{999.0, 1.0, 17}, {999999.0, 1000.0, 16}, {999999999.0, 1000000.0, 8}});
  EXPECT_EQ(Rows(CQuantityFormatter::MetricWeightTable()).size(), 3u);
  EXPECT_EQ(Rows(CQuantityFormatter::MetricVolumeTable()).size(), 1u);
  for (const TableRow* t : {CQuantityFormatter::UsVolumeTable(), CQuantityFormatter::UsWeightTable(),
                            CQuantityFormatter::MetricWeightTable()})
    ExpectAscending(t);
}

TEST_F(QuantityFormatterTest, StandAloneUnitsRoundToKitchenSteps) {
  // The step widens with the amount: 2.3 goes to the quarter 2.25, but 20.2 goes to 20 where
  // quarters would give 20.25, and 40.4 to 40 where halves would give 40.5. A negative quantity
  // gives no text and stays as it was.
  for (const Case& c :
       {Case{2.3, Slice, "2 1/4", 2.25, Slice}, Case{5.1, Slice, "5", 5.0, Slice}, Case{40.4, Slice, "40", 40.0, Slice},
        Case{0.3, Slice, "1/4", 0.25, Slice}, Case{6.6, Slice, "6 1/2", 6.5, Slice},
        Case{20.2, Slice, "20", 20.0, Slice}, Case{-1.0, Slice, "", -1.0, Slice}})
    Check(c);
}

TEST_F(QuantityFormatterTest, MetricAmountsMoveToTheFittingMeasure) {
  // The measure can move either way, 0.25 litre down to 250 millilitres, and exactly 1000
  // millilitres do not yet become a litre.
  for (const Case& c : {Case{500.0, Milligram, "500", 500.0, Milligram}, Case{2500.0, Milligram, "2.5", 2.5, Gram},
                        Case{2000000.0, Milligram, "2", 2.0, Kilogram}, Case{2.5, Gram, "2.5", 2.5, Gram},
                        Case{3.0, Kilogram, "3", 3.0, Kilogram}, Case{2000.0, Kilogram, "2", 2.0, Tonne},
                        Case{1000.0, Millilitre, "1000", 1000.0, Millilitre},
                        Case{1500.0, Millilitre, "1.5", 1.5, Litre}, Case{0.25, Litre, "250", 250.0, Millilitre}})
    Check(c);
}

TEST_F(QuantityFormatterTest, UsVolumesAreWrittenInKitchenMeasures) {
  // The quantity handed back is rounded to two decimals while the text keeps the fraction: 1/8
  // comes with 0.13. At 0.05 teaspoon the first row would show 0, so the plain decimal is expected
  // instead.
  for (const Case& c :
       {Case{0.05, Teaspoon, "0.05", 0.05, Teaspoon}, Case{0.1, Teaspoon, "1/8", 0.13, Teaspoon},
        Case{3.0, Teaspoon, "1", 1.0, Tablespoon}, Case{100.0, Teaspoon, "2 1/8", 2.13, Cup},
        Case{2.0, Cup, "2", 2.0, Cup}, Case{4.0, Tablespoon, "1/4", 0.25, Cup}, Case{16.0, Teaspoon, "1/3", 0.33, Cup},
        Case{4.0, Cup, "4", 4.0, Cup}, Case{12.0, Cup, "3", 3.0, Quart}, Case{4.0, Quart, "1", 1.0, Gallon},
        Case{20.0, Gallon, "20", 20.0, Gallon}})
    Check(c);
}

TEST_F(QuantityFormatterTest, UsWeightsAreWrittenInOuncesAndPounds) {
  // 46.5 ounces fall under the bound 47 and so show as 3 pounds, not as 46 1/2 ounces.
  for (const Case& c :
       {Case{16.1, Ounce, "1", 1.0, Pound}, Case{2.0, Ounce, "2", 2.0, Ounce}, Case{46.5, Ounce, "3", 3.0, Pound},
        Case{0.3, Ounce, "1/4", 0.25, Ounce}, Case{0.9, Ounce, "1", 1.0, Ounce}, Case{10.0, Pound, "10", 10.0, Pound},
        Case{20.0, Pound, "20", 20.0, Pound}})
    Check(c);
}

// A measure of neither system has no table: its amount keeps quantity and measure and is
// written as a plain number, so that nothing is lost when the text is parsed back.
TEST_F(QuantityFormatterTest, MeasuresOfNeitherSystemKeepTheirQuantity) {
  for (const Case& c : {Case{2.5, Jigger, "2.5", 2.5, Jigger}, Case{1.25, Stone, "1.25", 1.25, Stone},
                        Case{3.0, Odd, "", 3.0, Odd}, Case{3.0, 77, "", 3.0, 77}})
    Check(c);

  CQuantityMeasure amount(2.5, Jigger);
  EXPECT_TRUE(amount.NormalizeQuantityText());
  EXPECT_EQ(amount.GetQuantity(), 2.5);
  EXPECT_EQ(amount.GetMeasureKey(), Jigger);

  // Odd has no text to write. The return value is left open here; what counts is that the quantity
  // survives.
  CQuantityMeasure odd(3.0, Odd);
  odd.NormalizeQuantityText();
  EXPECT_EQ(odd.GetQuantity(), 3.0);
}

// Exact halves round away from zero.
TEST(QuantityRounding, HalvesRoundAwayFromZero) {
  // The inputs of the tie cases are exact in binary, so they are true halves. Here 18.5 goes to
  // 19, and 19 * 0.125 is 2.375; rounding to even would give 2.25.
  double q = 2.3125;
  CQuantityFormatter::RoundToStep(q, 0.125);  // 18.5 eighths
  EXPECT_EQ(q, 2.375);
  // The negative side tells this rule from adding a half and taking the floor, which would give
  // -2.
  q = -2.5;
  CQuantityFormatter::RoundToStep(q, 1.0);
  EXPECT_EQ(q, -3.0);
  q = 0.125;
  CQuantityFormatter::RoundToDecimals(q, 2);
  EXPECT_EQ(q, 0.13);
  q = 2.5;
  CQuantityFormatter::RoundToDecimals(q, 0);
  EXPECT_EQ(q, 3.0);
  q = 1.23456;
  CQuantityFormatter::RoundToDecimals(q, 2.7);  // the power counts whole numbers up to 2.7
  EXPECT_EQ(q, 1.23);
}

// The amount takes the display text and its measure; an amount whose display text does not
// read back keeps its quantity and measure, so that it never weighs what another measure says.
TEST_F(QuantityFormatterTest, NormalizeWritesTheDisplayTextIntoTheAmount) {
  struct NormalizeCase {
    double quantity;
    int key;
    bool valid;
    const char* text;  // the amount's text afterwards
    double expectedQuantity;
    int expectedKey;
  };
  // The first two rows expect 0.125 and 2.125, not the 0.13 and 2.13 of the formatter's own
  // result, because the amount takes its value from the text.
  const NormalizeCase cases[] = {
      {0.1, Teaspoon, true, "1/8", 0.125, Teaspoon},
      {100.0, Teaspoon, true, "2 1/8", 2.125, Cup},
      {-1.0, Cup, false, "", -1.0, Cup},
      // 3e11 + 8 ounces shows as "18750000000 1/2" pounds, a text the reader refuses.
      {3e11 + 8, Ounce, true, "300000000008", 3e11 + 8, Ounce},
  };
  for (const NormalizeCase& c : cases) {
    CQuantityMeasure amount(c.quantity, c.key);
    EXPECT_EQ(amount.NormalizeQuantityText(), c.valid) << c.quantity;
    EXPECT_EQ(amount.GetQuantityValue().GetText(), QString::fromLatin1(c.text)) << c.quantity;
    EXPECT_EQ(amount.GetQuantity(), c.expectedQuantity) << c.quantity;
    EXPECT_EQ(amount.GetMeasureKey(), c.expectedKey) << c.quantity;
  }
}
