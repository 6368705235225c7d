#pragma once
// The narrow blank column that separates groups of columns; it belongs to no list kind and
// fills any row alike (empty text, white on white).
#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

class CSeparatorColumnItemProperties : public CColumnItemProperties {
 public:
  QString GetText() const override { return {}; }
  COLORREF GetTextColor() const override { return 0xFFFFFF; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
};

class CSeparatorColumnProperties : public CColumnProperties {
 public:
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 10; }
  int GetAlignment() const override { return 2; }
  bool IsSeparator() const override { return true; }

  void FillRecordItem(reportframework::ReportRecordItem& item, bool keepCaption);
};
