/*
 * Forwards the calls of four service interfaces to whatever answered before, so that a test
 * replaces single answers by deriving from one of the classes. The template does the installing
 * and restoring, and the derived classes hold just the forwarding, which goes through Before().
 * Overrides of one subject can be stacked: a call enters at the newest and passes down until one
 * of them answers it. Stacked ones must end in the reverse order of their creation, as local
 * variables do.
 */
#pragma once
// Answers installed over those in place (the application's, or the headless ones) for as long as
// they live, one subject each: every answer is the one before, except those a test overrides. A
// test that changes one answer derives from the subject's override, so the other answers, and
// the other subjects, stay as they were. The windows' state has its override beside
// (WindowStateOverride.h).
//
//   struct NoDatabase : DataAccessOverride {
//     daxLayer::ConnectionPtr OpenDatabaseConnection() override { return nullptr; }
//   } noDatabase;
#include <memory>

#include "settings/DataAccess.h"
#include "settings/ItemLoading.h"
#include "settings/Product.h"
#include "settings/RunReporting.h"

// Installs the override over the answers in place and puts those back when it goes.
template <class Interface, Interface& (*Current)(), void (*Install)(Interface*)>
class AnswerOverride : public Interface {
 public:
  // The answers in place are fetched before this object is installed. The other way round
  // Current() would return this object, and each forwarded call would call itself without end. The
  // derived class is not yet built when Install runs, so nothing may ask for an answer until
  // construction is over.
  AnswerOverride() : m_before(Current()) { Install(this); }
  // Puts back the object remembered at construction, which must still be alive. If A is installed,
  // then B, and A ends first, B would later reinstall the dead A.
  ~AnswerOverride() override { Install(&m_before); }
  // A copy would never have been installed, yet its destructor would still put the earlier answers
  // back.
  AnswerOverride(const AnswerOverride&) = delete;
  AnswerOverride& operator=(const AnswerOverride&) = delete;

  Interface& Before() const { return m_before; }

 private:
  Interface& m_before;
};

// The getter and setter are template arguments, so each subject has a base class of its own and
// leaves the others untouched. A function added to the interface needs a forwarder here: without
// one the class is abstract, or the interface's own default hides the earlier answer.
class ProductOverride : public AnswerOverride<util::IProduct, &util::Product, &util::SetProduct> {
 public:
  bool HasLabels() const override { return Before().HasLabels(); }
  bool HasPersons() const override { return Before().HasPersons(); }
  bool IsIngredientStatementEnabled() const override { return Before().IsIngredientStatementEnabled(); }
  bool UsesItemLabels() const override { return Before().UsesItemLabels(); }
  int GetFeatureFlags() const override { return Before().GetFeatureFlags(); }
  int GetSearchReplaceMode() const override { return Before().GetSearchReplaceMode(); }
  QString GetModuleBaseName() const override { return Before().GetModuleBaseName(); }
  bool IsCheckForUpdatesEnabled() const override { return Before().IsCheckForUpdatesEnabled(); }
  QString GetUserDataFolder() const override { return Before().GetUserDataFolder(); }
  QString GetUserCountryName() const override { return Before().GetUserCountryName(); }
  // Hands on a reference to the earlier preferences. Changes made through it stay after the
  // override is gone.
  CPreferences& GetPreferences() override { return Before().GetPreferences(); }
  bool IsLanguageShown(int language) const override { return Before().IsLanguageShown(language); }
  bool IsAuditTrailEnabled() const override { return Before().IsAuditTrailEnabled(); }
  const CNutrientSelection* GetNutrientSelection() override { return Before().GetNutrientSelection(); }
};

class DataAccessOverride : public AnswerOverride<util::IDataAccess, &util::DataAccess, &util::SetDataAccess> {
 public:
  bool IsDatabaseConnected() const override { return Before().IsDatabaseConnected(); }
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return Before().OpenDatabaseConnection(); }
  // Forwarded separately from OpenDatabaseConnection, so a test that wants no connection at all
  // overrides both.
  daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly() override { return Before().OpenDatabaseConnectionQuietly(); }
  QString GetConnectionErrorText() const override { return Before().GetConnectionErrorText(); }
  const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) override {
    return Before().ReloadAllergenGroup(conn, groupKey);
  }
  QString GetMachineId() const override { return Before().GetMachineId(); }
  QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const override {
    return Before().GetCurrentUserName(conn);
  }
  bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) override { return Before().IsSecurityEnabled(conn); }
  int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) override {
    return Before().GetUserAccessLevel(conn, itemKey);
  }
};

class ItemLoadingOverride : public AnswerOverride<util::IItemLoading, &util::ItemLoading, &util::SetItemLoading> {
 public:
  int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
               std::unique_ptr<CBaseFoodInterface>& item, bool noProgress) override {
    // The item is passed on by reference, so what the earlier answers load lands directly in the
    // caller's pointer.
    return Before().LoadItem(conn, key, noLoad, checkGroups, item, noProgress);
  }
  bool InitNewLabel(CBaseFoodInterface* item) override { return Before().InitNewLabel(item); }
  CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food) override { return Before().CreateLabelProxy(food); }
  int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                             std::unique_ptr<CExerciseListItem>& item) override {
    return Before().CreateExerciseListItem(listKey, key, noLoad, factory, item);
  }
};

class RunReportingOverride
    : public AnswerOverride<util::IRunReporting, &util::RunReporting, &util::SetRunReporting> {
 public:
  CErrorHandler* GetErrorHandler() override { return Before().GetErrorHandler(); }
  void ReportError(const ErrorInfo& info) override { Before().ReportError(info); }
  // Opening and closing are forwarded one by one. A test that opens its own display should
  // override CloseProgress too, or the close reaches answers that opened nothing.
  CIProgressDisplay* OpenProgress(const QString& title) override { return Before().OpenProgress(title); }
  void CloseProgress() override { Before().CloseProgress(); }
};
