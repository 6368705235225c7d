#pragma once
// CDocManager: the open item documents of the program and the templates they open through. It
// opens a document by its item's key (or by a stored path, or from an item data file), brings
// an open one forward instead of opening it twice, announces a new one (the reports that open
// with it, then its own window in front), lists the open documents for the main window, reloads
// them after a save elsewhere and closes them all. It owns the documents it opened; a document
// that closes is forgotten and deleted.
//
// Without widgets: the windows of a document come from the window program through
// IDocumentWindows, which it installs (SetWindows); without it no template can show a document,
// so nothing opens.
//
//   const CDocTemplate* recipes = manager.GetDocTemplateForType(2);
//   manager.OpenDocumentByKey(ObjectKey(2000123, 1, 2), QString());   // "2000123|1|2.rec"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DocTemplate.h"
#include "database/DaxConnectionFwd.h"
#include "util/ObjectKey.h"

class CBaseFoodDocument;
class CExerciseList;
class CFoodlist;
class CIProgressDisplay;
class CTARQApp;
class CTARQDocument;

// What the manager asks of the windows.
class IDocumentWindows {
 public:
  virtual ~IDocumentWindows() = default;
  // Whether a window of the template's view can be made.
  virtual bool CanShow(const CDocTemplate& docTemplate) const = 0;
  // A new window of the template's view on the document, shown and active; false when none was
  // made.
  virtual bool ShowDocument(CBaseFoodDocument& document, const CDocTemplate& docTemplate) = 0;
  // Brings the frame of the document's first view to the front, maximised when it is.
  virtual void ActivateFirstView(CBaseFoodDocument& document) = 0;
  // Posts the command to the main window: it runs once the current command is done.
  virtual void PostCommand(int commandId) = 0;
};

// One open item document as the main window lists it.
struct OpenDocumentInfo {
  QString ItemName;
  QString PathName;
  ObjectKey Key;
};

class CDocManager {
 public:
  explicit CDocManager(CTARQApp& app);
  ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  void SetWindows(IDocumentWindows* windows) { m_windows = windows; }
  IDocumentWindows* GetWindows() const { return m_windows; }

  // ---- Templates ----
  // Registers the templates of the families in the flags (1 persons, 2 recipes, 4 ingredients,
  // 8 labels) after those already registered; 0 registers none. True.
  bool RegisterDocTemplates(int familyFlags);
  const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }
  // The family's own template of an object type (1 ingredient, 2 recipe, 3 person, 18 label);
  // null for another type or a family not registered.
  const CDocTemplate* GetDocTemplateForType(int objectType) const;
  // The template of a view class (a family's report window); null when none names it.
  const CDocTemplate* FindTemplate(const QString& viewClass) const;
  // The family's own template whose extension ends the path (without regard to case).
  const CDocTemplate* FindTemplateForPath(const QString& path) const;

  // ---- Opening and creating ----
  // With a chooser, the item the user chose (nothing when
  // cancelled), brought forward when open, else opened by its key; without one a new document
  // of the template.
  using ItemChooser = std::function<std::optional<ObjectKey>()>;
  CBaseFoodDocument* OpenOrCreateItemDocument(const ItemChooser& chooser, const CDocTemplate& docTemplate);
  // A new document of the template (its item made and set up), marked modified and new, then
  // announced; null when it was not made.
  CBaseFoodDocument* NewItemDocument(const CDocTemplate& docTemplate);
  // The document of the key (from the item data file, when one is named), through the template
  // of the key's type.
  CBaseFoodDocument* OpenDocumentByKey(const ObjectKey& key, const QString& diskFile);
  // Opens the path text through the template; titled with the disk file or the item's name,
  // then announced. Null when it did not open (the document said why).
  CBaseFoodDocument* OpenDocumentByPath(const QString& path, const CDocTemplate& docTemplate,
                                        const QString& diskFile);
  // The path text of the key for its type's template: "2000123|1|2.rec", or with a disk file
  // "/d/pie.tqx|2000123|1|2 FROM DISK.rec". Empty when no template serves the type.
  QString BuildDocumentPath(const ObjectKey& key, const QString& diskFile) const;
  // A recipe or person document opens the reports flagged to open with documents (posted, so
  // they open after), and its own window comes to the front.
  void OnItemDocumentOpened(CBaseFoodDocument& document);
  // Posts the report command of the preferences' report list entry for the type (3 persons, 2
  // recipes): always in mode 0, in mode 1 only when the entry is flagged to open with documents.
  void OpenStartupReport(int index, int objectType, int mode);

  // ---- Open documents ----
  // The first open item document whose item has the key (key not -1, path empty) or whose path
  // is the path (compared without regard to case or slash direction), its frame brought
  // forward and its path put at the top of the recent files; null when none is.
  CBaseFoodDocument* ActivateOpenDocument(int itemKey, const QString& path);
  // A stored path: an item data file's path opens from disk; an open document is brought
  // forward; else the template of the path's extension opens it. Null when nothing opened,
  // and for a path no template serves (a settings document's).
  CBaseFoodDocument* OpenDocumentFile(const QString& path);
  // The item of an item data file (a file path, or a path text naming one) as a document; the
  // maker's items are refused, and persons where persons are not offered. Null when it did not
  // open (the user was told why).
  CBaseFoodDocument* OpenItemFromDiskFile(const QString& path);
  // Loads the foods of the list's lines that are not loaded, nested lists too: 1, or 0 when the
  // user cancelled or an exception stopped it. A line that fails is said and skipped.
  int LoadFoodlistItems(const daxLayer::ConnectionPtr& conn, CFoodlist& list, CIProgressDisplay* progress);
  // The same over an exercise log: the activities of its days that are not loaded, each for its
  // own duration.
  int LoadExerciseItems(const daxLayer::ConnectionPtr& conn, CExerciseList& list, CIProgressDisplay* progress);

  // The open documents in the templates' order, each template's in the order they opened.
  std::vector<CBaseFoodDocument*> GetOpenDocuments() const;
  int GetOpenDocumentCount() const { return static_cast<int>(m_open.size()); }
  // The open documents of the object type that hold an item.
  std::vector<OpenDocumentInfo> ListOpenDocuments(int objectType) const;

  // ---- Closing ----
  // Every document is asked to save its changes and, unless the user cancels, closed; one that
  // stays open does not stop the others. The task panel is left alone meanwhile.
  void CloseAllDocuments();
  bool IsClosingAllDocuments() const { return m_closingAll; }

 private:
  struct Open {
    const CDocTemplate* docTemplate;
    std::unique_ptr<CBaseFoodDocument> document;
  };
  // The template's open call: a new document opened from the path (a new one without a path)
  // and shown in the template's view; null when either failed.
  CBaseFoodDocument* OpenWithTemplate(const CDocTemplate& docTemplate, const QString& path);
  void OnDocumentClosed(CTARQDocument* document);
  int TemplateIndex(const CDocTemplate* docTemplate) const;

  CTARQApp& m_app;
  IDocumentWindows* m_windows = nullptr;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<Open> m_open;
  bool m_closingAll = false;
};

// Paths compared as the same document: without regard to case or to "\" against "/"; two
// stored paths of one item whatever names they show.
bool IsSameDocumentPath(const QString& a, const QString& b);
