#pragma once
// CXMLImportSummaryDlg: the counters of a finished import and its log, which the user can save
// to a text file ("Save Log").
#include <functional>

#include "windowbase/TARQDialog.h"
#include "xml/ImportPrompts.h"

class QLabel;
class QPlainTextEdit;

class CXMLImportSummaryDlg : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 324;
  // Asks for the file of the log; empty for Cancel. The default asks with a save-file dialog.
  using FileChooser = std::function<QString(QWidget* parent)>;

  explicit CXMLImportSummaryDlg(QWidget* parent = nullptr);

  void SetCounts(const ImportSummaryCounts& counts) { Counts = counts; }
  void SetLogText(const QString& text) { LogText = text; }
  QString GetSummaryText() const { return SummaryText; }
  void SetFileChooser(FileChooser chooser) { Chooser = std::move(chooser); }
  // Writes the summary, a line feed and the log to the chosen file and says how it went.
  void OnSaveLog();

 protected:
  void OnInitDialog() override;

 private:
  ImportSummaryCounts Counts;
  QString LogText;
  QString SummaryText;
  FileChooser Chooser;
  QLabel* m_summary;
  QPlainTextEdit* m_log;
};
