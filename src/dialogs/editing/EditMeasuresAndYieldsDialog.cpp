/*
 * Edits the measures and the yield percentages of m_yield through m_presenter, which is built on
 * the same object. Add, Edit and a double click go through EditMeasure to the measure dialog; a
 * stored result makes FillMeasureList rebuild the list. Rebuilding, selecting a line and typing a
 * percentage all end in UpdateButtons, which refreshes the buttons and the total. m_yield is a
 * reference, so the caller's object has to outlive the dialog.
 */
#include "dialogs/editing/EditMeasuresAndYieldsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/editing/EditMeasureDialog.h"
#include "food/BaseFoodProperty.h"
#include "platform/Prompt.h"

CEditMeasuresAndYieldsDialog::CEditMeasuresAndYieldsDialog(CBaseFoodProperty& yield, bool recipe, QWidget* parent)
    : CTARQDialog(kDialogId, recipe ? 1239 : 1226, parent),
      m_yield(yield),
      m_recipe(recipe),
      m_presenter(yield, recipe) {
  setWindowTitle(m_presenter.GetTitle());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(m_presenter.GetYieldNameText()));
  auto* measures = new QHBoxLayout;
  m_list = new QListWidget;
  measures->addWidget(m_list, 1);
  auto* side = new QVBoxLayout;
  auto* add = new QPushButton(QStringLiteral("&Add..."));
  m_remove = new QPushButton(QStringLiteral("&Remove"));
  m_edit = new QPushButton(QStringLiteral("&Edit..."));
  side->addWidget(add);
  side->addWidget(m_remove);
  side->addWidget(m_edit);
  side->addStretch();
  measures->addLayout(side);
  layout->addLayout(measures);

  auto* total = new QGroupBox(QStringLiteral("Total Yield"));
  auto* form = new QFormLayout(total);
  m_cooked = new QLineEdit(m_presenter.cookedYieldText);
  m_cooked->setObjectName(QStringLiteral("cookedYield"));
  m_refuse = new QLineEdit(m_presenter.refuseText);
  m_refuse->setObjectName(QStringLiteral("refuse"));
  m_total = new QLineEdit(m_presenter.GetTotalText());
  // Output only: its textChanged is not connected, so UpdateButtons can set it without calling
  // itself.
  m_total->setEnabled(false);
  form->addRow(QStringLiteral("% Cooked Yield:"), m_cooked);
  form->addRow(QStringLiteral("% Refuse:"), m_refuse);
  form->addRow(QStringLiteral("= % Total Yield:"), m_total);
  m_cooked->setEnabled(m_presenter.AreYieldFiguresEnabled());
  m_refuse->setEnabled(m_presenter.AreYieldFiguresEnabled());
  // Hiding the group leaves its fields in place, so UpdateButtons and accept still read them when
  // only measures are shown.
  total->setVisible(!m_presenter.IsMeasuresOnly());
  layout->addWidget(total);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditMeasuresAndYieldsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditMeasuresAndYieldsDialog::reject);
  layout->addWidget(buttons);

  connect(m_cooked, &QLineEdit::textChanged, this, &CEditMeasuresAndYieldsDialog::UpdateButtons);
  connect(m_refuse, &QLineEdit::textChanged, this, &CEditMeasuresAndYieldsDialog::UpdateButtons);
  connect(m_list, &QListWidget::currentRowChanged, this, &CEditMeasuresAndYieldsDialog::UpdateButtons);
  // A reselect of -1 means that the new measure has no line of its own to return to.
  connect(add, &QPushButton::clicked, this, [this] { EditMeasure(CBaseFoodMeasure(), -1); });
  connect(m_edit, &QPushButton::clicked, this,
          [this] { EditMeasure(m_presenter.MeasureOfLine(m_list->currentRow()), m_list->currentRow()); });
  connect(m_list, &QListWidget::itemDoubleClicked, this,
          [this] { EditMeasure(m_presenter.MeasureOfLine(m_list->currentRow()), m_list->currentRow()); });
  connect(m_remove, &QPushButton::clicked, this, [this] {
    if (m_list->currentRow() < 0) return;
    // RemoveLine gives the row to select next, and FillMeasureList copes with one past the end.
    FillMeasureList(m_presenter.RemoveLine(m_list->currentRow()));
  });
  // Comes last because it runs UpdateButtons, which needs the fields, the buttons and m_ok.
  FillMeasureList(0);
}

// Rebuilds the list from the presenter and selects a row. A row past the end becomes -1, no
// selection: with 2 lines, 1 is kept and 2 becomes -1, and in an empty list 0 becomes -1 too.
void CEditMeasuresAndYieldsDialog::FillMeasureList(int select) {
  m_list->clear();
  for (const auto& line : m_presenter.GetMeasureLines()) {
    // Giving m_list to the constructor adds the item to the list, which then owns it.
    auto* item = new QListWidgetItem(line.text, m_list);
    item->setData(Qt::UserRole, line.measureKey);
  }
  m_list->setCurrentRow(select < m_list->count() ? select : -1);
  // setCurrentRow signals only when the row changes, so this call covers a row that stays the
  // same.
  UpdateButtons();
}

void CEditMeasuresAndYieldsDialog::UpdateButtons() {
  const bool selected = m_list->currentRow() >= 0;
  m_edit->setEnabled(selected);
  m_remove->setEnabled(selected);
  // The texts have to reach the presenter before ApplyYield and GetTotalText, or OK and the total
  // would lag one edit behind.
  m_presenter.cookedYieldText = m_cooked->text();
  m_presenter.refuseText = m_refuse->text();
  m_ok->setEnabled(m_presenter.ApplyYield());
  m_total->setText(m_presenter.GetTotalText());
}

void CEditMeasuresAndYieldsDialog::EditMeasure(const CBaseFoodMeasure& measure, int reselect) {
  CEditMeasureDialog dialog(measure, &m_yield, m_recipe, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The row is worked out before FillMeasureList clears the list, so Add returns to the line that
  // was current: adding with row 1 selected selects row 1 again, while editing row 2 returns to
  // row 2.
  if (m_presenter.StoreMeasure(dialog.GetMeasure())) FillMeasureList(reselect >= 0 ? reselect : m_list->currentRow());
}

void CEditMeasuresAndYieldsDialog::accept() {
  m_presenter.cookedYieldText = m_cooked->text();
  m_presenter.refuseText = m_refuse->text();
  const PageProblem problem = m_presenter.CheckOK();
  if (!problem.valid) {
    // A problem can come without a message; the dialog then stays open silently.
    if (!problem.message.isEmpty()) platform::ShowMessage(problem.message, platform::PromptIcon::Warning);
    return;
  }
  CTARQDialog::accept();
}
