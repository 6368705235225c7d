#include "shell/VardolinView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "shell/SettingsEditor.h"
#include "shell/VardolinPropertySheet.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/InitialFocus.h"

namespace {
constexpr int kSettingsViewForm = 1338;
}

CVardolinView::CVardolinView(CVardolinDoc& document, QWidget* parent)
    : CDocPropertySheetView(kSettingsViewForm, QStringLiteral("Vardolin SQL - %1"), parent), m_document(document) {
  // The base's row of buttons: run and edit go first, apart from the document's own.
  auto* buttons = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout());
  m_run = new QPushButton(QStringLiteral("E&xport"), this);
  m_edit = new QPushButton(QStringLiteral("&Edit"), this);
  buttons->insertWidget(0, m_run);
  buttons->insertWidget(1, m_edit);
  PrintButton()->hide();
  SaveAsButton()->setText(QStringLiteral("Save &As"));
  SaveButton()->setDefault(true);
  connect(m_run, &QPushButton::clicked, this, &CVardolinView::OnRunDocument);
  connect(m_edit, &QPushButton::clicked, this, &CVardolinView::OnEditSettings);
  disconnect(SaveButton(), &QPushButton::clicked, this, nullptr);
  disconnect(SaveAsButton(), &QPushButton::clicked, this, nullptr);
  connect(SaveButton(), &QPushButton::clicked, this, &CVardolinView::saveRequested);
  connect(SaveAsButton(), &QPushButton::clicked, this, &CVardolinView::saveAsRequested);
  auto* area = new QVBoxLayout(SheetArea());
  area->setContentsMargins(0, 0, 0, 0);
  SetViewDocument(&document);
}

CVardolinView::~CVardolinView() {
  // The document may outlive the view; it must not call back into a half-destroyed one.
  SetViewDocument(nullptr);
}

void CVardolinView::OnFrameActivated() {
  CDocPropertySheetView::OnFrameActivated();
  Q_EMIT frameActivated();
}

QString CVardolinView::Caption() const { return FormatCaption(GetCaptionFormat(), BuildCaptionName(m_document)); }

void CVardolinView::OnInitialUpdate() {
  if (m_document.GetDocumentOperation() == DocumentExport) {
    // The selection's failures go to the error log; the notice below points there. A second
    // window of the document shows the items its first window selected.
    if (m_document.GetViews().size() <= 1) m_document.SelectExportItems(m_document.GetSelectedItems());
    m_sheet = new CDocExportPropertySheet(m_document, SheetArea());
    m_run->setText(QStringLiteral("&Export"));
  } else {
    // A settings file of an unknown kind shows as an import, which only displays settings.
    m_sheet = new CDocImportPropertySheet(m_document, SheetArea());
    m_run->setText(QStringLiteral("&Import"));
    m_run->setEnabled(m_document.GetDocumentOperation() == DocumentImport);
  }
  m_sheet->AddPages();
  SheetArea()->layout()->addWidget(m_sheet);
  m_sheet->show();
  // Tab leaves the sheet for the buttons, in the order they stand from left to right.
  windowbase::ChainTabOrder({m_sheet, m_run, m_edit, SaveAsButton(), SaveButton(), CloseButton()});
  m_edit->setEnabled(static_cast<bool>(shell::GetSettingsEditor()));
  // The base places the frame and refreshes the pages; with the sheet already in, the frame
  // keeps its stored size instead of fitting the buttons alone first.
  CDocPropertySheetView::OnInitialUpdate();
  if (!importexport::GetDocumentHost().IsCommandLineRun() && m_document.GetErrorLog().HasErrors())
    platform::ShowMessage(QStringLiteral("There were errors while executing. Please see error log page."));
}

void CVardolinView::OnUpdate(int) {
  if (!m_sheet) return;
  UpdateCaption();
  int answer = 0;
  for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
    CTARQPropertyPage* page = m_sheet->GetPage(i);
    if (page->IsInitialized()) answer = page->RefreshFromData();
  }
  if (answer) EnableButtons(true);
}

void CVardolinView::OnEditSettings() {
  const shell::SettingsEditorFunction& editor = shell::GetSettingsEditor();
  if (!editor || !editor(m_document, false)) return;
  OnUpdate();
  EnableButtons(true);
}

void CVardolinView::OnRunDocument() {
  m_document.GetErrorLog().SetHasErrors(0);
  m_document.RunImportExport(nullptr);
  if (m_document.GetErrorLog().HasErrors())
    platform::ShowMessage(QStringLiteral("There were errors. Please see error log page."), platform::PromptIcon::None);
  if (m_sheet) {
    if (CTARQPropertyPage* page = m_sheet->GetActivePage()) page->OnSetActive();
  }
  // A run may change the document (an error log moved to its default file): Save and the
  // caption say so.
  UpdateCaption();
  EnableButtons(true);
}
