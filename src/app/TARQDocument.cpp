/*
 * Keeps a document's state and its views in step: a new title or modified flag is pushed to the
 * captions, and updates and closing walk the list of views. The views are raw pointers that the
 * document does not own, so a view has to be removed before it is destroyed. Saving goes through
 * OnSaveDocument, and the modified and new flags are cleared after a successful write.
 */
#include "app/TARQDocument.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/Prompt.h"

namespace {
// One prompt serves all documents; as a function-local static it is built on first use, whatever
// the order of static initialization.
CTARQDocument::AskSavePath& SavePathPrompt() {
  static CTARQDocument::AskSavePath prompt;
  return prompt;
}
}  // namespace

CTARQDocument::CTARQDocument() = default;

CTARQDocument::~CTARQDocument() {
  // No view may keep a document that is gone.
  const std::vector<IDocumentView*> views = m_views;
  // Emptied before the frames close, so a view that calls RemoveView meanwhile finds nothing to
  // erase.
  m_views.clear();
  for (IDocumentView* view : views) view->CloseDocumentFrame();
}

void CTARQDocument::SetSavePathPrompt(AskSavePath prompt) { SavePathPrompt() = std::move(prompt); }

QString CTARQDocument::AskForSavePath(const QString& proposedPath) {
  return SavePathPrompt() ? SavePathPrompt()(proposedPath) : QString();
}

void CTARQDocument::SetTitle(const QString& title) {
  m_title = title;
  for (IDocumentView* view : m_views) view->UpdateCaption();
}

void CTARQDocument::SetPathName(const QString& path) {
  m_pathName = path;
  SetTitle(QFileInfo(path).fileName());
}

void CTARQDocument::SetModifiedFlag(bool modified) {
  m_modified = modified;
  for (IDocumentView* view : m_views) view->UpdateCaption();
}

bool CTARQDocument::Save() {
  if (m_new || m_pathName.isEmpty()) return SaveAs();
  if (!OnSaveDocument(m_pathName)) return false;
  SetModifiedFlag(false);
  m_new = 0;
  return true;
}

bool CTARQDocument::SaveAs() {
  const QString proposed = m_pathName.isEmpty() ? m_title : m_pathName;
  const QString path = AskForSavePath(proposed);
  // Path, title and flags change after the write succeeded, so a cancelled or failed Save As
  // leaves them as they were.
  if (path.isEmpty() || !OnSaveDocument(path)) return false;
  SetPathName(path);
  SetModifiedFlag(false);
  m_new = 0;
  return true;
}

bool CTARQDocument::OnSaveDocument(const QString&) { return false; }

bool CTARQDocument::TakeEditsInProgress(bool check) {
  // all_of stops at the first refusal; the views after it are not asked.
  return std::all_of(m_views.begin(), m_views.end(),
                     [check](IDocumentView* view) { return view->TakeEditInProgress(check); });
}

bool CTARQDocument::SaveModified() {
  if (!m_modified) return true;
  const QString name = m_title.isEmpty() ? QStringLiteral("Untitled") : m_title;
  switch (platform::AskYesNoCancel(QStringLiteral("Save changes to %1?").arg(name), platform::PromptAnswer::Cancel)) {
    case platform::PromptAnswer::Yes:
      // The answer is Save's own: a cancelled Save As or a failed write also keeps the document
      // open.
      return Save();
    case platform::PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

bool CTARQDocument::CanCloseFrame(IDocumentView* view) {
  // A null view is treated like a main view and goes through SaveModified.
  if (view && view->GetViewKind() != 1) return true;
  return SaveModified();
}

void CTARQDocument::OnCloseDocument() {
  // The flag is not reset, so a close request made again while the frames go returns here.
  if (m_closingDown) return;
  m_closingDown = true;
  // A frame that closes removes its view; walk a copy.
  const std::vector<IDocumentView*> views = m_views;
  for (IDocumentView* view : views) {
    // Closing one frame may remove other views too; those no longer listed are skipped, as their
    // pointers may be dead.
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) view->CloseDocumentFrame();
  }
  m_views.clear();
  // After the frames: a window that goes may still run its handlers on what it showed (a field
  // that loses the focus as its window hides).
  DeleteContents();
  // Must stay last: the handler may delete this document, so no member may be touched afterwards.
  if (m_closed) m_closed(this);
}

void CTARQDocument::AddView(IDocumentView* view) {
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CTARQDocument::RemoveView(IDocumentView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CTARQDocument::UpdateAllViews(IDocumentView* sender, int hint) {
  // The copy keeps the loop valid when a handler adds or removes views; one added during the round
  // is not told.
  const std::vector<IDocumentView*> views = m_views;
  for (IDocumentView* view : views) {
    if (view != sender) view->OnDocumentUpdate(sender, hint);
  }
}
