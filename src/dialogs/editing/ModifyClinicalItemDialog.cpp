/*
 * Edits one clinical entry on a tab of general figures and two tabs of laboratory values, with a
 * presenter holding the texts between the widgets and the entry. User edits go into the presenter
 * as they are typed. Widgets are filled from it when their tab is first shown, and the presenter
 * stores a tab when the user leaves it or presses OK. The two laboratory tabs are built from the
 * presenter's field table, and m_labs maps each laboratory number to its edit so that ShowPage can
 * fill it.
 */
#include "dialogs/editing/ModifyClinicalItemDialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

CModifyClinicalItemDialog::CModifyClinicalItemDialog(CPersonTrackingItem& entry, QWidget* parent, int unit,
                                                     int decimals)
    : CTARQDialog(kDialogId, kBannerId, parent), m_presenter(entry, unit, decimals) {
  setWindowTitle(QStringLiteral("Modify Clinical Item"));
  auto* layout = new QHBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("Enter clinical information."));
  intro->setWordWrap(true);
  intro->setAlignment(Qt::AlignTop);
  intro->setMaximumWidth(120);
  layout->addWidget(intro);
  auto* right = new QVBoxLayout;
  m_tabs = new QTabWidget;
  m_tabs->setObjectName(QStringLiteral("pages"));
  m_tabs->addTab(BuildWeightPage(), CClinicalItemPresenter::PageCaption(CClinicalItemPresenter::kWeightPage));
  for (int page : {CClinicalItemPresenter::kGlucosePage, CClinicalItemPresenter::kMetabolitesPage})
    m_tabs->addTab(BuildLabPage(page), CClinicalItemPresenter::PageCaption(page));
  right->addWidget(m_tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyClinicalItemDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyClinicalItemDialog::reject);
  right->addWidget(buttons);
  layout->addLayout(right, 1);
  // Connected after the tabs are added, because adding the first tab already emits currentChanged
  // and would run ShowPage before the laboratory edits exist. The first page is therefore shown by
  // hand below.
  connect(m_tabs, &QTabWidget::currentChanged, this, &CModifyClinicalItemDialog::ShowPage);
  ShowPage(0);
}

// Builds an edit whose text is filtered on each keystroke: the presenter compares the last kept
// text, read through get, with the typed one and decides what stays. The kept text is stored last,
// so get still answers the earlier text during the comparison.
QLineEdit* CModifyClinicalItemDialog::NumberField(std::function<QString()> get,
                                                  std::function<void(const QString&)> set) {
  auto* edit = new QLineEdit;
  edit->setAlignment(Qt::AlignRight);
  connect(edit, &QLineEdit::textEdited, this, [edit, get, set](const QString& typed) {
    const QString kept = CClinicalItemPresenter::NumberFieldText(get(), typed);
    if (kept != typed) {
      // setText does not emit textEdited, so putting the kept text back does not run this handler
      // again.
      edit->setText(kept);
      QApplication::beep();
    }
    set(kept);
  });
  return edit;
}

QWidget* CModifyClinicalItemDialog::BuildWeightPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  m_date = new QDateEdit;
  m_date->setObjectName(QStringLiteral("date"));
  m_date->setCalendarPopup(true);
  m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  form->addRow(QStringLiteral("Date:"), m_date);
  m_weight = NumberField([this] { return m_presenter.weightText; },
                         [this](const QString& text) { m_presenter.weightText = text; });
  m_weight->setObjectName(QStringLiteral("weight"));
  m_weightUnit = new QLabel(m_presenter.GetWeightUnitText());
  auto* weightRow = new QHBoxLayout;
  weightRow->addWidget(m_weight);
  weightRow->addWidget(m_weightUnit);
  form->addRow(QStringLiteral("Weight:"), weightRow);
  auto* pressure = new QGroupBox(QStringLiteral("Blood Pressure"));
  auto* pressureForm = new QFormLayout(pressure);
  // A pointer to member lets one builder serve both pressure fields. Unlike NumberField, it
  // corrects the text without a beep.
  auto digitsField = [this](QString CClinicalItemPresenter::*text) {
    auto* edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, text](const QString& typed) {
      const QString kept = CClinicalItemPresenter::DigitsFieldText(m_presenter.*text, typed);
      if (kept != typed) edit->setText(kept);
      m_presenter.*text = kept;
    });
    return edit;
  };
  m_systolic = digitsField(&CClinicalItemPresenter::systolicText);
  m_systolic->setObjectName(QStringLiteral("systolic"));
  m_diastolic = digitsField(&CClinicalItemPresenter::diastolicText);
  m_diastolic->setObjectName(QStringLiteral("diastolic"));
  pressureForm->addRow(QStringLiteral("Systolic:"), m_systolic);
  pressureForm->addRow(QStringLiteral("Diastolic:"), m_diastolic);
  form->addRow(pressure);
  m_medications = new QPlainTextEdit;
  // Tab moves on to the next field instead of inserting a tab character.
  m_medications->setTabChangesFocus(true);
  form->addRow(QStringLiteral("Medications:"), m_medications);
  m_notes = new QPlainTextEdit;
  m_notes->setTabChangesFocus(true);
  form->addRow(QStringLiteral("Notes:"), m_notes);
  connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    m_presenter.date.wYear = static_cast<uint16_t>(d.year());
    m_presenter.date.wMonth = static_cast<uint16_t>(d.month());
    m_presenter.date.wDay = static_cast<uint16_t>(d.day());
    // Qt numbers the days from Monday 1 to Sunday 7, while SYSTEMTIME counts from Sunday 0. The
    // remainder turns 7 into 0 and leaves 1 to 6 as they are. The time fields of the date are not
    // touched.
    m_presenter.date.wDayOfWeek = static_cast<uint16_t>(d.dayOfWeek() % 7);
  });
  connect(m_medications, &QPlainTextEdit::textChanged, this,
          [this] { m_presenter.medications = m_medications->toPlainText(); });
  connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_presenter.notes = m_notes->toPlainText(); });
  return page;
}

QWidget* CModifyClinicalItemDialog::BuildLabPage(int pageIndex) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QGroupBox* group = nullptr;
  QGridLayout* grid = nullptr;
  QString groupName;
  for (const CClinicalItemPresenter::LabField& field : CClinicalItemPresenter::LabFields(pageIndex)) {
    // A new box starts whenever the group name changes, so the fields of one group must stand
    // together in the table; a group split in two would get two boxes with the same title.
    if (!group || groupName != QString::fromLatin1(field.group)) {
      groupName = QString::fromLatin1(field.group);
      group = new QGroupBox(groupName);
      grid = new QGridLayout(group);
      layout->addWidget(group);
    }
    // Copied out of the field because the callbacks run long after the loop's reference has ended.
    const int lab = field.lab;
    QLineEdit* edit = NumberField([this, lab] { return m_presenter.GetLabText(lab); },
                                  [this, lab](const QString& text) { m_presenter.SetLabText(lab, text); });
    edit->setObjectName(QStringLiteral("lab%1").arg(lab));
    m_labs[lab] = edit;
    // An empty grid already reports one row, so the first field goes to row 1 and row 0 stays
    // empty, taking no height of its own.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromLatin1(field.label)), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(field.unit)), row, 2);
  }
  layout->addStretch();
  return page;
}

// Answers null for a number that neither laboratory page has; using find keeps the lookup from
// adding an entry to the map.
QLineEdit* CModifyClinicalItemDialog::LabEdit(int lab) const {
  const auto found = m_labs.find(lab);
  return found == m_labs.end() ? nullptr : found->second;
}

void CModifyClinicalItemDialog::ShowPage(int page) {
  // The page left is written into the entry, as a page does when it is deactivated.
  if (m_current >= 0 && m_current != page) m_presenter.StorePage(m_current);
  m_current = page;
  if (m_presenter.IsPageShown(page)) return;
  // Called before the presenter's texts are read below, so the widgets take what it holds
  // afterwards.
  m_presenter.PageShown(page);
  if (page == CClinicalItemPresenter::kWeightPage) {
    const SYSTEMTIME& d = m_presenter.date;
    // Filling the date must not count as a user's change, which would write the widget's date back
    // into the presenter.
    const QSignalBlocker block(m_date);
    m_date->setDate(QDate(d.wYear, d.wMonth, d.wDay));
    m_weight->setText(m_presenter.weightText);
    m_systolic->setText(m_presenter.systolicText);
    m_diastolic->setText(m_presenter.diastolicText);
    // setPlainText emits textChanged, whose handler assigns to the same presenter string. Local
    // copies keep the text being set independent of that assignment.
    const QString medications = m_presenter.medications;
    const QString notes = m_presenter.notes;
    m_medications->setPlainText(medications);
    m_notes->setPlainText(notes);
    return;
  }
  // setText does not emit textEdited, so filling these edits neither beeps nor writes back.
  for (const CClinicalItemPresenter::LabField& field : CClinicalItemPresenter::LabFields(page))
    m_labs[field.lab]->setText(m_presenter.GetLabText(field.lab));
}

void CModifyClinicalItemDialog::accept() {
  // Must come before the base call, which closes the dialog with an accepted result.
  m_presenter.Accept();
  CTARQDialog::accept();
}
