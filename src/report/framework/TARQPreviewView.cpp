/*
 * Runs a print preview whose zoom moves between three steps. The constructor builds the printer,
 * rewires the dialog's zoom actions and listens to the preview widget; the first showing then
 * applies the largest step. Steps go through SetZoomState, which clamps the request, zooms the
 * widget and rewrites the toolbar. The factors are measured from the widget at the moment of use,
 * so they depend on the window's size then.
 */
#include "report/framework/TARQPreviewView.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>

#include "report/framework/PrinterPageInstall.h"

namespace reportframework {

namespace {

std::unique_ptr<QPrinter> CurrentPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SetUpPrinter(*printer, CurrentPrinterName());
  return printer;
}

}  // namespace

CTARQPreviewView::CTARQPreviewView(QWidget* parent) : CTARQPreviewView(CurrentPrinter(), parent) {}

// The base class gets the raw pointer while the parameter still owns the printer, because bases
// are initialised before members; only then does m_printer take ownership.
CTARQPreviewView::CTARQPreviewView(std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent), m_printer(std::move(printer)) {
  TakeOverZoomButtons();
  // After the dialog's own answer, which sets the percentage but not the fit buttons.
  if (QPrintPreviewWidget* widget = GetPreviewWidget())
    connect(widget, &QPrintPreviewWidget::previewChanged, this, &CTARQPreviewView::ShowZoomInToolbar);
}

// Defined here because the unique_ptr needs the complete QPrinter, which the header only declares.
CTARQPreviewView::~CTARQPreviewView() = default;

CTARQPreviewView* CTARQPreviewView::Open(QWidget* parent, const QString& title, std::function<void(QPrinter*)> paint,
                                         std::function<void()> finished) {
  auto* preview = new CTARQPreviewView(parent);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setWindowTitle(title);
  connect(preview, &QPrintPreviewDialog::paintRequested, preview, [paint = std::move(paint)](QPrinter* printer) {
    if (printer && paint) paint(printer);
  });
  connect(preview, &QDialog::finished, preview, [finished = std::move(finished)] {
    if (finished) finished();
  });
  // Both callbacks are connected before this call, so the first painting already reaches paint.
  preview->open();
  return preview;
}

QPrintPreviewWidget* CTARQPreviewView::GetPreviewWidget() const { return findChild<QPrintPreviewWidget*>(); }

void CTARQPreviewView::TakeOverZoomButtons() {
  // Qt's own buttons zoom by 10 %; ours move between the three steps.
  for (QAction* action : findChildren<QAction*>()) {
    const QString text = action->text().remove(QLatin1Char('&'));
    const bool in = text.compare(QStringLiteral("Zoom in"), Qt::CaseInsensitive) == 0;
    const bool out = text.compare(QStringLiteral("Zoom out"), Qt::CaseInsensitive) == 0;
    if (!in && !out) continue;
    // Drops the action's triggered connections to this dialog before adding the new one; those to
    // other receivers stay.
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, in ? &CTARQPreviewView::ZoomIn : &CTARQPreviewView::ZoomOut);
  }
}

double CTARQPreviewView::ZoomFactorOf(int state) const {
  QPrintPreviewWidget* widget = GetPreviewWidget();
  if (!widget) return 1.0;
  // The full page is what fits the window; the largest step the page at its size, or twice the
  // full page where that is larger (a small page in a large window); the middle between them.
  const QPrintPreviewWidget::ZoomMode mode = widget->zoomMode();
  // Read before fitInView, which overwrites it: a custom zoom has to be put back by its factor, a
  // fit mode by its mode.
  const double factor = widget->zoomFactor();
  widget->fitInView();
  const double full = widget->zoomFactor();
  if (mode == QPrintPreviewWidget::CustomZoom) widget->setZoomFactor(factor);
  else widget->setZoomMode(mode);
  // With a full page at 0.4 the largest step is 1.0 and the middle 0.7; at 0.75 they are 1.5 and
  // 1.125.
  const double largest = std::max(1.0, 2 * full);
  switch (state) {
    case kFullPage:
      return full;
    case kMiddle:
      return (full + largest) / 2;
    default:
      return largest;
  }
}

void CTARQPreviewView::SetZoomState(int state) {
  // Stepping past an end stays there: ZoomIn at 2 asks for 3 and gets 2.
  m_zoomState = std::clamp(state, static_cast<int>(kFullPage), static_cast<int>(kLargest));
  QPrintPreviewWidget* widget = GetPreviewWidget();
  if (!widget) return;
  // Fitting, rather than setting the factor, leaves the widget in FitInView mode, which
  // ShowZoomInToolbar needs to check "Fit page".
  if (m_zoomState == kFullPage)
    widget->fitInView();
  else
    widget->setZoomFactor(ZoomFactorOf(m_zoomState));
  ShowZoomInToolbar();
}

void CTARQPreviewView::ShowZoomInToolbar() {
  QPrintPreviewWidget* widget = GetPreviewWidget();
  if (!widget) return;
  for (QComboBox* box : findChildren<QComboBox*>())
    if (box->isEditable() && box->lineEdit())
      box->lineEdit()->setText(QString::asprintf("%.1f%%", widget->zoomFactor() * 100));
  for (QAction* action : findChildren<QAction*>()) {
    const QString text = action->text().remove(QLatin1Char('&'));
    const bool page = text.compare(QStringLiteral("Fit page"), Qt::CaseInsensitive) == 0;
    const bool width = text.compare(QStringLiteral("Fit width"), Qt::CaseInsensitive) == 0;
    if (!page && !width) continue;
    // The buttons are exclusive in their group, which would keep one of them checked.
    QActionGroup* group = action->actionGroup();
    const bool exclusive = group && group->isExclusive();
    if (group) group->setExclusive(false);
    // In a custom zoom both buttons end up unchecked. setChecked does not emit triggered, so
    // handlers of that signal do not run.
    action->setChecked(widget->zoomMode() == (page ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth));
    if (group) group->setExclusive(exclusive);
  }
}

void CTARQPreviewView::showEvent(QShowEvent* event) {
  QPrintPreviewDialog::showEvent(event);
  // Later showings keep the step chosen meanwhile.
  if (m_zoomApplied) return;
  m_zoomApplied = true;
  SetZoomState(kLargest);
}

}  // namespace reportframework
