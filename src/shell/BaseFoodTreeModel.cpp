/*
 * Presents a food list as a two-level tree, items with their yields below, to Qt's views. Fill
 * puts all rows in one flat store, m_rows; m_topRows holds the items' indexes in display order,
 * and each item lists its yields' indexes. A model index carries its store index plus one as
 * internal id, so sort only reorders m_topRows and the ids stay good. Columns are a separate list
 * made by BuildColumns from the flags and nutrient criteria; changing either shows only after
 * BuildColumns runs again. Display and sorting both take their text from CellText.
 */
#include "shell/BaseFoodTreeModel.h"

#include <algorithm>

#include "platform/LogFont.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "shell/IBaseFoodListDialog.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace {

// A row's internal id: its index in the row store plus one (0 marks the invisible root).
quintptr IdOf(int row) { return static_cast<quintptr>(row) + 1; }

}  // namespace

BaseFoodTreeModel::BaseFoodTreeModel(QObject* parent) : QAbstractItemModel(parent) { BuildColumns(); }

// A column stays on only when the caller asks for it and the owner, if there is one, offers it.
// Only the flags change here; BuildColumns turns them into columns.
void BaseFoodTreeModel::SetColumnFlags(bool tarqCode, bool usdaCode, bool product, bool supplier, bool userCode) {
  m_tarqCode = tarqCode && (!m_owner || m_owner->ShowTARQCodeColumn());
  m_usdaCode = usdaCode && (!m_owner || m_owner->ShowUSDACodeColumn());
  m_product = product && (!m_owner || m_owner->ShowProductColumn());
  m_supplier = supplier && (!m_owner || m_owner->ShowSupplierColumn());
  m_userCode = userCode && (!m_owner || m_owner->ShowUserCodeColumn());
}

void BaseFoodTreeModel::GetColumnFlags(bool& tarqCode, bool& usdaCode, bool& product, bool& supplier,
                                       bool& userCode) const {
  tarqCode = m_tarqCode;
  usdaCode = m_usdaCode;
  product = m_product;
  supplier = m_supplier;
  userCode = m_userCode;
}

void BaseFoodTreeModel::SetNutrientCriteria(const CNutrientSearchCriteria& criteria) { m_criteria.Copy(criteria); }

bool BaseFoodTreeModel::Allows(int id) const {
  // Without an owner every toggle is allowed. The range test relies on ToggleUserCode being the
  // lowest and ToggleSupplier the highest of the toggle ids, so a new toggle must be numbered
  // between them.
  if (!m_owner) return id >= ToggleUserCode && id <= ToggleSupplier;
  switch (id) {
    case ToggleUserCode:
      return m_owner->ShowUserCodeColumn();
    case ToggleTarqCode:
      return m_owner->ShowTARQCodeColumn();
    case ToggleUSDACode:
      return m_owner->ShowUSDACodeColumn();
    case ToggleProduct:
      return m_owner->ShowProductColumn();
    case ToggleSupplier:
      return m_owner->ShowSupplierColumn();
    default:
      return false;
  }
}

// Hands out the flag's address so that ToggleColumn can flip it in place; null for an id that is
// no column toggle.
bool* BaseFoodTreeModel::FlagOf(int id) {
  switch (id) {
    case ToggleUserCode:
      return &m_userCode;
    case ToggleTarqCode:
      return &m_tarqCode;
    case ToggleUSDACode:
      return &m_usdaCode;
    case ToggleProduct:
      return &m_product;
    case ToggleSupplier:
      return &m_supplier;
    default:
      return nullptr;
  }
}

std::vector<BaseFoodTreeModel::ColumnMenuItem> BaseFoodTreeModel::ColumnMenu() const {
  const ColumnMenuItem all[] = {
      {ToggleUserCode, QStringLiteral("&User Code"), QStringLiteral("Show or hide the User code column."), m_userCode},
      {ToggleTarqCode, QStringLiteral("&TARQ Code"), QStringLiteral("Show or hide the TARQ code column."), m_tarqCode},
      {ToggleUSDACode, QStringLiteral("&USDA Code"), QStringLiteral("Show or hide USDA code column."), m_usdaCode},
      {ToggleProduct, QStringLiteral("&Product"), QStringLiteral("Show or hide the Product column."), m_product},
      {ToggleSupplier, QStringLiteral("&Supplier"), QStringLiteral("Show or hide the Supplier column."), m_supplier},
  };
  std::vector<ColumnMenuItem> items;
  // The last field is the flag's present state, copied when the menu is made, so a menu kept
  // across a toggle is out of date.
  for (const ColumnMenuItem& item : all)
    if (Allows(item.id)) items.push_back(item);
  return items;
}

bool BaseFoodTreeModel::ToggleColumn(int id) {
  bool* flag = FlagOf(id);
  // An unknown or disallowed id changes nothing. After true the caller still has to run
  // BuildColumns for the view to follow.
  if (!flag || !Allows(id)) return false;
  *flag = !*flag;
  return true;
}

// Replaces the columns inside a model reset and leaves the rows alone, so no new Fill is needed.
// With two nutrient criteria shown and only the user code on, the result is five columns: name,
// weight, the two nutrients and the user code.
void BaseFoodTreeModel::BuildColumns() {
  beginResetModel();
  m_columns.clear();
  m_columns.push_back({ColumnKind::ItemName, QStringLiteral("Item Name"), 225, Qt::AlignLeft, -1});
  // The weight column comes and goes with the nutrients; with no criteria neither appears. The
  // last field of a column is its nutrient key, -1 for the other kinds.
  if (m_showNutrients && m_criteria.GetCount() > 0) {
    m_columns.push_back({ColumnKind::GramWeight, QStringLiteral("Weight (g)"), 75, Qt::AlignRight, -1});
    for (int i = 0; i < m_criteria.GetCount(); ++i) {
      const int key = m_criteria.GetKeyAt(i);
      m_columns.push_back({ColumnKind::Nutrient, GetNutrientInfo(key).GetNameWithUnit(), 75, Qt::AlignRight, key});
    }
  }
  if (m_userCode) m_columns.push_back({ColumnKind::UserCode, QStringLiteral("User Code"), 75, Qt::AlignRight, -1});
  if (m_tarqCode) m_columns.push_back({ColumnKind::TarqCode, QStringLiteral("TARQ Code"), 75, Qt::AlignRight, -1});
  if (m_usdaCode) m_columns.push_back({ColumnKind::USDACode, QStringLiteral("USDA Code"), 75, Qt::AlignRight, -1});
  if (m_product) m_columns.push_back({ColumnKind::Product, QStringLiteral("Product"), 75, Qt::AlignLeft, -1});
  if (m_supplier) m_columns.push_back({ColumnKind::Supplier, QStringLiteral("Supplier"), 75, Qt::AlignLeft, -1});
  endResetModel();
}

// Replaces all rows and returns the number of items, yields not counted. Two items, the first with
// two yields, give store rows 0 (item), 1 and 2 (its yields) and 3 (item); m_topRows becomes {0,
// 3}, the children of row 0 are {1, 2}, and the answer is 2.
int BaseFoodTreeModel::Fill(const CProxyBaseFoodList& list, bool withYields) {
  beginResetModel();
  m_rows.clear();
  m_topRows.clear();
  CProxyBaseFood source;
  for (int i = 0; i < list.GetCount(); ++i) {
    list.GetAt(i, source);
    Row item;
    item.data = source;
    // Only the item row gets the blanks; its yield rows are copied from source and keep the empty
    // name.
    if (item.data.GetName().isEmpty()) item.data.SetName(QStringLiteral("    "));
    // The item row selects no yield and carries yield key 1, whatever key the source came with;
    // each yield row below gets its own yield's index and key.
    item.data.SetSelectedYieldIndex(-1);
    ObjectKey key = item.data.GetObjectKey();
    key.SetYieldKey(1);
    item.data.SetObjectKey(key);
    const int itemIndex = static_cast<int>(m_rows.size());
    m_rows.push_back(item);
    m_topRows.push_back(itemIndex);
    if (!withYields) continue;
    for (int y = 0; y < source.GetYieldCount(); ++y) {
      Row yield;
      yield.data = source;
      yield.data.SetSelectedYieldIndex(y);
      ObjectKey yieldKey = source.GetObjectKey();
      yieldKey.SetYieldKey(source.GetYieldAt(y).GetKey());
      yield.data.SetObjectKey(yieldKey);
      yield.parent = itemIndex;
      // The child's index is the store's size before the yield is pushed, so this must come before
      // the push_back. The item is reached by index each time, as a reference to it would dangle
      // once the vector reallocates.
      m_rows[static_cast<size_t>(itemIndex)].children.push_back(static_cast<int>(m_rows.size()));
      m_rows.push_back(yield);
    }
  }
  endResetModel();
  return static_cast<int>(m_topRows.size());
}

void BaseFoodTreeModel::Clear() {
  beginResetModel();
  m_rows.clear();
  m_topRows.clear();
  endResetModel();
}

// Null for an invalid index, one of another model, or id 0, which would wrap round when one is
// taken off. The pointer leads into m_rows and is good only until the next Fill or Clear.
const CProxyBaseFood* BaseFoodTreeModel::RowData(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this || index.internalId() == 0) return nullptr;
  return &m_rows[static_cast<size_t>(index.internalId() - 1)].data;
}

void BaseFoodTreeModel::RowColours(int objectType, int key, QColor& text, QColor& background) {
  const CPreferences& prefs = util::Preferences();
  // Whether the key is a user's matters only for types 1 and 2; types 7 and 8 have one pair of
  // colours each, and other types stay black on white.
  const bool user = IsUserKey(key);
  COLORREF fore = RGB(0, 0, 0), back = RGB(255, 255, 255);
  switch (objectType) {
    case 1:
      fore = user ? prefs.UserIngredientTextColor : prefs.TARQIngredientTextColor;
      back = user ? prefs.UserIngredientBackgroundColor : prefs.TARQIngredientBackgroundColor;
      break;
    case 2:
      fore = user ? prefs.UserRecipeTextColor : prefs.TARQRecipeTextColor;
      back = user ? prefs.UserRecipeBackgroundColor : prefs.TARQRecipeBackgroundColor;
      break;
    case 7:
      fore = prefs.MealTextColor;
      back = prefs.MealBackgroundColor;
      break;
    case 8:
      fore = prefs.IntakeTextColor;
      back = prefs.IntakeBackgroundColor;
      break;
    default:
      break;
  }
  text = platform::ColorFromColorRef(fore);
  background = platform::ColorFromColorRef(back);
}

// Weights and codes of zero or less give an empty text, and so does a nutrient the row has no
// value for; a nutrient value that is found is formatted even when it is zero. Sorting treats the
// empty texts apart, so a change here also changes the order.
QString BaseFoodTreeModel::CellText(const Row& row, const Column& column) const {
  const CProxyBaseFood& data = row.data;
  switch (column.kind) {
    case ColumnKind::ItemName:
      return data.GetDisplayName();
    case ColumnKind::GramWeight:
      return data.GetBasisWeight() > 0 ? FormatNumberText(data.GetBasisWeight(), -1, false) : QString();
    case ColumnKind::Nutrient: {
      CNutrientSearchCriterion value;
      return data.FindNutrientValue(value, column.nutrientKey) ? FormatNumberText(value.GetValue(), -1, false)
                                                               : QString();
    }
    case ColumnKind::UserCode:
      return data.GetUserCode();
    case ColumnKind::TarqCode:
      return data.GetTarqCode() > 0 ? QString::number(data.GetTarqCode()) : QString();
    case ColumnKind::USDACode:
      return data.GetUSDACode() > 0 ? QString::number(data.GetUSDACode()) : QString();
    case ColumnKind::Product:
      return data.GetProductName();
    case ColumnKind::Supplier:
      return data.GetSupplierName();
  }
  return {};
}

// The row is the place on screen, the id the place in the store: in Fill's example the second item
// is row 1 with id 4, its store index 3 plus one.
QModelIndex BaseFoodTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount(parent)) return {};
  if (!parent.isValid()) {
    if (row >= static_cast<int>(m_topRows.size())) return {};
    return createIndex(row, column, IdOf(m_topRows[static_cast<size_t>(row)]));
  }
  if (parent.internalId() == 0) return {};
  const Row& owner = m_rows[static_cast<size_t>(parent.internalId() - 1)];
  if (row >= static_cast<int>(owner.children.size())) return {};
  return createIndex(row, column, IdOf(owner.children[static_cast<size_t>(row)]));
}

// A negative parent marks an item row, which has no parent index. For a yield the item's current
// place is searched in m_topRows, since a sort may have moved it; the index is given in column 0,
// the only column with children.
QModelIndex BaseFoodTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  const int parentRow = m_rows[static_cast<size_t>(child.internalId() - 1)].parent;
  if (parentRow < 0) return {};
  const auto found = std::find(m_topRows.begin(), m_topRows.end(), parentRow);
  return createIndex(static_cast<int>(found - m_topRows.begin()), 0, IdOf(parentRow));
}

int BaseFoodTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_topRows.size());
  // Qt's convention: children hang under column 0 only, so the other cells of an item row report
  // none.
  if (parent.column() != 0 || parent.internalId() == 0) return 0;
  return static_cast<int>(m_rows[static_cast<size_t>(parent.internalId() - 1)].children.size());
}

int BaseFoodTreeModel::columnCount(const QModelIndex&) const { return static_cast<int>(m_columns.size()); }

QVariant BaseFoodTreeModel::data(const QModelIndex& index, int role) const {
  const CProxyBaseFood* rowData = RowData(index);
  // RowData has checked the row, not the column: an index kept from before BuildColumns dropped
  // columns could lie past the end.
  if (!rowData || index.column() >= columnCount()) return {};
  const Column& column = m_columns[static_cast<size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return CellText(m_rows[static_cast<size_t>(index.internalId() - 1)], column);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
      QColor text, background;
      RowColours(rowData->GetObjectType(), rowData->GetKey(), text, background);
      return role == Qt::ForegroundRole ? text : background;
    }
    default:
      return {};
  }
}

QVariant BaseFoodTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const Column& column = m_columns[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return column.caption;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
  return {};
}

// Sorts the items by their shown text; yields stay in their order under each item.
void BaseFoodTreeModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  const Column& by = m_columns[static_cast<size_t>(column)];
  auto less = [this, &by](int a, int b) {
    const QString left = CellText(m_rows[static_cast<size_t>(a)], by);
    const QString right = CellText(m_rows[static_cast<size_t>(b)], by);
    // Empty cells come before filled ones, so they lead an ascending sort and end a descending
    // one. Two empty cells count as equal.
    if (left.isEmpty() || right.isEmpty()) return left.isEmpty() && !right.isEmpty();
    // Numbers by their value, read as the report rows read theirs.
    double l = 0, r = 0;
    // By value, "9" comes before "10"; as text it would come after. If either text is not a
    // number, both are compared as text in the locale's order.
    if (TextToDouble(left, l) && TextToDouble(right, r)) return l < r;
    return QString::localeAwareCompare(left, right) < 0;
  };
  // Must go out before the persistent indexes are read: views and proxies may make theirs in
  // answer to this signal, and those have to be moved too.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> rowIds;
  for (const QModelIndex& index : before) rowIds.push_back(static_cast<int>(index.internalId()));
  // Only m_topRows is permuted, so store indexes, parents and children all stay valid. Descending
  // swaps the arguments instead of reversing the result, which keeps equal rows in their previous
  // order: sorting by supplier and then by product leaves the suppliers in order within one
  // product.
  if (order == Qt::AscendingOrder)
    std::stable_sort(m_topRows.begin(), m_topRows.end(), less);
  else
    std::stable_sort(m_topRows.begin(), m_topRows.end(), [&less](int a, int b) { return less(b, a); });
  // Yield rows keep their places under their items; item rows move with the sort.
  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i) {
    const QModelIndex& old = before.at(i);
    const int rowIndex = rowIds[static_cast<size_t>(i)] - 1;
    if (rowIndex < 0 || m_rows[static_cast<size_t>(rowIndex)].parent >= 0) {
      after << old;
      continue;
    }
    const auto found = std::find(m_topRows.begin(), m_topRows.end(), rowIndex);
    // Same id and column, new row: if {0, 3} was sorted to {3, 0}, the index with id 4 moves from
    // row 1 to row 0. Without this, selections and expanded items would point to whichever item
    // now stands at the old place.
    after << createIndex(static_cast<int>(found - m_topRows.begin()), old.column(), old.internalId());
  }
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Items and yields alike can be selected, and no cell can be edited.
Qt::ItemFlags BaseFoodTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
