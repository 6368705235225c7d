/*
 * Builds the paging controls and connects them to a RecordPager that the bar refers to but does
 * not own, so the pager must outlive it. A button click moves the pager and then emits
 * pageChanged; Enter in the edit jumps the pager and emits recordChosen. Neither updates the bar
 * itself: its texts and enabled buttons change only when Refresh is called.
 */
#include "shell/PagerBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "shell/RangeEdit.h"
#include "shell/RecordPager.h"

PagerBar::PagerBar(RecordPager& pager, QWidget* parent) : QWidget(parent), m_pager(pager) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Creates, places and connects one button. Each call appends to the layout, so the order of the
  // calls below is the order on screen.
  auto button = [this, row](const QString& text, void (RecordPager::*move)()) {
    auto* b = new QPushButton(text, this);
    // In a dialog a push button is auto-default unless told otherwise, and could then be pressed
    // by Enter.
    b->setAutoDefault(false);
    b->setFixedWidth(36);
    row->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, move] {
      // Named first: GCC's undefined-behaviour checks take this->m_pager.*move for a call on
      // an object that is none.
      RecordPager& pager = m_pager;
      (pager.*move)();
      Q_EMIT pageChanged();
    });
    return b;
  };
  m_first = button(QStringLiteral("| <"), &RecordPager::First);
  m_previous = button(QStringLiteral("<"), &RecordPager::Previous);
  m_range = new CRangeEdit(this);
  m_range->setFixedWidth(110);
  m_range->setAlignment(Qt::AlignCenter);
  row->addWidget(m_range);
  m_next = button(QStringLiteral(">"), &RecordPager::Next);
  m_last = button(QStringLiteral("> |"), &RecordPager::Last);
  m_count = new QLabel(this);
  row->addWidget(m_count);
  row->addStretch(1);
  connect(m_range, &CRangeEdit::goToRecord, this, [this] {
    // The pager has already moved when the signal goes out, so a receiver can read the new page
    // from it.
    const int rowOnPage = m_pager.GoToRecord(m_range->text());
    Q_EMIT recordChosen(rowOnPage);
  });
}

void PagerBar::Refresh() {
  m_range->setText(m_pager.RangeText());
  m_count->setText(m_pager.CountText());
  m_first->setEnabled(m_pager.CanGoBack());
  m_previous->setEnabled(m_pager.CanGoBack());
  m_next->setEnabled(m_pager.CanGoForward());
  m_last->setEnabled(m_pager.CanGoForward());
}
