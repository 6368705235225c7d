#pragma once
// The row of paging controls under a paged item list: "| <", "<", the record number edit, ">",
// "> |" and the "of n records" text. It moves a RecordPager and tells its owner to show the
// page again.
#include <QWidget>

class CRangeEdit;
class QLabel;
class QPushButton;
class RecordPager;

class PagerBar : public QWidget {
  Q_OBJECT
 public:
  PagerBar(RecordPager& pager, QWidget* parent = nullptr);

  // Shows the pager's texts and enables the buttons whose move is possible.
  void Refresh();

  QPushButton* FirstButton() const { return m_first; }
  QPushButton* PreviousButton() const { return m_previous; }
  QPushButton* NextButton() const { return m_next; }
  QPushButton* LastButton() const { return m_last; }
  CRangeEdit* RangeEdit() const { return m_range; }
  QLabel* CountLabel() const { return m_count; }

 Q_SIGNALS:
  // The page changed; the owner shows it.
  void pageChanged();
  // The user asked for a record; rowOnPage is the row to select when the page has it.
  void recordChosen(int rowOnPage);

 private:
  RecordPager& m_pager;
  QPushButton *m_first, *m_previous, *m_next, *m_last;
  CRangeEdit* m_range;
  QLabel* m_count;
};
