#pragma once
// The import prompts of the window program: the replace question is CXMLReplaceItemDlg and the
// end of a run CXMLImportSummaryDlg, both modal over the parent. Installed with
// SetImportPrompts while the window program runs.
#include "xml/ImportPrompts.h"

class QWidget;

class CWindowImportPrompts : public IImportPrompts {
 public:
  explicit CWindowImportPrompts(QWidget* parent = nullptr) : Parent(parent) {}

  ReplaceAnswer AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) override;
  void ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) override;

 private:
  QWidget* Parent;
};
