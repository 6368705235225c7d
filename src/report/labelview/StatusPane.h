#pragma once
// A pane of a window's status bar, as wide as the text it shows (as a sample of the longest text
// it shows while it shows none), so that the panes of a narrow window (a small screen's) keep
// their texts whole as long as the bar has room for the texts themselves; where it has not, the
// pane gives way to its neighbours and shows the start of its text behind an ellipsis, rather
// than running into the next pane.
//
//   auto* pane = new labelview::StatusPane(QStringLiteral("Zoom:  100%"), window);
//   statusBar()->addPermanentWidget(pane);
//   pane->setText(QStringLiteral("Zoom:  75%"));
#include <QLabel>

namespace labelview {

class StatusPane : public QLabel {
  Q_OBJECT
 public:
  StatusPane(const QString& sizingText, QWidget* parent = nullptr);

  // A short pane whose text must always show whole (the zoom): it never gives way, the other
  // panes do.
  void KeepWhole() { m_keepWhole = true; }

  // The text shown (without one, the sizing text) in the pane's font, with the frame and a margin.
  QSize sizeHint() const override;
  // Room for an ellipsis: the pane shrinks that far before the bar runs out of room (a pane
  // kept whole: its whole text).
  QSize minimumSizeHint() const override;
  // Whether the pane shows its text whole, no ellipsis in place of its end.
  bool ShowsWhole() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize PaneSize(const QString& text) const;
  // Where the text is drawn: inside the frame, a margin on each side.
  QRect TextRoom() const;

  QString m_sizingText;
  bool m_keepWhole = false;
};

}  // namespace labelview
