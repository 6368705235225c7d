// Loading, refreshing, saving and validating a person.
#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "database/PersistDelete.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "reference/NutrientList.h"

using daxLayer::FieldOr;
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

namespace {
const QString kPersonTable = QStringLiteral("Person");
const QString kKeyColumn = QStringLiteral("PrimaryKey");

// ReadPersonRow and WritePersonRow pair these names by position with arrays of their own, so all
// three must keep one order; index 4 is the ZIP code in each.
const char* const kTextColumns[] = {"AddressLine1", "AddressLine2", "City", "State", "ZIPCode",
                                    "Country",      "Phone",        "Fax",  "Email"};
// Paired by position in the same way with the notes arrays of the two row methods.
const char* const kNoteColumns[] = {"PhysicianNames", "Allergies", "DietaryRestrictions"};
}  // namespace

void CPerson::ReadPersonRow(const daxLayer::RecordsetPtr& rs) {
  // The setters trim the names and rename both logs, so the logs must exist; after the last name
  // is set they carry the full display name.
  SetFirstName(FieldOr<QString>(rs, "FirstName", QString()));
  SetLastName(FieldOr<QString>(rs, "LastName", QString()));
  CAgeValue age;
  // The column holds months and the setter takes years: 30 becomes 2.5. A missing age arrives as a
  // small negative number, -1 / 12.
  age.SetYears(FieldOr<double>(rs, "AgeInMonths", -1.0) / 12);
  Profile.SetAge(age);
  CHeightValue height;
  height.SetHeight(FieldOr<double>(rs, "HeightInCms", -1.0), profileunit::kKilogramsCentimetres);
  Profile.SetHeight(height);
  // Both body weights are read as kilograms, with -1.0 standing for a missing column.
  auto weight = [&rs](const char* column) {
    CWeightValue value;
    value.SetWeight(FieldOr<double>(rs, column, -1.0), profileunit::kKilogramsCentimetres);
    return value;
  };
  Profile.SetCurrentWeight(weight("CurrentWeightInKgs"));
  Profile.SetDesiredWeight(weight("DesiredWeightInKgs"));
  // A weekly change of none (0) is a plan, to keep the weight: kept, unlike a weight of 0.
  CWeightValue perWeek;
  if (const double kilograms = FieldOr<double>(rs, "GainLossWeight", -1.0); kilograms >= 0.0)
    perWeek.SetValue(kilograms);
  Profile.SetWeightChangePerWeek(perWeek);
  // The default of -1 is not 0, so a missing flag reads as true, here and for the protein flag
  // below.
  Profile.SetGainLossIsGain(FieldOr<short>(rs, "GainLossIsGain", -1) != 0);
  CActivityLevelValue activity;
  activity.Set(FieldOr<short>(rs, "ActivityLevelKey", -1));
  Profile.SetActivityLevel(activity.GetStoredValue());
  Profile.SetGender(FieldOr<short>(rs, "GenderKey", -1));
  CSourceOfCalories sources;
  // The arguments run carbohydrate, fat, monounsaturated, polyunsaturated, saturated, protein. All
  // are shorts, so a swapped pair would compile without notice.
  sources.Set(FieldOr<short>(rs, "PercentCarb", -1), FieldOr<short>(rs, "PercentFat", -1),
              FieldOr<short>(rs, "PercentFatMono", -1), FieldOr<short>(rs, "PercentFatPoly", -1),
              FieldOr<short>(rs, "PercentFatSat", -1), FieldOr<short>(rs, "PercentProtein", -1));
  Profile.SetSourceOfCalories(sources);
  Profile.SetCalcProteinByWeight(FieldOr<short>(rs, "CalcProteinByWeight", -1) != 0);
  // Pointers to the members, so that the loop can assign each one from the column at the same
  // index.
  QString* texts[] = {&AddressLine1, &AddressLine2, &City, &State, &ZIPCode, &Country, &Phone, &Fax, &Email};
  for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = FieldOr<QString>(rs, kTextColumns[i], QString());
  // Cleared first, so that a birth date from an earlier load cannot survive a row that supplies
  // none.
  BirthDate = SYSTEMTIME{};
  daxLayer::GetField(rs, QStringLiteral("BirthDate"), BirthDate);
  QString* notes[] = {&PhysicianNames, &Allergies, &DietaryRestrictions};
  for (size_t i = 0; i < std::size(notes); ++i) *notes[i] = FieldOr<QString>(rs, kNoteColumns[i], QString());
}

void CPerson::WritePersonRow(const daxLayer::RecordsetPtr& rs) const {
  using daxLayer::SetField;
  // Only fills the fields. The caller finds or adds the row, sets its key and calls Update.
  SetField(rs, QStringLiteral("FirstName"), FirstName);
  SetField(rs, QStringLiteral("LastName"), LastName);
  // Written in months, the unit ReadPersonRow divides by 12.
  SetField(rs, QStringLiteral("AgeInMonths"), Profile.GetAge().GetMonths());
  SetField(rs, QStringLiteral("HeightInCms"), Profile.GetHeight().GetHeight(profileunit::kKilogramsCentimetres));
  SetField(rs, QStringLiteral("CurrentWeightInKgs"), Profile.GetCurrentWeight().GetValue());
  SetField(rs, QStringLiteral("DesiredWeightInKgs"), Profile.GetDesiredWeight().GetValue());
  SetField(rs, QStringLiteral("GainLossWeight"), Profile.GetWeightChangePerWeek().GetValue());
  // ReadPersonRow fetches these columns as short, so each int or flag is narrowed to that type
  // here.
  auto shortField = [&rs](const char* column, int value) {
    SetField(rs, QLatin1String(column), static_cast<short>(value));
  };
  shortField("GainLossIsGain", Profile.GetGainLossIsGain() ? 1 : 0);
  shortField("ActivityLevelKey", Profile.GetActivityLevel());
  shortField("GenderKey", Profile.GetGender());
  // Written as a constant; ReadPersonRow does not read this column.
  shortField("RecommendationMethod", 0);
  const CSourceOfCalories& sources = Profile.GetSourceOfCalories();
  shortField("PercentProtein", sources.GetProteinPercent());
  shortField("PercentCarb", sources.GetCarbohydratePercent());
  shortField("PercentFat", sources.GetFatPercent());
  shortField("PercentFatSat", sources.GetSaturatedFatPercent());
  shortField("PercentFatMono", sources.GetMonounsaturatedFatPercent());
  shortField("PercentFatPoly", sources.GetPolyunsaturatedFatPercent());
  shortField("CalcProteinByWeight", Profile.GetCalcProteinByWeight() ? 1 : 0);
  // Copies in the order of kTextColumns, as in ReadPersonRow.
  const QString texts[] = {AddressLine1, AddressLine2, City, State, ZIPCode, Country, Phone, Fax, Email};
  for (size_t i = 0; i < std::size(texts); ++i) SetField(rs, QLatin1String(kTextColumns[i]), texts[i]);
  SetField(rs, QStringLiteral("BirthDate"), BirthDate);
  const QString notes[] = {PhysicianNames, Allergies, DietaryRestrictions};
  for (size_t i = 0; i < std::size(notes); ++i) SetField(rs, QLatin1String(kNoteColumns[i]), notes[i]);
}

int CPerson::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                        CIProgressDisplay* progress) {
  // Only negative keys are refused here, whereas SaveToDB also refuses 0.
  if (GetKey() < 0) {
    errorText += QStringLiteral("TARQ Error: Object key is less than 0. ");
    return 1;
  }
  // Collects the base food's messages, which reach the caller only when its load fails.
  QString working;
  if (const int result = CBaseFood::LoadFromDB(amount, conn, working, progress)) {
    errorText += working;
    return result;
  }
  const PersistBoundary boundary{.adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    // Read without intent to write. The key has to match exactly one row, since everything below
    // fills this one person.
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), kPersonTable, kKeyColumn, daxLayer::adLockReadOnly);
    if (rs->RecordCount() != 1) {
      errorText += QStringLiteral("TARQ Error: Person record count does not equal 1");
      return 1;
    }
    ReadPersonRow(rs);
    // The children's loads report into texts of their own, passed on when they fail.
    QString childText;
    // The person's row comes first, then diet log, exercise log, tracking and recommendations. The
    // first failure ends the load and leaves what was already read in the object. The diet log's
    // result code is passed on as it is; the other children's failures become 1.
    if (const int result = DietLog->LoadFromDB(CQuantityMeasure(1.0, 99), conn, childText, progress)) {
      errorText += childText;
      return result;
    }
    childText.clear();
    if (ExerciseLog->LoadFromDB(-1, conn, childText, progress) != 0) {
      errorText += childText;
      return 1;
    }
    childText.clear();
    if (TrackingList->LoadFromDB(conn, childText, progress) != 0) {
      errorText += childText;
      return 1;
    }
    childText.clear();
    if (LoadRecommendations(conn, childText) != 0) {
      errorText += childText;
      return 1;
    }
    // Runs after both logs are filled, so that the days just loaded are included in the key
    // update.
    DietLog->UpdateChildKeys();
    ExerciseLog->UpdateDayParentKeys();
    return 0;
  });
}

int CPerson::LoadRecommendations(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.catchAll = "Unknown error in LoadRecommendations"};
  return RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), QStringLiteral("PersonRecommendations"), kKeyColumn,
                                        daxLayer::adLockReadOnly);
    // Each row goes through SetRecommendation on top of the values already held; the list is not
    // emptied first. A row without an amount arrives as -1.0, which SetRecommendation refuses, and
    // the load goes on.
    for (; !rs->IsEOF(); rs->MoveNext())
      SetRecommendation(FieldOr<int>(rs, "NutrientKey", -1), FieldOr<double>(rs, "NutrientValue", -1.0), -1.0);
  });
}

int CPerson::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  // Both logs are refreshed even when the first fails; the result is 1 if either did.
  int result = 0;
  QString working;
  if (DietLog->Refresh(conn, working, progress) != 0) {
    errorText += QStringLiteral("Refresh failed") + working;
    result = 1;
  }
  // Emptied so that the diet log's messages are not repeated with those of the exercise log.
  working.clear();
  if (ExerciseLog->Refresh(conn, working, progress) != 0) {
    errorText += working;
    result = 1;
  }
  return result;
}

int CPerson::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  // Added before anything is checked, so the text is not empty even after a successful save;
  // success shows only in the return value.
  errorText += QStringLiteral("CPerson::SaveToDB ");
  // More than a check: IsValid also removes negative user recommendations, so they are gone before
  // SaveRecommendations writes the list.
  if (!IsValid()) {
    errorText += QStringLiteral("Invalid Person ") + GetErrorText();
    return 1;
  }
  QString working;
  if (const int result = CBaseFood::SaveToDB(conn, working, mode)) {
    errorText += working;
    return result;
  }
  // Tested after the base food's save because all the rows written below are filed under this key.
  if (GetKey() <= 0) {
    errorText += QStringLiteral("BaseFood key is less than 0");
    return 1;
  }
  const PersistBoundary boundary{.adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), kPersonTable, kKeyColumn, daxLayer::adLockOptimistic);
    // No row means a new person and one row an update; any other count ends the save.
    if (rs->RecordCount() == 0) {
      rs->AddNew();
      // A person that is not a Tarq item needs a key above kFirstUserKey; a key equal to it is
      // refused as well. AddNew has already begun a row, so CancelUpdate discards it before
      // returning.
      if (GetKey() <= kFirstUserKey && !IsTarqItem()) {
        rs->CancelUpdate();
        errorText += QStringLiteral(" TARQ Error: User Added key is in range of TARQ codes.");
        return 1;
      }
      rs->SetValue(kKeyColumn, GetKey());
    } else if (rs->RecordCount() != 1) {
      return 1;
    }
    WritePersonRow(rs);
    // The person's row is written and its recordset closed before the children's rows are
    // replaced.
    rs->Update();
    rs->Close();

    QString unused;
    // Old rows go before the new ones are written, for each child in turn; otherwise days or
    // entries removed from the object would stay in the database. Messages from these deletions
    // are not passed on.
    CPersist::DeleteDietLog(conn, GetKey(), unused);
    if (DietLog->SaveToDB(conn, errorText) != 0) return 1;
    CPersist::DeleteExerciseLog(conn, GetKey(), unused);
    if (ExerciseLog->SaveToDB(conn, errorText) != 0) return 1;
    CPersist::DeletePersonTracking(conn, GetKey(), unused);
    if (TrackingList->SaveToDB(conn, errorText) != 0) return 1;
    QString recommendations;
    if (SaveRecommendations(conn, recommendations) != 0) {
      errorText += recommendations;
      return 1;
    }
    return 0;
  });
}

int CPerson::SaveRecommendations(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  // The key selects the rows to delete and is written into each new one, so a negative key stops
  // here.
  if (GetKey() < 0) {
    errorText += QStringLiteral("TARQ Error: PrimaryKey = -1");
    return 1;
  }
  return RunPersist(conn, errorText, {}, [&] {
    // All of the person's rows are removed and the current list written anew, so a recommendation
    // dropped by the user also disappears from the table. An empty list leaves no rows.
    daxLayer::DeleteFromTable(conn, GetKey(), QStringLiteral("PersonRecommendations"), kKeyColumn);
    QVector<QVariantList> rows;
    for (int i = 0; i < UserRecommendations->GetCount(); ++i) {
      const CNutrientValue* value = UserRecommendations->GetAt(i);
      // The order key, nutrient, amount has to match both the column list and the placeholders of
      // the statement below.
      rows.push_back({GetKey(), value->GetKey(), value->GetAmount()});
    }
    daxLayer::InsertRows(
        conn, QStringLiteral("PersonRecommendations"),
        {QStringLiteral("PrimaryKey"), QStringLiteral("NutrientKey"), QStringLiteral("NutrientValue")}, rows,
        [&](const QVariantList& row) {
          // Writes a single row, with its three values bound to the placeholders in order.
          daxLayer::ExecuteSQLnoResults(
              conn,
              QStringLiteral(
                  "INSERT INTO PersonRecommendations (PrimaryKey, NutrientKey, NutrientValue) VALUES (?, ?, ?)"),
              row);
        });
  });
}

bool CPerson::IsValid() {
  // A reference to the person's own error text, so the messages below are added to what is already
  // there.
  QString& messages = ErrorTextRef();
  bool valid = CBaseFood::IsValid();
  auto fail = [&](const QString& message) {
    messages += message;
    valid = false;
  };
  // Failures up to the key comparisons are collected rather than returned at once, so the text can
  // name several reasons.
  if (GetName(NameKindName).isEmpty()) fail(QStringLiteral(" Person name is empty"));
  if (!Profile.IsValid()) fail(QStringLiteral(" Person profile is invalid."));
  // A person needs at least one intake day to be valid, and so to be saved.
  if (DietLog->GetItemCount() == 0) fail(QStringLiteral(" Person intake count is zero.\n"));
  if (!DietLog->IsValid()) fail(QStringLiteral(" Person diet log is invalid.\n") + DietLog->GetErrorText());
  if (!ExerciseLog->Validate()) fail(QStringLiteral(" Person exercise log is invalid.\n"));
  if (!TrackingList->IsValid()) fail(QStringLiteral(" Person tracking log is invalid.\n"));
  // A child with another key would file its rows under another person. Each of these three
  // mismatches returns at once, so the removal of negative recommendations below is not reached.
  if (DietLog->GetKey() != GetKey()) {
    messages += QStringLiteral(" Dietlog key not the same as Person Key.");
    return false;
  }
  if (TrackingList->GetPersonKey() != GetKey()) {
    messages += QStringLiteral(" Tracking list key not the same as Person Key.");
    return false;
  }
  if (ExerciseLog->GetKey() != GetKey()) {
    messages += QStringLiteral(" Exercise Log key not the same as Person Key.");
    return false;
  }
  // Runs from the end because a removal shifts the entries behind it; going down, the indexes
  // still to visit stay right. Removing a negative value does not make the person invalid.
  for (int i = UserRecommendations->GetCount() - 1; i >= 0; --i)
    if (const CNutrientValue* value = UserRecommendations->GetAt(i); value && value->GetAmount() < 0)
      RemoveUserRecommendation(value->GetKey());
  return valid;
}
