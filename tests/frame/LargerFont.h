#pragma once
// The application's font half as large again while it lives, as a user who reads better so
// sets it; the font it had comes back after.
#include <QApplication>
#include <QFont>

class ScopedLargerFont {
 public:
  ScopedLargerFont() : m_normal(QApplication::font()) {
    QFont larger = m_normal;
    larger.setPointSizeF(m_normal.pointSizeF() * 1.5);
    QApplication::setFont(larger);
  }
  ~ScopedLargerFont() { QApplication::setFont(m_normal); }
  ScopedLargerFont(const ScopedLargerFont&) = delete;
  ScopedLargerFont& operator=(const ScopedLargerFont&) = delete;

 private:
  QFont m_normal;
};
