#pragma once
// The scrolled page of the label window: it paints, and hands the mouse, the keys, the
// context menu and its scrolling to the window, which holds the logic.
#include <QAbstractScrollArea>

class CLabelViewBase;

class CLabelPageArea : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CLabelPageArea(CLabelViewBase& view, QWidget* parent = nullptr);

  // The scroll position: page pixels at the window's top-left corner.
  QPoint ScrollPosition() const;
  // The scroll ranges for a page of the size, each position kept at its fraction of its range.
  void SetPageSize(const QSize& pixels);
  // The whole page with the frame and the scroll bars: the window opens showing the page's
  // width whole where the main window has room.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateRanges();

  CLabelViewBase& m_view;
  QSize m_page;
};
