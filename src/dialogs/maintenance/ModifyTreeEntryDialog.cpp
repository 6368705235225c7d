/*
 * Shows the name and kind of a tree entry and passes each change on to the presenter, which
 * decides whether OK is enabled, whether the kind may be chosen and whether the entry is accepted.
 * The constructor fills the controls from the presenter first and connects them afterwards. On OK,
 * accept asks the presenter for a refusal text and closes only when there is none.
 */
#include "dialogs/maintenance/ModifyTreeEntryDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/ModifyDatabasePage.h"
#include "platform/Prompt.h"

using maintenance::Named;

CModifyTreeEntryDialog::CModifyTreeEntryDialog(CModifyEntryPresenter presenter, const Ids& ids,
                                               const QString& description, const QString& entryText, QWidget* parent)
    : CTARQDialog(ids.dialog, parent), m_presenter(std::move(presenter)) {
  setWindowTitle(m_presenter.GetCaption());
  auto* row = new QHBoxLayout(this);
  row->addWidget(CModifyDatabasePage::MakeDescriptionPanel(description));
  auto* column = new QVBoxLayout;
  auto* form = new QFormLayout;
  m_name = Named(new QLineEdit(m_presenter.GetName()), ids.name);
  // Qt cuts a text that is already longer than the limit. The change signal is not connected yet,
  // so the presenter gets the cut name only when accept reads the field again.
  m_name->setMaxLength(m_presenter.GetMaxNameLength());
  m_name->setMinimumWidth(260);
  form->addRow(QStringLiteral("Name:"), m_name);
  column->addLayout(form);

  auto* kind = new QGroupBox(QStringLiteral("Type:"));
  auto* kindRow = new QHBoxLayout(kind);
  m_folder = Named(new QRadioButton, ids.folder);
  m_folder->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  m_folderLabel = Named(new QLabel(QStringLiteral("Folder")), kFolderLabelId);
  m_entry = Named(new QRadioButton(entryText), ids.entry);
  kindRow->addWidget(m_folder);
  kindRow->addWidget(m_folderLabel);
  kindRow->addSpacing(16);
  kindRow->addWidget(m_entry);
  kindRow->addStretch(1);
  column->addWidget(kind);
  // The stretch gives this area the spare height, which keeps the buttons at the bottom even when
  // no subclass adds controls.
  m_extra = new QVBoxLayout;
  column->addLayout(m_extra, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = Named(buttons->button(QDialogButtonBox::Ok), 1);
  Named(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyTreeEntryDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyTreeEntryDialog::reject);
  column->addWidget(buttons);
  row->addLayout(column, 1);

  connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The presenter needs the new name first, since its answer for OK is asked for in the next
    // step.
    m_presenter.SetName(text);
    m_ok->setEnabled(m_presenter.IsOkEnabled());
  });
  // Listening to one radio is enough: the two share a parent and exclude each other, so choosing
  // the entry switches Folder off.
  connect(m_folder, &QRadioButton::toggled, this,
          [this](bool on) { m_presenter.SetKind(on ? CModifyEntryPresenter::Folder : CModifyEntryPresenter::Entry); });
  // A new entry is the entry kind unless the user picks Folder.
  m_presenter.SetKind(CModifyEntryPresenter::Entry);
  // Folder was never on, so this makes it emit nothing; that is why the presenter is told the kind
  // directly.
  m_entry->setChecked(true);
  const bool choose = m_presenter.CanChooseKind();
  // The folder's caption is a separate label, so it has to be greyed along with the radios.
  for (QWidget* control : std::initializer_list<QWidget*>{m_folder, m_folderLabel, m_entry})
    control->setEnabled(choose);
  m_ok->setEnabled(m_presenter.IsOkEnabled());
}

void CModifyTreeEntryDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  m_ok->setEnabled(m_presenter.IsOkEnabled());
  m_name->setFocus();
}

void CModifyTreeEntryDialog::accept() {
  m_presenter.SetName(m_name->text());
  const QString refusal = m_presenter.Accept();
  // An empty text means accepted; otherwise the dialog stays open with the input kept.
  if (!refusal.isEmpty()) {
    platform::ShowMessage(refusal, platform::PromptIcon::None);
    return;
  }
  CTARQDialog::accept();
}
