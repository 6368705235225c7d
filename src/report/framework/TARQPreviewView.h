#pragma once
// The print preview of every printing window: Qt's preview dialog with three zoom steps, the
// full page (0), the middle (1) and the largest (2), where the page shows at its size. It opens
// at the largest step, and its zoom-in and zoom-out buttons move one step, so two zoom-outs show
// the full page. Its toolbar says the zoom shown (the percentage, "Fit page" checked only at the
// full page). Its printer is the application's current one (without a printer, the current
// printer page as a PDF device).
#include <QPrintPreviewDialog>
#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;

namespace reportframework {

class CTARQPreviewView : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  enum ZoomState { kFullPage = 0, kMiddle = 1, kLargest = 2 };

  explicit CTARQPreviewView(QWidget* parent = nullptr);
  ~CTARQPreviewView() override;

  // A preview over the parent, deleted when closed: paint draws the pages on the preview's
  // printer, finished runs once it closed. Opened window-modal.
  static CTARQPreviewView* Open(QWidget* parent, const QString& title, std::function<void(QPrinter*)> paint,
                                std::function<void()> finished);

  int GetZoomState() const { return m_zoomState; }
  void SetZoomState(int state);
  void ZoomIn() { SetZoomState(m_zoomState + 1); }
  void ZoomOut() { SetZoomState(m_zoomState - 1); }
  QPrintPreviewWidget* GetPreviewWidget() const;
  // The zoom factor of a step for the preview's size now.
  double ZoomFactorOf(int state) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CTARQPreviewView(std::unique_ptr<QPrinter> printer, QWidget* parent);
  void TakeOverZoomButtons();
  // The toolbar's percentage and fit buttons as the preview is zoomed now.
  void ShowZoomInToolbar();

  std::unique_ptr<QPrinter> m_printer;
  int m_zoomState = kLargest;
  bool m_zoomApplied = false;
};

}  // namespace reportframework
