#pragma once
// The clinical-list members of the column family: one row per clinical tracking entry of a
// person, 28 columns by their index in the clinical display-columns choice
// (CClinicalDisplayColsInfo): the date, two texts, the weight, two blood pressures and 22
// laboratory values. Caption and width are read from the user's choice each time they are
// asked. Every cell is black on white; a value below 0 was not recorded and shows empty.
#include <memory>

#include "person/PersonTracking.h"
#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

namespace reportframework {
class ReportRecordItem;
}

class CClinicalListColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CClinicalListColumnItemProperties(const CPersonTrackingItem& entry) : m_entry(entry) {}
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  const CPersonTrackingItem& GetEntry() const { return m_entry; }

 private:
  const CPersonTrackingItem& m_entry;
};

class IClinicalListColumnProperties {
 public:
  virtual ~IClinicalListColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CPersonTrackingItem& entry) const = 0;
};

class CClinicalListColumnProperties : public CColumnProperties, public IClinicalListColumnProperties {
 public:
  // The caption (the choice's name up to its comma) and width of the column's index.
  explicit CClinicalListColumnProperties(int columnIndex) : m_columnIndex(columnIndex) {}
  QString GetCaption() const override;
  int GetWidth() const override;
  int GetAlignment() const override { return m_columnIndex <= 2 ? 0 : 2; }
  int GetColumnIndex() const { return m_columnIndex; }
  // Nothing without a cell; else the cell applied (caption only when empty) and the item's data
  // set to the entry's day (GetDateSortValue), by which the person report finds the entry again.
  virtual void FillRecordItem(const CPersonTrackingItem& entry, reportframework::ReportRecordItem& item);

 private:
  int m_columnIndex;
};

// ---- Cells -----------------------------------------------------------------------------------------

// The entry's date in the DateFormat preference.
class CClinicalListModifyDateColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  using CClinicalListColumnItemProperties::CClinicalListColumnItemProperties;
  QString GetText() const override;
};

class CClinicalListNotesColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  using CClinicalListColumnItemProperties::CClinicalListColumnItemProperties;
  QString GetText() const override { return GetEntry().GetNotes(); }
};

class CClinicalListMedicationsColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  using CClinicalListColumnItemProperties::CClinicalListColumnItemProperties;
  QString GetText() const override { return GetEntry().GetMedications(); }
};

// The weight in kilograms (StandardOfMeasure 1) or pounds.
class CClinicalListWeightColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  using CClinicalListColumnItemProperties::CClinicalListColumnItemProperties;
  QString GetText() const override;
};

// A blood pressure as a whole number.
template <int (CPersonTrackingItem::*Value)() const>
class CClinicalListPressureColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  using CClinicalListColumnItemProperties::CClinicalListColumnItemProperties;
  QString GetText() const override {
    const int value = (GetEntry().*Value)();
    return value >= 0 ? QString::number(value) : QString();
  }
};

// A laboratory value in the NumberOfDecimals preference.
class CClinicalListLabColumnItemProperties : public CClinicalListColumnItemProperties {
 public:
  CClinicalListLabColumnItemProperties(const CPersonTrackingItem& entry, int lab)
      : CClinicalListColumnItemProperties(entry), m_lab(lab) {}
  QString GetText() const override;

 private:
  int m_lab;
};

// ---- Columns ---------------------------------------------------------------------------------------

template <class Cell, int Index>
class CClinicalListCellColumnProperties : public CClinicalListColumnProperties {
 public:
  CClinicalListCellColumnProperties() : CClinicalListColumnProperties(Index) {}
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CPersonTrackingItem& entry) const override {
    return std::make_unique<Cell>(entry);
  }
};

// The laboratory columns follow the pressures: column index = lab + 6.
template <int Lab>
class CClinicalListLabColumnProperties : public CClinicalListColumnProperties {
 public:
  CClinicalListLabColumnProperties() : CClinicalListColumnProperties(Lab + kFirstLabColumn) {}
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CPersonTrackingItem& entry) const override {
    return std::make_unique<CClinicalListLabColumnItemProperties>(entry, Lab);
  }
  static constexpr int kFirstLabColumn = 6;
};

// The column (not its caption) is called "Weight": the caption adds " (kg)" or " (lb)".
class CClinicalListWeightColumnProperties
    : public CClinicalListCellColumnProperties<CClinicalListWeightColumnItemProperties, 3> {
 public:
  QString GetCaption() const override;
};

using CClinicalListModifyDateColumnProperties =
    CClinicalListCellColumnProperties<CClinicalListModifyDateColumnItemProperties, 0>;
using CClinicalListNotesColumnProperties = CClinicalListCellColumnProperties<CClinicalListNotesColumnItemProperties, 1>;
using CClinicalListMedicationsColumnProperties =
    CClinicalListCellColumnProperties<CClinicalListMedicationsColumnItemProperties, 2>;
using CClinicalListBPSystolicColumnItemProperties =
    CClinicalListPressureColumnItemProperties<&CPersonTrackingItem::GetBPSystolic>;
using CClinicalListBPDiastolicColumnItemProperties =
    CClinicalListPressureColumnItemProperties<&CPersonTrackingItem::GetBPDiastolic>;
using CClinicalListBPSystolicColumnProperties =
    CClinicalListCellColumnProperties<CClinicalListBPSystolicColumnItemProperties, 4>;
using CClinicalListBPDiastolicColumnProperties =
    CClinicalListCellColumnProperties<CClinicalListBPDiastolicColumnItemProperties, 5>;
using CClinicalListGlucoseVenousColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kGlucoseVenous>;
using CClinicalListGlucoseCapillaryColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kGlucoseCapillary>;
using CClinicalListHGBA1CColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kHgbA1c>;
using CClinicalListAlbuminColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kAlbumin>;
using CClinicalListTransferinColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kTransferrin>;
using CClinicalListHemoglobinColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kHemoglobin>;
using CClinicalListHemocritColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kHematocrit>;
using CClinicalListIronColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kIron>;
using CClinicalListFerritinColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kFerritin>;
using CClinicalListTIBCColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kTIBC>;
using CClinicalListMCVColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kMCV>;
using CClinicalListSodiumColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kSodium>;
using CClinicalListPotassiumColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kPotassium>;
using CClinicalListCholesterolTotalColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kCholesterolTotal>;
using CClinicalListCholesterolHDLColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kCholesterolHDL>;
using CClinicalListCholesterolLDLColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kCholesterolLDL>;
using CClinicalListTrigliceridesColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kTriglycerides>;
using CClinicalListAlkalinePhosphateColumnProperties =
    CClinicalListLabColumnProperties<CPersonTrackingItem::kAlkalinePhosphatase>;
using CClinicalListASTColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kAST>;
using CClinicalListALTColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kALT>;
using CClinicalListBUNColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kBUN>;
using CClinicalListCreatinineColumnProperties = CClinicalListLabColumnProperties<CPersonTrackingItem::kCreatinine>;

// The column of a clinical choice index (0 to 27); null for another index. The person report's
// Clinical section makes one per shown index, in the user's order.
std::unique_ptr<CClinicalListColumnProperties> CreateClinicalListColumn(int columnIndex);
