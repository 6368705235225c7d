/*
 * Puts a forwarding context in front of the application's whole context, where a test can replace
 * single answers by deriving from it. The constructor remembers the current context and installs
 * itself, the functions pass their arguments on unchanged, and the destructor installs the
 * remembered context again. Replaced answers reach callers that ask through the installed context;
 * calls the earlier context makes on itself do not come back here. Nested overrides must end in
 * the reverse order of their creation.
 */
#pragma once
// A context installed over the one in place (the application's, or the default) for as long as
// it lives: every answer is the context's before it, except those a test overrides. A test that
// changes one answer derives from it, so that the application's other answers stay.
#include "settings/AppContext.h"

class AppContextOverride : public util::IAppContext {
 public:
  // m_before is set before the installation. Otherwise it would refer to this object, and
  // forwarding would never end.
  AppContextOverride() : m_before(util::GetAppContext()) { util::SetAppContext(this); }
  // Installs the earlier context by its address, so that context has to outlive this object.
  ~AppContextOverride() override { util::SetAppContext(&m_before); }
  // Copying is ruled out because the copy's destructor would restore the context although the copy
  // was never installed.
  AppContextOverride(const AppContextOverride&) = delete;
  AppContextOverride& operator=(const AppContextOverride&) = delete;

  // For derived classes, which cannot reach the private member, to call the earlier context from a
  // replaced answer.
  util::IAppContext& Before() const { return m_before; }

  bool HasLabels() const override { return m_before.HasLabels(); }
  bool HasPersons() const override { return m_before.HasPersons(); }
  bool IsIngredientStatementEnabled() const override { return m_before.IsIngredientStatementEnabled(); }
  bool UsesItemLabels() const override { return m_before.UsesItemLabels(); }
  int GetFeatureFlags() const override { return m_before.GetFeatureFlags(); }
  // Goes straight to the earlier context and does not consult GetFeatureFlags of this object. A
  // test that changes the flags therefore has to override this function too if the code under test
  // asks for single features.
  bool IsFeatureAvailable(int feature) const override { return m_before.IsFeatureAvailable(feature); }
  int GetSearchReplaceMode() const override { return m_before.GetSearchReplaceMode(); }
  QString GetModuleBaseName() const override { return m_before.GetModuleBaseName(); }
  bool IsCheckForUpdatesEnabled() const override { return m_before.IsCheckForUpdatesEnabled(); }
  QString GetUserDataFolder() const override { return m_before.GetUserDataFolder(); }
  QString GetUserCountryName() const override { return m_before.GetUserCountryName(); }

  // The preferences are the earlier context's own object, so what a test changes in them is not
  // undone when the override ends.
  CPreferences& GetPreferences() override { return m_before.GetPreferences(); }
  bool IsLanguageShown(int language) const override { return m_before.IsLanguageShown(language); }
  bool IsAuditTrailEnabled() const override { return m_before.IsAuditTrailEnabled(); }
  const CNutrientSelection* GetNutrientSelection() override { return m_before.GetNutrientSelection(); }

  bool IsDatabaseConnected() const override { return m_before.IsDatabaseConnected(); }
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return m_before.OpenDatabaseConnection(); }
  // Independent of the function above: replacing one way of opening a connection leaves the other
  // one working.
  daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly() override { return m_before.OpenDatabaseConnectionQuietly(); }
  QString GetConnectionErrorText() const override { return m_before.GetConnectionErrorText(); }
  const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) override {
    return m_before.ReloadAllergenGroup(conn, groupKey);
  }

  QString GetMachineId() const override { return m_before.GetMachineId(); }
  QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const override {
    return m_before.GetCurrentUserName(conn);
  }
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) override { return m_before.IsSecurityEnabled(conn); }
  int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) override {
    return m_before.GetUserAccessLevel(conn, itemKey);
  }

  CErrorHandler* GetErrorHandler() override { return m_before.GetErrorHandler(); }
  void ReportError(const ErrorInfo& info) override { m_before.ReportError(info); }
  CIProgressDisplay* OpenProgress(const QString& title) override { return m_before.OpenProgress(title); }
  // Belongs with OpenProgress. Replacing just one of the two would send an open and its close to
  // different contexts.
  void CloseProgress() override { m_before.CloseProgress(); }

  int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
               std::unique_ptr<CBaseFoodInterface>& item, bool noProgress) override {
    return m_before.LoadItem(conn, key, noLoad, checkGroups, item, noProgress);
  }
  bool InitNewLabel(CBaseFoodInterface* item) override { return m_before.InitNewLabel(item); }
  CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food) override { return m_before.CreateLabelProxy(food); }
  // The person comes back through the reference, filled by the earlier context in the caller's own
  // pointer.
  void SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) override {
    m_before.SelectAndLoadPerson(noLoad, existingOnly, person);
  }

  bool IsProfilePromptPending() const override { return m_before.IsProfilePromptPending(); }
  // The pending state is kept by the earlier context, not here. A value set during a test is still
  // there afterwards unless the setter and the getter are both overridden.
  void SetProfilePromptPending(bool pending) override { m_before.SetProfilePromptPending(pending); }
  void SetActiveViewKind(int kind) override { m_before.SetActiveViewKind(kind); }
  bool LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                          WINDOWPLACEMENT& placement) override {
    return m_before.LoadFramePlacement(windowClass, client, minWidth, minHeight, placement);
  }
  // Saving reaches the earlier context as well, so a test whose windows must leave no placement
  // behind has to override this.
  bool SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) override {
    return m_before.SaveFramePlacement(windowClass, placement);
  }
  // A reference into the earlier context again: changes to the count outlast the override.
  util::PieSliceCount& GetPieSliceCount() override { return m_before.GetPieSliceCount(); }
  int ShowReportPreferences(int page) const override { return m_before.ShowReportPreferences(page); }
  void UpdateAllItemDocuments(int hint) override { m_before.UpdateAllItemDocuments(hint); }
  int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                             std::unique_ptr<CExerciseListItem>& item) override {
    return m_before.CreateExerciseListItem(listKey, key, noLoad, factory, item);
  }

 private:
  // Not owned. It is a reference because there is always a context to fall back on, the default
  // one if nothing else.
  util::IAppContext& m_before;
};
