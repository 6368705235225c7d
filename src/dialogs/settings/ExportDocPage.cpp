/*
 * Lays out the export options and passes each user change to the controller, which writes it to
 * the document. ShowMembers then fills the widgets again from the controller and the document, so
 * the screen shows what was really stored. The m_showing flag breaks the loop this would cause, as
 * filling a combo box fires the same signal as a user's choice. OnInitDialog must run before the
 * page validates anything.
 */
#include "dialogs/settings/ExportDocPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/settings/SettingsChoices.h"
#include "importexport/VardolinDoc.h"
#include "platform/SystemInfo.h"

using settingsdialogs::ExportDocController;

namespace {
// Matches runs of two or more blanks and leaves single ones alone. The 47 blanks in the
// label-rounded text thus become one line break after "in the", while its other words stay on
// their lines.
const QRegularExpression kWrapBlanks(QStringLiteral(" {2,}"));
}  // namespace

CExportDocPage::CExportDocPage(CVardolinDoc* document, bool wizardMode)
    : CDocOptionsPage(1332, wizardMode, QStringLiteral("Export Options")),
      m_controller(*document, platform::GetCurrentFolder()) {
  // Set as a replaceable function so the folder can be chosen without opening a real dialog. The
  // dialog returns an empty string when cancelled.
  AskFolder = [](const QString& title) {
    return QFileDialog::getExistingDirectory(nullptr, title, QString(), QFileDialog::ShowDirsOnly);
  };
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildFileRows(
      QStringLiteral("Export File Name:"), ExportDocController::ExportFileControl, QStringLiteral("Select Export File"),
      false, [this](const QString& path) { m_controller.SetFile(path); },
      [this](const QString& path) { m_controller.SetErrorLogFile(path); }));
  layout->addLayout(BuildTypeRow({QStringLiteral("Ingredient"), QStringLiteral("Recipe"), QStringLiteral("Person")}));

  m_operations = new QGroupBox(QStringLiteral("Export Operation:"), this);
  RegisterControl(1091, m_operations);
  auto* radios = new QVBoxLayout(m_operations);
  m_radios = new QButtonGroup(this);
  const int radioIds[] = {1079, 1090, 1080};
  // The loop index becomes the button's id in the group, so checkedId() is directly the radio
  // index the controller expects. Three radios cover the longest list, that of the recipes;
  // ShowMembers hides the spare ones.
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(m_operations);
    m_radios->addButton(radio, i);
    radios->addWidget(radio);
    RegisterControl(radioIds[i], radio);
  }
  layout->addWidget(m_operations);

  m_panel = new QGroupBox(QStringLiteral("Nutrition Facts Panel"), this);
  RegisterControl(1115, m_panel);
  auto* panel = new QFormLayout(m_panel);
  auto* folderRow = new QHBoxLayout;
  m_folder = new QLineEdit(m_panel);
  m_folder->setReadOnly(true);
  auto* browseFolder = new QPushButton(QStringLiteral("Browse..."), m_panel);
  folderRow->addWidget(m_folder, 1);
  folderRow->addWidget(browseFolder);
  panel->addRow(QStringLiteral("Export Folder:"), folderRow);
  m_fileType = new QComboBox(m_panel);
  m_fileType->addItems(settingsdialogs::PanelFileTypeTexts());
  panel->addRow(QStringLiteral("File Type:"), m_fileType);
  m_suffix = new QComboBox(m_panel);
  m_suffix->addItems(settingsdialogs::PanelSuffixTexts());
  panel->addRow(QStringLiteral("Suffix"), m_suffix);
  RegisterControl(1098, m_folder);
  RegisterControl(1517, browseFolder);
  RegisterControl(1113, m_fileType);
  RegisterControl(1116, m_suffix);
  layout->addWidget(m_panel);
  layout->addStretch(1);

  // The connections come after the combo boxes are filled: adding the first item selects it and
  // fires currentIndexChanged, which would otherwise overwrite the document's values before they
  // are shown.
  connect(DocumentTypeBox(), &QComboBox::currentIndexChanged, this, &CExportDocPage::OnOperationChanged);
  connect(m_radios, &QButtonGroup::idClicked, this, &CExportDocPage::OnOperationChanged);
  connect(browseFolder, &QPushButton::clicked, this, [this] {
    const QString folder =
        AskFolder ? AskFolder(QStringLiteral("Select folder to export nutrition facts panel bitmaps.")) : QString();
    // A cancelled dialog leaves the stored folder as it was.
    if (folder.isEmpty()) return;
    m_controller.SetPanelFolder(folder);
    ShowMembers();
  });
  connect(m_fileType, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_showing) return;
    m_controller.SetFileTypeIndex(index);
    ShowMembers();
  });
  connect(m_suffix, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_showing) return;
    m_controller.SetSuffixIndex(index);
    ShowMembers();
  });
}

QRadioButton* CExportDocPage::OperationRadio(int index) const {
  return qobject_cast<QRadioButton*>(m_radios->button(index));
}

void CExportDocPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  // Init stores the default file names and works out the radio texts, so it has to precede
  // ShowMembers, which reads both. The page counts as initialized only once its widgets match the
  // document.
  m_controller.Init();
  ShowMembers();
  SetInitialized(true);
}

void CExportDocPage::OnOperationChanged() {
  if (m_showing) return;
  // The radio checked under the old type goes along with the new type. Going from the third recipe
  // radio to "Person" passes 2 and 2, for which GetSelectedOperation has no operation and returns
  // -1.
  m_controller.OnOperationChanged(DocumentTypeBox()->currentIndex(), m_radios->checkedId());
  ShowMembers();  // a cancelled change shows the type and radio of before again
}

void CExportDocPage::ShowMembers() {
  // Silences the combo box handlers until the last widget is set. Without it, the first changed
  // box would send half-updated choices back to the controller.
  m_showing = true;
  const CVardolinDoc& doc = m_controller.Document();
  ShowFileNames(doc.GetImportExportFile(), doc.GetErrorLogFile());
  DocumentTypeBox()->setCurrentIndex(m_controller.DocumentType());
  const int count = m_controller.RadioCount();
  m_operations->setVisible(count > 0);
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while each
  // radio gets its own state and restored afterwards.
  m_radios->setExclusive(false);
  for (int i = 0; i < 3; ++i) {
    QAbstractButton* radio = m_radios->button(i);
    radio->setVisible(i < count);
    // The blanks of a text wrap it onto a second line in a radio of the page's width.
    if (i < count) radio->setText(QString(m_controller.RadioTexts().at(i)).replace(kWrapBlanks, QStringLiteral("\n")));
    radio->setChecked(i == m_controller.Radio());
  }
  m_radios->setExclusive(true);
  m_panel->setVisible(m_controller.ShowsPanelControls());
  m_folder->setText(doc.GetNutritionFactsFolder());
  m_fileType->setCurrentIndex(m_controller.FileTypeIndex());
  m_suffix->setCurrentIndex(m_controller.SuffixIndex());
  m_showing = false;
}

bool CExportDocPage::ValidateData(PageValidationInfo& info) {
  // A page that was never opened has not run Init, so its file names may still be missing; it
  // passes rather than block the sheet.
  if (!IsInitialized()) return true;
  return Report(m_controller.Validate(), info);
}
