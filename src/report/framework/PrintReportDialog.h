#pragma once
// The print dialog of every printing window over its headless model: the printer with its
// Properties (the page set-up), status, type, location and comment, print to file, the page
// range, copies and collation, and for a report with sections the check list of sections with a
// select-all box; OK, Cancel and Print Preview. "Print Report Sections" with sections, "Print
// Report" without. While pages are counted a progress box without Cancel says so.
//
// RunPrintReportDialog shows it modally; a test installs an answer instead, which gets the
// opened model and presses its buttons (OnOK, OnCancel, OnPrintPreview).
#include <QDialog>
#include <functional>

#include "report/framework/PrintReportDialogModel.h"

class CProgressDlg;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace reportframework {

class CPrintReportDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens the model (OnInitDialog) and shows its state.
  explicit CPrintReportDialog(CPrintReportDialogModel& model, QWidget* parent = nullptr);
  ~CPrintReportDialog() override;

  CPrintReportDialogModel& Model() { return m_model; }
  QComboBox* PrinterBox() const { return m_printer; }
  QPushButton* PropertiesButton() const { return m_properties; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* PreviewButton() const { return m_preview; }
  QListView* SectionList() const { return m_sections; }
  QCheckBox* SelectAllBox() const { return m_selectAll; }
  QRadioButton* AllButton() const { return m_all; }
  QRadioButton* PagesButton() const { return m_pages; }
  QLineEdit* FromEdit() const { return m_from; }
  QLineEdit* ToEdit() const { return m_to; }

 public Q_SLOTS:
  void accept() override;
  void reject() override;
  void OnPrintPreview();
  void OnProperties();

 private:
  void BuildWidgets();
  // The controls show the model's fields.
  void ShowFields();
  void ShowPrinterInfo();
  void ShowButtons();
  void OnCounting(bool counting);
  void OnSectionsChanged();

  CPrintReportDialogModel& m_model;
  QComboBox* m_printer = nullptr;
  QPushButton* m_properties = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_type = nullptr;
  QLabel* m_where = nullptr;
  QLabel* m_comment = nullptr;
  QCheckBox* m_printToFile = nullptr;
  QButtonGroup* m_rangeGroup = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_pages = nullptr;
  QRadioButton* m_selection = nullptr;
  QLineEdit* m_from = nullptr;
  QLineEdit* m_to = nullptr;
  QSpinBox* m_copies = nullptr;
  QCheckBox* m_collate = nullptr;
  QCheckBox* m_selectAll = nullptr;
  QListView* m_sections = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_preview = nullptr;
  CProgressDlg* m_progress = nullptr;
  bool m_showing = false;
  bool m_ticking = false;
};

// Shows the dialog over the model modally (or lets the installed answer press its buttons) and
// answers how it ended.
CPrintReportDialogModel::Result RunPrintReportDialog(CPrintReportDialogModel& model, QWidget* parent);

// A test's answer to the print dialog: it gets the opened model.
using PrintDialogAnswer = std::function<void(CPrintReportDialogModel& model)>;
void SetPrintDialogAnswer(PrintDialogAnswer answer);

// Installs an answer for its lifetime.
class ScopedPrintDialogAnswer {
 public:
  explicit ScopedPrintDialogAnswer(PrintDialogAnswer answer);
  ~ScopedPrintDialogAnswer();
  ScopedPrintDialogAnswer(const ScopedPrintDialogAnswer&) = delete;
  ScopedPrintDialogAnswer& operator=(const ScopedPrintDialogAnswer&) = delete;
};

}  // namespace reportframework
