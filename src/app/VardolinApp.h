#pragma once
// CVardolinApp: the product's application object. It fills the framework's hooks: its
// preferences (CVDPreferences), its INI file, its features (labels, no persons), the lowest
// database structure versions it accepts (the one it requires; an older one it knows is upgraded
// at start-up, a newer one is refused) and its default nutrients to view.
#include "app/TARQApp.h"
#include "database/Schema.h"

class CVardolinApp : public CTARQApp {
 public:
  CVardolinApp() = default;

  int GetApplicationCode() const override { return 100; }
  std::unique_ptr<CPreferences> CreatePreferences() override;
  QString GetVersionString() const override { return dbschema::RequiredStructureVersion(); }
  QString GetIniFileName() const override;
  bool HasPersons() const override { return false; }
  bool HasLabels() const override { return true; }
  bool IsIngredientStatementEnabled() const override { return false; }
  int GetFeatureFlags() const override { return 4; }
  // A newer structure is refused: a newer program made or upgraded the database, and what it
  // changed (a comparison key, a column's meaning) is unknown here, so rows written by this
  // program could damage it.
  bool CheckMaximumDatabaseVersion() const override { return true; }
  // The structure version after the one it requires.
  QString GetMaximumDatabaseVersion() const override;
  // The framework's; a failure ends with "Failed to initialize the database program will now
  // end."
  bool InitializeApplication() override;
  // The product's default nutrients, those that the nutrient list holds, in their order.
  void SetDefaultNutrients(CNutrientSelection& selection) override;
};
