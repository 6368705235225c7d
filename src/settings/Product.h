#pragma once
// What the product is and how the user set it up, as the libraries below the window program's
// frame ask it: the product's switches, its names and folders, and the run's preferences. The
// application answers while it lives (CTARQApp); before, and in tools and tests, the headless
// answers do (HeadlessAnswers.h).
#include <QString>

class CNutrientSelection;
class CPreferences;

namespace util {

class IProduct {
 public:
  virtual ~IProduct() = default;
  // Whether the application handles labels, persons, and ingredient statements and allergens
  // of ingredients.
  virtual bool HasLabels() const = 0;
  virtual bool HasPersons() const = 0;
  virtual bool IsIngredientStatementEnabled() const = 0;
  // Whether recipes are edited with a label around them (their Label Serving Information page).
  virtual bool UsesItemLabels() const = 0;
  // The product's feature flags (bit 0 and bit 1 switch groups of features on).
  virtual int GetFeatureFlags() const = 0;
  // The mode of the default report-info list (0: an empty list).
  virtual int GetSearchReplaceMode() const = 0;
  // The program's name as files written for other programs give it.
  virtual QString GetModuleBaseName() const = 0;
  // Whether "Check for product updates" is offered.
  virtual bool IsCheckForUpdatesEnabled() const = 0;
  // The per-user data folder, ending with '/'.
  virtual QString GetUserDataFolder() const = 0;
  // The English name of the country of the user's locale ("Canada", "United States" ...).
  virtual QString GetUserCountryName() const = 0;

  // The run's one preferences object.
  virtual CPreferences& GetPreferences() = 0;
  // Whether texts of the language (1 English, 2 French, 3 Spanish) are shown.
  virtual bool IsLanguageShown(int language) const = 0;
  virtual bool IsAuditTrailEnabled() const = 0;
  // The nutrients to view; null without an application.
  virtual const CNutrientSelection* GetNutrientSelection() = 0;
};

// The answers in place: the application's, else the headless ones.
IProduct& Product();
// The run's one preferences object, as the answers in place give it (Product().GetPreferences()).
CPreferences& Preferences();
// Installs the answers (not owned; null, or the headless answers, restores the headless ones).
void SetProduct(IProduct* product);

// Feature codes 0 to 11 under the flags: 5 and 8 always; 0 and 7 with bit 1 of the flags; 1 to
// 4, 6, 9 and 11 with bit 0; any other code never.
bool IsFeatureAvailable(int flags, int feature);
// The same under the product's flags.
bool IsFeatureAvailable(int feature);

}  // namespace util
