/*
 * Shows the print dialog over a model that holds the state and makes the decisions. User input
 * goes from the controls into the model's setters, and ShowFields then copies the whole model
 * state back, so dependent controls follow. Two flags break the loops this creates: m_showing
 * while the controls are being filled, m_ticking while the model changes section checks.
 * RunPrintReportDialog is the entry; it either runs the dialog or lets an installed answer drive
 * the model, and in both cases reads the result from the model.
 */
#include "report/framework/PrintReportDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "report/framework/PageSetupDialog.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/ProgressDlg.h"
#include "windowbase/WaitCursor.h"

namespace reportframework {

namespace {

// One answer for the whole process, created on first use. An empty function means that none is
// installed and the real dialog is shown.
PrintDialogAnswer& Answer() {
  static PrintDialogAnswer answer;
  return answer;
}

QString StateText(const QPrinterInfo& info) {
  switch (info.state()) {
    case QPrinter::Idle:
      return QStringLiteral("Ready");
    case QPrinter::Active:
      return QStringLiteral("Printing");
    case QPrinter::Aborted:
      return QStringLiteral("Aborted");
    case QPrinter::Error:
      return QStringLiteral("Error");
  }
  // A state outside the four cases leaves the status label blank.
  return QString();
}

}  // namespace

void SetPrintDialogAnswer(PrintDialogAnswer answer) { Answer() = std::move(answer); }

ScopedPrintDialogAnswer::ScopedPrintDialogAnswer(PrintDialogAnswer answer) { SetPrintDialogAnswer(std::move(answer)); }

// Clears the answer and does not bring back an earlier one, so these scopes are not meant to be
// nested.
ScopedPrintDialogAnswer::~ScopedPrintDialogAnswer() { SetPrintDialogAnswer({}); }

CPrintReportDialogModel::Result RunPrintReportDialog(CPrintReportDialogModel& model, QWidget* parent) {
  if (Answer()) {
    // On this path no dialog is constructed, so the model has to be opened here; otherwise the
    // dialog's constructor does it. The answer therefore sees the same initial state as a user.
    model.OnInitDialog();
    Answer()(model);
    return model.GetResult();
  }
  CPrintReportDialog dialog(model, parent);
  dialog.exec();
  return model.GetResult();
}

// The order matters. The counting signals are connected before the model is opened, so a count
// started while opening can already show its progress box. The controls are built from the opened
// model, and fieldsChanged is connected only after that, because ShowFields uses controls that are
// null until BuildWidgets has run.
CPrintReportDialog::CPrintReportDialog(CPrintReportDialogModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
  windowbase::FocusFirstFieldWhenShown(*this);
  connect(&m_model, &CPrintReportDialogModel::countingChanged, this, &CPrintReportDialog::OnCounting);
  connect(&m_model, &CPrintReportDialogModel::countProgress, this, [this](const QString& text) {
    // Progress text can arrive when no box is up; it is then dropped.
    if (m_progress) m_progress->SetProgressText(text);
  });
  {
    windowbase::WaitCursor wait;
    m_model.OnInitDialog();
  }
  BuildWidgets();
  connect(&m_model, &CPrintReportDialogModel::fieldsChanged, this, &CPrintReportDialog::ShowFields);
  // An OK or Print Preview that waited for the page count ends the dialog now.
  connect(&m_model, &CPrintReportDialogModel::finished, this, [this](int result) { done(result); });
  ShowFields();
}

CPrintReportDialog::~CPrintReportDialog() = default;

// Creates the controls from the opened model and connects them at the end. The printer list is
// filled before its signal is connected, since adding the first items changes the current index
// and would otherwise select a printer in the model.
void CPrintReportDialog::BuildWidgets() {
  const bool sections = m_model.HasSections();
  setWindowTitle(sections ? QStringLiteral("Print Report Sections") : QStringLiteral("Print Report"));
  auto* layout = new QVBoxLayout(this);

  auto* printerGroup = new QGroupBox(QStringLiteral("Printer"), this);
  auto* printerForm = new QFormLayout(printerGroup);
  auto* nameRow = new QHBoxLayout;
  m_printer = new QComboBox(printerGroup);
  m_printer->addItems(m_model.GetPrinterNames());
  m_printer->setMinimumContentsLength(24);
  m_properties = new QPushButton(QStringLiteral("&Properties"), printerGroup);
  nameRow->addWidget(m_printer, 1);
  nameRow->addWidget(m_properties);
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), printerGroup);
  nameLabel->setBuddy(m_printer);
  printerForm->addRow(nameLabel, nameRow);
  m_status = new QLabel(printerGroup);
  m_type = new QLabel(printerGroup);
  m_where = new QLabel(printerGroup);
  m_comment = new QLabel(printerGroup);
  printerForm->addRow(QStringLiteral("Status:"), m_status);
  printerForm->addRow(QStringLiteral("Type:"), m_type);
  printerForm->addRow(QStringLiteral("Where:"), m_where);
  printerForm->addRow(QStringLiteral("Comment:"), m_comment);
  m_printToFile = new QCheckBox(QStringLiteral("Print to fi&le"), printerGroup);
  printerForm->addRow(QString(), m_printToFile);
  layout->addWidget(printerGroup);

  auto* middle = new QHBoxLayout;
  auto* rangeGroup = new QGroupBox(QStringLiteral("Print range"), this);
  auto* rangeLayout = new QVBoxLayout(rangeGroup);
  m_rangeGroup = new QButtonGroup(this);
  m_all = new QRadioButton(QStringLiteral("&All"), rangeGroup);
  m_pages = new QRadioButton(QStringLiteral("Pa&ges"), rangeGroup);
  m_selection = new QRadioButton(QStringLiteral("&Selection"), rangeGroup);
  // The button ids are the values of the model's Range, so a clicked id can be cast straight back
  // and ShowFields can find the button for the current range.
  m_rangeGroup->addButton(m_all, static_cast<int>(CPrintReportDialogModel::Range::All));
  m_rangeGroup->addButton(m_pages, static_cast<int>(CPrintReportDialogModel::Range::Pages));
  m_rangeGroup->addButton(m_selection, static_cast<int>(CPrintReportDialogModel::Range::Selection));
  rangeLayout->addWidget(m_all);
  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(m_pages);
  m_from = new QLineEdit(rangeGroup);
  m_to = new QLineEdit(rangeGroup);
  for (QLineEdit* edit : {m_from, m_to}) {
    // Accepts page numbers from 1 to 65535. An empty field is still possible while typing, so the
    // model must cope with text that is not a number.
    edit->setValidator(new QIntValidator(1, 0xFFFF, edit));
    edit->setMaximumWidth(60);
  }
  for (const auto& [text, edit] : {std::pair{QStringLiteral("&from:"), m_from}, std::pair{QStringLiteral("&to:"), m_to}}) {
    auto* label = new QLabel(text, rangeGroup);
    label->setBuddy(edit);
    pagesRow->addWidget(label);
    pagesRow->addWidget(edit);
  }
  pagesRow->addStretch(1);
  rangeLayout->addLayout(pagesRow);
  rangeLayout->addWidget(m_selection);
  // A report with sections prints by pages, never by a selection of rows.
  m_selection->setVisible(!sections && m_model.IsSelectionAllowed());
  middle->addWidget(rangeGroup, 1);

  auto* copiesGroup = new QGroupBox(QStringLiteral("Copies"), this);
  auto* copiesForm = new QFormLayout(copiesGroup);
  m_copies = new QSpinBox(copiesGroup);
  m_copies->setRange(1, 9999);
  auto* copiesLabel = new QLabel(QStringLiteral("Number of &copies:"), copiesGroup);
  copiesLabel->setBuddy(m_copies);
  copiesForm->addRow(copiesLabel, m_copies);
  m_collate = new QCheckBox(QStringLiteral("C&ollate"), copiesGroup);
  copiesForm->addRow(QString(), m_collate);
  middle->addWidget(copiesGroup);
  layout->addLayout(middle);

  // Without sections the list and the select-all box stay null, which is why ShowFields tests the
  // box before using it.
  if (sections) {
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Select Report Sections to Print:"), this));
    heading->addStretch(1);
    m_selectAll = new QCheckBox(QStringLiteral("Select &All"), this);
    heading->addWidget(m_selectAll);
    layout->addLayout(heading);
    m_sections = new QListView(this);
    // The view does not take ownership; the section list stays with the model, which must outlive
    // the dialog.
    m_sections->setModel(&m_model.Sections());
    m_sections->setMinimumHeight(160);
    layout->addWidget(m_sections, 1);
    connect(&m_model.Sections(), &QAbstractItemModel::dataChanged, this, &CPrintReportDialog::OnSectionsChanged);
    // Listens to clicked, which setChecked does not emit, so filling the box in ShowFields does
    // not tick the sections again. While the model changes the checks, m_ticking keeps
    // OnSectionsChanged quiet, and the controls are refreshed once at the end.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
      m_ticking = true;
      m_model.OnSelectAllClicked(checked);
      m_ticking = false;
      ShowFields();
    });
  }

  auto* buttons = new QDialogButtonBox(this);
  // The action role keeps this button out of the accepted and rejected signals, so it needs its
  // own connection.
  m_preview = buttons->addButton(QStringLiteral("Print Pre&view"), QDialogButtonBox::ActionRole);
  m_preview->setVisible(m_model.IsPreviewShown());
  m_ok = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &CPrintReportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPrintReportDialog::reject);
  connect(m_preview, &QPushButton::clicked, this, &CPrintReportDialog::OnPrintPreview);
  connect(m_properties, &QPushButton::clicked, this, &CPrintReportDialog::OnProperties);
  connect(m_printer, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Also emitted when ShowFields sets the index; without this test the refresh would select the
    // printer again and call itself.
    if (m_showing) return;
    m_model.SelectPrinter(index);
    ShowFields();
  });
  connect(m_rangeGroup, &QButtonGroup::idClicked, this, [this](int id) {
    m_model.SetRange(static_cast<CPrintReportDialogModel::Range>(id));
    ShowFields();
  });
  // textEdited reports only typing, not setText, so these two need no guard against ShowFields.
  // The controls are not refreshed here, which leaves the cursor alone while the user types.
  connect(m_from, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.SetFromText(text); });
  connect(m_to, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.SetToText(text); });
  connect(m_copies, &QSpinBox::valueChanged, this, [this](int copies) {
    // setValue in ShowFields emits this signal too, hence the same guard as for the printer.
    if (m_showing) return;
    m_model.SetCopies(copies);
    ShowFields();
  });
  connect(m_collate, &QCheckBox::toggled, this, [this](bool on) { m_model.SetCollate(on); });
  connect(m_printToFile, &QCheckBox::toggled, this, [this](bool on) { m_model.SetPrintToFile(on); });
}

// Copies the model's state into the controls, never the other way round. Call it after each change
// to the model that may affect other fields, such as a new range enabling the page edits.
void CPrintReportDialog::ShowFields() {
  m_showing = true;
  m_printer->setCurrentIndex(m_model.GetPrinterIndex());
  // While printing to PDF the printer cannot be changed.
  m_printer->setEnabled(!m_model.IsPrinterLocked() && m_model.HasPrinter());
  m_properties->setEnabled(!m_model.IsPrinterLocked() && m_model.HasPrinter());
  m_printToFile->setEnabled(!m_model.IsPrinterLocked());
  m_printToFile->setChecked(m_model.IsPdfJob());
  if (QAbstractButton* range = m_rangeGroup->button(static_cast<int>(m_model.GetRange()))) range->setChecked(true);
  const bool pages = m_model.GetRange() == CPrintReportDialogModel::Range::Pages;
  m_from->setText(m_model.GetFromText());
  m_to->setText(m_model.GetToText());
  m_from->setEnabled(pages);
  m_to->setEnabled(pages);
  m_copies->setValue(m_model.GetCopies());
  m_collate->setChecked(m_model.GetCollate());
  if (m_selectAll) m_selectAll->setChecked(m_model.GetSelectAll());
  // The flag must be cleared before returning, or later changes of the printer and the copies by
  // the user would be ignored.
  m_showing = false;
  ShowPrinterInfo();
  ShowButtons();
}

void CPrintReportDialog::ShowPrinterInfo() {
  // A PDF job has no device to ask, and without a printer there is no name to look up, so both are
  // answered without a printer query.
  if (m_model.IsPdfJob() || !m_model.HasPrinter()) {
    m_status->setText(m_model.HasPrinter() ? QStringLiteral("Ready") : QStringLiteral("No printer installed"));
    m_type->setText(QStringLiteral("PDF file"));
    m_where->clear();
    m_comment->clear();
    return;
  }
  const QPrinterInfo info = QPrinterInfo::printerInfo(m_model.GetPrinterName());
  m_status->setText(StateText(info));
  m_type->setText(info.makeAndModel());
  m_where->setText(info.location());
  m_comment->setText(info.description());
}

void CPrintReportDialog::ShowButtons() {
  m_ok->setEnabled(m_model.IsOKEnabled());
  m_preview->setEnabled(m_model.IsPreviewEnabled());
}

void CPrintReportDialog::OnSectionsChanged() {
  // The model's own unticking (the profile check) comes back here while it runs.
  if (m_ticking) return;
  // The model may change further checks in response, and each change arrives here as a nested
  // call. The flag ends those at once, and one refresh afterwards shows the final state.
  m_ticking = true;
  m_model.OnSectionCheckChanged();
  m_ticking = false;
  ShowFields();
}

// Puts up the progress box when counting starts and removes it when it ends. A box left from an
// earlier start is deleted first, so there is at most one.
void CPrintReportDialog::OnCounting(bool counting) {
  if (counting) {
    delete m_progress;
    m_progress = new CProgressDlg(QString::fromLatin1(CPrintReportDialogModel::kCountingTitle), this);
    m_progress->ShowCancelButton(false);
    m_progress->SetProgressText(QString::fromLatin1(CPrintReportDialogModel::kCountingText));
    m_progress->show();
    return;
  }
  delete m_progress;
  // The progress connection tests this pointer, so it must not keep pointing at the deleted box.
  m_progress = nullptr;
}

// Edits the page layout on a temporary printer that the model has prepared. Only the layout is
// taken back, and a cancelled page set-up leaves the model as it was.
void CPrintReportDialog::OnProperties() {
  QPrinter printer(QPrinter::HighResolution);
  m_model.SetUpJobPrinter(printer);
  if (!EditPageLayout(printer, this)) return;
  m_model.OnPropertiesChanged(printer.pageLayout());
  ShowFields();
}

// Hands over the page texts as they stand in the fields, then lets the model decide. When OnOK
// answers false the dialog stays open; it can still end later through the model's finished signal.
// The dialog closes with the model's own code, so QDialog::accept is not used.
void CPrintReportDialog::accept() {
  m_model.SetFromText(m_from->text());
  m_model.SetToText(m_to->text());
  if (m_model.OnOK()) QDialog::done(CPrintReportDialogModel::kPrint);
}

// Also reached by Escape and by closing the window, so the model learns of the cancel on those
// ways out too.
void CPrintReportDialog::reject() {
  m_model.OnCancel();
  QDialog::done(CPrintReportDialogModel::kCancel);
}

// Same steps as accept, but ending with the preview code: the page texts first, then the model's
// decision, and the dialog stays open on false.
void CPrintReportDialog::OnPrintPreview() {
  m_model.SetFromText(m_from->text());
  m_model.SetToText(m_to->text());
  if (m_model.OnPrintPreview()) QDialog::done(CPrintReportDialogModel::kPreview);
}

}  // namespace reportframework
