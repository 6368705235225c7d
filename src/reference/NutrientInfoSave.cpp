// The save of a nutrient definition to UNutrientInfo, with the report that names the nutrient
// in the way when the database refuses a duplicate key or name.
#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "reference/NutrientInfo.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"

namespace {

// Looks for the nutrient in the way in the loaded list, not in the database: first by name, then
// by key. When neither is loaded, the text is only the general first sentence.
QString DuplicateReport(const CNutrientInfo& own) {
  QString existingName;
  int existingKey = -1;
  bool found = false;
  const CNutrientInfo byName = GetNutrientInfoByName(own.GetName());
  if (byName.IsValid()) {
    // The name matched without regard to case, so the report shows this object's spelling with the
    // loaded nutrient's key.
    existingName = own.GetName();
    existingKey = byName.GetNutrientKey();
    found = true;
  } else {
    const CNutrientInfo byKey = GetNutrientInfo(own.GetNutrientKey());
    if (byKey.IsValid()) {
      existingName = byKey.GetName();
      existingKey = own.GetNutrientKey();
      found = true;
    }
  }
  QString text = QStringLiteral(" Failed to save nutrient because there is an existing nutrient.\r\n");
  if (found)
    text += QStringLiteral(
                "Attempted to save nutrient with name - %1 and key - %2.\r\nExisting nutrient has name - %3 and key - "
                "%4.\r\nPlease contact TARQ technical support for assistance in resolving this issue.\r\n\r\n")
                .arg(own.GetName())
                .arg(own.GetNutrientKey())
                .arg(existingName)
                .arg(existingKey);
  return text;
}

}  // namespace

// Selects the row by key, adds or overwrites it inside a savepoint, and turns a refusal by the
// database into a return code with text.
int CNutrientInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const QString table = QStringLiteral("UNutrientInfo");
  const QString keyColumn = QStringLiteral("NutrientKey");
  try {
    daxLayer::CSavepoint savepoint(conn);
    auto rs = daxLayer::SelectFromTable(conn, NutrientKey, table, keyColumn, daxLayer::adLockOptimistic);
    // No row under the key means a new nutrient; this also decides below whether the key field is
    // written.
    const bool isNew = rs->IsEOF();
    // The key is drawn before the row is added and stays in the object. A new nutrient with a key
    // of 1 or more keeps the key it has.
    if (isNew && NutrientKey < 1) NutrientKey = CPersist::NewRandomKey(conn, table, keyColumn);
    // Reached with such a key when a row exists under it, for example key 0: no key was drawn
    // because the row is not new.
    if (NutrientKey < 1) {
      errorText = QStringLiteral("primary key is less than 0");
      return 1;
    }
    if (isNew) {
      rs->AddNew();
      daxLayer::SetField(rs, keyColumn, NutrientKey);
    }
    daxLayer::SetField(rs, QStringLiteral("Name"), Name);
    daxLayer::SetField(rs, QStringLiteral("AbbreviatedName"), AbbreviatedName);
    daxLayer::SetField(rs, QStringLiteral("UnitOfMeasure"), UnitOfMeasure);
    // Stores the computed answer rather than the bare flag, so 1015 and 1016 are written as
    // calculated even when their flag is false.
    daxLayer::SetField(rs, QStringLiteral("IsCalculated"), IsCalculated());
    daxLayer::SetField(rs, QStringLiteral("IsUserCreated"), UserCreated);
    daxLayer::SetField(rs, QStringLiteral("PrimaryGroup"), PrimaryGroup);
    daxLayer::SetField(rs, QStringLiteral("SecondaryGroup"), SecondaryGroup);
    rs->Update();
    // Reached only once Update has gone through; an exception before it skips the release.
    savepoint.Release();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    switch (refpersist::LastRefusal(conn)) {
      case refpersist::Refusal::Missing:
        // The errors are cleared only after LastRefusal has used the connection to tell the cases
        // apart.
        conn->Errors().clear();
        errorText += QStringLiteral(" Cannot insert the value NULL into column.");
        return 3;
      case refpersist::Refusal::Duplicate:
        conn->Errors().clear();
        errorText += DuplicateReport(*this);
        return 2;
      case refpersist::Refusal::None:
        errorText += daxLayer::TraceADOErrors(conn);
        return 1;
    }
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ") + daxLayer::TraceADOErrors(conn);
  }
  return 1;
}
