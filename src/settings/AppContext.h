#pragma once
// What the utilities and the preferences ask of the application: its feature checks, its
// label support, where its per-user data lives, the user's country and the allergen group
// tree, its preferences and its database connections (the silenced messages live with
// util::DisplayServices). The application installs its implementation at start-up; until then
// (and in tools and tests) a plain default answers.
#include <QString>
#include <QStringList>

#include "database/DaxConnection.h"

class CPreferences;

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

class IAppContext {
 public:
  virtual ~IAppContext() = default;

  // Whether the application handles labels.
  virtual bool HasLabels() const { return true; }
  // The product's feature flags (bit 0 and bit 1 switch groups of features on).
  virtual int GetFeatureFlags() const { return 4; }
  // Feature codes 0 to 11: 5 and 8 always; 0 and 7 with bit 1 of the flags; 1 to 4, 6, 9 and
  // 11 with bit 0; any other code never.
  virtual bool IsFeatureAvailable(int feature) const;
  // The mode of the default report-info list (0 here: an empty list).
  virtual int GetSearchReplaceMode() const { return 0; }
  // The per-user data folder, ending with '/'.
  virtual QString GetUserDataFolder() const;
  // The English name of the country of the user's locale ("Canada", "United States" ...).
  virtual QString GetUserCountryName() const;
  // The run's one preferences object. The default context holds one with the built-in
  // defaults.
  virtual CPreferences& GetPreferences();
  // A new connection to the run's database (slot 0 of the connection table); null when none can
  // be had, the reason having been shown.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnection();
  // Reloads the allergen group tree and gives the node of a group, or null.
  virtual const IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) {
    return nullptr;
  }
  // The most slices a pie of the run has laid out (the default context holds its own).
  virtual PieSliceCount& GetPieSliceCount();
};

// The application's context; a default one until SetAppContext installs another.
IAppContext& GetAppContext();
// Installs the context (not owned; null restores the default).
void SetAppContext(IAppContext* context);

}  // namespace util
