#pragma once
// The information box and the yes/no question that carry a "&Don't show this again." check
// box. The caller reads the check box after the run; Escape or the close box leaves it unset.
#include <QDialog>

class QCheckBox;
class QLabel;

class CStopShowDialogBase : public QDialog {
  Q_OBJECT
 public:
  bool DoNotShow() const { return m_doNotShow; }
  QCheckBox* CheckBox() const { return m_check; }

 protected:
  CStopShowDialogBase(const QString& text, QWidget* parent);
  // Reads the check box back, then ends with the result.
  void EndWith(int result);
  // Escape and the close box: cancel, the check box not read.
  void reject() override { done(2); }

  QCheckBox* m_check;
  class QHBoxLayout* m_buttons;

 private:
  bool m_doNotShow = false;
};

// OK only; answers 1 (OK), or 2 when left by Escape.
class CStopShowOKInfoMessageDialog : public CStopShowDialogBase {
  Q_OBJECT
 public:
  CStopShowOKInfoMessageDialog(const QString& text, QWidget* parent = nullptr);
};

// "&Yes" (6, default) and "&No" (7); 2 when left by Escape.
class CStopShowYesNoInfoDialog : public CStopShowDialogBase {
  Q_OBJECT
 public:
  CStopShowYesNoInfoDialog(const QString& text, QWidget* parent = nullptr);
};
