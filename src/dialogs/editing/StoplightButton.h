#pragma once
// A push button with a round light beside its caption, painted in a colour of its owner's
// choosing (the nutrients page's Check Data button shows the food calculator's verdict).
#include <QPushButton>

#include "platform/LogFont.h"

class CStoplightButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CStoplightButton(const QString& text, QWidget* parent = nullptr);

  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  COLORREF m_color = RGB(198, 12, 33);
};
