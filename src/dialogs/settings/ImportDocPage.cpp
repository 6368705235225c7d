/*
 * Builds the import options page and passes the user's changes to the controller, which works on
 * the document. OnInitDialog has the controller prepare the document, and ShowMembers then copies
 * its state into the widgets. File names and the match action only go from widget to controller. A
 * change of type or radio also comes back through ShowMembers, since the controller may not take
 * it.
 */
#include "dialogs/settings/ImportDocPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/settings/SettingsChoices.h"
#include "importexport/VardolinDoc.h"
#include "platform/SystemInfo.h"

CImportDocPage::CImportDocPage(CVardolinDoc* document, bool wizardMode)
    : CDocOptionsPage(1705, wizardMode, QStringLiteral("Import Options")),
      m_controller(*document, platform::GetCurrentFolder()) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildFileRows(
      QStringLiteral("Import File Name:"), 1099, QStringLiteral("Select Source File"), true,
      [this](const QString& path) { m_controller.SetFile(path); },
      [this](const QString& path) { m_controller.SetErrorLogFile(path); }));
  layout->addLayout(BuildTypeRow({QStringLiteral("Ingredient"), QStringLiteral("Recipe")}));

  auto* operations = new QGroupBox(QStringLiteral("Import Operation:"), this);
  auto* operationRows = new QVBoxLayout(operations);
  m_operations = new QButtonGroup(this);
  const QString operationTexts[] = {QStringLiteral("Update - Updates the selected fields of the selected documents."),
                                    QStringLiteral("Create - Creates new documents of the document type selected.")};
  const int operationIds[] = {1102, 1101};
  // The loop index becomes the button's id in the group, which is the radio value the controller
  // takes (0 Update, 1 Create). operationIds holds only the control numbers, so Update is id 0 but
  // control 1102.
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(operationTexts[i], operations);
    m_operations->addButton(radio, i);
    operationRows->addWidget(radio);
    RegisterControl(operationIds[i], radio);
  }
  layout->addWidget(operations);

  layout->addWidget(
      new QLabel(QStringLiteral("If an item being imported matches an existing item in the database:"), this));
  m_match = new QButtonGroup(this);
  const QStringList matchTexts = settingsdialogs::MatchActionTexts();
  // The id of a button is its match action, so the order of MatchActionTexts fixes which number a
  // text stores: the first radio stores 0 and is control 13064, the second stores 1 and is 13065.
  for (int i = 0; i < matchTexts.size(); ++i) {
    auto* radio = new QRadioButton(matchTexts.at(i), this);
    m_match->addButton(radio, i);
    layout->addWidget(radio);
    RegisterControl(13064 + i, radio);
  }
  layout->addStretch(1);

  // currentIndexChanged also fires when code sets the index, whereas idClicked needs a click, so
  // it is the type box that makes the m_showing guard necessary.
  connect(DocumentTypeBox(), &QComboBox::currentIndexChanged, this, &CImportDocPage::OnOperationChanged);
  connect(m_operations, &QButtonGroup::idClicked, this, &CImportDocPage::OnOperationChanged);
  connect(m_match, &QButtonGroup::idClicked, this, [this](int action) { m_controller.SetMatchAction(action); });
}

QRadioButton* CImportDocPage::OperationRadio(int index) const {
  return qobject_cast<QRadioButton*>(m_operations->button(index));
}

QRadioButton* CImportDocPage::MatchRadio(int action) const {
  return qobject_cast<QRadioButton*>(m_match->button(action));
}

void CImportDocPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  // Init must come before ShowMembers, which shows what Init left in the document.
  m_controller.Init();
  ShowMembers();
  SetInitialized(true);
}

void CImportDocPage::OnOperationChanged() {
  // Without this return, setCurrentIndex in ShowMembers would come back here while the old radio
  // is still checked, and the controller would be handed a pair nobody chose.
  if (m_showing) return;
  m_controller.OnOperationChanged(DocumentTypeBox()->currentIndex(), m_operations->checkedId());
  ShowMembers();  // a cancelled change shows the type and radio of before again
}

void CImportDocPage::ShowMembers() {
  m_showing = true;
  const CVardolinDoc& doc = m_controller.Document();
  ShowFileNames(doc.GetImportExportFile(), doc.GetErrorLogFile());
  DocumentTypeBox()->setCurrentIndex(m_controller.DocumentType());
  // button() returns null for an id that no button has, such as -1; the radios then stay as they
  // are.
  if (QAbstractButton* radio = m_operations->button(m_controller.Radio())) radio->setChecked(true);
  if (QAbstractButton* radio = m_match->button(m_controller.MatchAction())) radio->setChecked(true);
  m_showing = false;
}

bool CImportDocPage::ValidateData(PageValidationInfo& info) {
  // Until OnInitDialog has run, the widgets do not show the document yet, so the page passes
  // unchecked.
  if (!IsInitialized()) return true;
  return Report(m_controller.Validate(), info);
}
