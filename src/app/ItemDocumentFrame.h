#pragma once
// What an item document tells the main window, and asks of it: which document is active (the
// task panel lists its kind's reports), the refresh of the other open documents after a save,
// the recent-file list, and the additional reports of the current report group. The window
// program installs its main frame (SetItemDocumentFrame); without one these steps are skipped.
#include <QString>
#include <vector>

class CBaseFoodDocument;

class IItemDocumentFrame {
 public:
  virtual ~IItemDocumentFrame() = default;
  // The active document (null: none) and whether the task panel is rebuilt (refresh 1).
  virtual void SetActiveDocument(CBaseFoodDocument* document, int refresh) = 0;
  // The item document of the active view of the active child frame; null when there is none.
  virtual CBaseFoodDocument* GetActiveItemDocument() = 0;
  // The open item documents, each once, in the order of their windows.
  virtual std::vector<CBaseFoodDocument*> GetOpenItemDocuments() { return {}; }
  // Every open item document but the one given (all when null) reloads its item.
  virtual void RefreshOpenDocuments(CBaseFoodDocument* except) = 0;
  // Adds a stored document path to the recent-file list.
  virtual void AddToRecentFileList(const QString& path) = 0;
  // The entry of the path's item, if the list has one, shows the path (the item's new name) in
  // its place.
  virtual void RenameInRecentFileList(const QString&) {}
  // The report file of the additional-report command in the current report group of the
  // document kind; false when the group holds no entry of that command.
  virtual bool FindAdditionalReport(int documentType, int commandId, QString& reportPath) = 0;
  // Runs the report file for the document under the title.
  virtual void RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath, const QString& title) = 0;
};

// The installed frame (not owned); null when none is.
IItemDocumentFrame* ItemDocumentFrame();
void SetItemDocumentFrame(IItemDocumentFrame* frame);
