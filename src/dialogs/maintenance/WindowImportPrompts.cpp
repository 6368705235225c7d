/*
 * Answers the import's questions with one dialog per call and blocks until the user closes it. The
 * parent is looked up anew each time, and the replace answer comes back as the dialog's result
 * code.
 */
#include "dialogs/maintenance/WindowImportPrompts.h"

#include "dialogs/maintenance/XMLImportSummaryDlg.h"
#include "dialogs/maintenance/XMLReplaceItemDlg.h"

ReplaceAnswer CWindowImportPrompts::AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) {
  CXMLReplaceItemDlg dialog(Parent());
  dialog.SetDatabaseItemText(databaseItemText);
  dialog.SetImportedItemText(importedItemText);
  // A result that is none of the four named answers counts as Cancel, so an unexpected code cannot
  // replace an item.
  switch (dialog.exec()) {
    case ReplaceYes:
      return ReplaceYes;
    case ReplaceNo:
      return ReplaceNo;
    case ReplaceYesToAll:
      return ReplaceYesToAll;
    case ReplaceNoToAll:
      return ReplaceNoToAll;
    default:
      return ReplaceCancel;
  }
}

void CWindowImportPrompts::ShowImportSummary(const ImportSummaryCounts& counts, const QString& logText) {
  CXMLImportSummaryDlg dialog(Parent());
  dialog.SetCounts(counts);
  dialog.SetLogText(logText);
  dialog.exec();
}
