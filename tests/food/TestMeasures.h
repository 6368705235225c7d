#pragma once
// A measure list for the food tests: US and metric weights and volumes with exact ratios, a few
// stand-alone units and measures of neither system. Volume factors are millilitres per unit,
// weight factors grams per unit.
#include <gtest/gtest.h>

#include "reference/ReferenceLists.h"
#include "support/PrintQString.h"

namespace testMeasures {
enum Key {
  Teaspoon = 1,
  Tablespoon = 2,
  Cup = 3,
  ExportUnit = 4,
  ExportWeight = 5,
  Ounce = 6,
  Pound = 7,
  Kilogram = 8,
  Tonne = 9,
  Millilitre = 11,
  Litre = 12,
  Gallon = 13,
  Quart = 15,
  Gram = 16,
  Milligram = 17,
  Serving = 31,
  Slice = 40,
  Piece = 41,
  Jigger = 50,  // a volume of neither system
  Stone = 51,   // a weight of neither system
  Odd = 60,     // a measure of no known type
  WholeItem = 99,
};

inline void Fill() {
  ClearMeasureInfoList();
  auto add = [](int key, int type, double factor, const char* name, const char* abbreviation) {
    StoreMeasureInfo(CMeasureInfo(key, type, factor, QString::fromLatin1(name), QString::fromLatin1(abbreviation)));
  };
  add(Teaspoon, 2, 5.0, "teaspoon", "tsp");
  add(Tablespoon, 2, 15.0, "tablespoon", "Tbsp");
  add(Cup, 2, 240.0, "cup", "c");
  add(ExportUnit, 3, 1.0, "each", "ea");
  add(ExportWeight, 1, 100.0, "100 grams", "100g");
  add(Ounce, 1, 28.349523125, "ounce", "oz");
  add(Pound, 1, 453.59237, "pound", "lb");
  add(Kilogram, 1, 1000.0, "kilogram", "kg");
  add(Tonne, 1, 1000000.0, "tonne", "t");
  add(Millilitre, 2, 1.0, "millilitre", "ml");
  add(Litre, 2, 1000.0, "litre", "l");
  add(Gallon, 2, 3840.0, "gallon", "gal");
  add(Quart, 2, 960.0, "quart", "qt");
  add(Gram, 1, 1.0, "gram", "g");
  add(Milligram, 1, 0.001, "milligram", "mg");
  add(Serving, 3, 1.0, "serving", "svg");
  add(Slice, 3, 1.0, "slice", "sl");
  add(Piece, 3, 1.0, "piece", "pc");
  add(Jigger, 2, 45.0, "jigger", "jig");
  add(Stone, 1, 6350.29, "stone", "st");
  add(Odd, 7, 1.0, "odd", "odd");
  add(WholeItem, 3, 1.0, "whole item", "item");
}

class MeasureTest : public ::testing::Test {
 protected:
  void SetUp() override { Fill(); }
  void TearDown() override { ClearMeasureInfoList(); }
};
}  // namespace testMeasures
