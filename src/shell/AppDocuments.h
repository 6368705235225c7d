#pragma once
// The window program's documents and what it decides about them, without a window: the open
// settings documents in the order they were opened, the recent-file list with its place in the
// settings, the kind of the next new document, the name a Save As gives and when the welcome
// dialog shows. The application's window side (CVardolinAppWindows) shows and forwards.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "shell/RecentFileList.h"

class CTARQDocument;
class CVardolinDoc;

class AppDocuments {
 public:
  AppDocuments();
  ~AppDocuments();
  AppDocuments(const AppDocuments&) = delete;
  AppDocuments& operator=(const AppDocuments&) = delete;

  // ---- Open documents ----
  CVardolinDoc* Add(std::unique_ptr<CVardolinDoc> document);
  // Forgets the document and hands it back; null when it is not open.
  std::unique_ptr<CVardolinDoc> Take(const CTARQDocument* document);
  // The open document behind a document pointer; null when it is not open.
  CVardolinDoc* Find(const CTARQDocument* document) const;
  // The open document whose path is the text exactly (as typed, case-sensitive); null for an
  // empty text and when none is.
  CVardolinDoc* FindByPath(const QString& path) const;
  int Count() const { return static_cast<int>(m_documents.size()); }
  bool IsEmpty() const { return m_documents.empty(); }
  CVardolinDoc* At(int index) const;
  CVardolinDoc* Newest() const { return m_documents.empty() ? nullptr : m_documents.back().get(); }

  // ---- Recent files ----
  // The list the application read at start-up from the settings.
  void LoadRecentFiles(const QStringList& stored) { m_recent.SetFiles(stored); }
  const RecentFileList& RecentFiles() const { return m_recent; }
  // Moves the path to the top and stores the list (StoreRecentFiles).
  void AddRecentFile(const QString& path);
  // The entry of the path's item shows the path where it stands (RecentFileList::Rename), and
  // the list is stored; false when the list has no entry of the item.
  bool RenameRecentFile(const QString& path);
  // The path of a recent-file entry; empty when there is none.
  QString RecentFile(int index) const { return m_recent.Files().value(index); }
  // An entry that could not be opened leaves the list.
  void ForgetRecentFile(int index);
  // The places of the entries this window lists, in the list's order: its settings documents.
  // The list is shared with the item documents' window, whose items only that window opens:
  // they stay in the list, unlisted here.
  QList<int> ListedRecentFiles() const;
  // The menu texts of the listed entries, "&1 name" first.
  QStringList RecentMenuTexts() const;
  // Where the list is kept (the settings' "Recent File List"); none in tests.
  std::function<void(const QStringList& files)> StoreRecentFiles;

  // ---- Decisions ----
  // The path a Save As writes: the chosen one, with ".vdp" added when its name has no
  // extension, so that Open lists the file; empty stays empty (cancelled).
  static QString SavePathOf(const QString& chosen);
  // The welcome dialog shows in an interactive run with no document open.
  static bool ShowsWelcome(bool commandLineRun, int openDocuments) { return !commandLineRun && openDocuments == 0; }

  // The kind (DocumentImport, DocumentExport) the last new document was given.
  int NextDocumentKind = 1;

 private:
  std::vector<std::unique_ptr<CVardolinDoc>> m_documents;
  RecentFileList m_recent;
};
