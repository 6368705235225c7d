#pragma once
// The exercise-list members of the column family: one row per entry of a person's exercise log
// or day (an exercise day, type 16, or an activity of a day, type 6), in a tree grid whose Name
// column shows the expand buttons. The calorie columns take the person's REE.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"
#include "report/framework/FixedColumnProperties.h"

class CExerciseListItem;

namespace reportframework {
class ReportRecordItem;
}

// The cell base: the row (not owned); the colours of every exercise cell.
class CExerciseListColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CExerciseListColumnItemProperties(const CExerciseListItem& row) : m_row(row) {}
  // An absent activity or day: black on 0xBEBEDC; else the activity or day colours, black on
  // white for any other type.
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
  const CExerciseListItem& GetRow() const { return m_row; }

 private:
  const CExerciseListItem& m_row;
};

class IExerciseListColumnProperties {
 public:
  virtual ~IExerciseListColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CExerciseListItem& row) const = 0;
};

class CExerciseListColumnProperties : public CColumnProperties, public IExerciseListColumnProperties {
 public:
  // Nothing without a cell; else the cell applied with the caller's flag and the item's data set
  // to the row's item key.
  void FillRecordItem(const CExerciseListItem& row, reportframework::ReportRecordItem& item, bool keepCaption);
};

template <class Cell>
using CExerciseListFixedColumnProperties = CFixedColumnProperties<CExerciseListColumnProperties, Cell, CExerciseListItem>;

class CExerciseListItemNameColumnItemProperties : public CExerciseListColumnItemProperties {
 public:
  using CExerciseListColumnItemProperties::CExerciseListColumnItemProperties;
  QString GetText() const override;
};

// The METs of an activity or a day; empty for other rows.
class CExerciseListItemMetsColumnItemProperties : public CExerciseListColumnItemProperties {
 public:
  using CExerciseListColumnItemProperties::CExerciseListColumnItemProperties;
  QString GetText() const override;
};

// The duration as hours ":" minutes in two digits; empty for no duration.
class CExerciseListItemDurationColumnItemProperties : public CExerciseListColumnItemProperties {
 public:
  using CExerciseListColumnItemProperties::CExerciseListColumnItemProperties;
  QString GetText() const override;
};

// "Item Name", width 150, left; always the tree column.
class CExerciseListItemNameColumnProperties
    : public CExerciseListFixedColumnProperties<CExerciseListItemNameColumnItemProperties> {
 public:
  CExerciseListItemNameColumnProperties() : CFixedColumnProperties("Item Name", 150, 0) {}
  bool IsTreeColumn() const override { return true; }
};

class CExerciseListItemMetsColumnProperties
    : public CExerciseListFixedColumnProperties<CExerciseListItemMetsColumnItemProperties> {
 public:
  CExerciseListItemMetsColumnProperties() : CFixedColumnProperties("METs", 75, 2) {}
};

class CExerciseListItemDurationColumnProperties
    : public CExerciseListFixedColumnProperties<CExerciseListItemDurationColumnItemProperties> {
 public:
  CExerciseListItemDurationColumnProperties() : CFixedColumnProperties("Duration", 75, 2) {}
};

// The calorie cells: the row's calories for the person's REE (the NoDataString when absent).
class CExerciseListCaloriesColumnItemProperties : public CExerciseListColumnItemProperties {
 public:
  enum Kind { kREE, kActivity, kTotal };
  CExerciseListCaloriesColumnItemProperties(const CExerciseListItem& row, double ree, Kind kind)
      : CExerciseListColumnItemProperties(row), m_ree(ree), m_kind(kind) {}
  QString GetText() const override;

 private:
  double m_ree;
  Kind m_kind;
};

class CExerciseListItemREECaloriesColumnItemProperties : public CExerciseListCaloriesColumnItemProperties {
 public:
  CExerciseListItemREECaloriesColumnItemProperties(const CExerciseListItem& row, double ree)
      : CExerciseListCaloriesColumnItemProperties(row, ree, kREE) {}
};

class CExerciseListItemActivityCaloriesColumnItemProperties : public CExerciseListCaloriesColumnItemProperties {
 public:
  CExerciseListItemActivityCaloriesColumnItemProperties(const CExerciseListItem& row, double ree)
      : CExerciseListCaloriesColumnItemProperties(row, ree, kActivity) {}
};

class CExerciseListItemTotalCaloriesColumnItemProperties : public CExerciseListCaloriesColumnItemProperties {
 public:
  CExerciseListItemTotalCaloriesColumnItemProperties(const CExerciseListItem& row, double ree)
      : CExerciseListCaloriesColumnItemProperties(row, ree, kTotal) {}
};

// A calorie column: keeps the REE and hands it to each cell.
template <class Cell>
class CExerciseListCaloriesColumnProperties : public CExerciseListColumnProperties {
 public:
  CExerciseListCaloriesColumnProperties(double ree, const char* caption, int width)
      : m_ree(ree), m_caption(caption), m_width(width) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CExerciseListItem& row) const override {
    return std::make_unique<Cell>(row, m_ree);
  }
  double GetREE() const { return m_ree; }

 private:
  double m_ree;
  const char* m_caption;
  int m_width;
};

class CExerciseListItemREECaloriesColumnProperties
    : public CExerciseListCaloriesColumnProperties<CExerciseListItemREECaloriesColumnItemProperties> {
 public:
  explicit CExerciseListItemREECaloriesColumnProperties(double ree)
      : CExerciseListCaloriesColumnProperties(ree, "REE Calories", 90) {}
};

class CExerciseListItemActivityCaloriesColumnProperties
    : public CExerciseListCaloriesColumnProperties<CExerciseListItemActivityCaloriesColumnItemProperties> {
 public:
  explicit CExerciseListItemActivityCaloriesColumnProperties(double ree)
      : CExerciseListCaloriesColumnProperties(ree, "Activity Calories", 110) {}
};

class CExerciseListItemTotalCaloriesColumnProperties
    : public CExerciseListCaloriesColumnProperties<CExerciseListItemTotalCaloriesColumnItemProperties> {
 public:
  explicit CExerciseListItemTotalCaloriesColumnProperties(double ree)
      : CExerciseListCaloriesColumnProperties(ree, "Total Calories", 95) {}
};
