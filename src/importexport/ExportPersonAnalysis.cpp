// The writers of a person's analysis: the diet log's values, the person's recommendations and
// the person's own fields.
#include "food/NutrientFormatOption.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/FieldLookup.h"
#include "person/Person.h"
#include "person/ProfileValues.h"
#include "util/NumberText.h"

namespace {

// Whole numbers drop the fraction toward zero; an unset value (-1) stays -1.
QString Whole(double value) { return QString::number(static_cast<int>(value)); }

}  // namespace

// The same person goes to the base class and into Person, through which the methods below make
// their CPerson calls. None of them tests Person for null, so it must point to a live person for
// as long as the writer is used.
CExportPersonAnalysis::CExportPersonAnalysis(CPerson* person, const ExportFormatOptions* options, int userValue)
    : CExportBaseFoodAnalysis(person, options, userValue), Person(person) {}

// Key 0 stands for energy here. The call and mode match GetRecommendedValue, so
// GetRecommendedValue(0) gives the same figure; a change of mode belongs in both.
double CExportPersonAnalysis::GetEnergyRecommendation() const {
  return Person->GetRecommendation(0, RecommendUserElseCalculated);
}

// The space is added even when a name is empty: no first name and "Lee" give " Lee".
QString CExportPersonAnalysis::GetItemName() const {
  return Person->GetFirstName() + QLatin1Char(' ') + Person->GetLastName();
}

// The request is built from the run's options on each call, so the diet log value is asked for
// under the same format settings as the rest of the run.
double CExportPersonAnalysis::GetNutrientValue(int nutrientKey) const {
  CNutrientFormatOption request(*GetOptions());
  return Person->GetDietLogNutrientValue(nutrientKey, -1, request);
}

double CExportPersonAnalysis::GetRecommendedValue(int nutrientKey) const {
  return Person->GetRecommendation(nutrientKey, RecommendUserElseCalculated);
}

bool CExportPersonAnalysis::PersonFieldText(int fieldKey, QString& text) const {
  switch (fieldKey) {
    case 15000:
      text = Person->GetFirstName();
      return true;
    case 15001:
      text = Person->GetLastName();
      return true;
    case 15002:
      text = Person->GetUserCode();
      return true;
    case 15003:
      text = QString::number(Person->GetKey());
      return true;
    default:
      text = QStringLiteral("??");
      return true;
  }
}

// Where two keys share a case, the lower one takes pounds and inches and the higher one kilograms
// and centimetres: 16005 and 16006 are one weight in two units. A new pair has to keep its test in
// step with its case labels.
bool CExportPersonAnalysis::ProfileFieldText(int fieldKey, QString& text) const {
  const CPersonProfile& profile = Person->GetProfile();
  const SYSTEMTIME birth = Person->GetBirthDate();
  switch (fieldKey) {
    case 16000:
      // Whole cuts and does not round: 42.9 years are written as "42".
      text = Whole(profile.GetAge().GetYears());
      return true;
    case 16001:
      text = GenderText(profile.GetGender());
      return true;
    case 16002:
      text = ActivityLevelText(profile.GetActivityLevel());
      return true;
    case 16003:
    case 16004:
      text = Whole(profile.GetHeight().GetHeight(fieldKey == 16003 ? profileunit::kPoundsInches
                                                                   : profileunit::kKilogramsCentimetres));
      return true;
    case 16005:
    case 16006:
      // The cut comes after the unit is chosen, so each unit loses its own fraction: 70.9 gives
      // "70".
      text = Whole(profile.GetCurrentWeight().GetWeight(fieldKey == 16005 ? profileunit::kPoundsInches
                                                                          : profileunit::kKilogramsCentimetres));
      return true;
    case 16007:
      text = Person->GetAddressLine1();
      return true;
    case 16008:
      text = Person->GetAddressLine2();
      return true;
    case 16009:
      text = Person->GetCity();
      return true;
    case 16010:
      text = Person->GetState();
      return true;
    case 16011:
      text = Person->GetZIPCode();
      return true;
    case 16012:
      text = Person->GetCountry();
      return true;
    case 16013:
      text = Person->GetPhone();
      return true;
    case 16014:
      text = Person->GetFax();
      return true;
    case 16015:
      text = Person->GetEmail();
      return true;
    case 16016:
      // Month, day and year are separate fields with no zero padding: 5 March gives "3" and "5".
      text = QString::number(birth.wMonth);
      return true;
    case 16017:
      text = QString::number(birth.wDay);
      return true;
    case 16018:
      text = QString::number(birth.wYear);
      return true;
    case 16019:
      text = Person->GetPhysicianNames();
      return true;
    case 16020:
      text = Person->GetAllergies();
      return true;
    case 16021:
      text = Person->GetDietaryRestrictions();
      return true;
    case 16022:
    case 16023:
      text = Whole(profile.GetDesiredWeight().GetWeight(fieldKey == 16022 ? profileunit::kPoundsInches
                                                                          : profileunit::kKilogramsCentimetres));
      return true;
    case 16024:
    case 16025: {
      // A weekly change is a rate of any fraction of its unit (0.5 kg a week), none (0) among
      // them: written with the run's decimals, not cut to a whole one; -1 where it is not set.
      const double perWeek = profile.GetWeightChangePerWeek().GetWeight(
          fieldKey == 16024 ? profileunit::kPoundsInches : profileunit::kKilogramsCentimetres);
      // The test is strict, so a change of 0 goes to FormatNumber with the run's decimals, while
      // an unset -1 becomes a plain "-1" whatever the decimals are.
      if (perWeek < 0.0)
        text = Whole(perWeek);
      else
        FormatNumber(text, perWeek, GetOptions()->GetDecimalPlaces());
      return true;
    }
    case 16026:
      text = Person->GetMemo();
      return true;
    default:
      text = QStringLiteral("Undefined");
      return false;
  }
}

bool CExportPersonAnalysis::ClassFieldText(int fieldKey, int classType, QString& text) const {
  switch (classType) {
    case 0:
      return GeneralFieldText(fieldKey, text);
    case 9:
      return PersonFieldText(fieldKey, text);
    case 10:
      return ProfileFieldText(fieldKey, text);
    default:
      text = QStringLiteral("Undefined");
      return false;
  }
}

// The qualified call avoids recursing into this override. It must come first, as it supplies the
// text to quote, and info is read only after it. Only data types 1 and 2 are quoted; when the call
// returns false, the text is left as it is.
bool CExportPersonAnalysisToASCII::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  const bool part = CExportPersonAnalysis::FieldText(fieldKey, text, info);
  if (part && (info.GetFieldDataType() == 1 || info.GetFieldDataType() == 2)) text = GetOptions()->QuoteText(text);
  return part;
}
