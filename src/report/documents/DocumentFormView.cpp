/*
 * Gives the document forms their search field and buttons, and passes clicks, keys and Enter on to
 * actions that a derived form supplies. A derived constructor makes all the widgets before it
 * calls FinishForm, which connects them without checking for null. Typing or focus in the search
 * field goes to the default-button rule first and then to ShowState, so the form shows the rule's
 * new answer.
 */
#include "report/documents/DocumentFormView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "report/documents/DocumentWindowParts.h"
#include "report/framework/FoodlistDocumentReportView.h"

namespace reportdocuments {

CDocumentFormView::CDocumentFormView(FormDefaultButton::AfterEdit afterEdit, QWidget* parent)
    : QWidget(parent), m_defaultButton(afterEdit) {}

void CDocumentFormView::MakeSearchField() {
  m_searchLabel = new QLabel(QLatin1String(kSearchLabel), this);
  m_searchLabel->setObjectName(QStringLiteral("1392"));
  m_search = new QLineEdit(this);
  m_search->setObjectName(QStringLiteral("1235"));
  m_searchLabel->setBuddy(m_search);
  m_search->setMinimumWidth(kSearchFieldWidth);
}

void CDocumentFormView::MakeSearchButton() { m_searchButton = MakeFormButton(tr("&Search..."), 1009, this); }

void CDocumentFormView::MakeMoreButton() { m_more = MakeFormButton(tr("&More..."), 1010, this); }

void CDocumentFormView::MakeEditButton(const QString& text) { m_edit = MakeFormButton(text, 1510, this); }

void CDocumentFormView::FinishForm() {
  connect(m_searchButton, &QPushButton::clicked, this, [this] { OnSearch(); });
  connect(m_more, &QPushButton::clicked, this, &CDocumentFormView::OnMore);
  connect(m_edit, &QPushButton::clicked, this, [this] { OnEdit(); });
  // textChanged also fires when code changes the text, so clearing a filled field in
  // ResetSearchField passes through here too.
  connect(m_search, &QLineEdit::textChanged, this, [this] {
    m_defaultButton.OnSearchTextChanged();
    ShowState();
  });
  m_search->installEventFilter(this);
  AddDocumentFormKeys(
      *this, [this](int command) { RunCommand(command); }, [this](int command) { RunSearchCommand(command); },
      [this] { OnEnter(); });
  // ShowState is pure virtual in this class, so this call works only from a derived constructor,
  // not from the base one.
  ShowState();
}

bool CDocumentFormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_search && event->type() == QEvent::FocusIn) {
    m_defaultButton.OnSearchFocus();
    ShowState();
  }
  // The event is only watched, so the field still handles its own focus.
  return QWidget::eventFilter(watched, event);
}

// Both flags are written each time, so the button that was the default before loses the mark.
void CDocumentFormView::ShowDefaultButton() {
  m_searchButton->setDefault(m_defaultButton.IsSearchDefault());
  m_edit->setDefault(m_defaultButton.IsEditDefault());
}

QString CDocumentFormView::GetSearchText() const { return m_search->text(); }

// Clearing comes first, so the rule hears the text change before the focus, which has the last
// word.
void CDocumentFormView::ResetSearchField() {
  m_search->clear();
  FocusSearchField();
}

void CDocumentFormView::FocusSearchField() {
  m_search->setFocus(Qt::OtherFocusReason);
  // The focus event may not come (an inactive window, a hidden field): the rule holds all the
  // same.
  m_defaultButton.OnSearchFocus();
  ShowState();
}

void CDocumentFormView::OnMore() { RunSearchCommand(CFoodlistDocumentReportView::CommandMoreSearch); }

// The command runs while the search text is still there. The field is emptied even if the command
// was disabled, since RunCommand reports nothing back.
void CDocumentFormView::RunSearchCommand(int command) {
  RunCommand(command);
  ResetSearchField();
}

void CDocumentFormView::OnEnter() {
  switch (m_defaultButton.GetEnterPress()) {
    case FormDefaultButton::Press::Search:
      OnSearch();
      break;
    case FormDefaultButton::Press::Edit:
      OnEdit();
      break;
    case FormDefaultButton::Press::None:
      break;
  }
}

}  // namespace reportdocuments
