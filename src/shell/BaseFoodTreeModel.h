#pragma once
// The rows and columns of the item tree grid: one row per found item and, when asked, one
// child row per further yield of the item. The item name column is always there; after a
// nutrient search a gram-weight column and one column per searched nutrient follow it; then
// the user code, TARQ code, USDA code, product and supplier columns that are switched on and
// that the owning window allows. Every row keeps a copy of its search row, from which the
// windows take what the user picked. Rows are drawn in the colours of their item's kind.
#include <QAbstractItemModel>
#include <QColor>
#include <vector>

#include "food/ProxyBaseFood.h"
#include "util/NutrientSearchCriteria.h"

class IBaseFoodListDialog;

class BaseFoodTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum class ColumnKind { ItemName, GramWeight, Nutrient, UserCode, TarqCode, USDACode, Product, Supplier };
  struct Column {
    ColumnKind kind = ColumnKind::ItemName;
    QString caption;
    int width = 75;
    Qt::Alignment alignment = Qt::AlignLeft;
    int nutrientKey = -1;
  };

  // The column menu of the selection dialogs: one item per optional column that the owner
  // allows, checked while the column is shown.
  enum ColumnCommand { ToggleUserCode = 51980, ToggleTarqCode, ToggleUSDACode, ToggleProduct, ToggleSupplier };
  struct ColumnMenuItem {
    int id = 0;
    QString text;
    QString statusTip;
    bool checked = false;
  };

  explicit BaseFoodTreeModel(QObject* parent = nullptr);

  // The window whose answers limit the optional columns (not owned; null allows every one).
  void SetListDialog(const IBaseFoodListDialog* owner) { m_owner = owner; }
  // Each flag is stored as given and allowed by the owner.
  void SetColumnFlags(bool tarqCode, bool usdaCode, bool product, bool supplier, bool userCode);
  void GetColumnFlags(bool& tarqCode, bool& usdaCode, bool& product, bool& supplier, bool& userCode) const;
  void SetShowNutrientColumns(bool show) { m_showNutrients = show; }
  bool GetShowNutrientColumns() const { return m_showNutrients; }
  void SetNutrientCriteria(const CNutrientSearchCriteria& criteria);
  std::vector<ColumnMenuItem> ColumnMenu() const;
  // Shows or hides the column of a column menu command (the columns are rebuilt by the owner
  // after); false for another id or a column the owner does not allow.
  bool ToggleColumn(int id);

  // Rebuilds the columns from the flags and the nutrient criteria; the rows stay.
  void BuildColumns();
  const std::vector<Column>& Columns() const { return m_columns; }

  // Replaces every row by the rows of the list (with their further yields as child rows when
  // asked); answers the number of item rows.
  int Fill(const CProxyBaseFoodList& list, bool withYields);
  void Clear();
  // The copy of the search row behind an index (an item or one of its yields); null for an
  // invalid index.
  const CProxyBaseFood* RowData(const QModelIndex& index) const;

  // The text and background colour of a row of the object type and key.
  static void RowColours(int objectType, int key, QColor& text, QColor& background);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Orders the item rows by the column's texts (numbers by value, an empty cell first); each
  // item keeps its yields below it.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  struct Row {
    CProxyBaseFood data;
    int parent = -1;  // index of the item row of a yield row
    std::vector<int> children;
  };
  QString CellText(const Row& row, const Column& column) const;
  bool Allows(int id) const;
  bool* FlagOf(int id);

  const IBaseFoodListDialog* m_owner = nullptr;
  bool m_tarqCode = false, m_usdaCode = false, m_product = false, m_supplier = false, m_userCode = false;
  bool m_showNutrients = false;
  CNutrientSearchCriteria m_criteria;
  std::vector<Column> m_columns;
  std::vector<Row> m_rows;     // items and yields
  std::vector<int> m_topRows;  // the item rows in order
};
