#pragma once
// CTARQDialogHandler: what every dialog, page, sheet and form view of the program shares, keyed
// by the dialog's id: F1 opens the help topic of the id, and an optional banner picture is drawn
// into a fixed rectangle of the window.
#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

class CTARQDialogHandler {
 public:
  // The default handler (sheets): no id, no banner, the default banner rectangle.
  CTARQDialogHandler();
  // A dialog's handler: its id and its banner picture id (0 or -1: none).
  CTARQDialogHandler(int dialogId, int bannerBitmapId);
  virtual ~CTARQDialogHandler() = default;

  int GetDialogId() const { return m_dialogId; }
  int GetBannerBitmapId() const { return m_bannerBitmapId; }
  bool IsBannerLoaded() const { return m_bannerLoaded; }
  const QRect& GetBannerRect() const { return m_bannerRect; }

  // Binds F1 to the help of the window (once) and loads the banner (once); false when the
  // banner picture cannot be loaded.
  bool Initialize(QWidget* window);
  // Loads a banner picture (":/banners/<id>.png") into the rectangle; false when there is none.
  bool LoadBannerBitmap(int bitmapId, const QRect& rect);
  void DrawBanner(QPainter& painter) const;
  // Opens the help topic of the dialog id.
  void ShowHelp() const;

  // The default banner rectangle.
  static QRect DefaultBannerRect() { return QRect(QPoint(10, 10), QPoint(179, 194)); }

 private:
  QImage m_banner;
  QRect m_bannerRect;
  bool m_hasResources = false;
  bool m_bannerLoaded = false;
  bool m_helpBound = false;
  int m_bannerBitmapId = -1;
  int m_dialogId = -1;
};
