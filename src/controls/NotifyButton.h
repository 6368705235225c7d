#pragma once
// CNotifyButton: a picture button that notes its own click in a flag, which its host reads and
// clears (the message dialog's stop button). The click is the button's own: the host polls the
// flag instead of connecting to the click.
#include <QPushButton>

class CNotifyButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CNotifyButton(QWidget* parent = nullptr);

  bool IsClicked() const { return m_clicked != 0; }
  void ClearClicked() { m_clicked = 0; }
  // Answers the flag and clears it.
  bool TakeClicked() {
    const bool clicked = IsClicked();
    ClearClicked();
    return clicked;
  }

 private:
  int m_clicked = 0;
};
