#pragma once
// The columns of the MyPlate grid, on the nutrient-list column family: each row is a group's
// nutrient (CMyPyramidInfo) in an intake or a recommendation row, and every cell reads the group
// record of the report handler. Text is black; the Group and Amount (Daily) cells of
// recommendation rows are grey (0xC0C0C0), every other cell white. The Comparison cells are bar
// cells of the group's colour (code 3) that stay with their column.
//
// The grid's paint manager (CMyPyramidReportPaintManager) draws the column lines, also beside
// the bar cells that the handler draws, and a line under each recommendation row only, so the
// two rows of a group stand together.
#include <QString>
#include <memory>

#include "report/framework/NutrientListBarGraphColumnProperties.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "report/framework/ReportRecordItem.h"
#include "report/framework/TARQReportPaintManager.h"

class CMyPyramidReportHandler;
struct MyPlateGroupRecord;

// A cell of the MyPlate grid: it knows whether its row is a recommendation row.
class CMyPyramidReportRecordItemText : public reportframework::ReportRecordItem {
 public:
  explicit CMyPyramidReportRecordItemText(bool recommendationRow) : m_recommendationRow(recommendationRow) {}
  bool IsRecommendationRow() const { return m_recommendationRow; }

 private:
  bool m_recommendationRow;
};

// What the handler asks of every MyPlate column.
class IMyPyramidColumnProperties {
 public:
  virtual ~IMyPyramidColumnProperties() = default;
  // Fills the item of the nutrient's row of the kind (CMyPyramidReportHandler::RowKind).
  virtual void FillItem(int nutrientKey, reportframework::ReportRecordItem& item, int rowKind) = 0;
};

// ---- Text cells --------------------------------------------------------------------------------

// The cell base: the handler's record of the key's group, the row kind; black on white.
class CMyPyramidColumnItemProperties : public CNutrientListColumnItemProperties {
 public:
  CMyPyramidColumnItemProperties(int nutrientKey, const CMyPyramidReportHandler& handler, int rowKind)
      : CNutrientListColumnItemProperties(nutrientKey), m_handler(handler), m_rowKind(rowKind) {}
  bool IsRecommendationRow() const;

 protected:
  int GetGroup() const;
  const MyPlateGroupRecord& GetRecord() const;
  // Grey in recommendation rows, else white.
  COLORREF GetRowBackground() const;

 private:
  const CMyPyramidReportHandler& m_handler;
  int m_rowKind;
};

// The intake or the recommended label of the group; grey in recommendation rows.
class CMyPyramidGroupNameColumnItemProperties : public CMyPyramidColumnItemProperties {
 public:
  using CMyPyramidColumnItemProperties::CMyPyramidColumnItemProperties;
  QString GetText() const override;
  COLORREF GetBackgroundColor() const override { return GetRowBackground(); }
};

// The percent text in intake rows; empty in recommendation rows.
class CMyPyramidPercentOfRecommendedColumnItemProperties : public CMyPyramidColumnItemProperties {
 public:
  using CMyPyramidColumnItemProperties::CMyPyramidColumnItemProperties;
  QString GetText() const override;
};

// The intake or the recommended amount; grey in recommendation rows.
class CMyPyramidAmountDailyColumnItemProperties : public CMyPyramidColumnItemProperties {
 public:
  using CMyPyramidColumnItemProperties::CMyPyramidColumnItemProperties;
  QString GetText() const override;
  COLORREF GetBackgroundColor() const override { return GetRowBackground(); }
};

// ---- Text columns ------------------------------------------------------------------------------

class CMyPyramidColumnProperties : public CNutrientListColumnProperties, public IMyPyramidColumnProperties {
 public:
  explicit CMyPyramidColumnProperties(const CMyPyramidReportHandler& handler) : m_handler(handler) {}
  // The cell of the key in a row of the kind.
  virtual std::unique_ptr<IColumnItemProperties> CreateRowItemProperties(int nutrientKey, int rowKind) const = 0;
  // The cell of an intake row.
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int nutrientKey) const override;
  // The cell applied to the item (its text, colours), then deleted.
  void FillItem(int nutrientKey, reportframework::ReportRecordItem& item, int rowKind) override;

 protected:
  const CMyPyramidReportHandler& m_handler;
};

// A text column of its caption, width and alignment whose cells are Cell.
template <class Cell>
class CMyPyramidTextColumnProperties : public CMyPyramidColumnProperties {
 public:
  CMyPyramidTextColumnProperties(const CMyPyramidReportHandler& handler, const char* caption, int width, int alignment)
      : CMyPyramidColumnProperties(handler), m_caption(caption), m_width(width), m_alignment(alignment) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return m_alignment; }
  std::unique_ptr<IColumnItemProperties> CreateRowItemProperties(int nutrientKey, int rowKind) const override {
    return std::make_unique<Cell>(nutrientKey, m_handler, rowKind);
  }

 private:
  const char* m_caption;
  int m_width;
  int m_alignment;
};

class CMyPyramidGroupNameColumnProperties
    : public CMyPyramidTextColumnProperties<CMyPyramidGroupNameColumnItemProperties> {
 public:
  explicit CMyPyramidGroupNameColumnProperties(const CMyPyramidReportHandler& handler)
      : CMyPyramidTextColumnProperties(handler, "Group", 220, 0) {}
};

class CMyPyramidPercentOfRecommendedColumnProperties
    : public CMyPyramidTextColumnProperties<CMyPyramidPercentOfRecommendedColumnItemProperties> {
 public:
  explicit CMyPyramidPercentOfRecommendedColumnProperties(const CMyPyramidReportHandler& handler)
      : CMyPyramidTextColumnProperties(handler, "Percent of Rec.", 100, 2) {}
};

class CMyPyramidAmountDailyColumnProperties
    : public CMyPyramidTextColumnProperties<CMyPyramidAmountDailyColumnItemProperties> {
 public:
  explicit CMyPyramidAmountDailyColumnProperties(const CMyPyramidReportHandler& handler)
      : CMyPyramidTextColumnProperties(handler, "Amount (Daily)", 150, 0) {}
};

// ---- The Comparison bars -----------------------------------------------------------------------

// The record's intake bar in intake rows, its recommended bar in recommendation rows, in the
// group's colour with the code 3; no text, white.
class CMyPyramidComparisonBarGraphColumnItemProperties : public CNutrientListBarGraphColumnItemProperties {
 public:
  static constexpr int kBarCode = 3;
  CMyPyramidComparisonBarGraphColumnItemProperties(int nutrientKey, const CMyPyramidReportHandler& handler,
                                                   int rowKind);
};

class CMyPyramidComparisonBarGraphColumnProperties : public CNutrientListBarGraphColumnProperties,
                                                     public IMyPyramidColumnProperties {
 public:
  explicit CMyPyramidComparisonBarGraphColumnProperties(const CMyPyramidReportHandler& handler) : m_handler(handler) {}
  QString GetCaption() const override { return QStringLiteral("Comparison"); }
  // The bar cell of an intake row.
  std::unique_ptr<CNutrientListBarGraphColumnItemProperties> CreateBarItemProperties(int nutrientKey) const override;
  // The cell applied without its text; the item points at the bar cell, which the column keeps.
  void FillItem(int nutrientKey, reportframework::ReportRecordItem& item, int rowKind) override;

 private:
  const CMyPyramidReportHandler& m_handler;
};

// ---- Paint manager -----------------------------------------------------------------------------

// The bar paint manager of the MyPlate grid: after each cell, the column line beside a bar cell
// (the handler draws those whole) and the line under a recommendation row, in the grid colour.
class CMyPyramidReportPaintManager : public CTARQReportPaintManager {
 public:
  void DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell) const override;
};
