#pragma once
// A page that shows found items in an item tree grid with every optional column its user
// switches on. It names no chosen item.
#include "shell/IBaseFoodListDialog.h"
#include "shell/SelectPage.h"

class CBaseFoodTreeReportControl;
class CProxyBaseFoodList;
class CVardolinDoc;

class CBaseFoodTreePage : public CSelectPage, public IBaseFoodListDialog {
  Q_OBJECT
 public:
  CBaseFoodTreePage(CVardolinDoc& document, int dialogId, const QString& title, const QString& caption);

  ObjectKey GetSelectedKey() const override { return ObjectKey(-1, -1, 0); }
  bool ShowTARQCodeColumn() const override { return true; }
  bool ShowUserCodeColumn() const override { return true; }
  bool ShowProductColumn() const override { return true; }
  bool ShowSupplierColumn() const override { return true; }
  bool ShowUSDACodeColumn() const override { return true; }

  virtual CBaseFoodTreeReportControl* GetTreeControl() const = 0;
  // Shows the rows in the tree, columns rebuilt.
  void FillTree(const CProxyBaseFoodList& rows);

  void OnInitDialog() override;

 protected:
  CVardolinDoc& m_document;

 private:
  QString m_title;
};
