#include "dialogs/editing/IngredientIngrStmtPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ISEditIngredient.h"
#include "dialogs/editing/ISSelectDialog.h"
#include "dialogs/editing/IngredientStatementLists.h"

using StatementController = CIngredientStatementPageController;

CIngredientIngrStmtPage::CIngredientIngrStmtPage(CBaseFoodInterface& item, bool readOnly, bool wizard, bool french,
                                                 bool spanish, bool upperCase, Dialogs dialogs)
    : CControlledPage(wizard ? kWizardTemplate : kTreeTemplate, kBitmap, wizard,
                      QStringLiteral("Ingredient Statement")),
      m_controller(item, upperCase),
      m_readOnly(readOnly),
      m_french(french),
      m_spanish(spanish),
      m_dialogs(std::move(dialogs)) {
  if (!m_dialogs.edit)
    m_dialogs.edit = [this](CIngredientStatementInfo& statement, int itemKey, int firstTab, QWidget* parent) {
      CISEditIngredient dialog(statement, itemKey, firstTab, m_french, m_spanish, parent);
      if (dialog.exec() != QDialog::Accepted) return false;
      statement = dialog.GetStatement();
      return true;
    };
  if (!m_dialogs.select)
    m_dialogs.select = [this](int preselect, int& chosen, QWidget* parent) {
      CISSelectDialog dialog(nullptr, preselect, m_french, m_spanish, parent);
      if (dialog.exec() != QDialog::Accepted) return false;
      chosen = dialog.GetChosenKey();
      return true;
    };
  auto* outer = new QVBoxLayout(this);
  if (wizard) {
    AddExplanation(*outer, QStringLiteral("From this screen, you can enter the ingredient statement alternate name "
                                          "for the supported languages."));
  } else {
    outer->addWidget(new QLabel(QStringLiteral("Optional"), this));
  }
  m_tabs = new QTabBar(this);
  outer->addWidget(m_tabs);
  auto* form = new QFormLayout;
  m_altName = new QLineEdit(this);
  m_altName->setEnabled(false);
  m_text = new QPlainTextEdit(this);
  m_text->setEnabled(false);
  form->addRow(QStringLiteral("&Alternate Name:"), m_altName);
  form->addRow(QStringLiteral("&Ingredient Statement:"), m_text);
  outer->addLayout(form);
  auto* row = new QHBoxLayout;
  m_edit = new QPushButton(QStringLiteral("&Edit..."), this);
  m_select = new QPushButton(QStringLiteral("&Select..."), this);
  m_clear = new QPushButton(QStringLiteral("C&lear..."), this);
  row->addWidget(m_edit);
  row->addWidget(m_select);
  row->addWidget(m_clear);
  row->addStretch(1);
  outer->addLayout(row);
  RegisterControl(StatementController::kTabs, m_tabs);
  RegisterControl(StatementController::kAltName, m_altName);
  RegisterControl(StatementController::kText, m_text);
  RegisterControl(StatementController::kEdit, m_edit);
  RegisterControl(StatementController::kSelect, m_select);
  RegisterControl(StatementController::kClear, m_clear);
  connect(m_edit, &QPushButton::clicked, this, [this] {
    if (EditStatement()) ShowStatement();
  });
  connect(m_select, &QPushButton::clicked, this, [this] {
    if (SelectStatement()) ShowStatement();
  });
  connect(m_clear, &QPushButton::clicked, this, &CIngredientIngrStmtPage::OnClear);
  connect(m_tabs, &QTabBar::currentChanged, this, [this] {
    if (IsInitialized()) ShowStatement();
  });
}

void CIngredientIngrStmtPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  m_edit->setEnabled(!m_readOnly);
  m_select->setEnabled(!m_readOnly);
  m_clear->setEnabled(!m_readOnly);
  while (m_tabs->count() > 0) m_tabs->removeTab(0);
  for (const QString& tab : statementlists::LanguageTabs(m_french, m_spanish)) m_tabs->addTab(tab);
  ShowStatement();
  SetInitialized(true);
}

int CIngredientIngrStmtPage::RefreshFromData() {
  ShowStatement();
  return 1;
}

void CIngredientIngrStmtPage::ShowStatement() {
  QString altName, text;
  m_controller.Shown(statementlists::TabLanguage(m_tabs->tabText(m_tabs->currentIndex())), altName, text);
  m_altName->setText(altName);
  m_text->setPlainText(text);
}

void CIngredientIngrStmtPage::Changed() {
  // The page is marked changed and, in a sheet inside a document view, the document too.
  CBaseFoodPropertySheet::PageChanged(*this);
  Q_EMIT StatementChanged();
}

bool CIngredientIngrStmtPage::EditStatement() {
  CIngredientStatementInfo statement = m_controller.GetStatement();
  if (!m_dialogs.edit(statement, m_controller.GetItemKey(), qMax(0, m_tabs->currentIndex()), this)) return false;
  m_controller.TakeEdited(statement);
  Changed();
  return true;
}

bool CIngredientIngrStmtPage::SelectStatement() {
  int chosen = -1;
  if (!m_dialogs.select(m_controller.GetStatement().GetIngStmtKey(), chosen, this)) return false;
  m_controller.TakeSelected(chosen);
  Changed();
  return true;
}

void CIngredientIngrStmtPage::OnClear() {
  if (!m_controller.Clear()) return;
  ShowStatement();
  Changed();
}
