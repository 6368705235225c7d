#pragma once
// The record number edit of the paged item lists: it shows the range of the page ("1 to 200");
// the user types a record number and presses Enter, which asks the owner to go to that record
// and never presses the dialog's default button.
#include <QLineEdit>

class CRangeEdit : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 Q_SIGNALS:
  void goToRecord();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
