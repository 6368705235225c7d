#pragma once
// CTARQDocument: the base of every document of the program (the settings document and the item
// documents). It holds what the window kit's document held (title, path, the modified flag, the
// views that show it, its commands) and four flags that the item documents and the views share:
// new, closing, opened from a disk file, read-only. Plain class without widgets: the windows
// attach to it through IDocumentView, and its commands join the command chain through
// Commands().
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "platform/CommandRouter.h"

// What a document knows of a window that shows it.
class IDocumentView {
 public:
  virtual ~IDocumentView() = default;
  // The document changed; sender is the view that changed it (null: none), hint says what.
  virtual void OnDocumentUpdate(IDocumentView* sender, int hint) = 0;
  // The document is closing: the view's frame goes.
  virtual void CloseDocumentFrame() = 0;
  // Whether the view's data can be saved (a view that cannot be saved answers false).
  virtual bool IsViewValid() { return true; }
  // 1 for a document's main view, 0 for a secondary one (a report window).
  virtual int GetViewKind() const { return 1; }
  // Rebuilds the frame caption after the document's state changed.
  virtual void UpdateCaption() {}
  // Whether the view's print preview is open.
  virtual bool IsPreviewOpen() const { return false; }
  // Ends the view's print preview: the view stops previewing, then the preview closes.
  virtual void ClosePreview() {}
  // What the user typed into the view's focused field and has not yet left reaches the
  // document, as leaving the field would take it. With check the view then checks what the user
  // changed and says what it refuses: false when it refused something, and nothing may be
  // saved. A view without fields takes nothing.
  virtual bool TakeEditInProgress(bool /*check*/) { return true; }
};

// One intake day of a person document, as the view caption counts it.
struct IntakeDayCaption {
  QString name;
  bool included = false;
};

class CTARQDocument {
 public:
  CTARQDocument();
  virtual ~CTARQDocument();
  CTARQDocument(const CTARQDocument&) = delete;
  CTARQDocument& operator=(const CTARQDocument&) = delete;

  // ---- What the derived documents override ----
  // The item's object type (1 ingredient, 2 recipe, 3 person, 18 label); 0 here.
  virtual int GetDocumentType() const { return 0; }
  // The Save and Save As commands; here the plain file save (a new document, or one without a
  // path, goes through Save As). False when cancelled or not saved.
  virtual bool Save();
  virtual bool SaveAs();
  virtual QString GetTypeName() const { return QStringLiteral("Undefined Type String"); }
  virtual QString GetItemName() const { return QString(); }

  // ---- The flags ----
  int IsClosing() const { return m_closing; }
  void SetClosing(int closing) { m_closing = closing; }
  int IsNew() const { return m_new; }
  void SetNew(int isNew) { m_new = isNew; }
  int IsFromDiskFile() const { return m_fromDiskFile; }
  void SetFromDiskFile(int fromDiskFile) { m_fromDiskFile = fromDiskFile; }
  int IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(int readOnly) { m_readOnly = readOnly; }

  // ---- Title, path and modified flag ----
  const QString& GetTitle() const { return m_title; }
  virtual void SetTitle(const QString& title);
  const QString& GetPathName() const { return m_pathName; }
  // Stores the path; the title becomes its file name.
  virtual void SetPathName(const QString& path);
  // Stores the path alone: the title stays.
  void ReplacePathName(const QString& path) { m_pathName = path; }
  bool IsModified() const { return m_modified; }
  // Stores the flag; the views rebuild their captions (" *" marks a modified document).
  virtual void SetModifiedFlag(bool modified = true);

  // ---- What the view caption shows ----
  // The file the document's item was read from (shown after the name while IsFromDiskFile).
  virtual QString GetDiskFilePath() const { return m_pathName; }
  // A person document fills its intake days and answers true; other documents false.
  virtual bool GetIntakeDays(QList<IntakeDayCaption>& days) const { return false; }
  // Called when the print preview of one of its views ends, so that the close request that
  // ends the preview does not close the document; nothing here.
  virtual void SetIgnoreNextClose() {}

  // ---- Saving and closing ----
  // Every view's edit in progress reaches the document (IDocumentView::TakeEditInProgress);
  // false when a view refused a text.
  bool TakeEditsInProgress(bool check);
  // Writes the document to the file; false with nothing written. Nothing to write here: false.
  virtual bool OnSaveDocument(const QString& path);
  // Asked before the document closes: true when it may close (saved, discarded or unchanged).
  // A modified document asks "Save changes to %1?" with its title.
  virtual bool SaveModified();
  // Whether the frame of a view may close. A secondary view closes alone; a main view's frame
  // closes the document when SaveModified lets it.
  virtual bool CanCloseFrame(IDocumentView* view);
  // Closes the document: every view's frame goes, then the contents (DeleteContents), then the
  // closed handler runs (the owner deletes the document there).
  virtual void OnCloseDocument();
  // Lets go of what the document holds, once no window shows it any more; nothing here.
  virtual void DeleteContents() {}
  void SetClosedHandler(std::function<void(CTARQDocument*)> handler) { m_closed = std::move(handler); }

  // Asks for the path of a Save As, given the proposed one; empty cancels. The window program
  // installs a file dialog; without one every Save As is cancelled.
  using AskSavePath = std::function<QString(const QString& proposedPath)>;
  static void SetSavePathPrompt(AskSavePath prompt);
  // Asks the installed prompt; empty without one.
  static QString AskForSavePath(const QString& proposedPath);

  // ---- Views ----
  void AddView(IDocumentView* view);
  void RemoveView(IDocumentView* view);
  const std::vector<IDocumentView*>& GetViews() const { return m_views; }
  IDocumentView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  // Tells every view but the sender that the document changed.
  void UpdateAllViews(IDocumentView* sender, int hint = 0);

  // The document's commands, in the command chain after the active view.
  platform::CommandTarget& Commands() { return m_commands; }

 private:
  int m_closing = 0;
  int m_new = 0;
  int m_fromDiskFile = 0;
  int m_readOnly = 0;
  QString m_title;
  QString m_pathName;
  bool m_modified = false;
  bool m_closingDown = false;
  std::vector<IDocumentView*> m_views;
  platform::CommandTarget m_commands;
  std::function<void(CTARQDocument*)> m_closed;
};
