#pragma once
// The product's answers while it lives, the same but for its feature flags (bit 0 offers the
// statements, claims and percent weights, bit 1 the diet assessment); every other answer, the
// preferences among them, stays the one before. The features follow these flags
// (util::IsFeatureAvailable).
#include "support/AnswerOverrides.h"

class FeatureFlagsContext : public ProductOverride {
 public:
  explicit FeatureFlagsContext(int flags) : m_flags(flags) {}

  int GetFeatureFlags() const override { return m_flags; }

 private:
  int m_flags;
};
