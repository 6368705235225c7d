#pragma once
// CMeasureUnitsList: the pop-up list of the measures offered beside the measure edit. A
// frameless window of the tool-tip kind, which is never activated, so the edit keeps the focus;
// each row shows the measure's name (its first letter bold) and its key at the right, the list
// as wide as its widest row needs. It paints and forwards the mouse; the selection and the
// type-ahead are the CMeasureTypeAhead it shows.
#include <QWidget>

class CMeasureTypeAhead;

class CMeasureUnitsList : public QWidget {
  Q_OBJECT
 public:
  CMeasureUnitsList(CMeasureTypeAhead& measures, QWidget* owner);

  int RowHeight() const;
  // Moves the list beside the edit (kept on the edit's screen) and shows it, unless it is empty.
  void ShowBeside(QWidget* edit);
  // The rows changed: new size and a repaint.
  void Reload();

 Q_SIGNALS:
  // A press chose another row (or none, below the last).
  void Chosen();
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CMeasureTypeAhead& m_measures;
};
