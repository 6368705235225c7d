#pragma once
// CTARQApp: the framework's application object, a plain class (no window kit). The window
// program holds a QApplication beside it, the command-line run a QGuiApplication on the
// offscreen platform; both hold the same application object, which owns the process-wide
// services: the preferences, the error handler, the shared progress display, the connection
// to the database, the nutrients to view and the identity of the user. It runs the start-up
// (InitInstance) and the shutdown (ExitInstance). A product derives from it and fills its pure
// operations (CVardolinApp).
//
// Start-up, in order: the preferences and their INI settings; then, for a configured database,
// the connection, the check of the database's structure version, the reference lists loaded
// before the user's preferences (with the clearing of the user's report rows, of the temporary
// nutrient list and of this login's stale record locks), the user's preferences, the lists
// loaded after them; the recent-file list; the nutrients to view. Every message goes through
// the prompt service; a headless run answers questions with their safe answers.
//
// Items seen as labels: the label proxy around a recipe or ingredient, and the set-up of the
// label option and page that every new or loaded recipe and label gets from the preferences.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/ErrorHandler.h"
#include "app/ErrorInfo.h"
#include "app/ProgressDialogHolder.h"
#include "app/UserSecurity.h"
#include "database/DaxConnectionFwd.h"
#include "platform/PrinterPage.h"
#include "platform/WindowGeometry.h"
#include "reference/NutrientSelection.h"
#include "settings/ItemLoading.h"

class CPreferences;
class CIProgressDisplay;
class CBaseFoodDocument;
class CBaseFoodInterface;
class CDocManager;
class CExerciseListItem;
class CExerciseListItemFactory;
class CFoodlistItemFactory;
class CIngredient;
class CLabel;
class CLabelInterface;
class CLabelOption;
class CPerson;
class CProxyActivityList;
class CQuantityMeasure;
class CRecipe;
class ObjectKey;
struct ReferenceStartup;
namespace daxLayer {
class CStartupReads;
}

// The identity an item read from an item data file takes (set around the read; Loading is on
// only meanwhile).
struct DiskItemInfo {
  bool DiskItemLoading = false;
  int DiskItemKey = -1;
  int DiskItemTarqCode = -1;
  int DiskItemNutrientRefNum = -1;
};

class CTARQApp {
 public:
  CTARQApp();
  virtual ~CTARQApp();
  CTARQApp(const CTARQApp&) = delete;
  CTARQApp& operator=(const CTARQApp&) = delete;

  // ---- Start-up and shutdown ----
  // True when the program is to run on; false ends it (the reason has been shown). A
  // command-line run then exits with status 3. A settings file that is there but cannot be read
  // ends it before anything is opened.
  virtual bool InitInstance();
  // Saves what is to be kept and frees the process-wide lists; the exit code (0).
  virtual int ExitInstance();
  // Whether the run's last changes on an SQLite file stayed in its log, unwritten into the file
  // (it changed, moved or was removed under the run): ExitInstance said so, one line a file.
  bool LeftLogsUnwritten() const { return m_logsUnwritten; }

  // A settings document runs from the command line: no splash, no window, no questions.
  void SetCommandLineRun(bool on) { m_commandLineRun = on; }
  bool IsCommandLineRun() const { return m_commandLineRun; }
  // The lines the start-up had to say that a command-line run's log is to hold as well (said on
  // standard error already): the recipes whose further yields hold a serving of 1 of before
  // (app/YieldServingNotice.h). Taken once.
  QStringList TakeRunLogNotice() { return std::exchange(m_runLogNotice, {}); }
  // Whether the start-up loads the label rules (on unless turned off): a command-line run whose
  // document touches no label option (one on ingredients alone) goes without them.
  void SetLoadsLabelRules(bool on) { m_loadsLabelRules = on; }
  // Where the program folder's INI file is (tests and tools); the preferences' own rule when
  // empty.
  void SetProgramIniPath(const QString& path) { m_programIniPath = path; }
  // The display of the start-up steps (the splash of the window program; tests give their
  // own); not owned, forgotten by CloseSplash. Null: the steps are not shown.
  void SetStartupDisplay(CIProgressDisplay* display) { m_startupDisplay = display; }
  CIProgressDisplay* GetStartupDisplay() const { return m_startupDisplay; }
  // Shows a step's text on the start-up display, if any.
  void SetStartupStatus(const QString& text);
  void CloseSplash() { m_startupDisplay = nullptr; }

  // ---- Hooks of the product, in the framework's order ----
  virtual bool ShouldLoadReferenceLists() const { return true; }
  virtual int GetApplicationCode() const = 0;
  virtual std::unique_ptr<CPreferences> CreatePreferences() = 0;
  // The lowest database structure version the program accepts.
  virtual QString GetVersionString() const { return QStringLiteral("9.2.0"); }
  // Fills the database's structure version; false when the database is not accepted. Reads it
  // through the connection given (a connection of its own without one).
  virtual bool CheckDatabaseVersion(QString& version, bool checkMinimum, bool checkMaximum,
                                    const daxLayer::ConnectionPtr& conn = nullptr);
  virtual bool UsesItemLabels() const { return true; }
  // Builds the connection from the settings (or a data-link file), stores it and proves it;
  // no server is started on Linux. The value of IsDatabaseConnected at its end.
  virtual bool ConnectToDatabase(bool startServer);
  // With the flag set, removes this login's locks of sessions that are gone, through the
  // connection given (a connection of its own without one).
  virtual void ClearUnusedLocks(bool clear, const daxLayer::ConnectionPtr& conn = nullptr);
  virtual QString GetModuleBaseName() const;
  virtual QString GetIniFileName() const = 0;
  virtual bool HasPersons() const = 0;
  virtual bool HasLabels() const = 0;
  // Whether ingredients carry ingredient statements and allergens (their editor's pages).
  virtual bool IsIngredientStatementEnabled() const = 0;
  virtual int GetFeatureFlags() const = 0;
  // The lists loaded before the user's preferences; true unless a product refuses.
  virtual bool LoadReferenceLists(const daxLayer::ConnectionPtr& conn);
  virtual bool CheckMinimumDatabaseVersion() const { return true; }
  virtual bool CheckMaximumDatabaseVersion() const { return true; }
  // Connection, version check, reference lists and user preferences; false ends the start-up.
  virtual bool InitializeApplication();
  // Fills the nutrients to view when no nutrient file gives them.
  virtual void SetDefaultNutrients(CNutrientSelection& selection) {}
  // Loads the nutrients to view from the preferred file, writing the default file when it does
  // not read. Always true.
  virtual bool CreateDefaultNutrientsFile();
  // Whether the program may run on without a database after a failed connection: never here.
  virtual bool AskOpenWithoutDatabase();
  // The window program's dialog for a database whose structure version is not accepted: it
  // gets the application version, the database's structure version and the version the program
  // expects, and answers 6 (Yes, go on), 7 (No) or anything else (closed: as No). Without one,
  // and always in a command-line run, the prompt service asks (or a command-line run stops).
  using IncorrectVersionDialog =
      std::function<int(const QString& applicationVersion, const QString& currentVersion, const QString& expected)>;
  void SetIncorrectVersionDialog(IncorrectVersionDialog dialog) { m_versionDialog = std::move(dialog); }
  const IncorrectVersionDialog& GetIncorrectVersionDialog() const { return m_versionDialog; }
  // The window program's dialog for the login and password that the database server asks for
  // when nothing else gives the password: it shows the login given (the password empty) and
  // answers true on OK with the typed ones. Without one, and always in a command-line run, the
  // program never asks: the start-up fails with a line saying how to give the password.
  using LoginDialog = std::function<bool(QString& login, QString& password)>;
  void SetLoginDialog(LoginDialog dialog) { m_loginDialog = std::move(dialog); }
  const LoginDialog& GetLoginDialog() const { return m_loginDialog; }
  // The window program's busy window while the program connects through a chosen data-link
  // file: shown with the title and the text, closed by the function it returns. Without one
  // the start-up display shows the text.
  using BusyWindow = std::function<std::function<void()>(const QString& title, const QString& text)>;
  void SetBusyWindow(BusyWindow window) { m_busyWindow = std::move(window); }
  const BusyWindow& GetBusyWindow() const { return m_busyWindow; }

  // ---- Services ----
  CPreferences* GetPreferences() const { return m_preferences.get(); }
  void SetPreferences(std::unique_ptr<CPreferences> preferences);
  CErrorHandler& GetErrorHandler() { return *m_errorHandler; }
  // Installs another error handler (the window program's dialog); null restores the plain one.
  void SetErrorHandler(std::unique_ptr<CErrorHandler> handler);
  CNutrientSelection& GetNutrientSelection() { return m_nutrientSelection; }
  // The per-user data folder, ending with '/'; empty when it cannot be made.
  QString GetUserDataFolder() const;
  // The first structure version the framework no longer accepts.
  virtual QString GetMaximumDatabaseVersion() const { return QStringLiteral("9.3.0"); }
  // Feature codes: 5 and 8 always; 0 and 7 with bit 1 of the flags; 1 to 4, 6, 9 and 11 with
  // bit 0; any other never.
  bool IsFeatureAvailable(int feature) const;
  const QStringList& GetRecentFileList() const { return m_recentFiles; }

  // ---- Connection ----
  bool IsDatabaseConnected() const { return m_databaseConnected; }
  QString GetDatabaseStructureVersion() const { return m_databaseStructureVersion; }
  // False after the database's version was refused and the user chose to start anyway:
  // settings documents do not run then.
  bool CanRunDocuments() const { return m_databaseConnected; }
  // Stores the text in slot 0 and proves it with one connection; IsDatabaseConnected after.
  // When the PostgreSQL server asks for a password that nothing gives (no ~/.pgpass line, no
  // service file, no PGPASSWORD), the login dialog asks for the login and password and the
  // program connects with them, kept in memory for this run only; a refusal shows the server's
  // reason and asks again, until the program connects or the user cancels (status 2; else 1).
  bool ConnectWithConnectionString(const QString& connectionText, bool startServer, int* status = nullptr);
  // The user picks a data-link file and the program connects through it, again until it
  // connects or the user cancels the file dialog; the connected file becomes the setting
  // UDLFilePathString. The dialog says in one line why a file is asked for: first why, then
  // that the file chosen did not connect. True when connected.
  bool SelectDataLinkFileAndConnect(const QString& why);
  // Whether the last start-up ended in a way that a closing message would only repeat or
  // contradict: the user cancelled one of its dialogs, or its one message said all there is (a
  // connection that failed and why, how to give the password that a run without windows cannot
  // ask for, a database held locked, a structure version refused, what could not be read when
  // the database failed under a start-up read).
  bool ConnectionEndedQuietly() const { return m_connectionEndedQuietly; }
  // The line of a database that another program holds locked (the database as a line names it),
  // after the milliseconds the program waited for it.
  static QString LockedDatabaseText(const QString& database, qint64 waitedMs);
  // The data-link file of the settings: UDLFilePathString, else the database name and ".udl" in
  // the per-user data folder.
  QString GetDataLinkPath() const;
  // What the start-up names as the database it opens: the database of the connection the
  // settings give (the PostgreSQL database, the SQLite file), through their data-link file when
  // they name one (the file itself while it cannot be read); the PostgreSQL server only where no
  // database is named. Never more of a name than where a password would begin.
  QString GetOpeningConnectionName() const;
  // Stores the text in the slot and opens and closes one connection; true when it opened.
  bool GetConnectionStr(const QString& connectionText, int slot);
  // A new connection from the slot, or null with the reason left in the error handler (nothing
  // shown).
  daxLayer::ConnectionPtr OpenDatabaseConnection(int slot = 0);
  // A new connection of slot 0, or null after showing why.
  daxLayer::ConnectionPtr GetDatabaseConnection();
  // Which database the program uses, in words (never the connection text).
  QString GetConnectionErrorText() const;
  // The names the program connected with: the database and its server.
  QString GetDatabaseNameText() const { return m_databaseNameText; }
  QString GetServerNameText() const { return m_serverNameText; }

  // ---- Identity and access ----
  // The workstation user as "computer\login"; the current folder's file-system id when the
  // login is unknown.
  QString GetMachineId() const;
  // The database login of the connection (PostgreSQL) or the operating-system login (SQLite),
  // as the owners know it; the machine id without a connection.
  QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const;
  // The owner id of the current user (created when missing and create is set); 0 when there
  // is none or no connection.
  int GetOwnerId(const daxLayer::ConnectionPtr& conn, bool create) const;
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn);
  // The highest access level of the user (the current user for an empty name) on the item, and
  // for a user who is no database login of its groups; -1 when none was found.
  int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey, QString userName);
  // Installs other answers of item security (tests); null restores the database's.
  void SetUserSecurity(std::unique_ptr<IUserSecurity> security);
  bool IsLanguageShown(int language) const;
  bool IsFrenchShown() const { return IsLanguageShown(2); }
  bool IsSpanishShown() const { return IsLanguageShown(3); }
  bool IsAuditTrailEnabled() const;

  // ---- Error reporting and progress ----
  // Shows the record unless its status is 0 or 4.
  void ReportError(const ErrorInfo& info);
  // Opens (or shares) the progress display; every OpenProgress is matched by one CloseProgress.
  CIProgressDisplay* OpenProgress(const QString& title);
  void CloseProgress();
  CProgressDialogHolder& GetProgressHolder() { return m_progress; }

  // ---- Items ----
  // Everything that needs an item by key asks here, so that the set-up of new items and the
  // defaults of the user's preferences are applied in one place. The caller owns what it gets.
  //
  // A key of 0 or less makes a new item of the key's type with a new random key; a key above 0
  // the item of that key, loaded unless noLoad is set. A new (noLoad) item gets the set-up of
  // InitializeNewItem; with the audit trail on, the item holds an audit list (with its stored
  // entries). The status is a LoadStatus; a failure other than a missing key is reported
  // through the error handler ("create base food item").
  std::unique_ptr<CBaseFoodInterface> CreateBaseFoodItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                         bool noLoad, bool checkGroups, int& status,
                                                         CIProgressDisplay* progress);
  // The loaders of the four kinds of item: CreateBaseFoodItem for the key as that kind, then
  // the kind's defaults (see ItemServices.cpp). Without noLoad and noProgress the load has a
  // progress title of its own. The item is null whenever the status is not 0, and after a
  // reported load failure.
  int LoadPerson(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                 std::unique_ptr<CPerson>& person, bool noProgress);
  int LoadRecipe(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                 std::unique_ptr<CRecipe>& recipe, bool noProgress);
  int LoadIngredient(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                     std::unique_ptr<CIngredient>& ingredient, bool noProgress);
  int LoadLabel(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                std::unique_ptr<CLabel>& label, bool noProgress);
  // The loader of the key's type (ingredient, recipe, person, label); CreateBaseFoodItem alone
  // for any other type.
  int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
               std::unique_ptr<CBaseFoodInterface>& item, bool noProgress);
  // A new item's owner (the current user) and groups (the preferences' defaults for its type,
  // less, with checkGroups, the groups the user may not use: those are named in the error
  // handler, shown with its next error). An empty connection takes the application's.
  void InitializeNewItem(daxLayer::ConnectionPtr conn, CBaseFoodInterface* item, bool checkGroups);
  // A list item of the factory for the key (a new one for a key of 0 or less) in the amount,
  // loaded unless noLoad is set. 0, or the failure's code after showing it (the item null).
  int CreateFoodlistItem(const CQuantityMeasure& amount, const ObjectKey& key, bool noLoad,
                         CFoodlistItemFactory& factory, std::unique_ptr<CBaseFoodInterface>& item,
                         CIProgressDisplay* progress);
  // The item's load on the application's connection: 1 without one, else the load's code with
  // its text in errorText.
  int LoadItemFromDB(CBaseFoodInterface* item, const CQuantityMeasure& amount, QString& errorText,
                     CIProgressDisplay* progress);
  // An entry of an exercise list of the list key, loaded unless noLoad is set: 0, or 1 after
  // showing why (the item null).
  int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                             std::unique_ptr<CExerciseListItem>& item);
  // True when the entry loaded its exercise and is valid; false with the reason in errorText.
  bool LoadExerciseListItem(CExerciseListItem* item, int listKey, QString& errorText);
  // The activities whose names hold the words of the text (search kind 0 over activities, with
  // the search preferences), on a connection of its own. False with the reason in errorText when
  // there is no connection or the search failed; the list is emptied first.
  bool SearchActivities(const QString& text, CProxyActivityList& list, QString& errorText);
  // The recipe is compared with a user's person (key above 2,000,000 of type 3, loaded) or a
  // standard profile. 0 done; 1 for an invalid key or no connection; else the person load's
  // status (shown).
  int SetCompareToProfile(CRecipe* recipe, const ObjectKey& key);
  DiskItemInfo& GetDiskItem() { return m_diskItem; }

  // ---- Item documents and editors ----
  // The families of item documents the program offers (1 persons, 2 recipes, 4 ingredients, 8
  // labels): the DocumentKindFlags setting, 0 (none) unless the user's settings turn some on.
  int GetDocumentKindFlags() const { return m_documentKindFlags; }
  void SetDocumentKindFlags(int flags) { m_documentKindFlags = flags; }
  // Registers the templates of the families offered; with none, nothing. True.
  virtual bool RegisterDocTemplates();
  // The templates and the open item documents.
  CDocManager& GetDocManager() { return *m_documents; }
  // Under a wait cursor, every open item document's views are updated with the hint
  // (documents that hold no item are skipped); the open documents are those of the installed
  // item document frame.
  void UpdateAllItemDocuments(int hint);
  // After the document was saved, every other open item document reloads its item from the
  // database; when any did, the open documents' views are updated once (hint 0).
  void RefreshOtherItemDocuments(CBaseFoodDocument* saved);
  // Whether a loaded label option suits the program; when not, value says how the item's option
  // is brought up to date (UpdateItemLabelOption). Every option suits this program: false with
  // value 0.
  virtual bool CheckLabelOption(const CLabelOption* option, int& value) const;
  // Brings the item's label option up to date with the value the check gave; 0 asks for no
  // change.
  virtual void UpdateItemLabelOption(CBaseFoodInterface* item, int value);
  // The Exit command ran: the program is ending.
  bool IsExiting() const { return m_exiting; }
  void SetExiting() { m_exiting = true; }
  // The profile request: set by a report window's profile question until the recipe sheet it
  // opens on the Compare To page has shown it; that page then opens with the comparison on.
  bool IsProfilePromptPending() const { return m_profilePrompt; }
  void SetProfilePromptPending(bool pending) { m_profilePrompt = pending; }
  // The person choice of the Open Person dialog (the window program installs it): the object
  // key of the chosen person, false when cancelled; existingOnly offers no new person.
  using PersonChooser = std::function<bool(bool existingOnly, ObjectKey& key)>;
  void SetPersonChooser(PersonChooser chooser) { m_personChooser = std::move(chooser); }
  const PersonChooser& GetPersonChooser() const { return m_personChooser; }
  // Lets the user choose a person and loads it (noLoad: a person of the key without reading
  // it). Null when cancelled, without a chooser or a connection, or after a load failure,
  // which the error handler shows.
  std::unique_ptr<CPerson> SelectAndLoadPerson(bool noLoad, bool existingOnly);
  // The recipe choice of the Open Recipe dialog (the window program installs it): the object
  // key of the chosen recipe, false when cancelled.
  using RecipeChooser = std::function<bool(ObjectKey& key)>;
  void SetRecipeChooser(RecipeChooser chooser) { m_recipeChooser = std::move(chooser); }
  const RecipeChooser& GetRecipeChooser() const { return m_recipeChooser; }
  // Lets the user choose a recipe and loads it; null when cancelled (no connection is opened
  // then), without a connection, or after a load failure, which the error handler shows.
  std::unique_ptr<CRecipe> ChooseRecipe();

  // ---- Printer ----
  // Where the printer context comes from: the default printer's page (none without a default
  // printer) and the print dialog (none when the user cancels it). The window program installs
  // both; without them there is no printer.
  struct PrinterChoice {
    std::function<std::optional<platform::PrinterPage>()> defaultPrinter;
    std::function<std::optional<platform::PrinterPage>()> askPrinter;
  };
  void SetPrinterChoice(PrinterChoice choice) { m_printerChoice = std::move(choice); }
  const PrinterChoice& GetPrinterChoice() const { return m_printerChoice; }
  // (Re)makes the printer context: the default printer's page; without a default printer the
  // user is told why a printer matters and may choose one in the print dialog; with none
  // chosen the fallback page stands in, silently. Panels and label pages fit it from then on.
  void InitPrinterDC();
  // The printer context; none until InitPrinterDC made one.
  const std::optional<platform::PrinterPage>& GetPrinterDC() const { return m_printerDC; }

  // ---- Report preferences ----
  // The report preferences at a page (1 the report grids' columns, 2 the chosen report
  // sections): the dialog the window program installs answers 1 when the user changed them.
  // Without one nothing shows and the answer is 0.
  using ReportPreferencesDialog = std::function<int(int page)>;
  void SetReportPreferencesDialog(ReportPreferencesDialog dialog) { m_reportPreferences = std::move(dialog); }
  const ReportPreferencesDialog& GetReportPreferencesDialog() const { return m_reportPreferences; }
  int ShowReportPreferences(int page) const { return m_reportPreferences ? m_reportPreferences(page) : 0; }

  // ---- Labels ----
  // A new label proxy holding the food as its one product (the caller owns the proxy, the
  // food stays the caller's); null after reporting "Failed to create label".
  CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food);
  // Gives a recipe or label without an option one built from the label preferences, and
  // without a page the preferences' default page; an existing page takes the preferences'
  // fonts. True.
  virtual bool InitNewLabel(CBaseFoodInterface* item);
  // An option of the country and type with fixed defaults; null when none can be made.
  std::unique_ptr<CLabelOption> CreateDefaultLabelOption(int country, int labelType);
  // Replaces the option of an item that has one by a default one (type 0: the present type).
  void ResetLabelOption(CBaseFoodInterface* item, int country, int labelType);

  // ---- Nutrient files ----
  // Reads a nutrient file into the selection; false (the selection untouched) when it cannot be
  // opened.
  bool LoadNutrientFile(CNutrientSelection& selection, const QString& path);
  // The folder of the user's nutrient files (in the per-user data folder), ending with '/'.
  QString GetNutrientFilesFolder() const;
  // The file in which the nutrients-to-view dialog keeps an unsaved list.
  QString GetTempNutrientListPath() const;
  // Loads the default nutrients file, or writes it from SetDefaultNutrients; its path in path.
  int WriteDefaultNutrientFile(QString& path);
  // The Nutrients to View dialog's OK: keeps the show-categories choice, makes the file (its
  // trailing '*' marks removed) the preferred one unless it is the dialog's temporary file, and
  // loads it as the nutrients to view; "Failed to load nutrients file." when it does not read,
  // the nutrients to view then staying as they were.
  void ApplyNutrientsToView(int showCategories, const QString& fileText, bool temporaryFile);
  // A listed nutrient file chosen: it becomes the preferred one and the nutrients to view are
  // loaded from it (from the default file when it does not read). Always true.
  bool SelectNutrientFile(const QString& path);

  // ---- Window layouts (the INI file, one section per window class) ----
  // Writes the "Placement" entry of the section.
  bool SaveFramePlacement(const QString& section, const WINDOWPLACEMENT& placement);
  // The placement stored in the section, or the default one (the top-left quarter of the
  // client area) when the entry does not hold all eleven numbers, grown to the smallest size
  // given (what the frame's content needs) and fitted into the client area.
  WINDOWPLACEMENT LoadFramePlacement(const QString& section, const RECT& client, int minWidth = 0, int minHeight = 0);
  // "TreeColumnWidths" followed by the suffix (if any): a text the caller composes.
  bool SaveTreeColumnWidths(const QString& section, const QString& widths, const QString& suffix = QString());
  // True when the text read is not empty.
  bool LoadTreeColumnWidths(const QString& section, QString& widths, const QString& suffix = QString());
  // "GridColumnWidths": numbers separated by blanks. The load appends them as 16-bit values
  // and is true when the list then holds one; a missing entry leaves the list unchanged.
  bool SaveGridColumnWidths(const QString& section, const QString& widths);
  bool LoadGridColumnWidths(const QString& section, QList<uint16_t>& widths);
  // Whether "Check for product updates" is offered (the CheckForUpdates setting, default 1).
  bool IsCheckForUpdatesEnabled() const;
  // The kind of the view whose frame was activated last: 1 a document's main view, 0 a
  // secondary view.
  int GetActiveViewKind() const { return m_activeViewKind; }
  void SetActiveViewKind(int kind) { m_activeViewKind = kind; }

  // The application object of the process (null before one is made).
  static CTARQApp* GetApp();

 protected:
  // Shows the start-up failure of a missing database setting.
  void ReportNoDatabaseConfigured();

 private:
  class Context;
  class Display;

  // Connects through the data-link file; a failure is shown. status 2: the user cancelled the
  // login dialog.
  bool ConnectWithDataLinkFile(const QString& path, bool startServer, int& status);
  // The failure of a data-link file that cannot be used, with the reason.
  void ReportDataLinkFailure(const QString& why);
  // Shows the failed connection that the error handler holds, with its reason in the box.
  void ShowConnectionFailure();
  // Says that the structure version does not fit the program: a newer one is refused with one
  // message (every run); an older one stops a command-line run, and the window program asks
  // whether to start without the database. True when the start-up goes on.
  bool ShowIncorrectVersion(const QString& databaseVersion);
  // The refusal of a structure a newer program made (empty version: one whose guard this program
  // cannot read).
  QString NewerStructureText(const QString& databaseVersion) const;
  // Set by CheckDatabaseVersion when it could not read the version because another program holds
  // the database locked: why; empty otherwise.
  QString m_versionReadFailure;
  // Raises a database of an older structure that the program can upgrade (a failure is shown, and
  // the version check refuses the database), and builds again the indexes that a database of the
  // structure lacks: false, the failure shown, when they cannot be built.
  bool UpgradeDatabaseStructure(const daxLayer::ConnectionPtr& conn);
  // Names, the first time the database is opened, the further yields whose serving of 1 the
  // release before stored as the program's own: shown, and kept for a command-line run's log.
  void SayYieldServingNotice(const daxLayer::ConnectionPtr& conn);
  QStringList m_runLogNotice;
  // The start-up's loading of the reference lists, judged by the start-up's reads and stopping
  // at the first that fails (StopOnFailedRead).
  ReferenceStartup StartupLoading(const daxLayer::ConnectionPtr& conn);
  // Runs a read the start-up cannot do without through the start-up's judge (CStartupReads):
  // false, the line said, when it failed for any reason. True without a connection.
  bool StartupRead(const daxLayer::ConnectionPtr& conn, const QString& what, const QStringList& tables,
                   const std::function<bool(QString& error)>& read);
  // Whether a read of the start-up failed: then the start-up stops with one line naming what
  // could not be read and why ("The program cannot start: the measure list (UMeasureInfo) could
  // not be read. ..."), said once, and no closing message after it.
  bool StopOnFailedRead();
  void ShowStartupFailure(const QString& line);
  // A line of the start-up that stops nothing (a clearing that failed): shown, and kept for a
  // command-line run's log.
  void SayStartupWarning(const QString& line);
  // The judge of the start-up's reads while InitializeApplication runs; null otherwise. Its
  // failure is said once.
  daxLayer::CStartupReads* m_startupReads = nullptr;
  bool m_startupFailureSaid = false;
  // The line of a database held locked, named by the connection, after the wait given.
  QString LockedDatabaseText(const daxLayer::ConnectionPtr& conn, qint64 waitedMs) const;
  // The locked database the last connection met (GetConnectionStr), as its line; empty for none.
  QString m_lockedDatabase;

  // The loaders' shared frame: progress title, CreateBaseFoodItem as the type, the item typed.
  template <class Item>
  int LoadTyped(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, int type, bool noLoad, bool checkGroups,
                std::unique_ptr<Item>& item, bool noProgress, const QString& title, bool passProgress);
  void CompletePerson(CPerson& person, const ObjectKey& key);
  void CompleteRecipe(CRecipe& recipe, bool noLoad);
  void CompleteIngredient(CIngredient& ingredient, const daxLayer::ConnectionPtr& conn, bool noLoad);

  bool m_commandLineRun = false;
  bool m_loadsLabelRules = true;
  DiskItemInfo m_diskItem;
  QString m_programIniPath;
  CIProgressDisplay* m_startupDisplay = nullptr;
  CProgressDialogHolder m_progress;
  QString m_serverNameText, m_databaseNameText;
  bool m_databaseConnected = false;
  bool m_logsUnwritten = false;
  QString m_databaseStructureVersion;
  std::unique_ptr<CPreferences> m_preferences;
  CNutrientSelection m_nutrientSelection{true};
  // What the nutrient files that could not be read said, each said once in the program's life.
  QStringList m_nutrientFileProblemsSaid;
  std::unique_ptr<CErrorHandler> m_errorHandler;
  std::unique_ptr<IUserSecurity> m_security;
  QStringList m_recentFiles;
  int m_activeViewKind = 1;
  bool m_profilePrompt = false;
  bool m_exiting = false;
  int m_documentKindFlags = 0;
  std::unique_ptr<CDocManager> m_documents;
  PersonChooser m_personChooser;
  RecipeChooser m_recipeChooser;
  PrinterChoice m_printerChoice;
  std::optional<platform::PrinterPage> m_printerDC;
  ReportPreferencesDialog m_reportPreferences;
  std::unique_ptr<Context> m_context;
  std::unique_ptr<Display> m_display;
  IncorrectVersionDialog m_versionDialog;
  LoginDialog m_loginDialog;
  BusyWindow m_busyWindow;
  // How to give the password the server asked for, when this run could not ask.
  QString m_passwordNotGiven;
  bool m_connectionEndedQuietly = false;
};
