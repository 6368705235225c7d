#pragma once
// "Selected Objects": the rows of a selection, 200 to a page, with the paging controls and the
// record number edit. It only shows rows: it changes neither the list nor the settings.
#include "shell/IBaseFoodListDialog.h"
#include "shell/RecordPager.h"
#include "shell/SelectDialog.h"

class CBaseFoodTreeReportControl;
class CProxyBaseFoodList;
class PagerBar;

class CSelectedDocsDialog : public CSelectDialog, public IBaseFoodListDialog {
  Q_OBJECT
 public:
  // The list is not owned and must outlive the dialog.
  CSelectedDocsDialog(const CProxyBaseFoodList& rows, QWidget* parent = nullptr);

  ObjectKey GetSelectedObjectKey() const override { return ObjectKey(-1, -1, 0); }
  bool ShowTARQCodeColumn() const override { return true; }
  bool ShowUserCodeColumn() const override { return true; }
  bool ShowProductColumn() const override { return true; }
  bool ShowSupplierColumn() const override { return true; }
  bool ShowUSDACodeColumn() const override { return true; }

  void ShowPage();
  CBaseFoodTreeReportControl* GetReportControl() const { return m_grid; }
  const RecordPager& Pager() const { return m_pager; }
  PagerBar* Paging() const { return m_bar; }

 protected:
  void OnInitDialog() override;

 private:
  const CProxyBaseFoodList& m_source;
  RecordPager m_pager;
  CBaseFoodTreeReportControl* m_grid;
  PagerBar* m_bar;
};
