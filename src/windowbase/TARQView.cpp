#include "windowbase/TARQView.h"

#include <QFileInfo>
#include <QWidget>

#include "app/TARQApp.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/WaitCursor.h"

CTARQView::CTARQView(const QString& captionFormat, int viewKind)
    : m_viewKind(viewKind), m_captionFormat(captionFormat) {}

CTARQView::~CTARQView() { SetViewDocument(nullptr); }

void CTARQView::SetViewDocument(CTARQDocument* document) {
  if (m_document == document) return;
  if (m_document) m_document->RemoveView(this);
  m_document = document;
  if (m_document) m_document->AddView(this);
}

QString CTARQView::BuildCaptionName(const CTARQDocument& document) {
  QString name = document.GetItemName();
  if (document.IsModified()) name += QStringLiteral(" *");
  if (document.IsFromDiskFile()) name += QStringLiteral(" - ") + document.GetDiskFilePath();

  QList<IntakeDayCaption> days;
  if (document.GetIntakeDays(days)) {
    int included = 0;
    QString names;
    for (const IntakeDayCaption& day : days) {
      if (!day.included) continue;
      ++included;
      names += day.name + QStringLiteral(" | ");
    }
    QString dayText;
    if (included == days.size())
      dayText = QStringLiteral("All Days");
    else if (included > 1)
      dayText = QStringLiteral("%1 of %2 Days").arg(included).arg(days.size());
    else if (included == 1)
      dayText = names;
    name += QStringLiteral(" | ") + dayText;
    // The separators of the last day and of an empty day text go.
    while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('|'))) name.chop(1);
  }
  return name;
}

QString CTARQView::FormatCaption(const QString& format, const QString& name) {
  if (format.isEmpty()) return name;
  QString caption = format;
  return caption.replace(QStringLiteral("%1"), name);
}

void CTARQView::UpdateCaption() {
  if (!m_frame) return;
  const QString name = m_document ? BuildCaptionName(*m_document) : QString();
  m_frame->setWindowTitle(FormatCaption(m_captionFormat, name));
}

QString CTARQView::GetCaption() const {
  QString caption = m_frame ? m_frame->windowTitle() : QString();
  if (caption.endsWith(QLatin1Char('*'))) caption.chop(2);
  return caption;
}

void CTARQView::SetDocumentTitle(CTARQDocument* document) {
  if (!document) return;
  m_previousTitle = document->GetTitle();
  document->SetTitle(FormatCaption(m_captionFormat, document->GetItemName()));
}

QString CTARQView::GetPlacementSection() const {
  if (const auto* object = dynamic_cast<const QObject*>(this))
    return QString::fromLatin1(object->metaObject()->className());
  return QStringLiteral("CTARQView");
}

void CTARQView::RestoreWindowPlacement() {
  windowbase::RestoreFramePlacement(m_frame, GetPlacementSection(), GetFrameSizeForContent());
  m_placementRestored = true;
}

void CTARQView::SaveWindowPlacement() {
  if (!m_placementRestored || !m_frame) return;
  windowbase::SaveFramePlacement(m_frame, GetPlacementSection());
}

bool CTARQView::PreparePrinting() {
  windowbase::WaitCursor wait;
  const CTARQApp* app = CTARQApp::GetApp();
  const CPreferences* prefs = app ? app->GetPreferences() : nullptr;
  if (prefs && !prefs->BitmapFilepath.isEmpty() && !QFileInfo::exists(prefs->BitmapFilepath)) {
    platform::ShowMessage(QStringLiteral("Unable to find the bitmap header file specified:\n%1.\n \nCheck the file "
                                         "name and path in the Printing preferences, and make sure the file exists.")
                              .arg(prefs->BitmapFilepath),
                          platform::PromptIcon::Warning);
  }
  m_inPrintPreview = true;
  if (!OpenPrintPreview()) {
    platform::ShowMessage(QStringLiteral("Command failed."), platform::PromptIcon::Error);
    m_inPrintPreview = false;
    return false;
  }
  return true;
}

void CTARQView::EndPrintPreview() {
  ClosePrintPreview();
  m_inPrintPreview = false;
}

void CTARQView::OnInitialUpdate() {
  RestoreWindowPlacement();
  RefreshView(0);
}

void CTARQView::InitialUpdate() {
  if (m_initialUpdateDone) return;
  m_initialUpdateDone = true;
  OnInitialUpdate();
}

void CTARQView::OnFrameActivated() {
  if (CTARQApp* app = CTARQApp::GetApp()) app->SetActiveViewKind(m_viewKind);
}

void CTARQView::CloseDocumentFrame() {
  QWidget* frame = m_frame ? m_frame : dynamic_cast<QWidget*>(this);
  SetViewDocument(nullptr);
  if (frame) frame->close();
}
