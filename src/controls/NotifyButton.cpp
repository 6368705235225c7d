/*
 * Raises a flag on a click, which stays until cleared.
 */
#include "controls/NotifyButton.h"

CNotifyButton::CNotifyButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { m_clicked = 1; });
}
