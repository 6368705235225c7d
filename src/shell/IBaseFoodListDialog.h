#pragma once
// What a window that shows an item tree grid answers about the grid's optional columns: the
// grid shows each of them only when its own display option and this answer are both true.
class IBaseFoodListDialog {
 public:
  virtual ~IBaseFoodListDialog() = default;
  virtual bool ShowTARQCodeColumn() const = 0;
  virtual bool ShowUserCodeColumn() const = 0;
  virtual bool ShowProductColumn() const = 0;
  virtual bool ShowSupplierColumn() const = 0;
  virtual bool ShowUSDACodeColumn() const = 0;
};
