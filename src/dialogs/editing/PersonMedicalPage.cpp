/*
 * Shows three free texts of the person in a row of identical edits and writes them back together.
 * OnInitDialog loads them; each later change passes OnTextChanged, which cuts the text to the
 * limit and starts the validation that stores all three. The position in m_edits ties label,
 * loaded text and setter together, so the three orders must stay the same.
 */
#include "dialogs/editing/PersonMedicalPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/editing/PersonPageSupport.h"
#include "person/Person.h"

CPersonMedicalPage::CPersonMedicalPage(bool readOnly, int templateId, int bitmap, bool wizardMode,
                                       const QString& caption)
    : CTARQPropertyPage(templateId, bitmap, wizardMode, caption), m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizardMode) layout->addWidget(new QLabel(QStringLiteral("Enter medical information here."), this));
  const char* labels[] = {"Physician(s) Name:", "Allergies:", "Dietary Restrictions:"};
  for (int i = 0; i < 3; ++i) {
    layout->addWidget(new QLabel(QString::fromLatin1(labels[i]), this));
    m_edits[i] = new QPlainTextEdit(this);
    // Tab moves on to the next field instead of entering a tab character.
    m_edits[i]->setTabChangesFocus(true);
    layout->addWidget(m_edits[i]);
    QPlainTextEdit* edit = m_edits[i];
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { OnTextChanged(edit); });
  }
}

void CPersonMedicalPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  if (const CPerson* person = editing::PersonOfPage(*this)) {
    const QString texts[] = {person->GetPhysicianNames(), person->GetAllergies(), person->GetDietaryRestrictions()};
    for (int i = 0; i < 3; ++i) {
      // Loading must not look like typing: OnTextChanged would mark the page as modified.
      const QSignalBlocker block(m_edits[i]);
      m_edits[i]->setPlainText(texts[i].left(kMaximumLength));
    }
  }
  for (QPlainTextEdit* edit : m_edits) edit->setReadOnly(m_readOnly);
}

void CPersonMedicalPage::OnTextChanged(QPlainTextEdit* edit) {
  // Longer text cannot be typed or pasted: the end that does not fit is dropped.
  const QString text = edit->toPlainText();
  if (text.size() > kMaximumLength) {
    // Blocked so the shortened text does not call this handler again. With 498 characters and 5
    // more pasted, the last 3 go. setPlainText puts the cursor at the start, hence the move to the
    // end.
    const QSignalBlocker block(edit);
    edit->setPlainText(text.left(kMaximumLength));
    edit->moveCursor(QTextCursor::End);
  }
  SetModified();
  Validate(false);  // stores the texts at once
}

bool CPersonMedicalPage::ValidateData(PageValidationInfo&) {
  // Before initialization the edits are still empty, and storing them would erase the person's
  // texts.
  if (!IsInitialized() || m_readOnly) return true;
  if (CPerson* person = editing::PersonOfPage(*this)) {
    person->SetPhysicianNames(m_edits[0]->toPlainText());
    person->SetAllergies(m_edits[1]->toPlainText());
    person->SetDietaryRestrictions(m_edits[2]->toPlainText());
  }
  return true;
}
