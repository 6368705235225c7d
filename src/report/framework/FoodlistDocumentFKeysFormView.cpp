/*
 * Builds a read-only text pane with a fixed legend of function keys and keeps the text box fitted
 * to the pane. The constructor leaves the box empty; OnInitialUpdate fills it, and each resize
 * lays it out again.
 */
#include "report/framework/FoodlistDocumentFKeysFormView.h"

#include <QPlainTextEdit>

const QString& CFoodlistDocumentFKeysFormView::LegendText() {
  static const QString text = QStringLiteral(
      "F1 - Help             F2 - Preview           F3 - More Search    F4 - Name Only        F5 - Nutrient "
      "Search\r\nF6 - User Code    F7 - Recipe Only    F8 - Name/Code     F11 - USDA Code    F12 - Open Ingredient");
  return text;
}

CFoodlistDocumentFKeysFormView::CFoodlistDocumentFKeysFormView(QWidget* parent)
    : QWidget(parent), m_edit(new QPlainTextEdit(this)) {
  m_edit->setObjectName(QStringLiteral("1239"));
  m_edit->setReadOnly(true);
  m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_edit->setGeometry(kMargin, kMargin, 468, 24);
  // Room for two lines of text inside the margins when docked.
  setMinimumHeight(kMinimumHeight);
}

CFoodlistDocumentFKeysFormView::~CFoodlistDocumentFKeysFormView() = default;

void CFoodlistDocumentFKeysFormView::OnInitialUpdate() {
  // A copy, because replace changes the string in place and the shared static must keep its own
  // line ends.
  QString text = LegendText();
  m_edit->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
  Layout();
}

// The clamps matter in a tiny pane: a width of 15 would give 15 - 20 = -5, and becomes 0.
void CFoodlistDocumentFKeysFormView::Layout() {
  // A margin left, top and right; none below.
  m_edit->setGeometry(kMargin, kMargin, qMax(0, width() - 2 * kMargin), qMax(0, height() - kMargin));
}

void CFoodlistDocumentFKeysFormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}
