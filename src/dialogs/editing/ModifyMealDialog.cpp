/*
 * Shows a day combo box filled from the presenter, reports each change of index back to it, and on
 * OK lets the presenter accept before the window closes. Cancel goes to reject(), so the
 * presenter's Accept() is not called.
 */
#include "dialogs/editing/ModifyMealDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CModifyMealDialog::CModifyMealDialog(CFoodlistItem& meal, const CFoodlist* dietLog, QWidget* parent)
    : CTARQDialog(kDialogId, kBannerId, parent), m_presenter(meal, dietLog) {
  setWindowTitle(QStringLiteral("Modify Meal"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select the day.")));
  auto* form = new QFormLayout;
  m_day = new QComboBox;
  m_day->setObjectName(QStringLiteral("day"));
  for (const DayChoice& day : m_presenter.GetDays()) m_day->addItem(day.name, day.key);
  m_day->setCurrentIndex(m_presenter.GetSelection());
  auto* label = new QLabel(QStringLiteral("* Day:"));
  form->addRow(label, m_day);
  label->setVisible(m_presenter.HasDays());
  m_day->setVisible(m_presenter.HasDays());
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyMealDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyMealDialog::reject);
  layout->addWidget(buttons);
  // Connected only after filling and presetting: currentIndexChanged also fires for changes made
  // in code, and the first addItem() would otherwise report index 0 as a choice.
  connect(m_day, &QComboBox::currentIndexChanged, this, [this](int index) { m_presenter.Select(index); });
}

void CModifyMealDialog::accept() {
  m_presenter.Accept();
  CTARQDialog::accept();
}
