/*
 * Gives a window its accelerator keys, F1 help and banner. Initialize loads the table, binds the
 * keys and then loads the picture; after that the window's paint code calls DrawBanner. Keys reach
 * OnDialogCommand, which is virtual, through the bound shortcuts or through TranslateAccelerator.
 */
#include "windowbase/TARQDialogHandler.h"

#include <QLayout>
#include <QPainter>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "windowbase/Artwork.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"

// Without resources Initialize still binds the keys but loads no banner.
CTARQDialogHandler::CTARQDialogHandler() : m_bannerRect(DefaultBannerRect()) {}

CTARQDialogHandler::CTARQDialogHandler(int dialogId, int bannerBitmapId)
    : m_hasResources(true), m_bannerBitmapId(bannerBitmapId), m_dialogId(dialogId) {}

void CTARQDialogHandler::LoadAccelerators(int tableId) { m_accelerators = windowbase::FindAccelerators(tableId); }

bool CTARQDialogHandler::TranslateAccelerator(const QKeySequence& key) {
  for (const windowbase::Accelerator& accelerator : m_accelerators) {
    // The first entry for the key decides, and the result is the command's: a bound key whose
    // command nobody handles also gives false.
    if (accelerator.key == key) return OnDialogCommand(accelerator.command);
  }
  return false;
}

bool CTARQDialogHandler::OnDialogCommand(int command) {
  if (command != windowbase::kCommandHelp) return false;
  ShowHelp();
  return true;
}

void CTARQDialogHandler::BindKeys(QWidget* window) {
  QList<windowbase::Accelerator> keys = m_accelerators;
  const QKeySequence help(Qt::Key_F1);
  // F1 is added only when the table lacks it, since Qt reports two equal shortcuts as ambiguous
  // and activates neither. It goes into the copy, so TranslateAccelerator does not see it.
  if (std::none_of(keys.begin(), keys.end(), [&](const windowbase::Accelerator& a) { return a.key == help; }))
    keys.append({help, windowbase::kCommandHelp});
  for (const windowbase::Accelerator& accelerator : keys) {
    auto* shortcut = new QShortcut(accelerator.key, window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    const int command = accelerator.command;
    QObject::connect(shortcut, &QShortcut::activated, window, [this, command] { OnDialogCommand(command); });
  }
}

bool CTARQDialogHandler::Initialize(QWidget* window) {
  LoadDialogAccelerators();
  // Each call reloads the table, but the shortcuts are made once; a second set would make every
  // key ambiguous. They come before the banner, so a missing picture leaves the keys working.
  if (window && !m_keysBound) {
    BindKeys(window);
    m_keysBound = true;
  }
  if (!m_hasResources || m_bannerLoaded || m_bannerBitmapId == 0 || m_bannerBitmapId == -1) return true;
  if (!LoadBannerBitmap(m_bannerBitmapId, DefaultBannerRect())) return false;
  m_bannerLoaded = true;
  return true;
}

bool CTARQDialogHandler::LoadBannerBitmap(int bitmapId, const QRect& rect) {
  // Loaded into a local first, so a failure keeps the earlier banner and rectangle.
  QImage banner = windowbase::BannerPicture(bitmapId);
  if (banner.isNull()) return false;
  m_banner = std::move(banner);
  m_bannerBitmapId = bitmapId;
  m_bannerLoaded = true;
  m_bannerRect = rect;
  return true;
}

void CTARQDialogHandler::DrawBanner(QPainter& painter) const {
  if (m_bannerLoaded && !m_banner.isNull()) painter.drawImage(m_bannerRect, m_banner);
}

void CTARQDialogHandler::PlaceBesideBanner(QWidget& widget) const {
  QMargins margins = widget.contentsMargins();
  // QRect's right() is the last pixel inside: with the default rectangle it is 179, so the margin
  // is 190 and leaves a gap of 10 pixels.
  margins.setLeft(GetBannerRect().right() + 11);
  widget.setContentsMargins(margins);
  QWidget* window = widget.window();
  // Drops the cached size hint, so that the resize below counts the new margin.
  if (QLayout* layout = window->layout()) layout->invalidate();
  // The banner shows whole, as far below it as above it: a window of few controls is at least
  // that tall.
  const int bannerHeight = GetBannerRect().bottom() + 1 + GetBannerRect().top();
  if (window == &widget && window->minimumHeight() < bannerHeight) window->setMinimumHeight(bannerHeight);
  // Only ever grows. With the default rectangle the height is at least 194 + 1 + 10 = 205: a 300
  // by 150 window with a hint of 420 by 180 becomes 420 by 205.
  window->resize(window->size().expandedTo(window->sizeHint()).expandedTo(QSize(0, bannerHeight)));
}

void CTARQDialogHandler::ShowHelp() const { windowbase::OpenHelpTopic(m_dialogId); }
