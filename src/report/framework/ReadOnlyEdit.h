#pragma once
// A one-line edit whose text the program sets and the user cannot change, select or click:
// keyboard and mouse input (the wheel included) never reaches it. It can still take the focus.
#include <QLineEdit>

class CReadOnlyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CReadOnlyEdit(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
};
