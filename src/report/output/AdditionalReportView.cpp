/*
 * Shows a report as a scrollable column of pages above a bar with the manual update box, the
 * status light and the update button. The controller holds the layout and the update state; user
 * actions and document changes go to it, and its changed handler calls ShowState to bring the
 * widgets in line. Screen, printer, preview and PDF all draw from the controller's layout through
 * the shared painter functions. Printing temporarily changes the controller's printer orientation,
 * so that state is shared by every output.
 */
#include "report/output/AdditionalReportView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/framework/IReportTextField.h"
#include "report/framework/ReportGridPrintJob.h"
#include "report/framework/ReportPrintCommands.h"
#include "report/output/AdditionalReportPainter.h"
#include "windowbase/CommandIds.h"
#include "windowbase/WaitCursor.h"

namespace reportoutput {

namespace {

constexpr int kCommandPrintDirect = 57608;
constexpr int kCommandPrintToPdf = 32804;
// In pixels, used on all sides of the column and between pages; sizeHint and paintEvent must apply
// it alike.
constexpr int kPageGap = 16;

// The pages one below the other at the screen's resolution, each on white with a shadow.
class ReportPagesWidget : public QWidget {
 public:
  explicit ReportPagesWidget(const CAdditionalReportController& controller) : m_controller(controller) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(palette);
  }

  // One page in screen pixels: US Letter at 96 dots per inch is 816 by 1056.
  QSize PageSize() const {
    const QSize twips = m_controller.GetLayout().pageSize;
    return {twips.width() * logicalDpiX() / kTwipsPerInch, twips.height() * logicalDpiY() / kTwipsPerInch};
  }
  QSize sizeHint() const override {
    const QSize page = PageSize();
    const int pages = static_cast<int>(m_controller.GetLayout().pages.size());
    // Two pages of 816 by 1056 need 848 by 2160: one gap above each page and one below the last.
    return {page.width() + 2 * kPageGap, pages * (page.height() + kPageGap) + kPageGap};
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const ReportLayout& layout = m_controller.GetLayout();
    const QSize page = PageSize();
    for (int i = 0; i < layout.pages.size(); ++i) {
      const QRect rect(kPageGap, kPageGap + i * (page.height() + kPageGap), page.width(), page.height());
      // Pages outside the exposed area are skipped, so scrolling a long report repaints only what
      // comes into sight.
      if (!rect.intersects(event->rect())) continue;
      painter.fillRect(rect.translated(4, 4), QColor(0x40, 0x40, 0x40));
      painter.fillRect(rect, Qt::white);
      PaintReportPage(painter, layout.pages[i], layout.pageSize, rect);
    }
  }

 private:
  const CAdditionalReportController& m_controller;
};

// The status light: a round lamp on the bar's grey.
QPixmap LightPixmap(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(QColor(192, 192, 192));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.setBrush(color);
  painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  return pixmap;
}

}  // namespace

// CaptionFormat is called on the class because the base is initialized before m_controller exists.
CAdditionalReportView::CAdditionalReportView(const AdditionalReportDefinition& definition, CBaseFoodDocument& document,
                                             AdditionalReportDataService service, QWidget* parent)
    : QWidget(parent),
      CTARQView(CAdditionalReportController::CaptionFormat(definition), 0),
      m_controller(definition, document, std::move(service)),
      m_scroll(new QScrollArea(this)),
      m_pages(new ReportPagesWidget(m_controller)),
      m_manual(new QCheckBox(QStringLiteral("Manual Update"), this)),
      m_light(new QLabel(this)),
      m_update(new QPushButton(QStringLiteral("Update"), this)) {
  m_scroll->setWidget(m_pages);
  m_scroll->setAlignment(Qt::AlignHCenter);
  auto* bar = new QWidget(this);
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  bar->setPalette(palette);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 2, 6, 2);
  barLayout->addWidget(m_manual);
  barLayout->addWidget(m_light);
  barLayout->addWidget(m_update);
  barLayout->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_scroll, 1);
  layout->addWidget(bar);

  // The box emits toggled only when its state really changes, so ShowState setting it to the value
  // it already has does not come back here.
  connect(m_manual, &QCheckBox::toggled, this, [this](bool on) { m_controller.SetManualUpdate(on); });
  connect(m_update, &QPushButton::clicked, this, [this] {
    windowbase::WaitCursor wait;
    m_controller.Update();
  });
  // The handler captures this view, so the destructor has to clear it.
  m_controller.SetChangedHandler([this] { ShowState(); });

  platform::CommandTarget& commands = Commands();
  commands.On(windowbase::kCommandFilePrint, [this] { Print(); });
  commands.On(kCommandPrintDirect, [this] { Print(true); });
  commands.On(windowbase::kCommandFilePrintPreview, [this] { PrintPreview(); });
  commands.On(kCommandPrintToPdf, [this] { PrintToPdf(); });

  SetViewDocument(&document);
  // Gives the bar and pages a consistent state even before Initialize has run.
  ShowState();
}

CAdditionalReportView::~CAdditionalReportView() {
  // Cleared first, so that no change reported during the rest of the destruction reaches ShowState
  // and its widgets.
  m_controller.SetChangedHandler({});
  SetViewDocument(nullptr);
}

bool CAdditionalReportView::Initialize() {
  windowbase::WaitCursor wait;
  return m_controller.Initialize();
}

QSize CAdditionalReportView::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  // Adds the scroll area's frame and a vertical scroll bar to the column's width, so at the hinted
  // width a page fits without scrolling sideways.
  const int pages = m_pages->sizeHint().width() + 2 * m_scroll->frameWidth() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
  hint.setWidth(std::max(hint.width(), pages));
  return hint;
}

// The hint passed in is ignored; the controller is told of every refresh and keeps the update
// state that ShowState reads.
void CAdditionalReportView::RefreshView(int) {
  windowbase::WaitCursor wait;
  m_controller.OnDocumentUpdate();
}

CBaseFoodInterface* CAdditionalReportView::GetExportAnalysisItem() { return m_controller.GetDocument().GetBaseFood(); }

// Copies the controller's state into the widgets. It runs from the constructor and on each change
// the controller reports, so it must stay cheap to repeat.
void CAdditionalReportView::ShowState() {
  m_manual->setChecked(m_controller.IsManualUpdate());
  m_update->setVisible(m_controller.IsUpdateVisible());
  m_update->setEnabled(m_controller.IsUpdateEnabled());
  const CAdditionalReportController::Light light = m_controller.GetLight();
  m_light->setVisible(light != CAdditionalReportController::Light::None);
  m_light->setPixmap(LightPixmap(light == CAdditionalReportController::Light::Red ? QColor(0xe0, 0x20, 0x20)
                                                                                  : QColor(0x20, 0xc0, 0x20)));
  m_light->setToolTip(light == CAdditionalReportController::Light::Red ? QStringLiteral("The item has changed.")
                                                                       : QStringLiteral("The report is up to date."));
  // The scroll area does not resize its widget by itself, so a changed page count or orientation
  // must be applied here. The explicit update covers new content of the same size, for which a
  // resize alone would repaint nothing.
  m_pages->resize(m_pages->sizeHint());
  m_pages->update();
  UpdateCaption();
}

// Hands the print command three ways to output the report. The printer target reports its own
// failure here, whereas PrintToPdf already shows its message itself.
bool CAdditionalReportView::Print(bool direct) {
  reportframework::PrintJobTargets targets;
  targets.toPrinter = [this](QPrinter& printer, int from, int to) {
    if (PrintTo(printer, from, to)) return true;
    platform::ShowMessage(QString::fromLatin1(reportframework::ReportGridPrintJob::kEndFailedText),
                          platform::PromptIcon::Warning);
    return false;
  };
  targets.toPdf = [this](int from, int to) { return PrintToPdf(from, to); };
  // The preview opens once the dialog has gone.
  targets.preview = [this] {
    // Queued, so this call returns at once and the preview starts from the event loop.
    QMetaObject::invokeMethod(
        this, [this] { PrintPreview(); }, Qt::QueuedConnection);
  };
  return reportframework::RunPrintCommand(*this, direct, targets, this);
}

void CAdditionalReportView::UpdatePageCount(reportframework::ReportPrintInfo&,
                                            reportframework::IReportTextField& fromField,
                                            reportframework::IReportTextField& toField,
                                            reportframework::IReportTextField* counter) {
  // A report without pages still shows the range 1 to 1.
  const QString pages = QString::number(std::max<qsizetype>(m_controller.GetLayout().pages.size(), 1));
  fromField.SetText(QStringLiteral("1"));
  toField.SetText(pages);
  if (counter) counter->SetText(pages);
}

bool CAdditionalReportView::PrintTo(QPrinter& printer, int fromPage, int toPage) {
  windowbase::WaitCursor wait;
  // Must come before GetLayout, because a printer set across makes the pages landscape even when
  // the definition is not.
  m_controller.SetPrinterLandscape(printer.pageLayout().orientation() == QPageLayout::Landscape);
  const bool printed = PaintReport(m_controller.GetLayout(), printer, fromPage, toPage);
  // Reset whether or not printing succeeded, since the screen and the PDF output read the same
  // controller.
  m_controller.SetPrinterLandscape(false);
  return printed;
}

bool CAdditionalReportView::PrintToPdf(int fromPage, int toPage) {
  const QString path = reportframework::CPDFPrinter::ChoosePdfPath(GetCaption());
  // An empty path means no file was chosen, so it ends without a message.
  if (path.isEmpty()) return false;
  windowbase::WaitCursor wait;
  QString why;
  // Uses the layout as it stands, with no printer orientation applied.
  if (WriteReportPdf(m_controller.GetLayout(), path, why, fromPage, toPage)) return true;
  platform::ShowMessage(reportframework::CPDFPrinter::WriteFailedText(path, why), platform::PromptIcon::Error);
  return false;
}

void CAdditionalReportView::PrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  // The dialog emits this whenever it needs the pages again, such as after a change of
  // orientation, so each pass goes through PrintTo and picks up the printer's current setting.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintTo(*target); });
  preview.exec();
}

}  // namespace reportoutput
