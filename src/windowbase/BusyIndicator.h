#pragma once
// BusyIndicator: the 40 by 40 animation of the splash and the busy-message window, one frame of
// the strip every 66 ms, so a window looks alive between the messages a busy thread processes.
#include <QImage>
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit BusyIndicator(const QColor& background, QWidget* parent = nullptr);
  int GetFrame() const { return m_frame; }
  void Start() { m_timer.start(); }
  void Stop() { m_timer.stop(); }
  bool IsRunning() const { return m_timer.isActive(); }
  // The next frame (the timer's step).
  void Advance();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_strip;
  QTimer m_timer;
  int m_frame = 0;
};
