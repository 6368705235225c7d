/*
 * Paints a push button in three layers: the style's bevel without text, a filled circle in the
 * stored colour, and the caption in the space left of it. SetColor stores a new colour and
 * schedules the repaint.
 */
#include "dialogs/editing/StoplightButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CStoplightButton::CStoplightButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setMinimumHeight(28);
}

void CStoplightButton::SetColor(COLORREF color) {
  m_color = color;
  update();
}

void CStoplightButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // The light: h/2 wide, its right edge h/4 left of the button's, its top h/4 below the top.
  const int h = height();
  // For a 120 by 28 button the light is 14 by 14 at x 99, y 7, and the caption gets x 2 to 99.
  const QRect light(width() - h / 4 - h / 2, h / 4, h / 2, h / 2);
  const QColor color = platform::ColorFromColorRef(m_color);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1));
  painter.setBrush(color);
  painter.drawEllipse(light);
  const QRect caption(2, 0, light.left() - 2, h);
  // The pen still has the light's colour here, so it must be reset before the text is drawn.
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(caption, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}
