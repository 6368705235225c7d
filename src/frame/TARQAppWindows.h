#pragma once
// The window side of the framework application, for a program that offers item documents: the
// framework main frame as the program's main window, the windows of the item documents (each
// template's view, made by the document views' registry), and the framework application's
// commands: new, open (also from an item data file and from the recent files), delete, close
// all and exit; Search and Replace and Scale Recipe; print set-up; the report
// lists' More and Configure; help, the window list and the maker's web page. Its commands join
// the program's chain as the application's link, before the product's own, which serve the
// settings documents, Modify Database, the user items, Information and About in the same frame.
//
// What a command asks of the user beyond a question comes through a replaceable function
// (ChooseItem, AskScaleTarget, RunPrintSetup), so tests script the choices.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DocManager.h"
#include "platform/CommandRouter.h"

class CBaseFoodInterface;
class CChildFrame;
class CTARQApp;
class CTARQMainFrame;

namespace frame {

// The new-document command of a kind's type mask (1 persons, 2 recipes, 4 ingredients, 8
// labels); 0 for another mask.
int NewDocumentCommand(int typeMask);

class CTARQAppWindows : public QObject, public IDocumentWindows {
  Q_OBJECT
 public:
  // productCommands: the product application's commands, asked after these (not owned).
  CTARQAppWindows(CTARQApp& app, platform::ICommandTarget& productCommands);
  ~CTARQAppWindows() override;

  CTARQMainFrame& Frame() { return *m_frame; }
  CDocManager& Documents();
  // Every open document with changes asked whether to save them, before any window closes:
  // false when the user cancelled one, and nothing closes then (what was saved on the way stays
  // saved). Those the user chose not to save then close without being asked again.
  bool AskToSaveAll();
  platform::CommandTarget& Commands() { return m_commands; }

  // ---- What the product adds ----
  // Close All closes the product's documents too, each asked to save.
  std::function<void()> CloseOtherDocuments;
  // The product's open documents, asked with the items whether to save their changes before
  // Close All or the end closes any window.
  std::function<std::vector<CTARQDocument*>()> OtherDocuments;
  // A recent file that no template serves (a settings document): true when it opened.
  std::function<bool(const QString& path)> OpenOtherDocument;
  // The recent files, newest first, and forgetting one that no longer opens.
  std::function<QStringList()> RecentFiles;
  std::function<void(int index)> ForgetRecentFile;
  // The frame has closed with every document: the program ends.
  std::function<void()> EndProgram;

  // ---- The user's choices ----
  // The item of the type (3, 2, 1, 18) to open; none when cancelled. The Open dialog of the kind
  // by default.
  std::function<std::optional<ObjectKey>(int objectType)> ChooseItem;
  // The weight in grams the recipe is to have; none when cancelled. The Scale Ingredients
  // dialog by default.
  std::function<std::optional<double>(const CBaseFoodInterface& recipe)> AskScaleTarget;
  // The print set-up dialog, which installs the chosen printer's page. Qt's by default.
  std::function<void()> RunPrintSetup;

  // ---- Commands ----
  // New and Open of the type's documents (32771-32774, 32777-32780): null when nothing opened.
  CBaseFoodDocument* NewDocument(int objectType);
  CBaseFoodDocument* OpenDocument(int objectType);
  // 45026: an item data file chosen through the file-choice service.
  CBaseFoodDocument* OpenFromDisk();
  // A file given by the user (Item Data File, a drop, a recent file), opened as what it holds: an
  // item data file as an item document, a settings document through OpenOtherDocument; any
  // other file opens nothing, and a message names it, says what it is and what reads it.
  struct OpenedFile {
    bool opened = false;
    CBaseFoodDocument* item = nullptr;  // the item document it opened as
  };
  OpenedFile OpenFile(const QString& path);
  // Files dropped on the main window, each opened by OpenFile.
  void OpenDroppedFiles(const QStringList& paths);
  // The places in RecentFiles of the entries the frame lists: the items of the families it
  // offers, and the product's files where it opens them; an item of a family turned off stays
  // in the list, unlisted.
  QList<int> ListedRecentFiles() const;
  // The n-th listed recent file of the File menu: an item document, else the product's; one
  // that does not open leaves the list.
  void OpenRecentFile(int index);
  // 32785: the active recipe scaled to the weight the user gives; false when nothing changed.
  bool ScaleActiveRecipe();
  // 57606: the print set-up, then every open recipe's label window and label document's
  // window lays out its page again for the printer.
  void PrintSetup();
  void NotifyPrinterChanged();
  // 32891 and 57665.
  void CloseAllDocuments();
  // False when the user kept the program running (the export question, or a document's).
  bool ExitProgram();
  // 32974: the active document window's help (a report window without a page of its own: the
  // report windows' page), else the contents.
  void ShowHelpTopics();
  // 45047/45049: the hidden reports of the list in a menu at the pointer; 45048/45050: the
  // list's configuration, the task panel rebuilt after OK.
  void ShowMoreReports(int listCommand);
  void ConfigureReports(int listCommand);

  // The window of the view class on the document: the open one brought forward, else a new
  // one; null when the view has no maker.
  CChildFrame* ShowView(CBaseFoodDocument& document, const QString& viewClass);
  // A new window of the view class on the document, shown in front; null when the view has no
  // maker.
  CChildFrame* OpenView(CBaseFoodDocument& document, const QString& viewClass);
  // The item document of the active window; null when none is.
  CBaseFoodDocument* ActiveDocument() const;

  // ---- IDocumentWindows ----
  bool CanShow(const CDocTemplate& docTemplate) const override;
  bool ShowDocument(CBaseFoodDocument& document, const CDocTemplate& docTemplate) override;
  void ActivateFirstView(CBaseFoodDocument& document) override;
  void PostCommand(int commandId) override;

 private:
  void RegisterCommands();
  void AddWindow(CChildFrame* window);
  bool IsFamilyOffered(int objectType) const;

  CTARQApp& m_app;
  std::unique_ptr<CTARQMainFrame> m_frame;
  platform::CommandTarget m_commands;
  platform::CommandTargetList m_applicationLink;
  platform::ICommandTarget* m_previousApplication;
  bool m_opening = false;
};

}  // namespace frame
