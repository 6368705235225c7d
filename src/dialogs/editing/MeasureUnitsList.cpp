/*
 * Shows the rows of a shared type-ahead object in a small pop-up and turns mouse positions into
 * row numbers for it. ShowBeside sizes the window through Reload, places it and shows it; painting
 * and mouse handling then read the rows and selection straight from the type-ahead. No copy of the
 * rows is kept here, so a change made to them elsewhere needs Reload to fit the window again.
 */
#include "dialogs/editing/MeasureUnitsList.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/MeasureTypeAhead.h"

CMeasureUnitsList::CMeasureUnitsList(CMeasureTypeAhead& measures, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_measures(measures) {
  setObjectName(QStringLiteral("measureList"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  resize(CMeasureTypeAhead::kWidth, 100);
}

int CMeasureUnitsList::RowHeight() const { return QFontMetrics(font()).height(); }

void CMeasureUnitsList::Reload() {
  // As wide as the widest row needs, so no name runs into its key.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics normal(font()), strong(bold);
  // The two callbacks measure text just as paintEvent draws it, first letter and key bold and the
  // rest normal. If the drawing changes, these must change with it, or names may run into keys.
  const int width = m_measures.ListWidth(
      [&](const QString& name) {
        return strong.horizontalAdvance(name.left(1)) + normal.horizontalAdvance(name.mid(1));
      },
      [&](const QString& key) { return strong.horizontalAdvance(key); });
  resize(width, m_measures.ListHeight(RowHeight()));
  update();
}

void CMeasureUnitsList::ShowBeside(QWidget* edit) {
  if (m_measures.IsEmpty()) {
    hide();
    return;
  }
  // The size must be settled before the move below, because Place is given the window's height.
  Reload();
  const QRect editRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  QScreen* screen = edit->screen() ? edit->screen() : QGuiApplication::primaryScreen();
  const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  move(CMeasureTypeAhead::Place(editRect, height(), desktop));
  show();
  raise();
}

void CMeasureUnitsList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().dark().color());
  // A one-pixel pen draws a rectangle one pixel beyond its right and bottom, so the frame is
  // shrunk to stay inside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont bold = font();
  bold.setBold(true);
  const int rowHeight = RowHeight();
  for (int row = 0; row < m_measures.GetCount(); ++row) {
    const QRect area(1, 1 + row * rowHeight, width() - 2, rowHeight);
    const bool selected = row == m_measures.GetSelection();
    if (selected) painter.fillRect(area, palette().highlight());
    painter.setPen(selected ? palette().highlightedText().color() : palette().text().color());
    const QString name = m_measures.GetAt(row).GetName();
    QRect text = area.adjusted(CMeasureTypeAhead::kMargin, 0, 0, 0);
    painter.setFont(bold);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name.left(1));
    text.setLeft(text.left() + QFontMetrics(bold).horizontalAdvance(name.left(1)));
    painter.setFont(font());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name.mid(1));
    painter.setFont(bold);
    painter.drawText(area.adjusted(0, 0, -CMeasureTypeAhead::kMargin, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(m_measures.GetAt(row).GetMeasureKey()));
  }
}

void CMeasureUnitsList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Rows start one pixel down, below the frame. With rows 16 high, a press at y 35 gives 34 / 16 =
  // row 2. A press at y 0 gives -1, which is passed on as -1 because integer division would round
  // it to row 0.
  const int y = event->position().toPoint().y() - 1;
  const int before = m_measures.GetSelection();
  m_measures.MouseAt(y < 0 ? -1 : y / RowHeight(), true);
  update();
  // Pressing the row already selected emits nothing.
  if (m_measures.GetSelection() != before) Q_EMIT Chosen();
}

void CMeasureUnitsList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int y = event->position().toPoint().y() - 1;
  m_measures.MouseAt(y < 0 ? -1 : y / RowHeight(), false);
  update();
}

void CMeasureUnitsList::mouseDoubleClickEvent(QMouseEvent*) { Q_EMIT DoubleClicked(); }
