/*
 * Lays out the question and leaves the decisions to the presenter, which supplies both item texts.
 * Each button closes the dialog with the number that its presenter method returns, so the exec()
 * result is the answer.
 */
#include "dialogs/maintenance/HandleSubstitutionDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CHandleSubstitutionDlg::CHandleSubstitutionDlg(const CBaseFoodInterface& missing, const CBaseFoodInterface& substitute,
                                               int objectType, QWidget* parent)
    : CTARQDialog(452, parent), m_presenter(missing, substitute, objectType) {
  setWindowTitle(QStringLiteral("Substitute Found"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("The item:"), this));
  auto* missingName = new QLabel(m_presenter.GetMissingText(), this);
  missingName->setObjectName(QStringLiteral("OriginalItemName"));
  layout->addWidget(missingName);
  auto* note = new QLabel(QStringLiteral("is no longer available in the TARQ database.  You may wish to consider this "
                                         "suggestion:"),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* substituteName = new QLabel(m_presenter.GetSubstituteText(), this);
  substituteName->setObjectName(QStringLiteral("SubstituteItemName"));
  layout->addWidget(substituteName);
  auto* question = new QLabel(
      QStringLiteral("Would you like to use this substitute item only this time or for every occurance in the "
                     "database?"),
      this);
  question->setWordWrap(true);
  layout->addWidget(question);
  auto* buttons = new QHBoxLayout;
  auto* yes = new QPushButton(QStringLiteral("Yes"), this);
  auto* yesToAll = new QPushButton(QStringLiteral("Yes to all"), this);
  auto* no = new QPushButton(QStringLiteral("No"), this);
  // Enter therefore answers Yes, which uses the substitute this once and leaves the database as it
  // is.
  yes->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(yes);
  buttons->addWidget(yesToAll);
  buttons->addWidget(no);
  layout->addLayout(buttons);
  connect(yes, &QPushButton::clicked, this, [this] { done(m_presenter.Yes()); });
  // YesToAll() finishes before done() is called, so its confirmation and a possible error message
  // appear while this dialog is still open. It returns 1 even when the confirmation is declined,
  // and the dialog then closes just as for Yes.
  connect(yesToAll, &QPushButton::clicked, this, [this] { done(m_presenter.YesToAll()); });
  // Gives 2. The slot set in InstallItemSelectionDialogs() treats any result other than 1 the same
  // way.
  connect(no, &QPushButton::clicked, this, [this] { done(m_presenter.No()); });
}
