#pragma once
// The import prompts of the window program: the replace question is CXMLReplaceItemDlg and the
// end of a run CXMLImportSummaryDlg, both modal over the parent. Installed with
// SetImportPrompts while the window program runs.
#include <functional>

#include "xml/ImportPrompts.h"

class QWidget;

class CWindowImportPrompts : public IImportPrompts {
 public:
  // The parent of the dialogs as it is when one opens (the main window, made after the prompts
  // are installed); none without a finder.
  using ParentFinder = std::function<QWidget*()>;
  explicit CWindowImportPrompts(ParentFinder parent = {}) : m_parent(std::move(parent)) {}

  ReplaceAnswer AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) override;
  void ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) override;

 private:
  QWidget* Parent() const { return m_parent ? m_parent() : nullptr; }

  ParentFinder m_parent;
};
