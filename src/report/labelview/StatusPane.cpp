#include "report/labelview/StatusPane.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace labelview {

namespace {
// Blank room on each side of a pane's text, inside its frame.
constexpr int kPaneMargin = 3;
}  // namespace

StatusPane::StatusPane(const QString& sizingText, QWidget* parent) : QLabel(parent), m_sizingText(sizingText) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize StatusPane::PaneSize(const QString& text) const {
  const int frame = 2 * frameWidth();
  // The text's whole width, not its rounded one: a pane a fraction of a pixel short of its text
  // shows it cut behind an ellipsis.
  const int width = qCeil(QFontMetricsF(fontMetrics()).horizontalAdvance(text));
  return {width + 2 * kPaneMargin + frame, fontMetrics().height() + frame};
}

QSize StatusPane::sizeHint() const { return PaneSize(text().isEmpty() ? m_sizingText : text()); }

QSize StatusPane::minimumSizeHint() const { return m_keepWhole ? sizeHint() : PaneSize(QStringLiteral("\u2026")); }

QRect StatusPane::TextRoom() const { return contentsRect().adjusted(kPaneMargin, 0, -kPaneMargin, 0); }

bool StatusPane::ShowsWhole() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, TextRoom().width()) == text();
}

void StatusPane::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect room = TextRoom();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

}  // namespace labelview
