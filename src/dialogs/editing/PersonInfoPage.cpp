/*
 * Builds the controls under their numbers, fills them from the person through
 * CPersonInfoController and sends edits back through it. OnInitDialog creates the controller;
 * until then there is nothing to store into. Edits such as age, weight or gender go through
 * Revalidate to ValidateData, which reads the controls together and stores them in one pass. Fill
 * runs the other way and holds m_filling, so the signals raised by its own writes store nothing. A
 * change of units reads the controls, converts the texts in the controller and fills them again.
 */
#include "dialogs/editing/PersonInfoPage.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ItemSaveServices.h"
#include "controls/NumericEdit.h"
#include "dialogs/editing/PersonPageSupport.h"
#include "person/Person.h"
#include "reference/ActivityInfo.h"
#include "reference/ReferenceLookups.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/TARQPropertySheet.h"

using PersonController = CPersonInfoController;

namespace {

// Runs a function when the watched edit loses the focus.
class FocusOutFilter : public QObject {
 public:
  FocusOutFilter(QObject* parent, std::function<void()> onFocusOut) : QObject(parent), m_run(std::move(onFocusOut)) {}
  // Only listens: the base filter returns false, so the edit still handles its own loss of focus.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) m_run();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_run;
};

}  // namespace

// Creates and connects the widgets only. The combo entries, the values and the controller come in
// OnInitDialog, so the handlers connected here must cope with a null m_controller.
CPersonInfoPage::CPersonInfoPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption)
    : CControlledPage(templateId, bitmap, wizardMode, caption), m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizardMode)
    AddExplanation(*layout, QStringLiteral("The program calculates nutrient recommendations based on the information "
                                           "entered here. Changes in information will cause a recalculation of "
                                           "recommendations. "));
  auto* units = new QHBoxLayout;
  auto* english = new QRadioButton(QStringLiteral("&English"), this);
  auto* metric = new QRadioButton(QStringLiteral("&Metric"), this);
  units->addWidget(new QLabel(QStringLiteral("Display Units In:"), this));
  units->addWidget(english);
  units->addWidget(metric);
  units->addStretch(1);
  layout->addLayout(units);
  RegisterControl(1485, english);
  RegisterControl(1486, metric);
  // The clicked signal comes from the user and not from setChecked, so selecting the first radio
  // in OnInitDialog does not start a change of units.
  connect(english, &QRadioButton::clicked, this, [this] { OnUnits(0); });
  connect(metric, &QRadioButton::clicked, this, [this] { OnUnits(1); });

  auto* grid = new QGridLayout;
  int row = 0;
  // Adds one grid row: the caption in column 0, the control and its extras in a line in column 1.
  // Only the main control is registered under the id; extras that are looked up later need their
  // own RegisterControl call. The line is returned for callers that rearrange it.
  auto add = [&](int id, const QString& label, QWidget* control, QWidget* extra = nullptr, QWidget* extra2 = nullptr,
                 QWidget* extra3 = nullptr) {
    RegisterControl(id, control);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);  // the "&" of the label is the control's mnemonic
    grid->addWidget(caption, row, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(control);
    for (QWidget* more : {extra, extra2, extra3})
      if (more) line->addWidget(more);
    line->addStretch(1);
    grid->addLayout(line, row++, 1);
    return line;
  };
  add(PersonController::FirstName, QStringLiteral("&First Name:"), new QLineEdit(this));
  add(PersonController::LastName, QStringLiteral("&Last Name:"), new QLineEdit(this));
  add(PersonController::Age, QStringLiteral("&Age:"), new CNumericEdit(this));
  add(PersonController::Gender, QStringLiteral("&Gender:"), new QComboBox(this));
  add(PersonController::Activity, QStringLiteral("&Activity Level:"), new QComboBox(this));
  // The lists are filled later: each is as wide as its longest entry ("Very Active").
  for (int id : {PersonController::Gender, PersonController::Activity})
    Combo(id)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The feet before the inches: Tab follows the order the fields are made in.
  auto* first = new CNumericEdit(this);
  auto* feetLabel = new QLabel(QStringLiteral("ft."), this);
  auto* second = new CNumericEdit(this);
  auto* inchLabel = new QLabel(QStringLiteral("in."), this);
  RegisterControl(1179, feetLabel);
  RegisterControl(PersonController::HeightSecond, second);
  RegisterControl(1181, inchLabel);
  // The line is kept because UpdateUnitLabels moves the second height field within it.
  m_heightLine = add(PersonController::HeightFirst, QStringLiteral("&Height:"), first, feetLabel, second, inchLabel);
  auto* weightLabel = new QLabel(QStringLiteral("kgs."), this);
  RegisterControl(1184, weightLabel);
  add(PersonController::Weight, QStringLiteral("&Current Weight:"), new CNumericEdit(this), weightLabel);
  add(PersonController::UserCode, QStringLiteral("&User Code:"), new QLineEdit(this));
  auto* created = new QLabel(this);
  auto* modified = new QLineEdit(this);
  modified->setReadOnly(true);
  add(1193, QStringLiteral("Created:"), created);
  add(1122, QStringLiteral("Modified:"), modified);
  layout->addLayout(grid);
  layout->addStretch(1);

  for (int id : {PersonController::FirstName, PersonController::LastName}) {
    // The page is the watcher's parent, and the list lets the destructor delete it earlier. A
    // deleted QObject leaves both its parent and the edits it filters, so it is not deleted twice.
    m_focusWatchers.push_back(new FocusOutFilter(this, [this] { OnNameFocusLost(); }));
    Edit(id)->installEventFilter(m_focusWatchers.back());
  }
  for (int id : {PersonController::Age, PersonController::Weight})
    connect(Edit(id), &QLineEdit::textChanged, this, [this] {
      SetModified();
      Revalidate();
    });
  for (int id : {PersonController::HeightFirst, PersonController::HeightSecond})
    connect(Edit(id), &QLineEdit::textChanged, this, [this] {
      // Without this test Fill would damage the kept height. Going from 180 cm to feet, it writes
      // 5 into the first field while the second still holds 180, and that pair would be taken as
      // the new height.
      if (m_filling || !m_controller) return;
      m_controller->OnHeightEdited(Read());
      SetModified();
      Revalidate();
    });
  // The activated signal is sent for a choice by the user, not for addItem or setCurrentIndex, so
  // filling the lists does not get here.
  for (int id : {PersonController::Gender, PersonController::Activity})
    connect(Combo(id), &QComboBox::activated, this, [this] {
      SetModified();
      Revalidate();
    });
  connect(Edit(PersonController::UserCode), &QLineEdit::textChanged, this, [this] { OnUserCodeChanged(); });
}

CPersonInfoPage::~CPersonInfoPage() {
  // A sheet may go while a name field still has the keyboard (its window closed, the desktop not
  // yet handing the keyboard back): the field loses it as it goes, after the page's own parts,
  // and nothing may answer that for the page any more.
  for (QObject* watcher : m_focusWatchers) delete watcher;
}

// The casts give null when the id belongs to another widget class: 1193 is a QLabel, so Edit(1193)
// is null. Callers here use the result untested and must pick the matching accessor.
QLineEdit* CPersonInfoPage::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* CPersonInfoPage::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QLabel* CPersonInfoPage::Label(int id) const { return qobject_cast<QLabel*>(Control(id)); }

PersonController::Texts CPersonInfoPage::Read() const {
  PersonController::Texts texts;
  texts.firstName = Edit(PersonController::FirstName)->text();
  texts.lastName = Edit(PersonController::LastName)->text();
  texts.age = Edit(PersonController::Age)->text();
  texts.heightFirst = Edit(PersonController::HeightFirst)->text();
  texts.heightSecond = Edit(PersonController::HeightSecond)->text();
  texts.weight = Edit(PersonController::Weight)->text();
  texts.userCode = Edit(PersonController::UserCode)->text();
  texts.gender = Combo(PersonController::Gender)->currentIndex();
  texts.activity = Combo(PersonController::Activity)->currentIndex();
  return texts;
}

// Writes the texts with m_filling set, then takes them as the last accepted names and user code,
// which are what a refused edit falls back to.
void CPersonInfoPage::Fill(const PersonController::Texts& texts) {
  m_filling = true;
  Edit(PersonController::FirstName)->setText(texts.firstName);
  Edit(PersonController::LastName)->setText(texts.lastName);
  Edit(PersonController::Age)->setText(texts.age);
  Edit(PersonController::HeightFirst)->setText(texts.heightFirst);
  Edit(PersonController::HeightSecond)->setText(texts.heightSecond);
  Edit(PersonController::Weight)->setText(texts.weight);
  Edit(PersonController::UserCode)->setText(texts.userCode);
  Combo(PersonController::Gender)->setCurrentIndex(texts.gender);
  Combo(PersonController::Activity)->setCurrentIndex(texts.activity);
  m_previousFirst = texts.firstName;
  m_previousLast = texts.lastName;
  m_previousCode = texts.userCode;
  m_filling = false;
}

// The order matters: the controller must exist before Load, and the combos need their entries
// before Fill can select one by index. Without a person the page stays empty and m_controller
// null.
void CPersonInfoPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  CPerson* person = editing::PersonOfPage(*this);
  if (!person) return;
  const CPreferences& preferences = util::Preferences();
  const int units = editing::PreferredProfileUnit();
  m_controller = std::make_unique<PersonController>(*person, units, preferences.GetNumberOfDecimals(),
                                                    itemservices::CheckDuplicatePersonName);
  // The row is the stored code: Load passes the gender and activity values on as combo indexes,
  // and Store takes the indexes back as values. Sorting or skipping entries here would change what
  // is saved.
  for (int i = 0; i < 4; ++i) {
    Combo(PersonController::Gender)->addItem(GetGenderInfoAt(i).GetName());
    Combo(PersonController::Activity)->addItem(GetActivityLevelInfoAt(i).GetName());
  }
  const PersonController::Texts texts = m_controller->Load();
  Fill(texts);
  Label(1193)->setText(m_controller->CreatedText(preferences.DateFormat));
  Edit(1122)->setText(m_controller->ModifiedText(preferences.DateFormat));
  qobject_cast<QRadioButton*>(Control(units == 1 ? 1486 : 1485))->setChecked(true);
  UpdateUnitLabels();
  // The unit radios are not in this list, so a read-only page can still be shown in the other
  // units.
  if (m_readOnly)
    for (int id : {PersonController::FirstName, PersonController::LastName, PersonController::Age,
                   PersonController::Gender, PersonController::Activity, PersonController::HeightFirst,
                   PersonController::HeightSecond, PersonController::Weight, PersonController::UserCode})
      Control(id)->setEnabled(false);
}

void CPersonInfoPage::UpdateUnitLabels() {
  const bool metric = m_controller && m_controller->Units() == 1;
  // In metric units one field holds the whole height in centimetres.
  Edit(PersonController::HeightFirst)->setVisible(!metric);
  // The read-only state is applied again here, since a change back to feet and inches would
  // otherwise enable the field on a read-only page.
  Edit(PersonController::HeightFirst)->setEnabled(!metric && !m_readOnly);
  Label(1181)->setVisible(!metric);
  Label(1179)->setText(metric ? QStringLiteral("cm") : QStringLiteral("ft."));
  Label(1181)->setText(QStringLiteral("in."));
  Label(1184)->setText(metric ? QStringLiteral("kg") : QStringLiteral("lb."));
  // In metric units the centimetres field takes the feet field's place, before "cm".
  if (m_heightLine) {
    // The field is taken out first, so the index counts the remaining widgets: feet field, first
    // label, inch label. Index 1 puts it before the label that now reads "cm"; index 2 puts it
    // between "ft." and "in.".
    m_heightLine->removeWidget(Edit(PersonController::HeightSecond));
    m_heightLine->insertWidget(metric ? 1 : 2, Edit(PersonController::HeightSecond));
  }
}

// A click on the radio that is already selected ends at SwitchUnits, which returns false for equal
// units. Otherwise only the weight and height texts change, and Fill writes the other fields back
// as they were read.
void CPersonInfoPage::OnUnits(int units) {
  if (!m_controller) return;
  PersonController::Texts texts = Read();
  if (!m_controller->SwitchUnits(units, texts)) return;
  util::Preferences().StandardOfMeasure = units;
  Fill(texts);
  UpdateUnitLabels();
}

// The limit is on both names together, so both go back to the last accepted pair: 30 and 30
// characters pass, 35 and 30 are refused. The check waits for the focus to leave, so a name may be
// too long while it is being typed.
void CPersonInfoPage::OnNameFocusLost() {
  if (!m_controller || m_filling) return;
  const QString first = Edit(PersonController::FirstName)->text(), last = Edit(PersonController::LastName)->text();
  if (!PersonController::NamesFit(first, last)) {
    QApplication::beep();
    m_filling = true;
    Edit(PersonController::FirstName)->setText(m_previousFirst);
    Edit(PersonController::LastName)->setText(m_previousLast);
    m_filling = false;
    return;
  }
  m_previousFirst = first;
  m_previousLast = last;
  SetModified();
  Revalidate();
}

// Checked at each change, unlike the names: a 41st character puts back the last text that fitted.
// m_filling stops that setText from entering this handler again.
void CPersonInfoPage::OnUserCodeChanged() {
  if (!m_controller || m_filling) return;
  const QString code = Edit(PersonController::UserCode)->text();
  if (!PersonController::UserCodeFits(code)) {
    m_filling = true;
    Edit(PersonController::UserCode)->setText(m_previousCode);
    m_filling = false;
  } else {
    m_previousCode = code;
  }
  SetModified();
}

// During Fill the controls hold a mix of new and old values, for example a new age beside the old
// weight, and storing then would write that mix into the person.
void CPersonInfoPage::Revalidate() {
  if (m_filling) return;
  Validate(false);  // stores what is valid; the wizard's buttons follow
}

// A read-only page counts as valid and stores nothing. An editable page is invalid until it is
// initialized and has a controller; after that the result of Store decides.
bool CPersonInfoPage::ValidateData(PageValidationInfo& info) {
  bool valid = m_readOnly;
  if (IsInitialized() && !m_readOnly && m_controller) {
    const PageProblem problem = m_controller->Store(Read());
    valid = Report(problem, info);
  }
  // Runs on the silent checks after an edit too, so the Finish button follows the fields as they
  // change.
  if (CTARQPropertySheet* sheet = GetSheet()) sheet->SetFinishEnabled(valid);
  return valid;
}
