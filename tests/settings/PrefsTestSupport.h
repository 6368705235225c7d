#pragma once
// The application's answers for the preferences tests: its folders, features, country and
// allergen tree are set by the test, and they are installed for the test's lifetime.
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "settings/DataAccess.h"
#include "support/AnswerOverrides.h"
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

// The product's answers of the test (installed for its lifetime), and its allergen tree.
class TestAppContext : public ProductOverride {
 public:
  bool HasLabels() const override { return hasLabels; }
  int GetFeatureFlags() const override { return featureFlags; }
  QString GetUserDataFolder() const override { return dataDir.path() + QLatin1Char('/'); }
  QString GetUserCountryName() const override { return country; }

  bool hasLabels = true;
  int featureFlags = 4;
  QString country = QStringLiteral("United States");
  std::unique_ptr<TestAllergenNode> allergens;
  QTemporaryDir dataDir;

 private:
  // The allergen tree that a reload gives.
  struct Allergens : DataAccessOverride {
    explicit Allergens(const TestAppContext& context) : Context(context) {}
    const util::IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr&, int groupKey) override {
      return Context.allergens && Context.allergens->key == groupKey ? Context.allergens.get() : nullptr;
    }
    const TestAppContext& Context;
  } m_allergens{*this};
};
