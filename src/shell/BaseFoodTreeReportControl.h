#pragma once
// The item tree grid: the found items of a search (with their further yields as child rows when
// asked) in the columns of BaseFoodTreeModel, one row selected at a time. The export pages show
// it as it is; the selection dialogs use CSelectBaseFoodTreeReportControl, which adds the
// column menu and the double click.
#include <QTreeView>

#include "shell/BaseFoodTreeModel.h"

class IBaseFoodListDialog;

class CBaseFoodTreeReportControl : public QTreeView {
  Q_OBJECT
 public:
  explicit CBaseFoodTreeReportControl(QWidget* parent = nullptr);

  // Keeps the owner, whose answers limit the optional columns.
  void Initialize(const IBaseFoodListDialog* owner);
  void SetColumnFlags(bool tarqCode, bool usdaCode, bool product, bool supplier, bool userCode);
  void GetColumnFlags(bool& tarqCode, bool& usdaCode, bool& product, bool& supplier, bool& userCode) const;
  void SetShowNutrientColumns(bool show) { m_model->SetShowNutrientColumns(show); }
  bool GetShowNutrientColumns() const { return m_model->GetShowNutrientColumns(); }
  void SetNutrientCriteria(const CNutrientSearchCriteria& criteria) { m_model->SetNutrientCriteria(criteria); }
  // Rebuilds the columns (which drops the sort order).
  void BuildColumns();
  // Replaces the rows; answers the number of item rows. Items with yields show expanded.
  int Fill(const CProxyBaseFoodList& list, bool withYields);
  // Widens each column after the name to its caption and to the texts of the rows shown (user
  // codes, product names), as far as 200 pixels; for rows that the model took in directly.
  // A column is never made narrower. The name then widens into the room the view has left,
  // as far as its longest name (again whenever the view grows).
  void FitColumnsToTexts();
  void RemoveAllRecords() { m_model->Clear(); }
  // The rows shown: item rows and the yield rows of expanded items.
  int GetRowCount() const;
  // Selects the shown row at the index, when there is one.
  void SelectRow(int index);
  int GetSelectedCount() const;
  // The search row of the index-th selected row; null when there is none.
  const CProxyBaseFood* GetSelectedRowData(int index) const;
  // The position among the shown rows of the index-th selected row; -1 when there is none.
  int GetSelectedRowIndex(int index) const;

  BaseFoodTreeModel* Model() const { return m_model; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Widens the name column into the room left of the view, up to its longest text.
  void FitNameColumn();
  QModelIndex ShownRow(int position) const;
  int PositionOf(const QModelIndex& index) const;

  BaseFoodTreeModel* m_model;
};
