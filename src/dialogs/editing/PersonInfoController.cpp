/*
 * Moves a person's values into display texts and back, and keeps the height apart from its texts.
 * Load reads the person and remembers the height; OnHeightEdited replaces that height as the user
 * types, and SwitchUnits formats it again in the new units. Store works alone from the texts it is
 * given: it sets a value, reads it back from the person or profile and tests it, and returns at
 * the first problem. The unit system in m_units decides how height and weight texts are read, so
 * texts must be in those units when Store is called.
 */
#include "dialogs/editing/PersonInfoController.h"

#include "person/Person.h"
#include "util/DisplayTexts.h"

namespace {

constexpr int kMaximumNameLength = 60;
constexpr int kMaximumUserCodeLength = 40;

// Both texts are emptied first because SwitchUnits passes in strings that still hold the height in
// the old units.
void FormatHeight(const CHeightValue& height, int units, QString& first, QString& second) {
  first.clear();
  second.clear();
  height.FormatParts(first, second, units);
}

}  // namespace

CPersonInfoController::CPersonInfoController(CPerson& person, int units, int decimals, DuplicateCheck checkDuplicate)
    : m_person(person), m_units(units), m_decimals(decimals), m_checkDuplicate(std::move(checkDuplicate)) {}

CPersonInfoController::Texts CPersonInfoController::Load() {
  CPersonProfile& profile = m_person.GetProfile();
  Texts texts;
  texts.firstName = m_person.GetFirstName();
  texts.lastName = m_person.GetLastName();
  profile.GetAge().FormatYears(texts.age);
  if (profile.GetGender() == gendercode::kNotSet) profile.SetGender(gendercode::kFemale);
  texts.gender = profile.GetGender();
  texts.activity = profile.GetActivityLevel();
  m_height = profile.GetHeight();
  FormatHeight(m_height, m_units, texts.heightFirst, texts.heightSecond);
  texts.weight = FormatNumberText(profile.GetCurrentWeight().GetWeight(m_units), m_decimals, false);
  texts.userCode = m_person.GetUserCode();
  return texts;
}

QString CPersonInfoController::CreatedText(const QString& dateFormat) const {
  SYSTEMTIME date;
  m_person.GetCreateDate(date, true);
  return FormatDateText(date, dateFormat);
}

QString CPersonInfoController::ModifiedText(const QString& dateFormat) const {
  SYSTEMTIME date;
  m_person.GetModifyDate(date, true);
  return FormatDateText(date, dateFormat);
}

// A text that is no height resets the kept one to a default value, so a later change of units does
// not bring back a height the user has already overwritten.
void CPersonInfoController::OnHeightEdited(const Texts& texts) {
  CHeightValue height;
  if (height.SetFromParts(texts.heightFirst, texts.heightSecond, m_units))
    m_height = height;
  else
    m_height = CHeightValue();
}

// The weight has no kept value: it is parsed from its text in the old units and formatted again,
// so it is rounded to m_decimals at each switch. The height is formatted from m_height and does
// not lose precision that way.
bool CPersonInfoController::SwitchUnits(int units, Texts& texts) {
  if (units == m_units) return false;
  CWeightValue weight;
  texts.weight = weight.SetFromText(texts.weight, m_units)
                     ? FormatNumberText(weight.GetWeight(units), m_decimals, false)
                     : QString();
  // Set only after the weight was read in the old units, and before the height is written in the
  // new ones.
  m_units = units;
  FormatHeight(m_height, m_units, texts.heightFirst, texts.heightSecond);
  return true;
}

bool CPersonInfoController::NamesFit(const QString& firstName, const QString& lastName) {
  return firstName.size() + lastName.size() <= kMaximumNameLength;
}

bool CPersonInfoController::UserCodeFits(const QString& code) { return code.size() <= kMaximumUserCodeLength; }

PageProblem CPersonInfoController::Store(const Texts& texts) {
  using platform::PromptIcon;
  const PromptIcon icon = PromptIcon::Warning;
  // Must be read before the setters below, which replace the name it is compared with.
  const QString before = m_person.GetName();
  m_person.SetFirstName(texts.firstName.trimmed());
  m_person.SetLastName(texts.lastName.trimmed());
  const QString name = m_person.GetName();
  if (name.isEmpty()) return PageProblem::Invalid(QStringLiteral("Name is empty."), LastName, icon);
  if (name.size() > kMaximumNameLength)
    return PageProblem::Invalid(QStringLiteral("The name is too long, must be less than 60 characters."), LastName,
                                icon);
  if (name.contains(QLatin1Char('\t')))
    return PageProblem::Invalid(QStringLiteral("The name cannot contain a tab char."), LastName, icon);
  if (name.compare(before, Qt::CaseInsensitive) != 0 && m_checkDuplicate) {
    QString errorText;
    const int found = m_checkDuplicate(m_person.GetFirstName(), m_person.GetLastName(), errorText);
    if (found == 2)
      return PageProblem::Invalid(QStringLiteral("There is already a document with that name."), FirstName, icon);
    // A check that could not run is no proof of a duplicate: the user is told what failed.
    if (found != 0)
      return PageProblem::Invalid(
          QStringLiteral("The name could not be checked against the other persons.\n") + errorText, FirstName,
          PromptIcon::Error);
  }

  CPersonProfile& profile = m_person.GetProfile();
  CAgeValue age;
  // A blank age leaves -1 in place, and the validity test below decides on that value like on a
  // typed one.
  age.SetValue(-1);
  if (!texts.age.trimmed().isEmpty()) age.SetFromText(texts.age);
  profile.SetAge(age);
  if (!profile.GetAge().IsValid()) return PageProblem::Invalid(QStringLiteral("Age is invalid."), Age, icon);

  CHeightValue height;
  // The result of the parse is not used here; the height read back from the profile is what gets
  // tested.
  height.SetFromParts(texts.heightFirst, texts.heightSecond, m_units);
  profile.SetHeight(height);
  if (!profile.GetHeight().IsValid())
    return PageProblem::Invalid(QStringLiteral("Height is invalid."), HeightFirst, icon);

  CWeightValue weight;
  weight.SetFromText(texts.weight, m_units);
  profile.SetCurrentWeight(weight);
  if (!profile.GetCurrentWeight().IsValid())
    return PageProblem::Invalid(QStringLiteral("Weight is invalid."), Weight, icon);

  // A combo without a selection gives -1. That becomes the not-set code for the gender and 4 for
  // the activity, one past the entries 0 to 3 the page lists. A refusal of either carries no text
  // and no control id.
  profile.SetGender(texts.gender < 0 ? gendercode::kNotSet : texts.gender);
  if (!CGenderValue().SetValue(profile.GetGender()).IsValid()) return PageProblem::Invalid(QString(), 0, icon);
  profile.SetActivityLevel(texts.activity < 0 ? 4 : texts.activity);
  if (!profile.GetActivityLevelValue().IsValid()) return PageProblem::Invalid(QString(), 0, icon);

  // Blanks around the code do not count here: 40 characters with a space behind them are stored as
  // 40.
  const QString code = texts.userCode.trimmed();
  if (!UserCodeFits(code))
    return PageProblem::Invalid(QStringLiteral("User code must be 40 characters or less."), UserCode, icon);
  m_person.SetUserCode(code);
  return {};
}
