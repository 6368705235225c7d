#pragma once
// The frame of report windows: a child frame whose report view (a main window) holds the
// frame's panes as docks. Concrete report frames add their panes in CreatePanes and give a
// pane its window the first time it shows (AttachPane). Ctrl+W closes the view (the child
// frame's rule); Ctrl+S goes on to the main window, which saves the document; the expand-all
// and collapse-all commands go to the report view's grid.
//
// Pane options are bits: 1 the pane cannot be closed, 2 not hidden away, 4 not floated,
// 32 not moved to another side. A print preview gives every pane the preview options and hides
// the visible ones; closing the preview shows them again with the normal options.
#include <QList>
#include <QPointer>

#include "windowbase/ChildFrame.h"

class CReportControlView;
class QDockWidget;

class CReportChildFrame : public CChildFrame {
  Q_OBJECT
 public:
  static constexpr int kPaneNoClose = 1;
  static constexpr int kPaneNoHide = 2;
  static constexpr int kPaneNoFloat = 4;
  static constexpr int kPaneNoDock = 32;

  explicit CReportChildFrame(QWidget* parent = nullptr);
  ~CReportChildFrame() override;

  // Shows the report view in the frame, then creates the panes on it.
  void SetReportView(CReportControlView* view);
  // The frame's report view, or null.
  virtual CReportControlView* GetReportView() const;
  // Creates the frame's panes (AddPane); none here.
  virtual void CreatePanes() {}
  // Gives a pane being shown for the first time its window; whether it did. None here.
  virtual bool AttachPane(QDockWidget* pane);
  virtual int GetNormalPaneOptions(QDockWidget* pane);
  virtual int GetPreviewPaneOptions();

  // A new pane docked on the view's side (without a window until AttachPane gives it one).
  QDockWidget* AddPane(const QString& title, Qt::DockWidgetArea area);
  QList<QDockWidget*> GetPanes() const;
  static void ApplyPaneOptions(QDockWidget& pane, int options);
  // A pane without a caption: its title bar takes no room (a fixed strip of the window).
  static void HidePaneCaption(QDockWidget& pane);

  // The preview's handling of the panes.
  void HidePanesForPreview();
  void RestorePanesAfterPreview();

 private:
  void OnPaneVisibility(QDockWidget* pane, bool visible);

  QList<QPointer<QDockWidget>> m_panes;
  QList<QPointer<QDockWidget>> m_hiddenForPreview;
};
