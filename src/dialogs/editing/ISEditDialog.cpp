/*
 * Shows one statement's name and text for one language at a time and passes what is typed to the
 * presenter, which holds the statement and does the saving. The two fields serve every tab, so a
 * tab change first hands the old texts over and then loads the new ones. m_loading marks changes
 * made by the code, which must count neither as typing nor as a tab change by the user.
 */
#include "dialogs/editing/ISEditDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "dialogs/editing/IngredientStatementLists.h"

CISEdit::CISEdit(const CIngredientStatementInfo& statement, int firstTab, bool french, bool spanish, QWidget* parent,
                 int itemKey)
    : CTARQDialog(kDialogId, parent), m_presenter(statement, itemKey), m_firstTab(firstTab) {
  setWindowTitle(QStringLiteral("Edit Ingredient Statement"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Current Item"), this));
  m_tabs = new QTabBar(this);
  for (const QString& tab : statementlists::LanguageTabs(french, spanish)) m_tabs->addTab(tab);
  layout->addWidget(m_tabs);
  auto* form = new QFormLayout;
  m_altName = new QLineEdit(this);
  m_altName->setMaxLength(CISEditPresenter::kAltNameLimit);
  m_text = new QPlainTextEdit(this);
  form->addRow(QStringLiteral("&Alternate Name"), m_altName);
  form->addRow(QStringLiteral("&Ingredient Statement"), m_text);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CISEdit::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CISEdit::reject);
  layout->addWidget(buttons);
  connect(m_tabs, &QTabBar::currentChanged, this, [this] {
    if (!m_loading) SwitchLanguage(true);
  });
  // textEdited fires only for typing, so this needs no guard; textChanged below also fires for
  // setPlainText.
  connect(m_altName, &QLineEdit::textEdited, this, [this] { m_presenter.SetChanged(); });
  connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_loading) m_presenter.SetChanged();
  });
}

void CISEdit::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // Without the guard, choosing the tab would store the still empty fields over the texts of the
  // presenter's current language.
  m_loading = true;
  // A first tab beyond the end is clamped: with two tabs, 5 becomes 1.
  if (m_tabs->count() > 1)
    m_tabs->setCurrentIndex(qBound(0, m_firstTab, m_tabs->count() - 1));
  else
    m_tabs->hide();
  m_loading = false;
  SwitchLanguage(false);
  m_altName->selectAll();
  m_altName->setFocus();
}

void CISEdit::SwitchLanguage(bool store) {
  const int language = statementlists::TabLanguage(m_tabs->tabText(m_tabs->currentIndex()));
  QString altName, text;
  m_presenter.SwitchLanguage(language, store, m_altName->text(), m_text->toPlainText(), altName, text);
  m_loading = true;
  m_altName->setText(altName);
  m_text->setPlainText(text);
  m_loading = false;
}

void CISEdit::accept() {
  // Stay keeps the dialog open with the texts as typed.
  if (m_presenter.Ok(m_altName->text(), m_text->toPlainText()) == CISEditPresenter::OkResult::Close)
    CTARQDialog::accept();
}
