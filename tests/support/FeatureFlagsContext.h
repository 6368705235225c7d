#pragma once
// The application's context while it lives, the same but for the product's feature flags (bit 0
// offers the statements, claims and percent weights, bit 1 the diet assessment); every other
// answer, the preferences among them, stays the context's before.
#include "support/AppContextOverride.h"

class FeatureFlagsContext : public AppContextOverride {
 public:
  explicit FeatureFlagsContext(int flags) : m_flags(flags) {}

  int GetFeatureFlags() const override { return m_flags; }
  // The features follow these flags, not those of the context before.
  bool IsFeatureAvailable(int feature) const override { return IAppContext::IsFeatureAvailable(feature); }

 private:
  int m_flags;
};
