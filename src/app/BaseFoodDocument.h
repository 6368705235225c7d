#pragma once
// CBaseFoodDocument: the document of one database item (an ingredient, a recipe, a person or a
// label). It opens the item by its key after checking the user's access and taking the item's
// record lock, keeps it while its views show and edit it, saves it in one transaction, saves
// it as a new item under a new name, writes it to an item data file, and gives the lock back
// when it closes. The four kinds (CIngredientDoc, CRecipeDoc, CPersonDoc, CLabelDoc) say which
// item they hold and how it is loaded, set up and copied.
//
// A plain class without widgets: every question goes through the prompt service, every choice
// (Save As name, audit entry, disk file, editing sheet) through DocumentChoices(), and what the
// main window must know through ItemDocumentFrame(). Database steps run on connections of the
// application (CTARQApp); the record lock through itemlocks.
//
// The path of an item document names its item (see ItemPathText.h):
//   OnOpenDocument("2000123|-1|2.rec") opens the recipe of key 2000123, and SetPathName stores
//   "Apple Pie|2000123|-1|2.rec".
#include <QString>
#include <memory>

#include "app/TARQDocument.h"
#include "database/DaxConnectionFwd.h"
#include "util/ObjectKey.h"

class CBaseFoodInterface;
class CLabelPageLayoutList;

// The commands of an item document.
constexpr int kCommandFileClose = 57602;
constexpr int kCommandFileSave = 57603;
constexpr int kCommandFileSaveAs = 57604;
constexpr int kCommandSaveToDiskFile = 56017;
constexpr int kCommandFirstAdditionalReport = 33038;
constexpr int kCommandLastAdditionalReport = 33238;

class CBaseFoodDocument : public CTARQDocument {
 public:
  CBaseFoodDocument();
  explicit CBaseFoodDocument(std::unique_ptr<CBaseFoodInterface> item);
  ~CBaseFoodDocument() override;

  // ---- The kind (overridden by the four documents) ----
  QString GetItemName() const override;
  // The extension of the kind's paths (".ing", ".rec", ".per", ".lab"); empty here.
  virtual QString GetExtension() const { return QString(); }
  // Creates (create set) or loads the item of the key through the application's loader of the
  // kind; null here. status receives the loader's LoadStatus.
  virtual std::unique_ptr<CBaseFoodInterface> LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                       bool create, bool checkGroups, int& status);
  // Asks for the name of a Save As; the dialog's result (kChoiceOk, kChoiceCancel).
  virtual int ShowSaveAsDialog(QString& newName, int productKey, int supplierKey, int& newKey);
  // Deletes the current item, if any, and takes the new one.
  virtual void SetBaseFood(std::unique_ptr<CBaseFoodInterface> item);
  // Sets up a newly created item (its editing sheet); false here.
  virtual bool InitNewItem(bool isNew);
  // The name shown in the save questions; GetItemName here.
  virtual QString GetSaveQuestionName() const { return GetItemName(); }
  // Saves the item as a new item under a new name and key: true when saved.
  bool SaveAs() override;

  // ---- The item ----
  CBaseFoodInterface* GetBaseFood() const { return m_item.get(); }
  int GetItemKey() const;
  ObjectKey GetObjectKey() const;
  QString GetItemNameText(int nameKind) const;
  // The item is present and valid.
  bool IsItemValid() const;
  void SetMemo(const QString& memo);
  CLabelPageLayoutList* GetPageLayouts() const;
  // The machine's user whose lock made the document read-only (empty otherwise), as shown.
  const QString& GetLockHolder() const { return m_lockHolder; }
  // Why the document can no longer be saved over the stored item although it was opened for
  // editing (empty while it can): it lost the item's lock, or another changed the item.
  const QString& GetLostHold() const { return m_lostHold; }
  // The program no longer holds the item's lock (holder: who does now, empty when nobody): the
  // document turns read-only, its changes saved only under another name.
  void NoteHoldLost(const QString& holder);
  // The item data file the item came from or was last written to (empty when none).
  const QString& GetDiskFileName() const { return m_diskFileName; }
  void SetDiskFileName(const QString& path) { m_diskFileName = path; }
  QString GetDiskFilePath() const override { return m_diskFileName; }
  // Closes the views' open print previews, then tells every view but the sender that the
  // document changed.
  void UpdateViews(IDocumentView* sender, int hint = 0);

  // ---- Opening and creating ----
  // An item just read from an item data file that the next OnOpenDocument takes instead of
  // loading by key (the application sets it before opening a disk path).
  static void SetPendingItem(std::unique_ptr<CBaseFoodInterface> item);
  static bool HasPendingItem();
  // Opens the item of a path text: access check, lock, load; false when it did not open (the
  // reason was shown, or the user declined). Nothing is left locked by a failed open.
  virtual bool OnOpenDocument(const QString& path);
  // A new item of the kind, set up through InitNewItem; false when it was not created.
  virtual bool OnNewDocument();
  bool OpenExistingDocument(const ObjectKey& key);
  // LoadItem, the result taken as the item; the status LoadItem left (5 when it set none).
  int LoadItemByKey(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create, bool checkGroups);
  // True when the user may open the item: security off, full access, or read-only access that
  // the user accepted (the document turns read-only).
  bool CheckAccess(const daxLayer::ConnectionPtr& conn, const ObjectKey& key);
  // Takes (lock set) or releases the lock of the key (null: the item's). Taking: true when the
  // lock is now this session's, or another session holds it and the user chose to open the
  // item read-only anyway. Releasing: true when the call was done; only this session's own
  // lock is ever released.
  bool SetItemLock(bool lock, const ObjectKey* key);

  // ---- The path ----
  // Stores the item's path for the text (see ItemPathText.h) and adds it to the recent-file
  // list. No folder is made current.
  void SetPathName(const QString& text) override { SetPathName(text, true); }
  void SetPathName(const QString& text, bool addToRecent);
  // After a save the path names the item as it is now: its current name, and its new key after
  // a Save As. The recent files show the new name.
  void FollowItemInPath();

  // ---- Saving ----
  // The Save command: nothing while read-only; the views' edits in progress taken (a text that
  // its field refuses stops the save); the item data file for an item from a file, Save As for a
  // new item, else SaveItem. SaveAs, SaveModified and OnSaveToDiskFile take the edits too.
  bool Save() override;
  // The Save As command.
  bool SaveDocumentAs();
  // Saves the item to the database in one transaction; true when saved.
  bool SaveItem(bool saveAs);
  bool OnItemSaved(bool saveAs);
  // This program changed rows that the item's stamp covers and that the document shows as they
  // are now (its ingredient statement, saved from its own window): where the stamp this document
  // read is the stored item's before that change, it takes the one after. A change another made
  // before stays found by the next save.
  void AdoptStoredStamp(const QString& before, const QString& after);
  // Whether the user code keeps the item from being saved: true when another item holds it
  // (the user is told; a Save As then clears it) or the check failed (the reason is shown).
  bool CheckUserCode(const QString& userCode, int itemKey, bool saveAs);
  // Writes the item to an item data file; true when written.
  bool SaveToDiskFile(const QString& path);
  // The save-to-disk command: proposes a file name and writes the chosen file.
  void OnSaveToDiskFile();
  // Save is enabled while the document is modified; in a read-only document it says why
  // nothing is saved.
  bool IsSaveEnabled() const { return IsModified(); }
  // Runs the additional report of the command in the current report group of the kind.
  void OnReportCommand(int commandId);

  // ---- Closing ----
  bool SaveModified() override;
  bool CanCloseFrame(IDocumentView* view) override;
  void OnCloseDocument() override;
  // Deletes the item.
  void DeleteContents() override;
  void SetIgnoreNextClose() override { m_previewEnding = 1; }

  // Reloads the item from the database (another document saved); false while closing or
  // without an item.
  bool RefreshItem();
  // Hands this document to the main window as the active one.
  void NotifyMainFrame(int refresh = 1);

 protected:
  // Takes the item out of the document (the document then has none).
  std::unique_ptr<CBaseFoodInterface> ReleaseBaseFood();

 private:
  int UserCodeState(const QString& userCode, int itemKey, bool saveAs);
  bool CheckGroupsBeforeSave(const daxLayer::ConnectionPtr& conn, bool saveAs);
  bool ReportInvalidItem();
  bool Relock();
  // Before a save over the stored item: this program still holds the item's lock, and the
  // stored item is the one loaded (or last saved). Otherwise the user is told, the document
  // turns read-only, and false.
  bool HoldsStoredItem();
  void RefuseChangedItem();
  void RegisterCommands();

  std::unique_ptr<CBaseFoodInterface> m_item;
  QString m_lockHolder;
  // The key whose lock this document took (-1: none), the stored item's stamp as loaded or last
  // saved (CPersist::ReadItemStamp), and why it can no longer be saved over it.
  int m_heldKey = -1;
  QString m_storedStamp;
  bool m_stampKnown = false;
  QString m_lostHold;
  // A stale lock that the open freed: its holder, said once the item is loaded.
  QString m_freedHolder;
  int m_previewEnding = 0;
  QString m_diskFileName;
};
