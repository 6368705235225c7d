#pragma once
// CTARQDialogHandler: what every dialog, page, sheet and form view of the program shares, keyed
// by the dialog's id: the dialog's accelerator table (its keys run the dialog's commands before
// the dialog's own key handling), F1 opening the help topic of the id, and an optional banner
// picture drawn into a fixed rectangle of the window.
#include <QImage>
#include <QList>
#include <QRect>

#include "windowbase/AcceleratorTable.h"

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
  const QImage& GetBanner() const { return m_banner; }

  // Loads the accelerator table of an id (none when there is no such table).
  void LoadAccelerators(int tableId);
  void LoadDialogAccelerators() { LoadAccelerators(m_dialogId); }
  const QList<windowbase::Accelerator>& GetAccelerators() const { return m_accelerators; }
  // Runs the command that the loaded table binds to the key; false when it binds none.
  bool TranslateAccelerator(const QKeySequence& key);

  // Loads the dialog's accelerator table and binds its keys (and F1) to the window (once), and
  // loads the banner (once); false when the banner picture cannot be loaded.
  bool Initialize(QWidget* window);
  // Loads a banner picture into the rectangle; false (nothing changed) when there is none.
  bool LoadBannerBitmap(int bitmapId, const QRect& rect);
  void DrawBanner(QPainter& painter) const;
  // Moves the widget's controls to the right of its banner, painted at its left. Its window (a
  // page's sheet) grows to show them at their own size: the banner comes as the window is shown,
  // after the window took its size, and would otherwise squeeze them (a figure cut to its last
  // digits).
  void PlaceBesideBanner(QWidget& widget) const;
  // Opens the help topic of the dialog id.
  void ShowHelp() const;

  // A command of the dialog's accelerators; the base runs help (33004). True when handled.
  virtual bool OnDialogCommand(int command);

  // The default banner rectangle.
  static QRect DefaultBannerRect() { return QRect(QPoint(10, 10), QPoint(179, 194)); }

 private:
  void BindKeys(QWidget* window);

  QImage m_banner;
  QList<windowbase::Accelerator> m_accelerators;
  QRect m_bannerRect;
  bool m_hasResources = false;
  bool m_bannerLoaded = false;
  bool m_keysBound = false;
  int m_bannerBitmapId = -1;
  int m_dialogId = -1;
};
