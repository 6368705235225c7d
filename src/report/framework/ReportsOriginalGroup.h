#pragma once
// The built-in reports of a kind ("Original Reports"): copies of the kind's table, chosen in the
// selection text by their numbers.
#include <vector>

#include "report/framework/ReportsConfigurableGroup.h"

namespace reportframework {

class CReportsOriginalGroup : public CReportsConfigurableGroup {
 public:
  using CReportsConfigurableGroup::CReportsConfigurableGroup;

  void CopyFrom(const CReportsConfigurableGroup& other) override;
  int GetIconId() const override { return 56659; }
  void SaveSelection() override;
  void Distribute(bool showAll) override;
  int Build() override;
  void LoadSelection(const QString& text) override;
  void SetSelectionText(const QString& text) override { StoreSelectionText(text, true); }
  std::unique_ptr<CReportsConfigurableGroup> CreateEmpty() const override;

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  // Each entry whose caption is the title of a ".bmp" in the previews folder of the built-in
  // reports gets that picture.
  void AttachPreviewBitmaps();

 protected:
  bool IsDefaultOrder() const override;

 private:
  std::vector<CMenuData> m_entries;
};

}  // namespace reportframework
