#pragma once
// The nutrient columns that the analysis reports add to foodlist grids: a nutrient's amount in
// each row (optionally rounded as the label rounds it), its percent of a reference amount, and
// that percent as a bar.
#include "report/framework/BarGraphColumnProperties.h"
#include "report/framework/FoodlistColumnProperties.h"
#include "report/framework/IBarGraphColumnItemProperties.h"

class CBaseFoodInterface;

// The cell base of nutrient cells: the row's colours, except that the text turns 0x210CC6 when
// it is the NoDataString preference (without regard to case) or when the row's value of the
// nutrient (its amount, format 6, source mode 1) came from stored values.
class CFoodlistNutrientColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  CFoodlistNutrientColumnItemProperties(const CFoodlistItem& row, int nutrientKey)
      : CFoodlistColumnItemProperties(row), m_nutrientKey(nutrientKey) {}
  COLORREF GetTextColor() const override;
  int GetNutrientKey() const { return m_nutrientKey; }

 private:
  int m_nutrientKey;
};

class CFoodlistNutrientColumnProperties : public CFoodlistColumnProperties {
 public:
  explicit CFoodlistNutrientColumnProperties(int nutrientKey) : m_nutrientKey(nutrientKey) {}
  int GetNutrientKey() const { return m_nutrientKey; }

 private:
  int m_nutrientKey;
};

// The amount of the nutrient in the row's amount (format 6, source mode 1), or the label's
// rounded amount; "> " first when FlagMissingValues is set and some contained item had no value.
class CFoodlistNutrientAmtColumnItemProperties : public CFoodlistNutrientColumnItemProperties {
 public:
  CFoodlistNutrientAmtColumnItemProperties(const CFoodlistItem& row, int nutrientKey, bool labelRounded,
                                           const CBaseFoodInterface* labelOptionSource)
      : CFoodlistNutrientColumnItemProperties(row, nutrientKey),
        m_labelRounded(labelRounded),
        m_labelOptionSource(labelOptionSource) {}
  QString GetText() const override;

 private:
  bool m_labelRounded;
  const CBaseFoodInterface* m_labelOptionSource;
};

class CFoodlistNutrientAmtColumnProperties : public CFoodlistNutrientColumnProperties {
 public:
  CFoodlistNutrientAmtColumnProperties(int nutrientKey, bool labelRounded, bool onLabel)
      : CFoodlistNutrientColumnProperties(nutrientKey), m_labelRounded(labelRounded), m_onLabel(onLabel) {}
  // The nutrient's abbreviated title; "*" after it when the column is label-rounded, the
  // nutrient is not on the label and ShowLabelNutrientsOnly is off.
  QString GetCaption() const override;
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistNutrientAmtColumnItemProperties>(row, GetNutrientKey(), m_labelRounded,
                                                                      m_labelOptionSource);
  }
  // The food whose label option rounds the values of rows whose own food has none (not owned).
  void SetLabelOptionSource(const CBaseFoodInterface* food) { m_labelOptionSource = food; }

 private:
  bool m_labelRounded;
  bool m_onLabel;
  const CBaseFoodInterface* m_labelOptionSource = nullptr;
};

// The row's amount (singlenutrient::RowValue: both yields, as its list adds it) in percent of
// the reference amount, with the NumberOfDecimals preference or no decimals.
class CFoodlistNutrientPercentColumnItemProperties : public CFoodlistNutrientColumnItemProperties {
 public:
  CFoodlistNutrientPercentColumnItemProperties(const CFoodlistItem& row, int nutrientKey, double reference,
                                               bool decimals)
      : CFoodlistNutrientColumnItemProperties(row, nutrientKey), m_reference(reference), m_decimals(decimals) {}
  QString GetText() const override;

 private:
  double m_reference;
  bool m_decimals;
};

class CFoodlistNutrientPercentColumnProperties : public CFoodlistNutrientColumnProperties {
 public:
  CFoodlistNutrientPercentColumnProperties(int nutrientKey, double reference, bool decimals)
      : CFoodlistNutrientColumnProperties(nutrientKey), m_reference(reference), m_decimals(decimals) {}
  QString GetCaption() const override { return QStringLiteral("Percent"); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistNutrientPercentColumnItemProperties>(row, GetNutrientKey(), m_reference,
                                                                          m_decimals);
  }

 private:
  double m_reference;
  bool m_decimals;
};

// A bar cell: it keeps its numbers, not the row, because it lives on with its column.
class CFoodlistNutrientPercentBarGraphColumnItemProperties : public CColumnItemProperties,
                                                             public IBarGraphColumnItemProperties {
 public:
  CFoodlistNutrientPercentBarGraphColumnItemProperties(int nutrientKey, double value, double reference)
      : m_nutrientKey(nutrientKey), m_value(value), m_reference(reference) {}
  QString GetText() const override { return {}; }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  // value / reference x 100; 0 without a positive reference or with a negative value.
  double GetBarPercent() const override;
  BarColor GetBarColor() const override { return {0x0000FF, 5}; }
  int GetNutrientKey() const override { return m_nutrientKey; }

 private:
  int m_nutrientKey;
  double m_value;
  double m_reference;
};

// The base of foodlist bar columns: its bar cells stay with it (the grid's items point at them).
class CFoodlistNutrientBarGraphColumnProperties : public CFoodlistNutrientColumnProperties,
                                                  public CBarGraphColumnProperties {
 public:
  using CFoodlistNutrientColumnProperties::CFoodlistNutrientColumnProperties;
};

class CFoodlistNutrientPercentBarGraphColumnProperties : public CFoodlistNutrientBarGraphColumnProperties {
 public:
  CFoodlistNutrientPercentBarGraphColumnProperties(int nutrientKey, double reference)
      : CFoodlistNutrientBarGraphColumnProperties(nutrientKey), m_reference(reference) {}
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 300; }
  int GetAlignment() const override { return -1; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return CreateBarItemProperties(row);
  }
  // The row's amount (singlenutrient::RowValue) is taken when the cell is made.
  std::unique_ptr<CFoodlistNutrientPercentBarGraphColumnItemProperties> CreateBarItemProperties(
      const CFoodlistItem& row) const;
  // Nothing when keepCaption is set; otherwise the bar filling with the caption kept and the
  // item's data pointing at the bar.
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;

 private:
  double m_reference;
};
