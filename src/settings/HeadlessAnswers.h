#pragma once
// The answers of a process without an application, in one class: the built-in preferences, no
// loaders, no error handler, no progress display, and connections straight from slot 0 of the
// connection table. They answer until the application installs its own (CTARQApp), in tools
// and in tests; a test that changes one answer lies over them (tests/support/AnswerOverrides.h).
#include "settings/DataAccess.h"
#include "settings/ItemLoading.h"
#include "settings/Product.h"
#include "settings/RunReporting.h"

namespace util {

class HeadlessAnswers final : public IProduct, public IDataAccess, public IItemLoading, public IRunReporting {
 public:
  // The one set of them that answers while nothing else is installed.
  static HeadlessAnswers& Instance();
  // The preferences with the built-in defaults, which answer while no application holds any.
  static CPreferences& BuiltInPreferences();

  // ---- The product: labels, no persons, no statements, flags 4, English only ----
  bool HasLabels() const override { return true; }
  bool HasPersons() const override { return false; }
  bool IsIngredientStatementEnabled() const override { return false; }
  bool UsesItemLabels() const override { return false; }
  int GetFeatureFlags() const override { return 4; }
  int GetSearchReplaceMode() const override { return 0; }
  QString GetModuleBaseName() const override;
  bool IsCheckForUpdatesEnabled() const override { return true; }
  QString GetUserDataFolder() const override;
  QString GetUserCountryName() const override;
  CPreferences& GetPreferences() override { return BuiltInPreferences(); }
  bool IsLanguageShown(int language) const override { return language == 1; }
  bool IsAuditTrailEnabled() const override { return false; }
  const CNutrientSelection* GetNutrientSelection() override { return nullptr; }

  // ---- Data access: slot 0's database, no user, no security ----
  bool IsDatabaseConnected() const override { return false; }
  // A failure's reason is shown through the prompt service.
  daxLayer::ConnectionPtr OpenDatabaseConnection() override;
  // Without an application there is no error handler to leave the reason in.
  daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly() override;
  QString GetConnectionErrorText() const override { return QString(); }
  const IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr&, int) override { return nullptr; }
  QString GetMachineId() const override { return QString(); }
  QString GetCurrentUserName(const daxLayer::ConnectionPtr&) const override { return QString(); }
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr&) override { return false; }
  int GetUserAccessLevel(const daxLayer::ConnectionPtr&, int) override { return -1; }

  // ---- Items: no loader, no label set-up, no exercise entries ----
  int LoadItem(const daxLayer::ConnectionPtr&, const ObjectKey&, bool, bool, std::unique_ptr<CBaseFoodInterface>&,
               bool) override {
    return kNoItemLoader;
  }
  bool InitNewLabel(CBaseFoodInterface*) override { return false; }
  CLabelInterface* CreateLabelProxy(CBaseFoodInterface*) override { return nullptr; }
  int CreateExerciseListItem(int, const ObjectKey&, bool, CExerciseListItemFactory&,
                             std::unique_ptr<CExerciseListItem>&) override {
    return 1;
  }

  // ---- Errors and progress: none ----
  CErrorHandler* GetErrorHandler() override { return nullptr; }
  void ReportError(const ErrorInfo&) override {}
  CIProgressDisplay* OpenProgress(const QString&) override { return nullptr; }
  void CloseProgress() override {}
};

}  // namespace util
