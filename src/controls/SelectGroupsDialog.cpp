/*
 * Builds a dialog around a check-box tree and copies the tree's keys into m_selectedKeys at each
 * toggle. The constructor sets a default loader and OnInitDialog runs it, so a replacement must be
 * set before the dialog is initialised. Cancel does not bring the earlier keys back, so the result
 * counts only after OK.
 */
#include "controls/SelectGroupsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompt.h"

CSelectGroupsDialog::CSelectGroupsDialog(int typeMask, const CLongVector& selectedKeys, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_selectedKeys(selectedKeys),
      m_typeMask(typeMask),
      m_loader([](int mask, QString& errorText) { return CSelectGroupsTreeModel::LoadGroups(mask, errorText); }) {
  setWindowTitle(QStringLiteral("Select Groups "));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("Select the groups to include when searching."));
  text->setObjectName(QStringLiteral("1303"));
  layout->addWidget(text);
  // Created without a parent; adding it to the layout makes the dialog its owner.
  m_tree = new CSelectGroupsTreeCtrl(false, typeMask);
  m_tree->setObjectName(QStringLiteral("1251"));
  m_tree->setMinimumSize(300, 320);
  layout->addWidget(m_tree);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectGroupsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSelectGroupsDialog::reject);
  layout->addWidget(buttons);
  // Every toggle, by press or by the space bar, reaches the result at once.
  connect(m_tree, &CCheckBoxTreeCtrl::CheckedKeysChanged, this, [this] { m_selectedKeys = m_tree->GetCheckedKeys(); });
}

void CSelectGroupsDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  QString error;
  // An empty loader counts as a failure without a message. The keys passed in stay the result.
  if (!m_loader || !m_loader(m_typeMask, error)) {
    // Without a connection the tree stays empty; a failed load says why.
    if (!error.trimmed().isEmpty()) platform::ShowMessage(error.trimmed(), platform::PromptIcon::Error);
    return;
  }
  // Set before Populate, which draws the boxes from the model; setting keys alone redraws nothing.
  m_tree->SetCheckedKeys(m_selectedKeys);
  m_tree->Populate();
  m_tree->setFocus();
}
