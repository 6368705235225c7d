/*
 * Stores an integer with each row and leaves the row's look to the subclass. The delegate passes
 * that integer to GetRowItem at each paint, so a changed description shows at the next repaint
 * without touching the rows.
 */
#include "shell/TARQColorListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(CTARQColorListBox* list) : QStyledItemDelegate(list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const COwnerDrawListItem row = m_list->GetRowItem(index.data(Qt::UserRole).toInt());
    row.Draw(*painter, option.rect, option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
             option.palette, option.font);
  }

 private:
  CTARQColorListBox* m_list;
};

}  // namespace

// The list is the delegate's parent and deletes it; setItemDelegate alone takes no ownership.
CTARQColorListBox::CTARQColorListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new RowDelegate(this)); }

int CTARQColorListBox::AddItemData(int itemData) {
  // Passing the list to the constructor already appends the item.
  auto* item = new QListWidgetItem(this);
  item->setData(Qt::UserRole, itemData);
  // The text serves keyboard search and accessibility; painting asks the subclass.
  item->setText(GetRowItem(itemData).GetText());
  return row(item);
}

int CTARQColorListBox::GetItemData(int rowIndex) const {
  const QListWidgetItem* it = item(rowIndex);
  // A row out of range gives -1, the same answer as a row that stores -1.
  return it ? it->data(Qt::UserRole).toInt() : -1;
}
