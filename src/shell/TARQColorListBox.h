#pragma once
// The base of the coloured list boxes: each row keeps its item data (as a rule a database
// key), and the subclass says how the row of an item data looks; the list paints it. Items
// that users added are shown in blue text by the subclasses' rules.
#include <QListWidget>

#include "shell/OwnerDrawListItem.h"

class CTARQColorListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CTARQColorListBox(QWidget* parent = nullptr);

  // The colour of users' items.
  static QColor UserItemColour() { return QColor(0, 0, 198); }

  // Appends a row holding the item data.
  int AddItemData(int itemData);
  int GetItemData(int row) const;

  // The description of the row of the item data; called for every paint.
  virtual COwnerDrawListItem GetRowItem(int itemData) const = 0;
};
