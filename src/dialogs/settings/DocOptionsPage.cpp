/*
 * Builds the file rows and the type list that settings pages share, and connects the Browse
 * buttons to callbacks that store the chosen path. A path goes from AskTextFile to the store
 * callback and then into the read-only field. Controls are registered under numbers, by which
 * Report finds the widget that a problem names. The field pointers are null until BuildFileRows
 * has run, so it must come before ShowFileNames.
 */
#include "dialogs/settings/DocOptionsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "windowbase/BrowseFileDialog.h"

const QString& CDocOptionsPage::TextFileFilter() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QString filter =
      QStringLiteral("Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");
  return filter;
}

CDocOptionsPage::CDocOptionsPage(int templateId, bool wizardMode, const QString& caption)
    : CTARQPropertyPage(templateId, 0, wizardMode, caption) {
  AskTextFile = [this](const QString& title, bool fileMustExist) {
    CBrowseFileDialog dialog(fileMustExist, QStringLiteral("txt"), QString(), TextFileFilter(), this);
    // The run replaces the file it writes; naming it here is no reason to ask.
    if (!fileMustExist) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(title);
    dialog.exec();
    return dialog.GetPathName();
  };
}

QBoxLayout* CDocOptionsPage::BuildFileRows(const QString& fileLabel, int fileControlId, const QString& fileBrowseTitle,
                                           bool fileMustExist, std::function<void(const QString&)> storeFile,
                                           std::function<void(const QString&)> storeLog) {
  auto* rows = new QVBoxLayout;
  auto addRow = [&](const QString& label, int editId, int browseId, const QString& title, bool mustExist,
                    std::function<void(const QString&)> store) {
    rows->addWidget(new QLabel(label, this));
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(this);
    // A path can be changed only through Browse, so typed text cannot make the field differ from
    // what was stored.
    edit->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    rows->addLayout(row);
    RegisterControl(editId, edit);
    RegisterControl(browseId, browse);
    // The handler outlives this function and therefore copies what it needs; addRow itself may
    // capture by reference because it is used only during the build.
    connect(browse, &QPushButton::clicked, this, [this, edit, title, mustExist, store] {
      // AskTextFile is read at the click, so a replacement set after the rows were built still
      // takes effect. Without one, the click acts like a cancel.
      const QString path = AskTextFile ? AskTextFile(title, mustExist) : QString();
      if (path.isEmpty()) return;  // cancelled: nothing changes
      store(path);
      edit->setText(path);
    });
    return edit;
  };
  m_file = addRow(fileLabel, fileControlId, 1515, fileBrowseTitle, fileMustExist, std::move(storeFile));
  // The log row takes false whatever the data file needs, because a log that the run writes may
  // not exist yet.
  m_errorLog = addRow(QStringLiteral("Error Log File Name:"), 1049, 1516, QStringLiteral("Select Error Log File"),
                      false, std::move(storeLog));
  return rows;
}

// Nothing is connected to the list here; a page that reacts to a changed type has to attach its
// own handler.
QBoxLayout* CDocOptionsPage::BuildTypeRow(const QStringList& types) {
  auto* row = new QHBoxLayout;
  m_type = new QComboBox(this);
  m_type->addItems(types);
  row->addWidget(new QLabel(QStringLiteral("Document Type:"), this));
  row->addWidget(m_type);
  row->addStretch(1);
  RegisterControl(1078, m_type);
  return row;
}

void CDocOptionsPage::ShowFileNames(const QString& file, const QString& errorLog) {
  // Setting the text directly does not call the store callbacks, so showing names writes nothing
  // back.
  m_file->setText(file);
  m_errorLog->setText(errorLog);
}

bool CDocOptionsPage::Report(const settingsdialogs::PageProblem& problem, PageValidationInfo& info) const {
  if (problem.valid) return true;
  // Control gives null for a number that was not registered, so a problem's id must match a
  // registered control if the warning is to point at one. For a valid verdict the record is left
  // untouched.
  info.Set(Control(problem.controlId), problem.message, platform::PromptIcon::Warning);
  return false;
}
