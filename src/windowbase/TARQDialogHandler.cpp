#include "windowbase/TARQDialogHandler.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QWidget>

#include "windowbase/Help.h"

CTARQDialogHandler::CTARQDialogHandler() : m_bannerRect(DefaultBannerRect()) {}

CTARQDialogHandler::CTARQDialogHandler(int dialogId, int bannerBitmapId)
    : m_hasResources(true), m_bannerBitmapId(bannerBitmapId), m_dialogId(dialogId) {}

bool CTARQDialogHandler::Initialize(QWidget* window) {
  if (window && !m_helpBound) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QShortcut::activated, window, [this] { ShowHelp(); });
    m_helpBound = true;
  }
  if (!m_hasResources || m_bannerLoaded || m_bannerBitmapId == 0 || m_bannerBitmapId == -1) return true;
  if (!LoadBannerBitmap(m_bannerBitmapId, DefaultBannerRect())) return false;
  m_bannerLoaded = true;
  return true;
}

bool CTARQDialogHandler::LoadBannerBitmap(int bitmapId, const QRect& rect) {
  QImage banner(QStringLiteral(":/banners/%1.png").arg(bitmapId));
  if (banner.isNull()) return false;
  m_banner = std::move(banner);
  m_bannerRect = rect;
  return true;
}

void CTARQDialogHandler::DrawBanner(QPainter& painter) const {
  if (!m_banner.isNull()) painter.drawImage(m_bannerRect, m_banner);
}

void CTARQDialogHandler::ShowHelp() const { windowbase::OpenHelpTopic(m_dialogId); }
