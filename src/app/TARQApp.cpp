#include "app/TARQApp.h"

#include <sys/statvfs.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <map>
#include <typeinfo>
#include <vector>

#include "app/DataLinkFile.h"
#include "app/DocManager.h"
#include "app/NutrientFile.h"
#include "app/SelectUDLFileDialog.h"
#include "app/UserRunScope.h"
#include "app/YieldServingNotice.h"
#include "database/DBVersion.h"
#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "database/Persist.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "database/StartupReads.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelDisplayRules.h"
#include "person/Person.h"
#include "person/PersonTypes.h"
#include "platform/Paths.h"
#include "platform/ProductName.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/ServiceRegistry.h"
#include "platform/SystemInfo.h"
#include "reference/ApplicationText.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/HeadlessAnswers.h"
#include "settings/PersistOwners.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

namespace {

CTARQApp* g_app = nullptr;

// The reason shown with every failed connection.
const char* const kOpenConnectionFailed = "Failed to open the database connection.";

// A database or server name of the settings up to where a password written into the setting
// could begin (CPreferences::PasswordCouldBeginAt).
QString UpToWhereAPasswordCouldBegin(const QString& name) {
  const qsizetype at = CPreferences::PasswordCouldBeginAt(name);
  return at < 0 ? name : name.left(at);
}
// Such a name as a message names it: in upper case as the program has always named them, but a
// path (a socket folder) as it is written, since in another case it names another folder.
QString ShownConnectionName(const QString& name) {
  const QString shown = UpToWhereAPasswordCouldBegin(name);
  return shown.startsWith(QLatin1Char('/')) ? shown : shown.toUpper();
}

// The server's own reason in the text of a failed connection ("connection to server ... failed:
// FATAL:  password authentication failed for user ..."): what follows its last "FATAL:", else
// its last "failed:", on one line.
QString ServerReason(const QString& failure) {
  QString text = failure;
  text.remove(QRegularExpression(QStringLiteral("^dax \\w+ : ")));
  for (const QLatin1String mark : {QLatin1String("FATAL:"), QLatin1String("failed:")}) {
    const qsizetype at = text.lastIndexOf(mark);
    if (at < 0) continue;
    text = text.mid(at + mark.size());
    break;
  }
  return text.simplified();
}

// A node of the allergen tree as the preferences walk it.
class AllergenNode : public util::IAllergenTreeNode {
 public:
  explicit AllergenNode(const CTreeItemInfo* node) : m_node(node) {}
  int GetKey() const override { return m_node->GetKey(); }
  int GetChildCount() const override { return m_node->GetChildCount(); }
  const IAllergenTreeNode* GetChild(int index) const override {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    if (m_children.empty()) {
      for (int i = 0; i < GetChildCount(); ++i)
        m_children.push_back(std::make_unique<AllergenNode>(m_node->GetChild(static_cast<unsigned>(i))));
    }
    return m_children[static_cast<size_t>(index)].get();
  }
  bool IsGroup() const override { return m_node->IsHeading(); }

 private:
  const CTreeItemInfo* m_node;
  mutable std::vector<std::unique_ptr<AllergenNode>> m_children;
};

}  // namespace

// What the libraries below the application ask of it, by subject; each installed while the
// application lives.
class CTARQApp::Context final : public util::IProduct,
                                public util::IDataAccess,
                                public util::IItemLoading,
                                public util::IRunReporting {
 public:
  explicit Context(CTARQApp& app) : m_app(app) {}

  // ---- The product ----
  bool HasLabels() const override { return m_app.HasLabels(); }
  bool HasPersons() const override { return m_app.HasPersons(); }
  bool IsIngredientStatementEnabled() const override { return m_app.IsIngredientStatementEnabled(); }
  bool UsesItemLabels() const override { return m_app.UsesItemLabels(); }
  int GetFeatureFlags() const override { return m_app.GetFeatureFlags(); }
  int GetSearchReplaceMode() const override { return util::HeadlessAnswers::Instance().GetSearchReplaceMode(); }
  QString GetModuleBaseName() const override { return m_app.GetModuleBaseName(); }
  bool IsCheckForUpdatesEnabled() const override { return m_app.IsCheckForUpdatesEnabled(); }
  QString GetUserDataFolder() const override { return m_app.GetUserDataFolder(); }
  QString GetUserCountryName() const override { return util::HeadlessAnswers::Instance().GetUserCountryName(); }
  CPreferences& GetPreferences() override {
    return m_app.GetPreferences() ? *m_app.GetPreferences() : util::HeadlessAnswers::BuiltInPreferences();
  }
  bool IsLanguageShown(int language) const override { return m_app.IsLanguageShown(language); }
  bool IsAuditTrailEnabled() const override { return m_app.IsAuditTrailEnabled(); }
  const CNutrientSelection* GetNutrientSelection() override { return &m_app.GetNutrientSelection(); }

  // ---- Data access ----
  bool IsDatabaseConnected() const override { return m_app.IsDatabaseConnected(); }
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return m_app.GetDatabaseConnection(); }
  daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly() override { return m_app.OpenDatabaseConnection(); }
  QString GetConnectionErrorText() const override { return m_app.GetConnectionErrorText(); }
  const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) override {
    m_allergenRoot.reset();
    ClearAllergenGroupTree();
    CLongVector types;
    types.Add(5);
    QString errorText;
    LoadPrimaryAllergenGroup(conn, types, errorText);
    const CBaseFoodGroupInfo* group = FindRootAllergenGroup(groupKey);
    if (!group) return nullptr;
    m_allergenRoot = std::make_unique<AllergenNode>(group);
    return m_allergenRoot.get();
  }
  QString GetMachineId() const override { return m_app.GetMachineId(); }
  QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const override {
    return m_app.GetCurrentUserName(conn);
  }
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) override { return m_app.IsSecurityEnabled(conn); }
  int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) override {
    return m_app.GetUserAccessLevel(conn, itemKey, QString());
  }

  // ---- Items ----
  int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
               std::unique_ptr<CBaseFoodInterface>& item, bool noProgress) override {
    return m_app.LoadItem(conn, key, noLoad, checkGroups, item, noProgress);
  }
  bool InitNewLabel(CBaseFoodInterface* item) override { return m_app.InitNewLabel(item); }
  CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food) override { return m_app.CreateLabelProxy(food); }
  int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                             std::unique_ptr<CExerciseListItem>& item) override {
    return m_app.CreateExerciseListItem(listKey, key, noLoad, factory, item);
  }

  // ---- Errors and progress ----
  CErrorHandler* GetErrorHandler() override { return &m_app.GetErrorHandler(); }
  void ReportError(const ErrorInfo& info) override { m_app.ReportError(info); }
  CIProgressDisplay* OpenProgress(const QString& title) override { return m_app.OpenProgress(title); }
  void CloseProgress() override { m_app.CloseProgress(); }

  // Installs each subject's answers, and takes away those still installed.
  void Install() {
    util::SetProduct(this);
    util::SetDataAccess(this);
    util::SetItemLoading(this);
    util::SetRunReporting(this);
  }
  void Uninstall() {
    if (&util::Product() == this) util::SetProduct(nullptr);
    if (&util::DataAccess() == this) util::SetDataAccess(nullptr);
    if (&util::ItemLoading() == this) util::SetItemLoading(nullptr);
    if (&util::RunReporting() == this) util::SetRunReporting(nullptr);
  }

 private:
  CTARQApp& m_app;
  std::unique_ptr<AllergenNode> m_allergenRoot;
};

// The display preferences and the measure list for the texts of the utilities.
class CTARQApp::Display : public util::IDisplayServices {
 public:
  explicit Display(CTARQApp& app) : m_app(app) {}
  int GetNumberOfDecimals() const override { return Prefs() ? Prefs()->GetNumberOfDecimals() : 2; }
  QString GetNoDataString() const override { return Prefs() ? Prefs()->GetNoDataString() : QStringLiteral("--"); }
  int GetDisplayMeasureKey() const override { return Prefs() ? Prefs()->GetDisplayMeasure() : 8; }
  CMeasureInfo GetMeasureInfo(int measureKey) const override { return ::GetMeasureInfo(measureKey); }
  QString GetDateFormat() const override {
    // Until the user's preferences are read the preferences hold no format.
    if (Prefs() && !Prefs()->DateFormat.isEmpty()) return Prefs()->DateFormat;
    return IDisplayServices::GetDateFormat();
  }
  void SetDateFormat(const QString& format) override {
    if (Prefs()) Prefs()->SetDateFormat(format);
    IDisplayServices::SetDateFormat(format);
  }

 private:
  CPreferences* Prefs() const { return m_app.GetPreferences(); }
  CTARQApp& m_app;
};

CTARQApp::CTARQApp()
    : m_errorHandler(std::make_unique<CErrorHandler>()),
      m_security(std::make_unique<CDatabaseUserSecurity>()),
      m_documents(std::make_unique<CDocManager>(*this)),
      m_context(std::make_unique<Context>(*this)),
      m_display(std::make_unique<Display>(*this)) {
  g_app = this;
  // The libraries reach the application through its answers: they answer for the application
  // as long as GetApp() does, start-up or not.
  m_context->Install();
}

CTARQApp::~CTARQApp() {
  m_context->Uninstall();
  if (&util::DisplayServices() == m_display.get()) util::SetDisplayServices(nullptr);
  if (g_app == this) g_app = nullptr;
}

CTARQApp* CTARQApp::GetApp() { return g_app; }

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

bool CTARQApp::InitInstance() {
  util::SetDisplayServices(m_display.get());

  if (std::unique_ptr<CPreferences> preferences = CreatePreferences()) {
    if (!m_programIniPath.isEmpty()) preferences->SetProgramIniPath(m_programIniPath);
    preferences->LoadAppSettings(0);
    m_documentKindFlags = preferences->DocumentKindFlags;
    SetPreferences(std::move(preferences));
  }
  if (!m_preferences) return false;

  // A settings file that is there but cannot be read gave the defaults, and with them another
  // database than the one it names: stop before anything is opened, naming it.
  const QString unread = m_preferences->GetUnreadSettingsText();
  if (!unread.isEmpty()) {
    platform::ShowMessage(QStringLiteral("The program cannot start. ") + unread, platform::PromptIcon::Error);
    CloseSplash();
    return false;
  }

  // Without a database the program can do nothing: say so, and how to name one.
  if (m_preferences->ServerName.trimmed().isEmpty()) {
    ReportNoDatabaseConfigured();
    CloseSplash();
    return false;
  }
  SetStartupStatus(QStringLiteral("Opening database connection to ") + GetOpeningConnectionName() +
                   QStringLiteral("..."));
  if (!InitializeApplication()) {
    CloseSplash();
    return false;
  }

  m_errorHandler->SetAction(QStringLiteral("initialize application"));
  // The recent files are read from the program folder's settings as well; everything later
  // reads and writes the per-user INI file.
  m_recentFiles = m_preferences->LoadRecentFileList(5);
  m_preferences->SetIniFile(m_preferences->GetUserIniPath());
  CloseSplash();
  CreateDefaultNutrientsFile();
  return true;
}

void CTARQApp::ReportNoDatabaseConfigured() {
  const QString userIni = m_preferences ? m_preferences->GetUserIniPath() : QString();
  platform::ShowMessage(
      QStringLiteral("The program cannot start: no database configured. The setting ServerName in the section "
                     "[DatabaseConnection] of %1 is empty.\n\nSet ServerName (the PostgreSQL host, or any text for "
                     "an SQLite file), DatabaseName (the PostgreSQL database or the SQLite file) and Provider "
                     "(QSQLITE or QPSQL) in %2, or in the shared copy %3.")
          .arg(GetIniFileName(), userIni.isEmpty() ? GetIniFileName() : userIni,
               m_preferences ? m_preferences->GetProgramIniPath() : GetIniFileName()),
      platform::PromptIcon::Error);
}

int CTARQApp::ExitInstance() {
  // The preferences' save and the report tables' clearing ask for the same owner: read once.
  const CUserRunScope exitRun;
  if (m_preferences) {
    m_preferences->SaveAppSettings();
    if (m_databaseConnected) {
      const daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
      m_preferences->SaveToDB(conn, GetOwnerId(conn, true));
    }
    m_preferences.reset();
  }
  if (m_databaseConnected) {
    const daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
    const int ownerId = GetOwnerId(conn, true);
    // Owner 0 is no user: a failed owner lookup clears nobody's rows. A clearing that fails is
    // said in one line, as the start-up's is: the run's own work is done by then.
    if (conn && ownerId > 0)
      if (const QString said = ClearReportTablesAtEnd(conn, ownerId); !said.isEmpty())
        platform::ShowMessage(said, platform::PromptIcon::Warning);
  }
  ClearBaseFoodGroupTree(true);
  ClearAllergenGroupTree();
  GetAllDisplayRules().Clear();
  GetApplicationTextList().Clear();
  // The last changes that could not go into the database file (it changed, moved or was removed
  // while the program had it open) stay in its log: said before the program ends.
  daxLayer::CloseIdleConnections();
  for (const QString& line : daxLayer::TakeUnwrittenLogLines()) {
    m_logsUnwritten = true;
    platform::ShowMessage(line, platform::PromptIcon::Error);
  }
  if (&util::DisplayServices() == m_display.get()) util::SetDisplayServices(nullptr);
  return 0;
}

void CTARQApp::SetStartupStatus(const QString& text) {
  if (m_startupDisplay) m_startupDisplay->SetProgressText(text);
}

void CTARQApp::SetPreferences(std::unique_ptr<CPreferences> preferences) { m_preferences = std::move(preferences); }

void CTARQApp::SetErrorHandler(std::unique_ptr<CErrorHandler> handler) {
  m_errorHandler = handler ? std::move(handler) : std::make_unique<CErrorHandler>();
}

// The application's hooks that the window program fills: services of the application that
// stands (GetApp()).
namespace {
bool AppAnswers(bool (*hook)(CTARQApp& app)) {
  CTARQApp* app = CTARQApp::GetApp();
  return app && hook(*app);
}
}  // namespace
VARDOLIN_REGISTER_SERVICE("error dialog", [] {
  return AppAnswers([](CTARQApp& app) {
    const CErrorHandler& handler = app.GetErrorHandler();
    return typeid(handler) != typeid(CErrorHandler);
  });
});
VARDOLIN_REGISTER_SERVICE("version dialog",
                          [] { return AppAnswers([](CTARQApp& app) { return bool(app.GetIncorrectVersionDialog()); }); });
VARDOLIN_REGISTER_SERVICE("login dialog",
                          [] { return AppAnswers([](CTARQApp& app) { return bool(app.GetLoginDialog()); }); });
VARDOLIN_REGISTER_SERVICE("busy window",
                          [] { return AppAnswers([](CTARQApp& app) { return bool(app.GetBusyWindow()); }); });
VARDOLIN_REGISTER_SERVICE("progress window",
                          [] { return AppAnswers([](CTARQApp& app) { return app.GetProgressHolder().HasFactory(); }); });
VARDOLIN_REGISTER_SERVICE("person chooser",
                          [] { return AppAnswers([](CTARQApp& app) { return bool(app.GetPersonChooser()); }); });
VARDOLIN_REGISTER_SERVICE("recipe chooser",
                          [] { return AppAnswers([](CTARQApp& app) { return bool(app.GetRecipeChooser()); }); });
VARDOLIN_REGISTER_SERVICE("printer choice", [] {
  return AppAnswers([](CTARQApp& app) {
    return app.GetPrinterChoice().defaultPrinter && app.GetPrinterChoice().askPrinter;
  });
});
VARDOLIN_REGISTER_SERVICE("report preferences dialog", [] {
  return AppAnswers([](CTARQApp& app) { return bool(app.GetReportPreferencesDialog()); });
});

QString CTARQApp::GetUserDataFolder() const { return platform::UserDataFolder(); }

bool CTARQApp::IsFeatureAvailable(int feature) const { return util::IsFeatureAvailable(GetFeatureFlags(), feature); }

// ---------------------------------------------------------------------------------------------
// Application initialisation

bool CTARQApp::InitializeApplication() {
  // The start-up's steps (the lists, the locks, the preferences) ask for the same owner: read
  // once for the start-up, as for a run over many items.
  const CUserRunScope startupRun;
  CPersist::RegisterPersistProcedures();
  refpersist::RegisterReferenceProcedures();
  CPersist::RegisterOwnerProcedures();
  // The item factory makes persons and their diet items once their library has entered them.
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();

  m_databaseConnected = false;
  if (!ConnectToDatabase(true)) {
    if (!AskOpenWithoutDatabase()) {
      m_databaseConnected = false;
      return false;
    }
    return true;
  }
  const daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
  if (!conn && !AskOpenWithoutDatabase()) return false;

  // Every read the start-up cannot do without is judged the one same way: the first that
  // fails, for any reason, stops the start-up with one line (StopOnFailedRead).
  daxLayer::CStartupReads reads(conn);
  const QScopedValueRollback<daxLayer::CStartupReads*> readsInForce(m_startupReads, &reads);
  m_startupFailureSaid = false;

  if (conn && !UpgradeDatabaseStructure(conn)) {
    m_databaseConnected = false;
    if (StopOnFailedRead()) return false;
    return AskOpenWithoutDatabase();
  }
  QString version;
  // On the start-up's connection: another, opened while this one is held, would read the whole
  // schema again (an SQLite connection's first statement parses every table's definition).
  if (!CheckDatabaseVersion(version, CheckMinimumDatabaseVersion(), CheckMaximumDatabaseVersion(), conn)) {
    m_databaseConnected = false;
    // A database locked by another program has no version to judge: the reason is said instead,
    // and nothing more is asked of it (each question would wait as long again), as of a database
    // that cannot be connected.
    if (!m_versionReadFailure.isEmpty()) {
      platform::ShowMessage(m_versionReadFailure, platform::PromptIcon::Error);
      m_connectionEndedQuietly = true;
      return AskOpenWithoutDatabase();
    }
    if (!ShowIncorrectVersion(version)) {
      // Said in its own message, or the user chose not to start without the database's lists.
      m_connectionEndedQuietly = true;
      return false;
    }
  }
  m_databaseStructureVersion = version;

  if (!LoadReferenceLists(conn)) {
    m_databaseConnected = false;
    // A list that the database failed under has said so in its line.
    if (!m_connectionEndedQuietly)
      platform::ShowMessage(QStringLiteral("Method InitializeApplication failed"), platform::PromptIcon::Error);
    return false;
  }

  // The user's preferences: defaults that stood in for rows that could not be read would be
  // settings the user never chose, and a save at the end would write them over the user's own.
  int ownerId = 0;
  if (!StartupRead(conn, QStringLiteral("the user"), {QStringLiteral("OwnerLookup")}, [&](QString&) {
        ownerId = GetOwnerId(conn, true);
        return ownerId > 0;
      }))
    return false;
  if (!StartupRead(conn, QStringLiteral("the user's preferences"),
                   {QStringLiteral("UPreferences"), QStringLiteral("OwnerLookup"), QStringLiteral("UBaseFoodGroupInfo"),
                    QStringLiteral("UAllergenText"), QStringLiteral("UBaseFoodGroupTree")},
                   [&](QString&) { return m_preferences->LoadFromDB(conn, ownerId) != 0; }))
    return false;

  if (m_databaseConnected && ShouldLoadReferenceLists()) {
    ReferenceStartup startup = StartupLoading(conn);
    if (m_loadsLabelRules)
      startup.loadDisplayRules = [](const daxLayer::ConnectionPtr& c, QString& errorText) {
        return LoadLabelDisplayRules(c, errorText);
      };
    if (!LoadSecondReferenceLists(conn, startup)) return false;
  }
  if (conn && m_databaseConnected &&
      !StartupRead(conn, QStringLiteral("the recipes' servings at further yields"), {QStringLiteral("BaseFoodMeasure")},
                   [&](QString&) {
                     SayYieldServingNotice(conn);
                     return true;
                   }))
    return false;
  return true;
}

ReferenceStartup CTARQApp::StartupLoading(const daxLayer::ConnectionPtr&) {
  ReferenceStartup startup;
  startup.showStep = [this](const QString& text) { SetStartupStatus(text); };
  startup.reads = m_startupReads;
  startup.stop = [this](const QString&) { StopOnFailedRead(); };
  startup.said = [this](const QString& line) { SayStartupWarning(line); };
  startup.progress = m_startupDisplay;
  return startup;
}

bool CTARQApp::StartupRead(const daxLayer::ConnectionPtr& conn, const QString& what, const QStringList& tables,
                           const std::function<bool(QString& error)>& read) {
  // Without a database (a start-up the user let go on without one) there is nothing to read.
  if (!conn) return true;
  std::optional<daxLayer::CStartupReads> own;
  daxLayer::CStartupReads& reads = m_startupReads ? *m_startupReads : own.emplace(conn);
  if (reads.Read(what, tables, read)) return true;
  if (m_startupReads) return !StopOnFailedRead();
  ShowStartupFailure(reads.FailureText());
  return false;
}

bool CTARQApp::StopOnFailedRead() {
  if (!m_startupReads || !m_startupReads->Stopped()) return false;
  if (!std::exchange(m_startupFailureSaid, true)) ShowStartupFailure(m_startupReads->FailureText());
  return true;
}

void CTARQApp::ShowStartupFailure(const QString& line) {
  m_databaseConnected = false;
  // The one line says all there is: no closing message after it.
  m_connectionEndedQuietly = true;
  m_errorHandler->Clear();
  platform::ShowMessage(QStringLiteral("The program cannot start: ") + line, platform::PromptIcon::Error);
}

QString CTARQApp::LockedDatabaseText(const QString& database, qint64 waitedMs) {
  return daxLayer::LockedDatabaseText(database, waitedMs);
}

QString CTARQApp::LockedDatabaseText(const daxLayer::ConnectionPtr& conn, qint64 waitedMs) const {
  // An SQLite database is named by its path, whole: a blank in it is no place where a password
  // could begin.
  const QString name =
      conn->GetBackend() == daxLayer::Backend::SQLite
          ? conn->Settings().database
          : ShownConnectionName(m_databaseNameText.isEmpty() ? conn->Settings().database : m_databaseNameText);
  return LockedDatabaseText(name, waitedMs);
}

void CTARQApp::SayYieldServingNotice(const daxLayer::ConnectionPtr& conn) {
  const QStringList lines = yieldservings::NameOnce(conn);
  if (lines.isEmpty()) return;
  // A command-line run's log holds every line; standard error and the window show the first.
  if (m_commandLineRun) m_runLogNotice << lines;
  platform::ShowMessage(yieldservings::ShownText(lines), platform::PromptIcon::Warning,
                        QStringLiteral("Servings of Further Yields"));
}

namespace {
// Whether the database holds the version record's table; true when even that cannot be asked,
// so that the read's own failure is said.
bool HoldsVersionTable(const daxLayer::ConnectionPtr& conn) {
  try {
    return dbschema::HasSchema(conn);
  } catch (const daxLayer::CAPIException&) {
    return true;
  }
}
}  // namespace

bool CTARQApp::UpgradeDatabaseStructure(const daxLayer::ConnectionPtr& conn) {
  CDBVersion record;
  QString errorText;
  // Read once for the connection: the version check that follows takes the same record, unless
  // an upgrade changed it. A record that cannot be read stops the start-up (the caller says so).
  daxLayer::CStartupReads own(conn);
  daxLayer::CStartupReads& reads = m_startupReads ? *m_startupReads : own;
  if (!reads.Read(QStringLiteral("the database's version record"), {QStringLiteral("UDatabaseVersion")},
                  [&](QString& error) { return record.LoadOnce(conn, error) == 0; })) {
    // A file of a later structure whose guard this program cannot read: every statement fails on
    // its schema, which is no damage. A database without the record's table (an empty file,
    // another program's database) is none of the program's: said so, rather than as a record the
    // program's database could not give.
    if (conn->DatabaseFailed() && dbschema::GuardOfNewerStructure(conn->DatabaseFailureText())) {
      m_startupFailureSaid = true;
      m_databaseConnected = false;
      m_connectionEndedQuietly = true;
      m_errorHandler->Clear();
      platform::ShowMessage(NewerStructureText(QString()), platform::PromptIcon::Error,
                            QStringLiteral("Incorrect Database Version"));
    } else if (!conn->DatabaseFailed() && !conn->LastFailureLocked() && !HoldsVersionTable(conn)) {
      m_startupFailureSaid = true;
      ShowStartupFailure(QStringLiteral("the database is not one of this program's: it holds no version record "
                                        "(UDatabaseVersion), as an empty file or another program's database does "
                                        "not."));
    } else if (m_startupReads) {
      StopOnFailedRead();
    } else {
      ShowStartupFailure(reads.FailureText());
    }
    return false;
  }
  // A failed upgrade changes nothing: the version check that follows refuses the database.
  if (dbschema::CanUpgrade(record.GetStructureVersion()) && !dbschema::Upgrade(conn, errorText)) {
    m_errorHandler->Clear();
    m_errorHandler->SetAction(QStringLiteral("upgrade the database structure"));
    m_errorHandler->AddDetails(errorText);
    m_errorHandler->Show(1);
    return true;
  }
  // A file of the structure that lacks some of its indexes (one made by the sqlite3 shell's .dump)
  // gets them again; where that cannot be, the program does not use it. A database that failed
  // under the look is said by the start-up's one line.
  bool built = false;
  if (!StartupRead(conn, QStringLiteral("the database's indexes"), {}, [&](QString&) {
        built = dbschema::BuildMissingIndexes(conn, errorText);
        return true;
      }))
    return false;
  if (built) return true;
  // One line, which says what to do (two texts that one key makes one, in the program's words and
  // the statement that mends them): nothing after it.
  ShowStartupFailure(QStringLiteral("the missing indexes of the database could not be built. ") +
                     daxLayer::OneLineText(errorText).simplified());
  return false;
}

bool CTARQApp::ShowIncorrectVersion(const QString& databaseVersion) {
  const bool newer = CheckMaximumDatabaseVersion() && CDBVersion::VersionNumber(databaseVersion) >=
                                                          CDBVersion::VersionNumber(GetMaximumDatabaseVersion());
  const QString caption = QStringLiteral("Incorrect Database Version");
  // A structure a newer program made is refused by every run, with one message and nothing
  // written: this program cannot know what changed, and would write rows by its own rules.
  if (newer) {
    platform::ShowMessage(NewerStructureText(databaseVersion), platform::PromptIcon::Error, caption);
    return false;
  }
  const QString text =
      QStringLiteral(
          "The database has structure version %1, which this program (version %2) does not accept: it needs "
          "structure version %3 or later.")
          .arg(databaseVersion, platform::GetFileVersionText(2), GetVersionString());
  if (!m_commandLineRun && m_versionDialog)
    return m_versionDialog(platform::GetFileVersionText(2), databaseVersion, GetVersionString()) ==
           static_cast<int>(platform::PromptAnswer::Yes);
  // A command-line run stops; in the window program the user may start without the database's
  // lists, and settings documents do not run then.
  if (m_commandLineRun) {
    platform::ShowMessage(text, platform::PromptIcon::Error, caption);
    return false;
  }
  return platform::AskYesNo(text + QStringLiteral("\n\nDo you want to start the program anyway? Settings documents "
                                                  "will not run."),
                            platform::PromptAnswer::No, caption,
                            platform::PromptIcon::Warning) == platform::PromptAnswer::Yes;
}

QString CTARQApp::NewerStructureText(const QString& databaseVersion) const {
  // A file whose guard against programs of before this one cannot read has no version to name.
  const QString made =
      databaseVersion.isEmpty()
          ? QStringLiteral(
                "The database holds a structure that a newer program made (its guard "
                "against older programs, which this program cannot read)")
          : QStringLiteral("The database has structure version %1, which a newer program made").arg(databaseVersion);
  return QStringLiteral(
             "%1: this program (version %2) reads structure versions below %3 and could damage a newer one. Open the "
             "database with the newer program.")
      .arg(made, platform::GetFileVersionText(2), GetMaximumDatabaseVersion());
}

bool CTARQApp::CheckDatabaseVersion(QString& version, bool checkMinimum, bool checkMaximum,
                                    const daxLayer::ConnectionPtr& given) {
  m_versionReadFailure.clear();
  const daxLayer::ConnectionPtr conn = given ? given : OpenDatabaseConnection();
  if (!conn) {
    platform::ShowMessage(QStringLiteral("Failed to connect to database"), platform::PromptIcon::Error);
    return false;
  }
  CDBVersion record;
  QString errorText;
  QElapsedTimer waited;
  waited.start();
  if (record.LoadOnce(conn, errorText) != 0) {
    // A database held locked by another program has no version to judge, and will answer no
    // question for as long: the start-up says so and stops.
    if (conn->LastFailureLocked()) {
      version.clear();
      m_versionReadFailure = LockedDatabaseText(conn, waited.elapsed());
      return false;
    }
    // Nor has a database without its version record (an empty file, another program's
    // database): judged as "structure version 0" it would be called a database too old.
    version.clear();
    m_versionReadFailure = QStringLiteral(
                               "Failed to read database version information: the database is not one of this "
                               "program (an empty file holds none, nor does another program's database), or it "
                               "cannot be read. %1")
                               .arg(errorText.trimmed());
    return false;
  }
  version = record.GetStructureVersion();
  const std::uint32_t number = CDBVersion::VersionNumber(version);
  bool accepted = true;
  if (checkMinimum && number < CDBVersion::VersionNumber(GetVersionString())) accepted = false;
  if (checkMaximum && number >= CDBVersion::VersionNumber(GetMaximumDatabaseVersion())) accepted = false;
  return accepted;
}

bool CTARQApp::LoadReferenceLists(const daxLayer::ConnectionPtr& conn) {
  if (m_databaseConnected && ShouldLoadReferenceLists()) {
    ReferenceStartup startup = StartupLoading(conn);
    if (!StartupRead(conn, QStringLiteral("the user"), {QStringLiteral("OwnerLookup")}, [&](QString&) {
          startup.ownerKey = GetOwnerId(conn, true);
          return startup.ownerKey > 0;
        }))
      return false;
    if (!LoadFirstReferenceLists(conn, startup)) return false;
    QFile::remove(GetTempNutrientListPath());
  }
  ClearUnusedLocks(true, conn);
  return !StopOnFailedRead();
}

void CTARQApp::ClearUnusedLocks(bool clear, const daxLayer::ConnectionPtr& given) {
  if (!clear) return;
  CLockItemInfo request;
  request.Key = -1;
  request.UserName = GetMachineId();
  const daxLayer::ConnectionPtr conn = given ? given : OpenDatabaseConnection();
  if (!conn) {
    m_errorHandler->Clear();
    return;
  }
  // Locks left behind keep their items from being edited, but the run needs nothing of them: a
  // failure is said in one line and the start-up goes on, unless the database itself failed.
  std::optional<daxLayer::CStartupReads> own;
  daxLayer::CStartupReads& reads = m_startupReads ? *m_startupReads : own.emplace(conn);
  QString said;
  if (!reads.Chore(QStringLiteral("the record locks of sessions that ended"), {QStringLiteral("Locking")},
                   [&](QString& error) {
                     const bool cleared = CPersist::LockItem(conn, request, false) == 0;
                     error = request.ErrorText;
                     return cleared;
                   },
                   said)) {
    if (!m_startupReads) ShowStartupFailure(reads.FailureText());
    return;
  }
  if (!said.isEmpty()) SayStartupWarning(said);
  // Locks of this login's own programs that ended went; the user may have thought them held.
  if (!request.FreedLocks.isEmpty()) {
    std::map<QString, QStringList> keysOfHolder;
    for (const CLockItemInfo::FreedLock& f : request.FreedLocks)
      keysOfHolder[CPersist::LockHolderText(CPersist::LockHolderOf(conn).login.trimmed(), f.Session, f.Host)]
          << QString::number(f.Key);
    QStringList lines;
    for (const auto& [holder, keys] : keysOfHolder)
      lines << QStringLiteral("The locks of the items with the keys %1 were freed: %2 held them, %3.")
                   .arg(keys.join(QStringLiteral(", ")), holder, CPersist::FreedLockWhy());
    SayStartupWarning(lines.join(QLatin1Char('\n')));
  }
}

void CTARQApp::SayStartupWarning(const QString& line) {
  // A command-line run's log holds it too.
  if (m_commandLineRun) m_runLogNotice << line;
  platform::ShowMessage(line, platform::PromptIcon::Warning);
}

bool CTARQApp::AskOpenWithoutDatabase() { return false; }

// ---------------------------------------------------------------------------------------------
// Connection

bool CTARQApp::ConnectToDatabase(bool startServer) {
  m_connectionEndedQuietly = false;
  QString why;
  if (m_preferences->UsesUDLFileConnection == 1) {
    // The window program asks for another data-link file when the settings' one is missing or
    // does not connect; a command-line run cannot ask and stops.
    const bool canAsk = !m_commandLineRun;
    const QString path = GetDataLinkPath();
    if (!QFileInfo(path).isFile()) {
      if (canAsk) return SelectDataLinkFileAndConnect(CSelectUDLFileDialog::MissingFileNote(path));
      ReportDataLinkFailure(
          QStringLiteral("The data-link file %1 does not exist. Name an existing file in UDLFilePathString, or set "
                         "UsesUDLFileConnection=0 and name the database with Provider, ServerName and DatabaseName "
                         "in the section [DatabaseConnection] of %2.")
              .arg(path, GetIniFileName()));
      platform::ShowMessage(QStringLiteral("The program cannot start."), platform::PromptIcon::Error);
      m_connectionEndedQuietly = true;
      return false;
    }
    SetStartupStatus(QStringLiteral("Connecting to database..."));
    int status = 1;
    ConnectWithDataLinkFile(path, startServer, status);
    if (status == 2) {
      m_connectionEndedQuietly = true;
      return false;
    }
    if (!m_databaseConnected) {
      if (canAsk) return SelectDataLinkFileAndConnect(CSelectUDLFileDialog::FailedFileNote(path));
      platform::ShowMessage(QStringLiteral("The program cannot start."), platform::PromptIcon::Error);
      m_connectionEndedQuietly = true;
      return false;
    }
    return true;
  }
  m_serverNameText = m_preferences->ServerName;
  m_databaseNameText = m_preferences->DatabaseName;
  // An SQLite database is a file on this machine: its path names it, and no server is involved.
  daxLayer::ConnectionSettings settings;
  QString ignored;
  const bool sqliteFile =
      m_preferences->BuildConnectionSettings(settings, ignored) && settings.backend == daxLayer::Backend::SQLite;
  if (sqliteFile) {
    m_databaseNameText = settings.database;
    m_serverNameText.clear();
  }
  QString text;
  // Settings that the connection refuses (a name where a password could begin, a data folder
  // that cannot be made) were never sent anywhere: their reason alone is said, not a connection
  // that failed to a name cut short or to the server an SQLite file has none of.
  const bool refused = !m_preferences->BuildConnectionText(text, why);
  if (!refused) {
    int status = 1;
    ConnectWithConnectionString(text, startServer, &status);
    // The user cancelled the login dialog: nothing more to say.
    if (status == 2) {
      m_errorHandler->Clear();
      m_connectionEndedQuietly = true;
      return false;
    }
    if (!m_databaseConnected) why = m_errorHandler->GetDetails();
  }
  if (!m_databaseConnected && !m_lockedDatabase.isEmpty()) {
    // One line says all there is.
    m_errorHandler->Clear();
    platform::ShowMessage(m_lockedDatabase, platform::PromptIcon::Error);
    m_connectionEndedQuietly = true;
    return false;
  }
  if (!m_databaseConnected) {
    QString message = QStringLiteral("The program cannot start. ");
    if (refused) {
      message += why;
      why.clear();
    } else if (sqliteFile) {
      message += QStringLiteral("Failed to open the database file ") + m_databaseNameText;
      if (!QFileInfo::exists(m_databaseNameText)) {
        why = QStringLiteral("The file does not exist. Create it with: vardolin-db create --sqlite \"%1\"")
                  .arg(m_databaseNameText);
      }
    } else if (!m_databaseNameText.isEmpty() || !m_serverNameText.isEmpty()) {
      message += QStringLiteral("Failed to connect to ") + ShownConnectionName(m_databaseNameText) +
                 QStringLiteral(" on server ") + ShownConnectionName(m_serverNameText);
    }
    if (!m_passwordNotGiven.isEmpty()) {
      // One line: the server's refusal says nothing that the line does not.
      if (!message.endsWith(QLatin1Char(' '))) message += QStringLiteral(". ");
      message += m_passwordNotGiven;
      m_connectionEndedQuietly = true;
    } else {
      // The reason in one line, the database's own words without the driver's around them (the
      // layer's prefix, the socket it tried, "FATAL:"), never the connection text.
      why = ServerReason(why);
      if (!why.isEmpty()) message += QStringLiteral(": ") + why;
    }
    m_errorHandler->Clear();
    platform::ShowMessage(message, platform::PromptIcon::Error);
    // The message says that the program cannot start and why: one failure, one message.
    m_connectionEndedQuietly = true;
  }
  return m_databaseConnected;
}

QString CTARQApp::GetDataLinkPath() const {
  const QString path = m_preferences ? m_preferences->UDLFilePathString : QString();
  if (!path.isEmpty() || !m_preferences) return path;
  return GetUserDataFolder() + m_preferences->DatabaseName + QStringLiteral(".udl");
}

QString CTARQApp::GetOpeningConnectionName() const {
  if (!m_preferences) return QString();
  // The names go through the rules that the connection itself follows.
  CPreferences named;
  named.Provider = m_preferences->Provider;
  named.ServerName = m_preferences->ServerName;
  named.DatabaseName = m_preferences->DatabaseName;
  if (m_preferences->UsesUDLFileConnection == 1) {
    const QString path = GetDataLinkPath();
    CDataLink link;
    QString why;
    if (!ReadDataLinkFile(path, link, why)) return path;
    named.Provider = link.provider;
    named.ServerName = link.dataSource;
    named.DatabaseName = link.catalog;
  }
  daxLayer::ConnectionSettings settings;
  QString ignored;
  if (named.BuildConnectionSettings(settings, ignored)) {
    if (settings.backend == daxLayer::Backend::SQLite) return settings.database;
    // A PostgreSQL server holds many databases; its host may be no more than a socket folder.
    if (!settings.database.isEmpty()) return UpToWhereAPasswordCouldBegin(settings.database);
    return UpToWhereAPasswordCouldBegin(settings.host);
  }
  // Names the connection refuses: the database as the settings give it.
  if (!named.DatabaseName.isEmpty()) return UpToWhereAPasswordCouldBegin(named.DatabaseName);
  return UpToWhereAPasswordCouldBegin(named.ServerName);
}

bool CTARQApp::SelectDataLinkFileAndConnect(const QString& why) {
  QString path = GetDataLinkPath();
  QString note = why;
  for (;;) {
    path = CSelectUDLFileDialog(path, note).DoModal();
    if (path.isEmpty()) {
      // The user chose to go no further.
      m_connectionEndedQuietly = true;
      return false;
    }
    note = CSelectUDLFileDialog::FailedFileNote(path);
    int status = 1;
    {
      const std::function<void()> close = m_busyWindow ? m_busyWindow(QString::fromLatin1(platform::kProductName),
                                                                      QStringLiteral("Connecting to database..."))
                                                       : std::function<void()>();
      if (!close) SetStartupStatus(QStringLiteral("Connecting to database..."));
      ConnectWithDataLinkFile(path, false, status);
      if (close) close();
    }
    if (m_databaseConnected) {
      m_preferences->UDLFilePathString = path;
      m_preferences->SaveDataLinkPath();
      platform::ShowMessage(QStringLiteral("The database connection has been changed."), platform::PromptIcon::None);
      return true;
    }
  }
}

bool CTARQApp::ConnectWithDataLinkFile(const QString& path, bool startServer, int& status) {
  status = 1;
  QString why;
  CDataLink link;
  if (ReadDataLinkFile(path, link, why)) {
    m_serverNameText = link.dataSource;
    m_databaseNameText = link.catalog;
    // The file's names go through the same rules as the INI settings.
    CPreferences named;
    named.Provider = link.provider;
    named.ServerName = link.dataSource;
    named.DatabaseName = link.catalog;
    named.CommandTimeout = m_preferences->CommandTimeout;
    daxLayer::ConnectionSettings settings;
    const QString user = !link.integratedSecurity ? link.userId : QString();
    // A login named where a password could begin is refused as a database or server name is.
    const QString where = CPreferences::PasswordCouldBeginText(user);
    if (!where.isEmpty())
      why = QStringLiteral(
                "The data-link file's user holds %1, where a password could begin, so the program does not send it; "
                "name the PostgreSQL login alone there, and give the password through ~/.pgpass or a service file.")
                .arg(where);
    else if (named.BuildConnectionSettings(settings, why)) {
      if (!user.isEmpty()) settings.user = user;
      ConnectWithConnectionString(settings.ToText(), startServer, &status);
      if (m_databaseConnected) return true;
      if (status == 2) {
        m_errorHandler->Clear();
        return false;
      }
      ShowConnectionFailure();
      return false;
    }
  }
  ReportDataLinkFailure(why);
  return false;
}

void CTARQApp::ShowConnectionFailure() {
  // In the box itself, beside the reason of the failed open: the server's own words, or how to
  // give the password that this run cannot ask for; the whole text stays under the details.
  const QString reason = m_passwordNotGiven.isEmpty() ? ServerReason(m_errorHandler->GetDetails()) : m_passwordNotGiven;
  if (!reason.isEmpty()) m_errorHandler->AddReason(QLatin1Char('\n') + reason);
  m_errorHandler->SetAction(QStringLiteral("connect to database."));
  m_errorHandler->Show(1);
}

void CTARQApp::ReportDataLinkFailure(const QString& why) {
  m_errorHandler->Clear();
  m_errorHandler->SetAction(QStringLiteral("open UDL connection file."));
  m_errorHandler->AddReason(QStringLiteral("Invalid UDL file."));
  m_errorHandler->AddDetails(why);
  m_errorHandler->Show(1);
}

bool CTARQApp::ConnectWithConnectionString(const QString& connectionText, bool, int* status) {
  // No database server is started from here on Linux: the service manager runs it.
  if (status) *status = 1;
  m_passwordNotGiven.clear();
  m_databaseConnected = GetConnectionStr(connectionText, 0);
  if (m_databaseConnected) return true;
  // Did the server refuse for want of a password that nothing gives?
  daxLayer::ConnectionSettings settings;
  QString why, login;
  if (!daxLayer::ParseConnectionText(connectionText, settings, why) ||
      !daxLayer::ServerAsksForPassword(settings, &login))
    return false;
  QString user = settings.user.isEmpty() ? login : settings.user;
  if (m_commandLineRun || !m_loginDialog) {
    m_passwordNotGiven = daxLayer::PasswordNotGivenText(user);
    return false;
  }
  // The login and password typed go to the connections of this run only: the login into the
  // connection text, the password into the data-access layer's memory, never into a text. What
  // the user types must not reach a core file either.
  platform::KeepMemoryPrivate();
  for (;;) {
    m_errorHandler->Clear();
    QString password;
    if (!m_loginDialog(user, password)) {
      daxLayer::SetSessionPassword(settings, QString());
      if (status) *status = 2;
      return false;
    }
    settings.user = user;
    daxLayer::SetSessionPassword(settings, password);
    m_databaseConnected = GetConnectionStr(settings.ToText(), 0);
    if (m_databaseConnected) return true;
    // The server's reason (a wrong password, an unknown login), then the dialog again.
    ShowConnectionFailure();
  }
}

bool CTARQApp::GetConnectionStr(const QString& connectionText, int slot) {
  m_lockedDatabase.clear();
  if (!daxLayer::SetConnectionString(slot, connectionText)) {
    m_errorHandler->AddReason(QLatin1String(kOpenConnectionFailed));
    m_errorHandler->AddDetails(daxLayer::LastConnectionStringError());
    return false;
  }
  QElapsedTimer waited;
  waited.start();
  const daxLayer::ConnectionPtr conn = OpenDatabaseConnection(slot);
  // A file another program holds locked answers no statement until it is let go, each after
  // the whole wait: the connection is refused at once, saying so.
  if (conn && conn->LastFailureLocked()) {
    m_lockedDatabase = LockedDatabaseText(conn, waited.elapsed());
    m_errorHandler->AddReason(QLatin1String(kOpenConnectionFailed));
    m_errorHandler->AddDetails(m_lockedDatabase);
    return false;
  }
  return conn != nullptr;
}

daxLayer::ConnectionPtr CTARQApp::OpenDatabaseConnection(int slot) {
  try {
    return daxLayer::GetConnection(slot);
  } catch (const daxLayer::CAPIException& e) {
    m_errorHandler->AddReason(QLatin1String(kOpenConnectionFailed));
    const QString text = e.GetMessageString();
    m_errorHandler->AddDetails(text.isEmpty() ? QStringLiteral("Unknown error in OpenDatabaseConnection") : text);
  } catch (...) {
    m_errorHandler->AddReason(QLatin1String(kOpenConnectionFailed));
    m_errorHandler->AddDetails(QStringLiteral("Unknown error in OpenDatabaseConnection"));
  }
  return nullptr;
}

daxLayer::ConnectionPtr CTARQApp::GetDatabaseConnection() {
  daxLayer::ConnectionPtr conn = OpenDatabaseConnection();
  if (!conn) {
    // The failed open gave its reason already: say it once.
    if (!m_errorHandler->GetReason().endsWith(QLatin1String(kOpenConnectionFailed)))
      m_errorHandler->AddReason(QLatin1String(kOpenConnectionFailed));
    m_errorHandler->AddDetails(GetConnectionErrorText());
    m_errorHandler->Show(1);
  }
  return conn;
}

QString CTARQApp::GetConnectionErrorText() const {
  return QStringLiteral(" Database: %1; server: %2.").arg(m_databaseNameText, m_serverNameText);
}

// ---------------------------------------------------------------------------------------------
// Identity and access

QString CTARQApp::GetMachineId() const {
  const QString id = platform::GetUserDomainName();
  if (!id.isEmpty()) return id;
  struct statvfs info {};
  const QByteArray folder = QDir::currentPath().toLocal8Bit();
  const unsigned serial = statvfs(folder.constData(), &info) == 0 ? static_cast<unsigned>(info.f_fsid) : 0U;
  return QString::number(serial);
}

QString CTARQApp::GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const {
  if (!conn) return GetMachineId();
  UserRunMemo* run = CUserRunScope::Current();
  if (run && run->userName) return *run->userName;
  try {
    const QString name = CPersist::CurrentOwnerName(conn);
    if (run && !name.isEmpty()) run->userName = name;
    return name.isEmpty() ? GetMachineId() : name;
  } catch (const daxLayer::CAPIException&) {
    return GetMachineId();
  }
}

int CTARQApp::GetOwnerId(const daxLayer::ConnectionPtr& conn, bool create) const {
  if (!conn) return 0;
  UserRunMemo* run = CUserRunScope::Current();
  if (run && run->ownerId) return *run->ownerId;
  QString errorText;
  const std::optional<int> owner = CPersist::FindCurrentOwnerId(conn, create, errorText);
  if (run && owner) run->ownerId = owner;
  return owner.value_or(0);
}

bool CTARQApp::IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) {
  UserRunMemo* run = CUserRunScope::Current();
  if (run && run->securityEnabled) return *run->securityEnabled;
  bool enabled = false;
  QString errorText;
  const bool read = m_security->GetSecurityEnabled(conn, enabled, errorText);
  // A switch that could not be read is asked again next time.
  if (run && read) run->securityEnabled = enabled;
  return read && enabled;
}

int CTARQApp::GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey, QString userName) {
  if (userName.isEmpty()) userName = GetCurrentUserName(conn);
  int level = -1;
  QString errorText;
  if (!m_security->GetItemPermission(conn, itemKey, userName, level, errorText))
    platform::ShowMessage(errorText, platform::PromptIcon::Error);
  if (!m_security->IsDatabaseLogin(conn, userName)) {
    QStringList groups;
    if (m_security->GetUserNetworkGroups(groups)) {
      for (const QString& group : groups) {
        int groupLevel = -1;
        QString groupError;
        if (!m_security->GetItemPermission(conn, itemKey, group, groupLevel, groupError))
          platform::ShowMessage(groupError, platform::PromptIcon::Error);
        level = std::max(level, groupLevel);
      }
    }
  }
  return level;
}

void CTARQApp::SetUserSecurity(std::unique_ptr<IUserSecurity> security) {
  m_security = security ? std::move(security) : std::make_unique<CDatabaseUserSecurity>();
}

bool CTARQApp::IsLanguageShown(int language) const {
  switch (language) {
    case 1:
      return true;
    case 2:
      return m_preferences && m_preferences->ShowFrench != 0;
    case 3:
      return m_preferences && m_preferences->ShowSpanish != 0;
    default:
      return false;
  }
}

bool CTARQApp::IsAuditTrailEnabled() const { return m_preferences && m_preferences->ShowAuditTrail == 1; }

QString CTARQApp::GetModuleBaseName() const { return platform::ModuleBaseName(); }

// ---------------------------------------------------------------------------------------------
// Error reporting and progress

void CTARQApp::ReportError(const ErrorInfo& info) {
  if (info.Status == 0 || info.Status == 4) return;
  m_errorHandler->Report(info);
}

CIProgressDisplay* CTARQApp::OpenProgress(const QString& title) { return m_progress.Open(title); }

void CTARQApp::CloseProgress() { m_progress.Close(); }

// ---------------------------------------------------------------------------------------------
// Nutrient files

bool CTARQApp::LoadNutrientFile(CNutrientSelection& selection, const QString& path) {
  QStringList unread;
  if (!nutrientfile::Read(selection, path, &unread)) {
    // A file that is there but not read is said, once; a missing one is the first start's.
    const QString text =
        unread.isEmpty() ? QString()
                         : QStringLiteral("The nutrient file %1 is not read: %2.").arg(path, unread.join(QStringLiteral("; ")));
    if (!text.isEmpty() && !m_nutrientFileProblemsSaid.contains(text)) {
      m_nutrientFileProblemsSaid << text;
      platform::ShowMessage(text, platform::PromptIcon::Warning);
    }
    return false;
  }
  if (!unread.isEmpty())
    platform::ShowMessage(nutrientfile::UnreadLinesText(path, unread), platform::PromptIcon::Warning);
  return true;
}

QString CTARQApp::GetNutrientFilesFolder() const {
  const QString folder = GetUserDataFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("NutrientFiles/");
}

QString CTARQApp::GetTempNutrientListPath() const {
  const QString folder = GetNutrientFilesFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("TempNutrientList.nut");
}

bool CTARQApp::CreateDefaultNutrientsFile() {
  const QString preferred = m_preferences->GetSelectedNutrientsToViewFileName();
  if (!preferred.isEmpty() && LoadNutrientFile(m_nutrientSelection, preferred)) return true;
  QString path;
  WriteDefaultNutrientFile(path);
  m_preferences->SetSelectedNutrientsToViewFileName(path);
  return true;
}

void CTARQApp::ApplyNutrientsToView(int showCategories, const QString& fileText, bool temporaryFile) {
  m_preferences->ShowNutrientCategories = showCategories;
  QString path = fileText;
  while (path.endsWith(QLatin1Char('*'))) path.chop(1);
  if (!temporaryFile) m_preferences->SetSelectedNutrientsToViewFileName(path);
  CNutrientSelection loaded(true);
  if (LoadNutrientFile(loaded, path))
    m_nutrientSelection = loaded;
  else
    platform::ShowMessage(QStringLiteral("Failed to load nutrients file."), platform::PromptIcon::Warning);
}

bool CTARQApp::SelectNutrientFile(const QString& path) {
  m_preferences->SetSelectedNutrientsToViewFileName(path);
  return CreateDefaultNutrientsFile();
}

int CTARQApp::WriteDefaultNutrientFile(QString& path) {
  QString name = m_preferences->GetDefaultNutrientsFileName();
  if (name.isEmpty()) name = QLatin1String(nutrientfile::kDefaultFileName);
  const QString folder = GetNutrientFilesFolder();
  path = folder + name;
  if (!folder.isEmpty() && LoadNutrientFile(m_nutrientSelection, path)) return 1;
  SetDefaultNutrients(m_nutrientSelection);
  // Without a per-user folder the selection lives in memory only: the program folder is never
  // written. The defaults are written only where nothing stands at the name: a list there that did
  // not read (said as it was refused: not the user's alone, damaged, too large, a FIFO) stays for the
  // user to check, never replaced by the defaults.
  const QFileInfo at(path);
  if (!folder.isEmpty() && !at.exists() && !at.isSymLink() && platform::MakeOwnFolders(folder))
    nutrientfile::Write(m_nutrientSelection, path);
  return 1;
}
