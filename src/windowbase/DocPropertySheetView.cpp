/*
 * Builds a form view with an empty sheet area above a row of four buttons, and connects the
 * buttons and the print and help commands to its methods. Save As and Save act on the document
 * from GetSheetDocument, then set the Save button from its modified flag. A move or resize of the
 * view calls SaveWindowPlacement.
 */
#include "windowbase/DocPropertySheetView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowbase/CommandIds.h"
#include "windowbase/WaitCursor.h"

CDocPropertySheetView::CDocPropertySheetView(int formId, const QString& captionFormat, QWidget* parent)
    : CTARQFormView(formId, parent), CTARQView(captionFormat, 1) {
  auto* layout = new QVBoxLayout(this);
  m_sheetArea = new QWidget(this);
  layout->addWidget(m_sheetArea, 1);
  auto* row = new QHBoxLayout;
  m_buttonRow = row;
  row->addStretch(1);
  m_print = new QPushButton(tr("&Print"), this);
  m_saveAs = new QPushButton(tr("Save &As..."), this);
  m_save = new QPushButton(tr("&Save"), this);
  m_close = new QPushButton(tr("&Close"), this);
  for (QPushButton* button : {m_print, m_saveAs, m_save, m_close}) {
    // Inside a dialog Enter can press an auto-default button; switching this off keeps Enter in a
    // sheet field from printing or closing.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  layout->addLayout(row);
  connect(m_print, &QPushButton::clicked, this, &CDocPropertySheetView::OnPrintButton);
  connect(m_saveAs, &QPushButton::clicked, this, &CDocPropertySheetView::OnSaveAsButton);
  connect(m_save, &QPushButton::clicked, this, &CDocPropertySheetView::OnSaveButton);
  connect(m_close, &QPushButton::clicked, this, &CDocPropertySheetView::OnCloseButton);
  Commands().On(windowbase::kCommandFilePrint, [this] { OnPrintButton(); });
  Commands().On(windowbase::kCommandHelp, [this] { ShowHelp(); });
}

std::optional<SheetViewButtons> CDocPropertySheetView::ButtonStates(bool enable, const CTARQDocument* document) {
  if (!document) return std::nullopt;
  // For example, a modified read-only document with the flag set gives Print and Save As on, Save
  // off.
  return SheetViewButtons{enable, enable, enable && document->IsModified() && !document->IsReadOnly()};
}

void CDocPropertySheetView::EnableButtons(bool enable) {
  const std::optional<SheetViewButtons> states = ButtonStates(enable, GetSheetDocument());
  // Without a document the buttons keep the state they had.
  if (!states) return;
  m_print->setEnabled(states->print);
  m_saveAs->setEnabled(states->saveAs);
  m_save->setEnabled(states->save);
}

void CDocPropertySheetView::OnPrintButton() {
  windowbase::WaitCursor wait;
  PrintDocument();
}

void CDocPropertySheetView::OnSaveAsButton() {
  CTARQDocument* document = GetSheetDocument();
  if (!document) return;
  document->SaveAs();
  m_save->setEnabled(document->IsModified());
}

void CDocPropertySheetView::OnSaveButton() {
  CTARQDocument* document = GetSheetDocument();
  if (!document) return;
  document->Save();
  // The modified flag decides, not a result of the save: a document still modified afterwards
  // leaves the button enabled for another try.
  m_save->setEnabled(document->IsModified());
  OnDocumentSaved();
}

void CDocPropertySheetView::OnCloseButton() {
  if (QWidget* frame = GetFrameWnd()) frame->close();
}

void CDocPropertySheetView::OnInitialUpdate() {
  // The parent widget becomes the frame only when none was set; OnCloseButton closes whatever
  // GetFrameWnd returns.
  if (!GetFrameWnd()) SetFrameWnd(parentWidget());
  m_save->setEnabled(false);
  CTARQView::OnInitialUpdate();
}

void CDocPropertySheetView::moveEvent(QMoveEvent* event) {
  CTARQFormView::moveEvent(event);
  SaveWindowPlacement();
}

void CDocPropertySheetView::resizeEvent(QResizeEvent* event) {
  CTARQFormView::resizeEvent(event);
  SaveWindowPlacement();
}
