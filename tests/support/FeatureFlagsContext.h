#pragma once
// The application's context while it lives, the same but for the product's feature flags (bit 0
// offers the statements, claims and percent weights, bit 1 the diet assessment); the
// preferences stay the context's before.
#include "settings/AppContext.h"

class FeatureFlagsContext : public util::IAppContext {
 public:
  explicit FeatureFlagsContext(int flags) : m_before(util::GetAppContext()), m_flags(flags) {
    util::SetAppContext(this);
  }
  ~FeatureFlagsContext() override { util::SetAppContext(&m_before); }
  FeatureFlagsContext(const FeatureFlagsContext&) = delete;
  FeatureFlagsContext& operator=(const FeatureFlagsContext&) = delete;

  int GetFeatureFlags() const override { return m_flags; }

  bool HasLabels() const override { return m_before.HasLabels(); }
  int GetSearchReplaceMode() const override { return m_before.GetSearchReplaceMode(); }
  QString GetUserDataFolder() const override { return m_before.GetUserDataFolder(); }
  QString GetUserCountryName() const override { return m_before.GetUserCountryName(); }
  CPreferences& GetPreferences() override { return m_before.GetPreferences(); }
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return m_before.OpenDatabaseConnection(); }
  const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) override {
    return m_before.ReloadAllergenGroup(conn, groupKey);
  }
  util::PieSliceCount& GetPieSliceCount() override { return m_before.GetPieSliceCount(); }

 private:
  util::IAppContext& m_before;
  int m_flags;
};
