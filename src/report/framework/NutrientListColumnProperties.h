#pragma once
// The nutrient-list members of the column family: one row per nutrient key (-1 none; 60001 to
// 60014 category headings). The analysis reports create these columns and answer their values
// (INutrientListRecommendationReport); category rows show in the heading colours.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

class INutrientListRecommendationReport;
class IReportDocumentFoodlist;

namespace reportframework {
class ReportRecordItem;
}

// The cell base: the key; black on white, no override.
class CNutrientListColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CNutrientListColumnItemProperties(int nutrientKey) : m_nutrientKey(nutrientKey) {}
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  virtual bool HasOverride() const { return false; }
  int GetNutrientKey() const { return m_nutrientKey; }

 protected:
  bool IsCategoryRow() const;

 private:
  int m_nutrientKey;
};

class INutrientListColumnProperties {
 public:
  virtual ~INutrientListColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const = 0;
};

class CNutrientListColumnProperties : public CColumnProperties, public INutrientListColumnProperties {
 public:
  // Nothing without a cell; else the cell applied with the caller's flag. No item data.
  virtual void FillRecordItem(int nutrientKey, reportframework::ReportRecordItem& item, bool keepCaption);
};

// ---- Name ----------------------------------------------------------------------------------------

class CNutrientListNameColumnItemProperties : public CNutrientListColumnItemProperties {
 public:
  // name: the row's own name in place of the nutrient's.
  CNutrientListNameColumnItemProperties(int nutrientKey, bool withUnit, const QString& name = QString())
      : CNutrientListColumnItemProperties(nutrientKey), m_withUnit(withUnit), m_name(name) {}
  // The row's own name, else the nutrient's (or category's) display name; empty for key -1.
  QString GetText() const override;
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;

 private:
  bool m_withUnit;
  QString m_name;
};

class CNutrientListNameColumnProperties : public CNutrientListColumnProperties {
 public:
  explicit CNutrientListNameColumnProperties(bool withUnit) : m_withUnit(withUnit) {}
  bool WithUnit() const { return m_withUnit; }
  QString GetCaption() const override { return QStringLiteral("Nutrients"); }
  int GetWidth() const override { return 150; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override {
    return std::make_unique<CNutrientListNameColumnItemProperties>(nutrientKey, m_withUnit);
  }

 private:
  bool m_withUnit;
};

class CNutrientListSourceOfTotalCalsNameColumnProperties : public CNutrientListNameColumnProperties {
 public:
  using CNutrientListNameColumnProperties::CNutrientListNameColumnProperties;
  QString GetCaption() const override { return QStringLiteral("Source of Total Calories"); }
};

// The kinds of fat, and the fat that none of them covers, named as the pie chart names it
// (kRemainderName) rather than as the total fat of nutrient 17, whose key its row carries.
class CNutrientListSourceOfCalsFromFatNameColumnProperties : public CNutrientListNameColumnProperties {
 public:
  static const QString kRemainderName;
  static constexpr int kRemainderKey = 17;

  using CNutrientListNameColumnProperties::CNutrientListNameColumnProperties;
  QString GetCaption() const override { return QStringLiteral("Source of Calories from Fat"); }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override;
};

// ---- Cells that ask the report -------------------------------------------------------------------

// A cell that holds the report (not owned); its override flag is the report's for the key.
class CNutrientListReportColumnItemProperties : public CNutrientListColumnItemProperties {
 public:
  CNutrientListReportColumnItemProperties(int nutrientKey, const INutrientListRecommendationReport& report)
      : CNutrientListColumnItemProperties(nutrientKey), m_report(report) {}
  bool HasOverride() const override;
  const INutrientListRecommendationReport& GetReport() const { return m_report; }

 private:
  const INutrientListRecommendationReport& m_report;
};

// The value per serving; "> " first when FlagMissingValues is set and the value is partial
// (missing) without being stored. Text 0x210CC6 when an override supplied it.
class CNutrientListValueColumnItemProperties : public CNutrientListReportColumnItemProperties {
 public:
  using CNutrientListReportColumnItemProperties::CNutrientListReportColumnItemProperties;
  QString GetText() const override;
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
};

// A value column of the report: caption given, width 70, right aligned; its cells ask the report.
template <class Cell>
class CNutrientListReportColumnProperties : public CNutrientListColumnProperties {
 public:
  CNutrientListReportColumnProperties(const INutrientListRecommendationReport& report, const char* caption)
      : m_report(report), m_caption(caption) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override {
    return std::make_unique<Cell>(nutrientKey, m_report);
  }

 private:
  const INutrientListRecommendationReport& m_report;
  const char* m_caption;
};

class CNutrientListValueColumnProperties
    : public CNutrientListReportColumnProperties<CNutrientListValueColumnItemProperties> {
 public:
  explicit CNutrientListValueColumnProperties(const INutrientListRecommendationReport& report,
                                              const char* caption = "Value")
      : CNutrientListReportColumnProperties(report, caption) {}
};

class CNutrientListPerServingColumnProperties : public CNutrientListValueColumnProperties {
 public:
  explicit CNutrientListPerServingColumnProperties(const INutrientListRecommendationReport& report)
      : CNutrientListValueColumnProperties(report, "Per Serving") {}
};

// The recommendation; empty when negative.
class CNutrientListRecommendationColumnItemProperties : public CNutrientListReportColumnItemProperties {
 public:
  using CNutrientListReportColumnItemProperties::CNutrientListReportColumnItemProperties;
  QString GetText() const override;
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
};

class CNutrientListRecommendationColumnProperties
    : public CNutrientListReportColumnProperties<CNutrientListRecommendationColumnItemProperties> {
 public:
  explicit CNutrientListRecommendationColumnProperties(const INutrientListRecommendationReport& report)
      : CNutrientListReportColumnProperties(report, "Rcmd") {}
};

// The analysis value in percent of the recommendation; empty without a value or a positive
// recommendation.
class CNutrientListPercentRecommendationColumnItemProperties : public CNutrientListReportColumnItemProperties {
 public:
  using CNutrientListReportColumnItemProperties::CNutrientListReportColumnItemProperties;
  QString GetText() const override;
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
};

class CNutrientListPercentRecommendationColumnProperties
    : public CNutrientListReportColumnProperties<CNutrientListPercentRecommendationColumnItemProperties> {
 public:
  explicit CNutrientListPercentRecommendationColumnProperties(const INutrientListRecommendationReport& report)
      : CNutrientListReportColumnProperties(report, "% Rcmd") {}
};

// ---- Per 100g --------------------------------------------------------------------------------------

// The foodlist's value of the key for 100 g (format 6, source mode 1), taken when the cell is
// made; "> " first when FlagMissingValues is set and the value is partial.
class CNutrientListPer100gColumnItemProperties : public CNutrientListReportColumnItemProperties {
 public:
  CNutrientListPer100gColumnItemProperties(int nutrientKey, const INutrientListRecommendationReport& report,
                                           double value, bool missing)
      : CNutrientListReportColumnItemProperties(nutrientKey, report), m_value(value), m_missing(missing) {}
  QString GetText() const override;
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;

 private:
  double m_value;
  bool m_missing;
};

// The foodlist is the recipe of the report's document, asked for each cell (not owned).
class CNutrientListPer100gColumnProperties : public CNutrientListColumnProperties {
 public:
  CNutrientListPer100gColumnProperties(const INutrientListRecommendationReport& report,
                                       IReportDocumentFoodlist& foodlist)
      : m_report(report), m_foodlist(foodlist) {}
  QString GetCaption() const override { return QStringLiteral("Per 100g"); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override;

 private:
  const INutrientListRecommendationReport& m_report;
  IReportDocumentFoodlist& m_foodlist;
};
