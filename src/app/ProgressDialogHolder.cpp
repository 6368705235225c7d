/*
 * Counts the users of one shared progress display, made on the first Open and destroyed by the
 * last Close. Each Open therefore needs its own Close.
 */
#include "app/ProgressDialogHolder.h"

#include "app/ProgressDisplayBase.h"

namespace {
std::unique_ptr<CIProgressDisplay> MakeHeadless(const QString&) { return std::make_unique<CHeadlessProgressDisplay>(); }
}  // namespace

CProgressDialogHolder::CProgressDialogHolder() : m_factory(MakeHeadless) {}

void CProgressDialogHolder::SetFactory(Factory factory) {
  // Read before the move below, which may leave factory empty.
  m_hasFactory = bool(factory);
  m_factory = factory ? std::move(factory) : MakeHeadless;
}

CIProgressDisplay* CProgressDialogHolder::Open(const QString& title) {
  if (!m_display) m_display = m_factory(title);
  ++m_useCount;
  return m_display.get();
}

void CProgressDialogHolder::Close() {
  // After two Opens the first Close only lowers the count to 1 and the second destroys the
  // display. A surplus Close at 0 also lands here, so the count never goes negative.
  if (m_useCount < 2) {
    m_display.reset();
    m_useCount = 0;
  } else {
    --m_useCount;
  }
}
