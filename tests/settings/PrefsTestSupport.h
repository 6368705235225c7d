#pragma once
// An application context for the preferences tests: its folders, features, country and
// allergen tree are set by the test, and it is installed for the test's lifetime.
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "settings/AppContext.h"
#include "support/PrintQString.h"

struct TestAllergenNode : util::IAllergenTreeNode {
  int key = 0;
  bool group = false;
  std::vector<std::unique_ptr<TestAllergenNode>> children;

  TestAllergenNode(int k, bool g) : key(k), group(g) {}
  TestAllergenNode* Add(int k, bool g) {
    children.push_back(std::make_unique<TestAllergenNode>(k, g));
    return children.back().get();
  }
  int GetKey() const override { return key; }
  int GetChildCount() const override { return static_cast<int>(children.size()); }
  const IAllergenTreeNode* GetChild(int i) const override {
    return i >= 0 && i < GetChildCount() ? children[static_cast<size_t>(i)].get() : nullptr;
  }
  bool IsGroup() const override { return group; }
};

class TestAppContext : public util::IAppContext {
 public:
  TestAppContext() { util::SetAppContext(this); }
  ~TestAppContext() override { util::SetAppContext(nullptr); }

  bool HasLabels() const override { return hasLabels; }
  int GetFeatureFlags() const override { return featureFlags; }
  QString GetUserDataFolder() const override { return dataDir.path() + QLatin1Char('/'); }
  QString GetUserCountryName() const override { return country; }
  const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr&, int groupKey) override {
    return allergens && allergens->key == groupKey ? allergens.get() : nullptr;
  }

  bool hasLabels = true;
  int featureFlags = 4;
  QString country = QStringLiteral("United States");
  std::unique_ptr<TestAllergenNode> allergens;
  QTemporaryDir dataDir;
};
