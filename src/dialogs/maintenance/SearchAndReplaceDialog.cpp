/*
 * Lets the user pick two items and swap the first for the second in stored documents. The
 * presenter holds the chosen records and does the work; the two edits carry a text to search for
 * and then show the name of what was chosen. Both the buttons and the keys go through OnChoose,
 * and OK closes the dialog only when the presenter's Accept agrees.
 */
#include "dialogs/maintenance/SearchAndReplaceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/Product.h"


namespace {

QGroupBox* ItemGroup(const QString& title, QLineEdit* edit, QPushButton* button, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(group);
  row->addWidget(edit, 1);
  row->addWidget(button);
  return group;
}

}  // namespace

CSearchAndReplaceDialog::CSearchAndReplaceDialog(QWidget* parent)
    : CTARQDialog(499, parent),
      m_presenter(util::Product().GetSearchReplaceMode()),
      m_original(new QLineEdit(this)),
      m_replacement(new QLineEdit(this)),
      m_replaceIn(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Search and Replace"));
  auto* layout = new QVBoxLayout(this);
  auto* findOriginal = new QPushButton(QStringLiteral("Search..."), this);
  auto* findReplacement = new QPushButton(QStringLiteral("Search..."), this);
  layout->addWidget(ItemGroup(QStringLiteral("Search For"), m_original, findOriginal, this));
  layout->addWidget(ItemGroup(QStringLiteral("Replace With"), m_replacement, findReplacement, this));
  auto* where = new QGroupBox(QStringLiteral("Replace In"), this);
  auto* whereRow = new QHBoxLayout(where);
  m_replaceIn->addItems({QStringLiteral("Recipe"), QStringLiteral("Person"), QStringLiteral("Both")});
  // Adding texts to an empty combo box selects the first one, so the presenter's index is set
  // afterwards; -1 leaves nothing selected. The change signal is connected further down, so this
  // does not write back to the presenter.
  m_replaceIn->setCurrentIndex(m_presenter.GetReplaceIn());
  whereRow->addWidget(m_replaceIn);
  whereRow->addWidget(new QLabel(QStringLiteral("Replace items in Recipes, Persons, or Both."), where), 1);
  where->setVisible(m_presenter.IsReplaceInShown());
  layout->addWidget(where);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  // Qt would otherwise make a focused Search button the default one, in place of OK.
  for (QPushButton* b : {findOriginal, findReplacement}) b->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSearchAndReplaceDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSearchAndReplaceDialog::reject);
  connect(findOriginal, &QPushButton::clicked, this, [this] { OnChoose(false, false); });
  connect(findReplacement, &QPushButton::clicked, this, [this] { OnChoose(true, false); });
  connect(m_replaceIn, &QComboBox::currentIndexChanged, this, [this](int i) { m_presenter.SetReplaceIn(i); });
  m_original->installEventFilter(this);
  m_replacement->installEventFilter(this);
  resize(460, 260);
}

void CSearchAndReplaceDialog::OnChoose(bool replacement, bool userCode) {
  QLineEdit* edit = replacement ? m_replacement : m_original;
  // A cancelled or failed choice leaves both the record and the edit as they were.
  if (!m_presenter.Choose(replacement, edit->text(), userCode)) return;
  edit->setText(replacement ? m_presenter.GetReplacement().Name : m_presenter.GetOriginal().Name);
}

void CSearchAndReplaceDialog::accept() {
  if (m_presenter.Accept()) CTARQDialog::accept();
}

bool CSearchAndReplaceDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == m_original || watched == m_replacement)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F6) {
      // The edit that got the key tells which item is being chosen. Returning true ends the key
      // here, so Enter does not also press OK.
      OnChoose(watched == m_replacement, key == Qt::Key_F6);
      return true;
    }
  }
  return CTARQDialog::eventFilter(watched, event);
}
