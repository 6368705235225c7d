#include "shell/VardolinView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "shell/SettingsEditor.h"
#include "shell/VardolinPropertySheet.h"
#include "windowbase/TARQPropertyPage.h"

CVardolinView::CVardolinView(CVardolinDoc& document, QWidget* parent) : QWidget(parent), m_document(document) {
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const QString& text) {
    auto* b = new QPushButton(text, this);
    buttons->addWidget(b);
    return b;
  };
  m_run = button(QStringLiteral("E&xport"));
  m_edit = button(QStringLiteral("&Edit"));
  buttons->addStretch(1);
  m_save = button(QStringLiteral("&Save"));
  m_save->setDefault(true);
  m_saveAs = button(QStringLiteral("Save &As"));
  m_close = button(QStringLiteral("&Close"));
  layout->addLayout(buttons);
  connect(m_run, &QPushButton::clicked, this, &CVardolinView::OnRunDocument);
  connect(m_edit, &QPushButton::clicked, this, &CVardolinView::OnEditSettings);
  connect(m_save, &QPushButton::clicked, this, &CVardolinView::saveRequested);
  connect(m_saveAs, &QPushButton::clicked, this, &CVardolinView::saveAsRequested);
  connect(m_close, &QPushButton::clicked, this, &CVardolinView::closeRequested);
}

QString CVardolinView::Caption() const { return QStringLiteral("Vardolin SQL - %1").arg(m_document.GetTitle()); }

void CVardolinView::OnInitialUpdate() {
  if (m_document.GetDocumentOperation() == DocumentExport) {
    // The selection's failures go to the error log; the notice below points there.
    m_document.SelectExportItems(m_document.GetSelectedItems());
    m_sheet = new CDocExportPropertySheet(m_document, this);
    m_run->setText(QStringLiteral("&Export"));
  } else {
    // A settings file of an unknown kind shows as an import, which only displays settings.
    m_sheet = new CDocImportPropertySheet(m_document, this);
    m_run->setText(QStringLiteral("&Import"));
    m_run->setEnabled(m_document.GetDocumentOperation() == DocumentImport);
  }
  m_sheet->AddPages();
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_sheet, 1);
  m_sheet->show();
  m_edit->setEnabled(static_cast<bool>(shell::GetSettingsEditor()));
  OnUpdate();
  if (!importexport::GetDocumentHost().IsCommandLineRun() && m_document.GetErrorLog().HasErrors())
    platform::ShowMessage(QStringLiteral("There were errors while executing. Please see error log page."));
}

void CVardolinView::OnUpdate() {
  if (!m_sheet) return;
  Q_EMIT captionChanged(Caption());
  int answer = 0;
  for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
    CTARQPropertyPage* page = m_sheet->GetPage(i);
    if (page->IsInitialized()) answer = page->RefreshFromData();
  }
  if (answer) EnableButtons(true);
}

void CVardolinView::EnableButtons(bool enable) {
  for (QPushButton* b : {m_save, m_saveAs, m_close}) b->setEnabled(enable);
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
}
