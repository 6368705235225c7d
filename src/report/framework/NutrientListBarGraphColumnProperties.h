#pragma once
// The nutrient-list columns of the calories-and-fats and bar-graph reports: the share of the
// total calories and of the calories from fat by source, as percent texts and as bars, and the
// diet-adequacy bar. Every such cell is black on white; bar cells stay with their column.
#include "report/framework/BarGraphColumnProperties.h"
#include "report/framework/IBarGraphColumnItemProperties.h"
#include "report/framework/NutrientListColumnProperties.h"

class IBarGraphReport;
class ICaloriesAndFatsReport;

// ---- Percent texts -----------------------------------------------------------------------------

// The source's share in percent with "%"; empty for key -1 or a negative share.
class CNutrientListSourceOfTotalCalsPercentColumnItemProperties : public CNutrientListColumnItemProperties {
 public:
  CNutrientListSourceOfTotalCalsPercentColumnItemProperties(int nutrientKey, const ICaloriesAndFatsReport& report)
      : CNutrientListColumnItemProperties(nutrientKey), m_report(report) {}
  QString GetText() const override;

 protected:
  const ICaloriesAndFatsReport& m_report;
};

class CNutrientListSourceOfCalsFromFatPercentColumnItemProperties
    : public CNutrientListSourceOfTotalCalsPercentColumnItemProperties {
 public:
  using CNutrientListSourceOfTotalCalsPercentColumnItemProperties::
      CNutrientListSourceOfTotalCalsPercentColumnItemProperties;
  QString GetText() const override;
};

class CNutrientListSourceOfTotalCalsPercentColumnProperties : public CNutrientListColumnProperties {
 public:
  explicit CNutrientListSourceOfTotalCalsPercentColumnProperties(const ICaloriesAndFatsReport& report)
      : m_report(report) {}
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override {
    return std::make_unique<CNutrientListSourceOfTotalCalsPercentColumnItemProperties>(nutrientKey, m_report);
  }

 protected:
  const ICaloriesAndFatsReport& m_report;
};

class CNutrientListSourceOfCalsFromFatPercentColumnProperties
    : public CNutrientListSourceOfTotalCalsPercentColumnProperties {
 public:
  using CNutrientListSourceOfTotalCalsPercentColumnProperties::CNutrientListSourceOfTotalCalsPercentColumnProperties;
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override {
    return std::make_unique<CNutrientListSourceOfCalsFromFatPercentColumnItemProperties>(nutrientKey, m_report);
  }
};

// ---- Bars ------------------------------------------------------------------------------------------

// The bar cell base: empty black on white text, the key; the numbers are taken when the cell is
// made.
class CNutrientListBarGraphColumnItemProperties : public CColumnItemProperties, public IBarGraphColumnItemProperties {
 public:
  CNutrientListBarGraphColumnItemProperties(int nutrientKey, double percent, BarColor color)
      : m_nutrientKey(nutrientKey), m_percent(percent), m_color(color) {}
  QString GetText() const override { return {}; }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  double GetBarPercent() const override { return m_percent; }
  BarColor GetBarColor() const override { return m_color; }
  int GetNutrientKey() const override { return m_nutrientKey; }

 private:
  int m_nutrientKey;
  double m_percent;
  BarColor m_color;
};

// Empty caption, width 150, right aligned; the filling keeps each bar cell and points the item
// at it.
class CNutrientListBarGraphColumnProperties : public CNutrientListColumnProperties, public CBarGraphColumnProperties {
 public:
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 150; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override {
    return CreateBarItemProperties(nutrientKey);
  }
  virtual std::unique_ptr<CNutrientListBarGraphColumnItemProperties> CreateBarItemProperties(int nutrientKey) const = 0;
  // The bar filling with the caller's flag.
  void FillRecordItem(int nutrientKey, reportframework::ReportRecordItem& item, bool keepCaption) override;
};

// The share of the total calories: -1 and (0xFFFFFF, -1) for key -1.
class CSourceOfTotalCalsPercentBarGraphColumnItemProperties : public CNutrientListBarGraphColumnItemProperties {
 public:
  CSourceOfTotalCalsPercentBarGraphColumnItemProperties(int nutrientKey, const ICaloriesAndFatsReport& report);
};

class CSourceOfCalsFromFatPercentBarGraphColumnItemProperties : public CNutrientListBarGraphColumnItemProperties {
 public:
  CSourceOfCalsFromFatPercentBarGraphColumnItemProperties(int nutrientKey, const ICaloriesAndFatsReport& report);
};

class CSourceOfTotalCalsPercentBarGraphColumnProperties : public CNutrientListBarGraphColumnProperties {
 public:
  explicit CSourceOfTotalCalsPercentBarGraphColumnProperties(const ICaloriesAndFatsReport& report) : m_report(report) {}
  std::unique_ptr<CNutrientListBarGraphColumnItemProperties> CreateBarItemProperties(int nutrientKey) const override {
    return std::make_unique<CSourceOfTotalCalsPercentBarGraphColumnItemProperties>(nutrientKey, m_report);
  }

 private:
  const ICaloriesAndFatsReport& m_report;
};

class CSourceOfCalsFromFatPercentBarGraphColumnProperties : public CNutrientListBarGraphColumnProperties {
 public:
  explicit CSourceOfCalsFromFatPercentBarGraphColumnProperties(const ICaloriesAndFatsReport& report)
      : m_report(report) {}
  std::unique_ptr<CNutrientListBarGraphColumnItemProperties> CreateBarItemProperties(int nutrientKey) const override {
    return std::make_unique<CSourceOfCalsFromFatPercentBarGraphColumnItemProperties>(nutrientKey, m_report);
  }

 private:
  const ICaloriesAndFatsReport& m_report;
};

// The diet-adequacy bar: the analysis value in percent of the recommendation, coloured by the
// EAR comparison when the report and the ShowDietAdequacy preference ask for it.
class CBarGraphReportBarGraphColumnItemProperties : public CNutrientListBarGraphColumnItemProperties {
 public:
  // The diet-adequacy classes of a bar. Every bar is kNoAssessment while the report does not
  // assess.
  static constexpr BarColor kLikelyAdequate{0x39A218, 1};            // green
  static constexpr BarColor kProbablyNeedsImprovement{0x00FFFF, 3};  // yellow
  static constexpr BarColor kNeedsImprovement{0x210CC6, 5};          // red
  static constexpr BarColor kNoAssessment{0xC60000, 4};              // blue

  CBarGraphReportBarGraphColumnItemProperties(int nutrientKey, const IBarGraphReport& report);

  // Whether the bars are coloured by the diet assessment: the report shows it and the
  // ShowDietAdequacy preference asks for it.
  static bool IsAssessing(const IBarGraphReport& report);
  // The bar's percent: 0 for a category row, or without a positive value and recommendation.
  static double BarPercentOf(int nutrientKey, const IBarGraphReport& report);
  // The EAR in percent of the recommendation; negative when the row has no level (no
  // comparison, no EAR or no positive recommendation).
  static double AdequacyLevelOf(int nutrientKey, const IBarGraphReport& report);
  static BarColor BarColorOf(int nutrientKey, const IBarGraphReport& report);
};

class CDietAdequacyBarGraphColumnProperties : public CNutrientListBarGraphColumnProperties {
 public:
  explicit CDietAdequacyBarGraphColumnProperties(const IBarGraphReport& report) : m_report(report) {}
  std::unique_ptr<CNutrientListBarGraphColumnItemProperties> CreateBarItemProperties(int nutrientKey) const override {
    return std::make_unique<CBarGraphReportBarGraphColumnItemProperties>(nutrientKey, m_report);
  }

 private:
  const IBarGraphReport& m_report;
};
