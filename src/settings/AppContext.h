#pragma once
// What the libraries below the window program's frame ask of the application: its product
// switches, its preferences and database connections, who the user is and what the user may
// do, its error reporting and progress display, its loaders of items and the state the windows
// share (the silenced messages live with util::DisplayServices). This is the one way to reach
// the application from there; CTARQApp::GetApp() stays with app/, which holds the application
// class, and frame/ and main/, which make it (HACKING.md, "Reaching the application").
//
// The application installs its implementation when it is made; until then (and in tools and
// tests) the default answers as a process without an application: the built-in preferences,
// no loaders, no error handler, no progress display, nothing pending.
#include <QString>
#include <QStringList>
#include <memory>

#include "database/DaxConnectionFwd.h"
#include "platform/WindowGeometry.h"

class CBaseFoodInterface;
class CErrorHandler;
class CExerciseListItem;
class CExerciseListItemFactory;
class CIProgressDisplay;
class CLabelInterface;
class CNutrientSelection;
class CPerson;
class CPreferences;
class ObjectKey;
struct ErrorInfo;

// Status of the item loaders: 0 with an item (loaded or created) or after a failure that was
// reported already; 1 the item was not created or there was no connection; 4 the key was not
// found (nothing reported).
enum LoadStatus { LoadStatusDone = 0, LoadStatusFailed = 1, LoadStatusNotFound = 4 };

namespace util {

// The most slices that a pie of the run has laid out so far. Every pie reserves legend rows for
// it, so pies of different slice counts drawn side by side get pies of the same size. It only
// grows.
class PieSliceCount {
 public:
  int Largest() const { return m_largest; }
  void Raise(int count) {
    if (count > m_largest) m_largest = count;
  }

 private:
  int m_largest = 0;
};

// One node of the allergen group tree, as the preferences walk it.
class IAllergenTreeNode {
 public:
  virtual ~IAllergenTreeNode() = default;
  virtual int GetKey() const = 0;
  virtual int GetChildCount() const = 0;
  virtual const IAllergenTreeNode* GetChild(int index) const = 0;  // null for a missing child
  virtual bool IsGroup() const = 0;                                // a group, not an allergen
};

// LoadItem's answer when no application loads items: the caller makes the item with the item
// factory alone.
constexpr int kNoItemLoader = -1;

class IAppContext {
 public:
  virtual ~IAppContext() = default;

  // ---- The product ----
  // Whether the application handles labels, persons, and ingredient statements and allergens
  // of ingredients.
  virtual bool HasLabels() const { return true; }
  virtual bool HasPersons() const { return false; }
  virtual bool IsIngredientStatementEnabled() const { return false; }
  // Whether recipes are edited with a label around them (their Label Serving Information page).
  virtual bool UsesItemLabels() const { return false; }
  // The product's feature flags (bit 0 and bit 1 switch groups of features on).
  virtual int GetFeatureFlags() const { return 4; }
  // Feature codes 0 to 11: 5 and 8 always; 0 and 7 with bit 1 of the flags; 1 to 4, 6, 9 and
  // 11 with bit 0; any other code never.
  virtual bool IsFeatureAvailable(int feature) const;
  // The mode of the default report-info list (0 here: an empty list).
  virtual int GetSearchReplaceMode() const { return 0; }
  // The program's name as files written for other programs give it.
  virtual QString GetModuleBaseName() const;
  // Whether "Check for product updates" is offered.
  virtual bool IsCheckForUpdatesEnabled() const { return true; }
  // The per-user data folder, ending with '/'.
  virtual QString GetUserDataFolder() const;
  // The English name of the country of the user's locale ("Canada", "United States" ...).
  virtual QString GetUserCountryName() const;

  // ---- Preferences ----
  // The run's one preferences object. The default context holds one with the built-in
  // defaults.
  virtual CPreferences& GetPreferences();
  // Whether texts of the language (1 English, 2 French, 3 Spanish) are shown; English only here.
  virtual bool IsLanguageShown(int language) const { return language == 1; }
  virtual bool IsAuditTrailEnabled() const { return false; }
  // The nutrients to view; null without an application.
  virtual const CNutrientSelection* GetNutrientSelection() { return nullptr; }

  // ---- The database ----
  // Whether the start-up connected to the database.
  virtual bool IsDatabaseConnected() const { return false; }
  // A new connection to the run's database (slot 0 of the connection table); null when none can
  // be had, the reason having been shown.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnection();
  // The same, but a failure shows nothing: its reason is left in the error handler for the
  // caller to show.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly();
  // Which database the program uses, in words (never the connection text), for a failure's
  // details.
  virtual QString GetConnectionErrorText() const { return QString(); }
  // Reloads the allergen group tree and gives the node of a group, or null.
  virtual const IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) {
    return nullptr;
  }

  // ---- The user ----
  // The workstation user as "computer\login"; empty without an application.
  virtual QString GetMachineId() const { return QString(); }
  // The user as the owners know it: the connection's login (PostgreSQL) or the operating-system
  // login (SQLite); empty without an application.
  virtual QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const { return QString(); }
  // Item security: whether it is on, and the current user's highest access level on the item
  // (0 blocked, 1 read-only, 2 full; -1 none found).
  virtual bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) { return false; }
  virtual int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) { return -1; }

  // ---- Errors and progress ----
  // The error handler that failed actions are told to; null without an application.
  virtual CErrorHandler* GetErrorHandler() { return nullptr; }
  // Shows the record unless its status is 0 or 4.
  virtual void ReportError(const ErrorInfo& info) {}
  // The shared progress display, opened with a title and closed in pairs; null when none is
  // shown.
  virtual CIProgressDisplay* OpenProgress(const QString& title) { return nullptr; }
  virtual void CloseProgress() {}

  // ---- Items ----
  // The item of the key as the program loads or makes it (a key of 0 or less, or noLoad: a new
  // item with the set-up of the user's new items), see CTARQApp::LoadItem; kNoItemLoader here.
  virtual int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                       std::unique_ptr<CBaseFoodInterface>& item, bool noProgress);
  // Gives a recipe or label the label option and page of the preferences; false when nothing
  // was done.
  virtual bool InitNewLabel(CBaseFoodInterface* item) { return false; }
  // A new label around the food (the caller owns it, the food stays the caller's); null when
  // none is made.
  virtual CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food) { return nullptr; }
  // Lets the user choose a stored or new person and loads it into person; null when cancelled
  // or not offered.
  virtual void SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) {}

  // ---- What the windows share ----
  // The profile request of a report window's profile question, until the recipe sheet it opens
  // on the Compare To page has shown it.
  virtual bool IsProfilePromptPending() const { return false; }
  virtual void SetProfilePromptPending(bool pending) {}
  // The kind of the view whose frame was activated last: 1 a document's main view, 0 another.
  virtual void SetActiveViewKind(int kind) {}
  // A window class's stored placement (the default one when none is stored), grown to the
  // smallest size given and fitted into the client area; false, and nothing placed, without an
  // application.
  virtual bool LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                                  WINDOWPLACEMENT& placement) {
    return false;
  }
  virtual bool SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) { return false; }
  // The most slices a pie of the run has laid out (the default context holds its own).
  virtual PieSliceCount& GetPieSliceCount();
  // The report preferences at a page (1: the display columns); 1 when the user chose OK.
  virtual int ShowReportPreferences(int page) const { return 0; }
  // Every open item document refreshes its views (after a change of the display columns).
  virtual void UpdateAllItemDocuments(int hint) {}
  // An entry of the exercise list of the key made by the factory for the object key (a new one
  // for a key of 0 or less), loaded unless noLoad is set: 0, or 1 after showing why (the entry
  // null). 1 here.
  virtual int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                                     std::unique_ptr<CExerciseListItem>& item) {
    return 1;
  }
};

// The application's context; a default one until SetAppContext installs another.
IAppContext& GetAppContext();
// Installs the context (not owned; null restores the default).
void SetAppContext(IAppContext* context);

}  // namespace util
