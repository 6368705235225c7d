/*
 * Builds the window for one foodlist line and keeps it in step with a presenter that holds the
 * entered state. An edit goes from the widget's signal to a presenter call, after which
 * ShowButtons() refreshes what is enabled. A search can change several fields at once, so
 * ShowPresenter() follows it and rewrites the window. The measure field and its pop-up list work
 * on the same Measures() object, so a choice made in one is known to the other. Enter is caught by
 * the event filter and judged by the presenter.
 */
#include "dialogs/editing/ModifyFoodlistItemDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/MeasureUnitsList.h"
#include "food/FoodlistItem.h"
#include "windowbase/WaitCursor.h"

using Focus = CFoodlistItemPresenter::Focus;

CModifyFoodlistItemDialog::CModifyFoodlistItemDialog(CFoodlistItem& line, const CFoodlist* dietLog,
                                                     const QString& instruction,
                                                     CFoodlistItemPresenter::ItemSelector selector, QWidget* parent,
                                                     CFoodlistItemPresenter::ItemLoader loader)
    : CTARQDialog(kDialogId, kBannerId, parent),
      m_presenter(std::make_unique<CFoodlistItemPresenter>(line, dietLog, instruction, std::move(selector),
                                                           std::move(loader))) {
  BuildControls();
  // Passing false leaves the focus alone here; OnInitDialog() shows the presenter again and asks
  // for the focus.
  if (m_presenter->IsReady()) ShowPresenter(false);
}

CModifyFoodlistItemDialog::~CModifyFoodlistItemDialog() = default;

// Runs once, after m_presenter exists: the caption, the measure field, the list and the days are
// all read from it.
void CModifyFoodlistItemDialog::BuildControls() {
  setWindowTitle(m_presenter->GetCaption());
  auto* layout = new QVBoxLayout(this);
  m_instruction = new QLabel(
      m_presenter->IsAppendMode()
          ? m_presenter->GetInstruction()
          : QStringLiteral("Enter Foodlist Item name, TARQ Code or User Code to search for.  Enter quantity and "
                           "measure for foodlist item. Fields marked with an asterisk are optional."));
  m_instruction->setWordWrap(true);
  layout->addWidget(m_instruction);

  auto* nameRow = new QHBoxLayout;
  m_name = new QLineEdit;
  m_name->setObjectName(QStringLiteral("name"));
  m_name->setMinimumWidth(240);
  m_search = new QPushButton(QStringLiteral("&Search..."));
  m_search->setObjectName(QStringLiteral("search"));
  nameRow->addWidget(m_name, 1);
  nameRow->addWidget(m_search);
  layout->addLayout(nameRow);
  auto* radioRow = new QHBoxLayout;
  m_nameCode = new QRadioButton(QStringLiteral("&Name/Code"));
  m_userCode = new QRadioButton(QStringLiteral("&User Code"));
  // Set before toggled is connected further down, so this first choice does not reach the
  // presenter as a change.
  m_nameCode->setChecked(true);
  radioRow->addWidget(m_nameCode);
  radioRow->addWidget(m_userCode);
  radioRow->addStretch();
  layout->addLayout(radioRow);

  auto* form = new QFormLayout;
  m_quantity = new QLineEdit;
  m_quantity->setObjectName(QStringLiteral("quantity"));
  m_quantity->setAlignment(Qt::AlignRight);
  form->addRow(QStringLiteral("Quantity:"), m_quantity);
  m_measure = new CDlgUnitMeasureEdit(m_presenter->Measures());
  m_measure->setObjectName(QStringLiteral("measure"));
  form->addRow(QStringLiteral("Measure:"), m_measure);
  // Under the measure while what was typed there matches no measure.
  m_measureNote = new QLabel;
  m_measureNote->setObjectName(QStringLiteral("measureNote"));
  // The note quotes what was typed; as plain text, a typed "<b>" is shown as it stands and not
  // read as markup.
  m_measureNote->setTextFormat(Qt::PlainText);
  form->addRow(QString(), m_measureNote);
  form->setRowVisible(m_measureNote, false);
  // Kept because ShowMeasureNote() needs the layout to show or hide the whole row, which leaves no
  // gap while the note is empty.
  m_form = form;
  m_dayLabel = new QLabel(QStringLiteral("* Day:"));
  m_day = new QComboBox;
  m_day->setObjectName(QStringLiteral("day"));
  form->addRow(m_dayLabel, m_day);
  m_mealLabel = new QLabel(QStringLiteral("* Meal:"));
  m_meal = new QComboBox;
  m_meal->setObjectName(QStringLiteral("meal"));
  for (const char* meal : CFoodlistItemPresenter::MealNames()) m_meal->addItem(QString::fromLatin1(meal));
  form->addRow(m_mealLabel, m_meal);
  m_commentLabel = new QLabel(QStringLiteral("* Comments:"));
  m_comment = new QPlainTextEdit;
  m_comment->setObjectName(QStringLiteral("comment"));
  // Tab leaves the comment for the next field; otherwise it would insert a tab character.
  m_comment->setTabChangesFocus(true);
  m_comment->setMaximumHeight(60);
  form->addRow(m_commentLabel, m_comment);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_ok = new QPushButton(QStringLiteral("OK"));
  m_ok->setObjectName(QStringLiteral("ok"));
  m_cancel = new QPushButton(QStringLiteral("Cancel"));
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);
  // In a QDialog push buttons are auto-default, so a focused one would take over as the default
  // button. With that off, ShowButtons() alone decides between Search and OK.
  for (QPushButton* b : {m_search, m_ok, m_cancel}) b->setAutoDefault(false);

  // The list is in no layout: ShowBeside() places it next to the measure field when the focus
  // arrives there or in the quantity.
  m_list = new CMeasureUnitsList(m_presenter->Measures(), this);

  const bool days = m_presenter->HasDietLog();
  for (QWidget* w : {static_cast<QWidget*>(m_dayLabel), static_cast<QWidget*>(m_day),
                     static_cast<QWidget*>(m_mealLabel), static_cast<QWidget*>(m_meal)})
    w->setVisible(days);
  for (const DayChoice& day : m_presenter->GetDays()) m_day->addItem(day.name, day.key);
  // When appending, the food is fixed: its name is shown but locked, and the ways to search for
  // another are hidden along with the comment.
  if (m_presenter->IsAppendMode()) {
    m_name->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_nameCode), static_cast<QWidget*>(m_userCode),
          static_cast<QWidget*>(m_commentLabel), static_cast<QWidget*>(m_comment)})
      w->setVisible(false);
  }

  // textEdited fires for typing and not for setText(), so ShowPresenter() can fill the field
  // without the text coming back as an edit. The quantity relies on the same.
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_presenter->NameChanged(text);
    ShowButtons();
  });
  connect(m_search, &QPushButton::clicked, this, [this] {
    m_presenter->Search();
    ShowPresenter(true);
  });
  // Watching one button is enough, since the two exclude each other: off here means User Code.
  // setChecked() in ShowPresenter() fires this too, which hands the presenter the choice it
  // already holds.
  connect(m_nameCode, &QRadioButton::toggled, this, [this](bool on) {
    m_presenter->RadioChanged(on ? CFoodlistItemPresenter::NameCode : CFoodlistItemPresenter::UserCode);
    ShowButtons();
  });
  connect(m_quantity, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_presenter->AcceptQuantity(text, false);
    ShowButtons();
  });
  // The field shows what the keys chose (or what was typed); the list follows.
  connect(m_measure, &CDlgUnitMeasureEdit::ListChanged, this, [this] {
    m_list->update();
    ShowButtons();
  });
  connect(m_measure, &CDlgUnitMeasureEdit::NoMatch, this, &CModifyFoodlistItemDialog::ShowMeasureNote);
  // A click on a measure of the list takes it; the field keeps the focus.
  connect(m_list, &CMeasureUnitsList::Chosen, this, [this] { ShowChosenMeasure(); });
  // activated reports only choices made by the user, so setCurrentIndex() in ShowPresenter() does
  // not call back into the presenter.
  connect(m_day, &QComboBox::activated, this, [this](int index) { m_presenter->DaySelected(index); });
  connect(m_meal, &QComboBox::activated, this, [this](int index) { m_presenter->MealSelected(index); });
  connect(m_comment, &QPlainTextEdit::textChanged, this,
          [this] { m_presenter->CommentChanged(m_comment->toPlainText()); });
  connect(m_ok, &QPushButton::clicked, this, &CModifyFoodlistItemDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &CModifyFoodlistItemDialog::reject);

  // The inner lambda copies run, because the parameter is gone by the time the key is pressed. The
  // window is rewritten after each of these searches, as after a click on Search.
  auto key = [this](int k, std::function<void()> run) {
    connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this, [this, run] {
      run();
      ShowPresenter(true);
    });
  };
  using P = CFoodlistItemPresenter;
  key(Qt::Key_F4, [this] { m_presenter->SearchWithKind(P::KindAnyCode, false); });
  key(Qt::Key_F7, [this] { m_presenter->SearchWithKind(P::KindName, true); });
  key(Qt::Key_F11, [this] { m_presenter->SearchWithKind(P::KindUSDACode, false); });
  key(Qt::Key_F6, [this] { m_presenter->SearchByRadio(P::UserCode); });
  key(Qt::Key_F8, [this] { m_presenter->SearchByRadio(P::NameCode); });

  // eventFilter() needs these for Enter and for the focus changes that show and hide the list; a
  // new input field has to be added here to behave the same.
  for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_quantity),
                     static_cast<QWidget*>(m_measure), static_cast<QWidget*>(m_day), static_cast<QWidget*>(m_meal),
                     static_cast<QWidget*>(m_comment), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)})
    w->installEventFilter(this);
}

void CModifyFoodlistItemDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  if (m_presenter->IsReady()) ShowPresenter(true);
}

// Overwrites the fields with the presenter's state, so whatever was typed must have been handed to
// the presenter before this is called.
void CModifyFoodlistItemDialog::ShowPresenter(bool focus) {
  CFoodlistItemPresenter& p = *m_presenter;
  m_showing = true;
  m_name->setText(p.GetNameText());
  m_name->selectAll();
  // Qt ignores the unchecking of the checked button in an exclusive group. The switch is made by
  // whichever of these two lines passes true, so both are needed.
  m_nameCode->setChecked(p.GetRadio() == CFoodlistItemPresenter::NameCode);
  m_userCode->setChecked(p.GetRadio() == CFoodlistItemPresenter::UserCode);
  m_quantity->setText(p.GetQuantityText());
  m_measure->SetTextQuietly(p.GetMeasureText());
  if (p.HasDietLog()) {
    m_day->setCurrentIndex(p.GetDaySelection());
    m_meal->setCurrentIndex(p.GetMealSelection());
  }
  // Unlike textEdited, textChanged also fires for text set in code, and setPlainText() resets the
  // cursor and the undo history; equal text is therefore left alone.
  if (m_comment->toPlainText() != p.GetComment()) m_comment->setPlainText(p.GetComment());
  m_showing = false;
  m_list->Reload();
  // Has to come before the focus is set, because a disabled widget cannot take it.
  ShowButtons();
  if (focus && isVisible())
    if (QWidget* w = WidgetOf(p.GetFocus())) w->setFocus();
}

void CModifyFoodlistItemDialog::ShowChosenMeasure() {
  // A negative selection means no measure is chosen; the field then keeps what was typed, and the
  // note stays.
  if (m_presenter->Measures().GetSelection() < 0) return;
  m_measure->SetTextQuietly(m_presenter->GetMeasureText());
  m_measure->selectAll();
  ShowMeasureNote(QString());
  ShowButtons();
}

void CModifyFoodlistItemDialog::ShowMeasureNote(const QString& unmatched) {
  m_measureNote->setText(unmatched.isEmpty() ? QString() : CMeasureTypeAhead::NoMatchText(unmatched));
  m_form->setRowVisible(m_measureNote, !unmatched.isEmpty());
}

// Takes over enabled states and the default button without touching field contents, so it can run
// on every keystroke without moving the cursor.
void CModifyFoodlistItemDialog::ShowButtons() {
  const CFoodlistItemPresenter& p = *m_presenter;
  m_quantity->setEnabled(p.IsQuantityEnabled());
  m_measure->setEnabled(p.IsMeasureEnabled());
  m_meal->setEnabled(p.IsMealEnabled());
  m_comment->setEnabled(p.IsCommentEnabled());
  m_search->setEnabled(p.IsSearchEnabled());
  m_search->setDefault(p.IsSearchDefault());
  m_ok->setEnabled(p.IsOKEnabled());
  m_ok->setDefault(p.IsOKDefault());
}

// A widget without a Focus of its own counts as Name. Cancel has none either, so OnEnter() deals
// with it before calling this.
Focus CModifyFoodlistItemDialog::FocusOf(QWidget* widget) const {
  if (widget == m_search) return Focus::Search;
  if (widget == m_quantity) return Focus::Quantity;
  if (widget == m_measure) return Focus::Measure;
  if (widget == m_day) return Focus::Day;
  if (widget == m_meal) return Focus::Meal;
  if (widget == m_comment) return Focus::Comment;
  if (widget == m_ok) return Focus::OK;
  return Focus::Name;
}

QWidget* CModifyFoodlistItemDialog::WidgetOf(Focus focus) const {
  switch (focus) {
    case Focus::Name:
      return m_name;
    case Focus::Search:
      return m_search;
    case Focus::Quantity:
      return m_quantity;
    case Focus::Measure:
      return m_measure;
    case Focus::Day:
      return m_day;
    case Focus::Meal:
      return m_meal;
    case Focus::Comment:
      return m_comment;
    case Focus::OK:
      return m_ok;
  }
  // Reached only by a value outside the enumerators above.
  return m_name;
}

// Asks the presenter what Enter means in the focused field. True goes on to accept(); otherwise
// the presenter's focus says where to go next. If Enter in the quantity returns false without a
// beep, the buttons are refreshed and the focus moves to WidgetOf(GetFocus()).
void CModifyFoodlistItemDialog::OnEnter() {
  QWidget* focused = focusWidget();
  if (focused == m_cancel) {
    reject();
    return;
  }
  const Focus before = FocusOf(focused);
  bool beep = false;
  if (m_presenter->Enter(before, beep)) {
    accept();
    return;
  }
  if (beep) QApplication::beep();
  // From the name or Search the whole window is rewritten, as after a click on Search. From the
  // other fields only the enabled states are refreshed, so their text stays as typed.
  if (before == Focus::Name || before == Focus::Search) {
    ShowPresenter(true);
    return;
  }
  ShowButtons();
  // After a beep the focus stays in the field that was refused.
  if (!beep)
    if (QWidget* w = WidgetOf(m_presenter->GetFocus())) w->setFocus();
}

bool CModifyFoodlistItemDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the key from the widget, so Enter in the comment starts no new line,
    // and QDialog does not press its default button as well.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OnEnter();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn) {
    if (watched == m_name) m_name->selectAll();
    // The list opens beside the measure even when the quantity has the focus. Going from one to
    // the other hides it on FocusOut and shows it again on the FocusIn that follows.
    if ((watched == m_quantity || watched == m_measure) && static_cast<QWidget*>(watched)->isEnabled()) {
      if (watched == m_measure) m_measure->selectAll();
      m_list->ShowBeside(m_measure);
    }
  } else if (event->type() == QEvent::FocusOut) {
    if (watched == m_quantity || watched == m_measure) m_list->hide();
    // Letters that picked a measure by its abbreviation give way to its name.
    if (watched == m_measure) ShowChosenMeasure();
  }
  return CTARQDialog::eventFilter(watched, event);
}

void CModifyFoodlistItemDialog::moveEvent(QMoveEvent* event) {
  CTARQDialog::moveEvent(event);
  // The list does not follow the window by itself. The null test covers a move that arrives before
  // BuildControls() has created it.
  if (m_list && m_list->isVisible()) m_list->ShowBeside(m_measure);
}

// Both the OK button and OnEnter() end here. If the presenter does not accept, the dialog stays
// open with its fields as they are.
void CModifyFoodlistItemDialog::accept() {
  bool done = false;
  {
    windowbase::WaitCursor wait;
    done = m_presenter->Accept();
  }
  if (done) CTARQDialog::accept();
}
