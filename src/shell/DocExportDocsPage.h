#pragma once
// "Export Documents": the items that the export's selection found, 200 to a page, with the
// paging controls and the record number edit.
#include "shell/BaseFoodTreePage.h"
#include "shell/RecordPager.h"

class PagerBar;

class CDocExportDocsPage : public CBaseFoodTreePage {
  Q_OBJECT
 public:
  explicit CDocExportDocsPage(CVardolinDoc& document);

  CBaseFoodTreeReportControl* GetTreeControl() const override { return m_tree; }
  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;
  void OnInitDialog() override;

  const RecordPager& Pager() const { return m_pager; }
  PagerBar* Paging() const { return m_bar; }

 private:
  void OnGoToRecord(int rowOnPage);

  CBaseFoodTreeReportControl* m_tree;
  RecordPager m_pager;
  PagerBar* m_bar;
};
