#pragma once
// The Yields/Measures page (ingredients) and Measures page (recipes): the item's yields and
// their measures as a tree, with Add Yield, Remove Yield and Edit Measures. The logic is
// CYieldsPageController's; the measures-and-yields dialog edits a new yield or a copy.
#include <memory>

#include "dialogs/editing/YieldsPageController.h"
#include "windowbase/TARQPropertyPage.h"

class QPushButton;
class QTreeView;

namespace reportframework {
class ReportItemModel;
}

class CBaseFoodYieldsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 1560;
  static constexpr int kWizardTemplate = 13087;

  CBaseFoodYieldsPage(CBaseFoodInterface* item, int bitmapId, const QString& caption, bool readOnly, bool wizard,
                      bool recipe);
  ~CBaseFoodYieldsPage() override;

  editing::CYieldsPageController& Controller() { return m_controller; }
  QTreeView* Tree() const { return m_view; }
  QPushButton* AddButton() const { return m_add; }
  QPushButton* RemoveButton() const { return m_remove; }
  QPushButton* EditButton() const { return m_edit; }

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo& info) override;
  int RefreshFromData() override { return 1; }

  void OnAddYield();
  void OnRemoveYield();
  void OnEditMeasures();

 protected:
  // Runs the measures-and-yields dialog on the yield; true when confirmed.
  virtual bool EditMeasuresAndYields(CBaseFoodProperty& yield);

 private:
  void Refill();
  void SyncSelection();

  CBaseFoodInterface* m_item;
  bool m_readOnly;
  bool m_recipe;
  editing::CYieldsPageController m_controller;
  std::unique_ptr<reportframework::ReportItemModel> m_items;
  QTreeView* m_view = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_edit = nullptr;
};
