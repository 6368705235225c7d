#pragma once
// What a settings document asks of the application that runs it: the product's default field
// lists, whether exported texts lose their line breaks, the flags of an unattended run, the
// progress display of an interactive run and the welcome dialog after the last document
// closes. The application installs its implementation at start-up; until then (and in tests)
// the default host answers with the built-in defaults and shows nothing.
#include <QString>
#include <array>
#include <map>
#include <memory>

#include "database/DaxConnectionFwd.h"

class CBaseFoodInterface;
class CIProgressDisplay;
class ObjectKey;

namespace importexport {

// The product's default field lists, one per kind of run.
enum class DefaultFieldList {
  Ingredient,           // IngredientFldsDefaultList
  RecipeFoodlist,       // RecipeFoodlistFldsDefaultList
  RecipeAnalysisRaw,    // RecipeAnalysisRawFldsDefaultList
  RecipeAnalysisLabel,  // RecipeAnalysisLabelFldsDefaultList
  PersonSummary,        // PersonSummaryFldsDefaultList
  PersonDetail,         // PersonDetailFldsDefaultList
};
constexpr int kDefaultFieldListCount = 6;

// The INI key of a list and its built-in default ("10000,10001,1001" for ingredients ...).
const char* DefaultFieldListKey(DefaultFieldList list);
QString BuiltInDefaultFieldList(DefaultFieldList list);

// The answers of the "Replace Database Item" question of an interactive import.
enum class ReplaceAnswer { Yes, No, Cancel, YesToAll, NoToAll };

class IDocumentHost {
 public:
  virtual ~IDocumentHost() = default;

  // The comma-separated field keys a new document of that kind starts with.
  virtual QString GetDefaultFieldList(DefaultFieldList list) const = 0;
  virtual void SetDefaultFieldList(DefaultFieldList list, const QString& text) = 0;
  // RemoveNewLineFromText: exported texts lose their line breaks.
  virtual bool GetRemoveNewLineFromText() const = 0;

  // The flags of an unattended run, set from the command line.
  virtual bool IsCommandLineRun() const = 0;
  virtual void SetCommandLineRun(bool on) = 0;
  virtual bool GetIgnoreUsersSwitch() const = 0;
  virtual void SetIgnoreUsersSwitch(bool on) = 0;
  virtual bool GetVintrellomarkMode() const = 0;
  virtual void SetVintrellomarkMode(bool on) = 0;
  // Set while the program closes every document to end.
  virtual bool IsExiting() const = 0;

  // The shared progress display of an interactive run, opened with a title and closed in
  // pairs; null when none is shown.
  virtual CIProgressDisplay* OpenProgress(const QString& title) = 0;
  virtual void CloseProgress() = 0;
  // The last document has closed in an interactive run.
  virtual void ShowWelcomeDialog() = 0;

  // ---- The database side of a run ----
  // A new connection for a run; null when none can be had.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnection() = 0;
  // The owner id that new items of the current user get; 0 for none.
  virtual int GetOwnerId(const daxLayer::ConnectionPtr& conn) = 0;
  // A new, unloaded item of the key's type (1 ingredient, 2 recipe) under the key (a new
  // random key for -1), set up as every new item of the user; 0 with the item, else the
  // failure's status and no item.
  virtual int CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                            std::unique_ptr<CBaseFoodInterface>& item) = 0;
  // The stored item of the key, loaded as the program loads items of its type; 0 with the
  // item, 4 when its load was cancelled, else a failure (no item; its reason, when there is one,
  // in errorText).
  virtual int LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                             std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) = 0;
  // Item security: whether it is on, and the user's access level on an item (0 blocked, 1
  // read-only, 2 full; -1 none found).
  virtual bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) = 0;
  virtual int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) = 0;
  // Asks whether an item of the database is to be replaced by the imported one.
  virtual ReplaceAnswer AskReplaceItem(const QString& databaseItemName, const QString& importItemName) = 0;
};

// Keeps everything in memory: the built-in default lists, flags off, no progress, no dialog.
class DefaultDocumentHost : public IDocumentHost {
 public:
  DefaultDocumentHost();
  QString GetDefaultFieldList(DefaultFieldList list) const override;
  void SetDefaultFieldList(DefaultFieldList list, const QString& text) override;
  bool GetRemoveNewLineFromText() const override { return RemoveNewLineFromText; }
  bool IsCommandLineRun() const override { return CommandLineRun; }
  void SetCommandLineRun(bool on) override { CommandLineRun = on; }
  bool GetIgnoreUsersSwitch() const override { return IgnoreUsers; }
  void SetIgnoreUsersSwitch(bool on) override { IgnoreUsers = on; }
  bool GetVintrellomarkMode() const override { return Vintrellomark; }
  void SetVintrellomarkMode(bool on) override { Vintrellomark = on; }
  bool IsExiting() const override { return Exiting; }
  CIProgressDisplay* OpenProgress(const QString&) override { return nullptr; }
  void CloseProgress() override {}
  void ShowWelcomeDialog() override {}
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return Connection; }
  int GetOwnerId(const daxLayer::ConnectionPtr&) override { return OwnerId; }
  // The bare item of the factory, owned by OwnerId (when above 0).
  int CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                    std::unique_ptr<CBaseFoodInterface>& item) override;
  // The bare load of the factory.
  int LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                     std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) override;
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr&) override { return SecurityEnabled; }
  int GetUserAccessLevel(const daxLayer::ConnectionPtr&, int itemKey) override {
    const auto level = AccessLevels.find(itemKey);
    return level == AccessLevels.end() ? AccessLevel : level->second;
  }
  ReplaceAnswer AskReplaceItem(const QString&, const QString&) override {
    ++ReplaceQuestions;
    return ReplaceReply;
  }

  std::array<QString, kDefaultFieldListCount> Lists;
  bool RemoveNewLineFromText = true;
  bool CommandLineRun = false;
  bool IgnoreUsers = false;
  bool Vintrellomark = false;
  bool Exiting = false;
  // No database until one is given; every item fully accessible.
  daxLayer::ConnectionPtr Connection;
  int OwnerId = 0;
  bool SecurityEnabled = false;
  int AccessLevel = 2;
  std::map<int, int> AccessLevels;  // by item key, for the items whose level is not AccessLevel
  ReplaceAnswer ReplaceReply = ReplaceAnswer::No;
  int ReplaceQuestions = 0;
};

// The installed host; a process-wide default one until SetDocumentHost installs another.
IDocumentHost& GetDocumentHost();
// Installs the host (not owned; null restores the default).
void SetDocumentHost(IDocumentHost* host);

}  // namespace importexport
