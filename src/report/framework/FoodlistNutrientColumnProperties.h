#pragma once
// The nutrient columns that the analysis reports add to foodlist grids: a nutrient's amount in
// each row (optionally rounded as the label rounds it), its percent of a reference amount, and
// that percent as a bar.
#include <functional>
#include <optional>

#include "report/framework/BarGraphColumnProperties.h"
#include "report/framework/FoodlistColumnProperties.h"
#include "report/framework/IBarGraphColumnItemProperties.h"

class CBaseFoodInterface;

// What a report worked out for a row of its grid (the single nutrient report's rows): the row's
// amount of the nutrient, its share of the report's whole in percent (-1 none), whether the
// amount is a stored value and whether it misses values of the row's items. Nutrient columns
// given a source of them show them instead of asking the row again; a row the source does not
// know shows nothing.
struct ReportedRowValue {
  double amount = -1.0;
  double share = -1.0;
  bool stored = false;
  bool partial = false;
};
using ReportedRowValues = std::function<std::optional<ReportedRowValue>(const CFoodlistItem& row)>;

// The cell base of nutrient cells: the row's colours, except that the text turns 0x210CC6 when
// it is the NoDataString preference (without regard to case) or when the row's value of the
// nutrient (its amount, format 6, source mode 1; or the reported one) came from stored values.
class CFoodlistNutrientColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  CFoodlistNutrientColumnItemProperties(const CFoodlistItem& row, int nutrientKey,
                                        std::optional<ReportedRowValue> reported = std::nullopt)
      : CFoodlistColumnItemProperties(row), m_nutrientKey(nutrientKey), m_reported(reported) {}
  COLORREF GetTextColor() const override;
  int GetNutrientKey() const { return m_nutrientKey; }

 protected:
  // What the column's report worked out for the row, when it has a source of it.
  const std::optional<ReportedRowValue>& Reported() const { return m_reported; }

 private:
  int m_nutrientKey;
  std::optional<ReportedRowValue> m_reported;
};

class CFoodlistNutrientColumnProperties : public CFoodlistColumnProperties {
 public:
  explicit CFoodlistNutrientColumnProperties(int nutrientKey) : m_nutrientKey(nutrientKey) {}
  int GetNutrientKey() const { return m_nutrientKey; }

 private:
  int m_nutrientKey;
};

// The amount of the nutrient in the row's amount (format 6, source mode 1; or the reported
// amount), or the label's rounded amount; "> " first when FlagMissingValues is set and some
// contained item had no value.
class CFoodlistNutrientAmtColumnItemProperties : public CFoodlistNutrientColumnItemProperties {
 public:
  CFoodlistNutrientAmtColumnItemProperties(const CFoodlistItem& row, int nutrientKey, bool labelRounded,
                                           const CBaseFoodInterface* labelOptionSource,
                                           std::optional<ReportedRowValue> reported = std::nullopt)
      : CFoodlistNutrientColumnItemProperties(row, nutrientKey, reported),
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
    return std::make_unique<CFoodlistNutrientAmtColumnItemProperties>(
        row, GetNutrientKey(), m_labelRounded, m_labelOptionSource,
        m_reported ? m_reported(row) : std::optional<ReportedRowValue>());
  }
  // The food whose label option rounds the values of rows whose own food has none (not owned).
  void SetLabelOptionSource(const CBaseFoodInterface* food) { m_labelOptionSource = food; }
  // The report whose amounts the cells show (none: each cell asks its row).
  void SetReportedValues(ReportedRowValues reported) { m_reported = std::move(reported); }

 private:
  bool m_labelRounded;
  bool m_onLabel;
  const CBaseFoodInterface* m_labelOptionSource = nullptr;
  ReportedRowValues m_reported;
};

// The row's share of the report's whole, as its report worked it out (singlenutrient::Report's
// GetShare), with the NumberOfDecimals preference or no decimals.
class CFoodlistNutrientPercentColumnItemProperties : public CFoodlistNutrientColumnItemProperties {
 public:
  CFoodlistNutrientPercentColumnItemProperties(const CFoodlistItem& row, int nutrientKey,
                                               std::optional<ReportedRowValue> reported, bool decimals)
      : CFoodlistNutrientColumnItemProperties(row, nutrientKey, reported), m_decimals(decimals) {}
  QString GetText() const override;

 private:
  bool m_decimals;
};

class CFoodlistNutrientPercentColumnProperties : public CFoodlistNutrientColumnProperties {
 public:
  CFoodlistNutrientPercentColumnProperties(int nutrientKey, ReportedRowValues reported, bool decimals)
      : CFoodlistNutrientColumnProperties(nutrientKey), m_reported(std::move(reported)), m_decimals(decimals) {}
  QString GetCaption() const override { return QStringLiteral("Percent"); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistNutrientPercentColumnItemProperties>(
        row, GetNutrientKey(), m_reported ? m_reported(row) : std::optional<ReportedRowValue>(), m_decimals);
  }

 private:
  ReportedRowValues m_reported;
  bool m_decimals;
};

// A bar cell: it keeps its share, not the row, because it lives on with its column.
class CFoodlistNutrientPercentBarGraphColumnItemProperties : public CColumnItemProperties,
                                                             public IBarGraphColumnItemProperties {
 public:
  CFoodlistNutrientPercentBarGraphColumnItemProperties(int nutrientKey, double share)
      : m_nutrientKey(nutrientKey), m_share(share) {}
  QString GetText() const override { return {}; }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  // The share in percent; 0 without one.
  double GetBarPercent() const override;
  BarColor GetBarColor() const override { return {0x0000FF, 5}; }
  int GetNutrientKey() const override { return m_nutrientKey; }

 private:
  int m_nutrientKey;
  double m_share;
};

// The base of foodlist bar columns: its bar cells stay with it (the grid's items point at them).
class CFoodlistNutrientBarGraphColumnProperties : public CFoodlistNutrientColumnProperties,
                                                  public CBarGraphColumnProperties {
 public:
  using CFoodlistNutrientColumnProperties::CFoodlistNutrientColumnProperties;
};

// The bar of the row's share of the report's whole, as its report worked it out.
class CFoodlistNutrientPercentBarGraphColumnProperties : public CFoodlistNutrientBarGraphColumnProperties {
 public:
  CFoodlistNutrientPercentBarGraphColumnProperties(int nutrientKey, ReportedRowValues reported)
      : CFoodlistNutrientBarGraphColumnProperties(nutrientKey), m_reported(std::move(reported)) {}
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 300; }
  int GetAlignment() const override { return -1; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return CreateBarItemProperties(row);
  }
  // The row's share is taken when the cell is made.
  std::unique_ptr<CFoodlistNutrientPercentBarGraphColumnItemProperties> CreateBarItemProperties(
      const CFoodlistItem& row) const;
  // Nothing when keepCaption is set; otherwise the bar filling with the caption kept and the
  // item's data pointing at the bar.
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;

 private:
  ReportedRowValues m_reported;
};
