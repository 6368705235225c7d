#pragma once
// The foodlist columns that show a check box instead of a text: the plain check-box column, the
// intake column of a diet log (checked when the intake counts in the analysis) and the allergen
// statement's group column; and the ingredient statement's name column, which adds the
// statement style's icon to the Name column.
#include "report/framework/FoodlistItemColumnProperties.h"

// An empty cell in the row's colours.
class CFoodlistItemCheckBoxColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  using CFoodlistColumnItemProperties::CFoodlistColumnItemProperties;
  QString GetText() const override { return {}; }
};

class CIntakeItemCheckBoxColumnItemProperties : public CFoodlistItemCheckBoxColumnItemProperties {
 public:
  using CFoodlistItemCheckBoxColumnItemProperties::CFoodlistItemCheckBoxColumnItemProperties;
};

class CAllergenStmtFoodlistItemCheckBoxColumnItemProperties : public CFoodlistItemCheckBoxColumnItemProperties {
 public:
  using CFoodlistItemCheckBoxColumnItemProperties::CFoodlistItemCheckBoxColumnItemProperties;
};

// Empty caption, width 18, centred; every row has an unchecked box.
class CFoodlistItemCheckBoxColumnProperties : public CFoodlistColumnProperties {
 public:
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 18; }
  int GetAlignment() const override { return 1; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistItemCheckBoxColumnItemProperties>(row);
  }
  // The item's caption is emptied and its colours and item data set (the flag is ignored);
  // then it gets a check box when the row has one.
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;
  virtual bool HasCheckBox(const CFoodlistItem&) const { return true; }
  virtual bool IsChecked(const CFoodlistItem&) const { return false; }
};

// Intake rows (type 8) have a box, checked when the intake counts in the analysis; the user
// may check it in the grid.
class CIntakeItemCheckBoxColumnProperties : public CFoodlistItemCheckBoxColumnProperties {
 public:
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CIntakeItemCheckBoxColumnItemProperties>(row);
  }
  bool HasCheckBox(const CFoodlistItem& row) const override;
  bool IsChecked(const CFoodlistItem& row) const override;
};

// A group of the allergen statement: the caption given, width 60, centred; an editable box,
// checked when the row's food is in the group.
class CAllergenStmtFoodlistItemCheckBoxColumnProperties : public CFoodlistColumnProperties {
 public:
  CAllergenStmtFoodlistItemCheckBoxColumnProperties(const QString& caption, int groupKey)
      : m_caption(caption), m_groupKey(groupKey) {}
  QString GetCaption() const override { return m_caption; }
  int GetWidth() const override { return 60; }
  int GetAlignment() const override { return 1; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CAllergenStmtFoodlistItemCheckBoxColumnItemProperties>(row);
  }
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;
  int GetGroupKey() const { return m_groupKey; }

 private:
  QString m_caption;
  int m_groupKey;
};

// The Name column of the ingredient statement's lines: the Name fill (a caption set before
// stays, whatever the flag), then a row that stands for a foodlist shows the icon of its
// statement style (style - 1).
class CIngredientStmtItemNameColumnProperties : public CFoodlistItemNameColumnProperties {
 public:
  void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption) override;
};
