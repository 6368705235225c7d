/*
 * Clears an item out of its tables by key, following links from parent to child where the child
 * rows carry a key of their own. The recipe, label, ingredient and person deletes remove what is
 * special to them and then hand the same key to DeleteBaseFood, which ends with the name row.
 * Failures travel in two ways: functions with a RunPersist boundary turn them into text and a
 * code, while the log, meal and supplement label helpers let them rise to the nearest boundary
 * above. Link keys must be read before the rows holding them are deleted, which is what KeysOf is
 * for.
 */
#include "database/PersistDelete.h"

#include <QVector>

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::DeleteFromTable;
using daxLayer::RunPersist;

namespace {

// The values of one integer column over every row of a table selected by a key.
QVector<int> KeysOf(const ConnectionPtr& conn, int key, const QString& table, const QString& column,
                    const QString& wanted) {
  // The whole column is copied out before the caller deletes anything, so no recordset is being
  // walked while its rows disappear. The list has one entry per row, duplicates included; a
  // repeated key costs only a second delete that finds nothing.
  auto rs = daxLayer::SelectFromTable(conn, key, table, column, daxLayer::adLockOptimistic);
  QVector<int> keys;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int k = -1;
    daxLayer::GetField(rs, wanted, k, -1);
    keys << k;
  }
  return keys;
}

}  // namespace

int DeleteRowsByKey(const ConnectionPtr& conn, int key, const QString& column, const QString& table,
                    QString& errorText) {
  // PersistBoundary keeps a bare pointer to the tag, so the bytes need a named owner that outlives
  // the RunPersist call; a temporary would be gone by the time a failure text is built. For table
  // LabelOption the tag is " LabelOption".
  const QByteArray tag = (QStringLiteral(" ") + table).toUtf8();
  return RunPersist(conn, errorText, {.tag = tag.constData()}, [&] { DeleteFromTable(conn, key, table, column); });
}

int DeleteLabelOptions(const ConnectionPtr& conn, int key, QString& errorText) {
  // Tested before the loop, so a null connection gives this one text and no table is tried.
  if (!conn) {
    errorText += QStringLiteral("No Database Connection");
    return 1;
  }
  // Each table passes through its own boundary. If LabelOption, the fourth, fails, the three
  // before it are already emptied, LabelOptionSelected is not tried, and undoing the earlier
  // deletes is left to the caller's transaction.
  for (const char* table : {"LabelOptionNutrientComment", "LabelOptionNutrient", "LabelOptionLanguage", "LabelOption",
                            "LabelOptionSelected"}) {
    int rc = DeleteRowsByKey(conn, key, QStringLiteral("PrimaryKey"), QString::fromLatin1(table), errorText);
    if (rc != 0) return rc;
  }
  return 0;
}

// Works down two links: the item key finds the label row, its SupplementLabelKey finds the lines,
// and each line's key finds the description bridges. Deletion then runs the other way, bridges,
// lines, label, because each level holds the key to the one below. It has no boundary, so a
// failure ends the calling delete too.
void DeleteSupplementLabel(const ConnectionPtr& conn, int key) {
  auto label = daxLayer::SelectFromTable(conn, key, QStringLiteral("SupplementLabel"), QStringLiteral("PrimaryKey"),
                                         daxLayer::adLockOptimistic);
  if (label->RecordCount() < 1) return;
  int supplementLabelKey = -1;
  daxLayer::GetField(label, QStringLiteral("SupplementLabelKey"), supplementLabelKey, -1);
  const QVector<int> itemKeys = KeysOf(conn, supplementLabelKey, QStringLiteral("SupplementLabelItem"),
                                       QStringLiteral("SupplementLabelKey"), QStringLiteral("SupplementLabelItemKey"));
  if (!itemKeys.isEmpty()) {
    for (int itemKey : itemKeys)
      DeleteFromTable(conn, itemKey, QStringLiteral("SupplementLabelItemDescriptionBridge"),
                      QStringLiteral("SupplementLabelItemKey"));
    DeleteFromTable(conn, supplementLabelKey, QStringLiteral("SupplementLabelItem"),
                    QStringLiteral("SupplementLabelKey"));
  }
  DeleteFromTable(conn, key, QStringLiteral("SupplementLabel"), QStringLiteral("PrimaryKey"));
}

// The order matters at the end: the reference number of the nutrient values is read from the
// BaseFoodName row, so that row must outlast the nutrient step. An exception from a step is caught
// here and gives 1.
int DeleteBaseFood(const ConnectionPtr& conn, int key, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteBaseFood "}, [&]() -> int {
    for (const char* table : {"BaseFoodKeyword", "BaseFoodUserCode", "BaseFoodCost", "BaseFoodGroup",
                              "BaseFoodCookedYield", "BaseFoodMeasure", "BaseFoodMemo", "BaseFoodHACCP",
                              "DocumentAuditTrail", "BaseFoodBarcode", "BaseFoodCommonNameBridge"})
      DeleteFromTable(conn, key, QString::fromLatin1(table), QStringLiteral("PrimaryKey"));
    DeleteSupplementLabel(conn, key);
    QString optionsError;
    // A failure here arrives as a code, not an exception, so RunPersist adds neither text nor tag
    // of its own. Returning at once keeps the page layout, the nutrient values and the name row in
    // place.
    if (int rc = DeleteLabelOptions(conn, key, optionsError); rc != 0) {
      errorText += optionsError;
      return rc;
    }
    DeleteFromTable(conn, key, QStringLiteral("LabelPageLayout"), QStringLiteral("PrimaryKey"));
    // The nutrient values hang on the item's reference number; without exactly one name row
    // that number is unknown and the values stay. Items may share a number: the values stay
    // as long as another item still uses them.
    auto name =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT NutrientRefNum FROM BaseFoodName WHERE PrimaryKey=?"),
                                  daxLayer::adLockOptimistic, {key});
    if (name->RecordCount() == 1) {
      int refNum = -1;
      daxLayer::GetField(name, QStringLiteral("NutrientRefNum"), refNum, -1);
      // The item's own name row still exists at this point, so PrimaryKey<>? has to leave it out
      // or it would always count as a user of the number. Say items 10 and 11 share number 500:
      // deleting 10 finds 11 and keeps the values; deleting 11 later finds no other item and
      // removes them.
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("DELETE FROM BaseFoodNutrientData WHERE NutrientRefNum=? AND NOT EXISTS "
                         "(SELECT 1 FROM BaseFoodName WHERE NutrientRefNum=? AND PrimaryKey<>?)"),
          {refNum, refNum, key});
    }
    DeleteFromTable(conn, key, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey"));
    return 0;
  });
}

// A failure inside DeleteBaseFood comes back as a code with its text already written, so this
// function's tag is not added to it.
int DeleteIngredient(const ConnectionPtr& conn, int key, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = "CPersist::DeleteIngredient "}, [&]() -> int {
    QString nested;
    int rc = DeleteBaseFood(conn, key, nested);
    if (rc != 0) errorText += nested;
    return rc;
  });
}

// The item's key is also its RecipeKey. An exception foreign to the database layer reads "Unknown
// error CPersist::DeleteRecipe" before the provider errors: the blank ending catchAll separates
// the two, as this tag does not start with one.
int DeleteRecipe(const ConnectionPtr& conn, int key, QString& errorText) {
  errorText.clear();
  return RunPersist(conn, errorText, {.tag = "CPersist::DeleteRecipe", .catchAll = "Unknown error "}, [&]() -> int {
    DeleteFromTable(conn, key, QStringLiteral("RecipeItem"), QStringLiteral("RecipeKey"));
    DeleteFromTable(conn, key, QStringLiteral("Recipe"), QStringLiteral("RecipeKey"));
    for (const char* table : {"RecipeAllergenStatement", "BaseFoodContentClaim", "RecipeYieldAdjustment"})
      DeleteFromTable(conn, key, QString::fromLatin1(table), QStringLiteral("PrimaryKey"));
    return DeleteBaseFood(conn, key, errorText);
  });
}

int DeleteLabel(const ConnectionPtr& conn, int key, QString& errorText) {
  errorText.clear();
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteLabel "}, [&]() -> int {
    // LabelItemLanguage rows are found by the label item's key, held in their PrimaryKey column,
    // not by the label's key. They must go while LabelItem can still supply those keys.
    for (int itemKey :
         KeysOf(conn, key, QStringLiteral("LabelItem"), QStringLiteral("LabelKey"), QStringLiteral("LabelItemKey")))
      DeleteFromTable(conn, itemKey, QStringLiteral("LabelItemLanguage"), QStringLiteral("PrimaryKey"));
    DeleteFromTable(conn, key, QStringLiteral("LabelItem"), QStringLiteral("LabelKey"));
    return DeleteBaseFood(conn, key, errorText);
  });
}

// The unnamed error text only keeps the signature in line with the other log deletes.
void DeleteMeal(const ConnectionPtr& conn, int mealKey, QString&) {
  DeleteFromTable(conn, mealKey, QStringLiteral("MealItem"), QStringLiteral("MealKey"));
  DeleteFromTable(conn, mealKey, QStringLiteral("Meal"), QStringLiteral("MealKey"));
}

// The item rows of an intake (diet log) go after the meal (intake) each one names, then the
// intake (diet log) row itself.
void DeleteIntake(const ConnectionPtr& conn, int intakeKey, QString& errorText) {
  for (int mealKey :
       KeysOf(conn, intakeKey, QStringLiteral("IntakeItem"), QStringLiteral("IntakeKey"), QStringLiteral("MealKey")))
    DeleteMeal(conn, mealKey, errorText);
  DeleteFromTable(conn, intakeKey, QStringLiteral("IntakeItem"), QStringLiteral("IntakeKey"));
  DeleteFromTable(conn, intakeKey, QStringLiteral("Intake"), QStringLiteral("IntakeKey"));
}

// Cascades three levels. For a diet log whose items name intakes 20 and 21, DeleteIntake removes
// the meals, items and row of 20, then of 21, and only then do the DietLogItem rows that named
// them go.
void DeleteDietLog(const ConnectionPtr& conn, int dietLogKey, QString& errorText) {
  for (int intakeKey : KeysOf(conn, dietLogKey, QStringLiteral("DietLogItem"), QStringLiteral("DietLogKey"),
                              QStringLiteral("IntakeKey")))
    DeleteIntake(conn, intakeKey, errorText);
  DeleteFromTable(conn, dietLogKey, QStringLiteral("DietLogItem"), QStringLiteral("DietLogKey"));
  DeleteFromTable(conn, dietLogKey, QStringLiteral("DietLog"), QStringLiteral("DietLogKey"));
}

void DeleteExerciseDay(const ConnectionPtr& conn, int exerciseDayKey, QString&) {
  DeleteFromTable(conn, exerciseDayKey, QStringLiteral("ExerciseDayItem"), QStringLiteral("ExerciseDayKey"));
  DeleteFromTable(conn, exerciseDayKey, QStringLiteral("ExerciseDay"), QStringLiteral("ExerciseDayKey"));
}

// Same pattern as the diet log, one level shallower: the days named by the log's items go first,
// then the items, then the log.
void DeleteExerciseLog(const ConnectionPtr& conn, int exerciseLogKey, QString& errorText) {
  for (int dayKey : KeysOf(conn, exerciseLogKey, QStringLiteral("ExerciseLogItem"), QStringLiteral("ExerciseLogKey"),
                           QStringLiteral("ExerciseDayKey")))
    DeleteExerciseDay(conn, dayKey, errorText);
  DeleteFromTable(conn, exerciseLogKey, QStringLiteral("ExerciseLogItem"), QStringLiteral("ExerciseLogKey"));
  DeleteFromTable(conn, exerciseLogKey, QStringLiteral("ExerciseLog"), QStringLiteral("ExerciseLogKey"));
}

void DeletePersonTracking(const ConnectionPtr& conn, int personKey, QString&) {
  DeleteFromTable(conn, personKey, QStringLiteral("PersonTracking"), QStringLiteral("PersonKey"));
}

// One key serves throughout: as diet log key, exercise log key, PersonKey and PrimaryKey.
// Exceptions from the log deletes end here as text without a tag and the result 1, and the steps
// after them are skipped.
int DeletePerson(const ConnectionPtr& conn, int key, QString& errorText) {
  return RunPersist(conn, errorText, {}, [&]() -> int {
    DeleteDietLog(conn, key, errorText);
    DeleteExerciseLog(conn, key, errorText);
    DeletePersonTracking(conn, key, errorText);
    DeleteFromTable(conn, key, QStringLiteral("PersonRecommendations"), QStringLiteral("PrimaryKey"));
    DeleteFromTable(conn, key, QStringLiteral("Person"), QStringLiteral("PrimaryKey"));
    QString nested;
    int rc = DeleteBaseFood(conn, key, nested);
    if (rc != 0) errorText += nested;
    return rc;
  });
}

// Removes the statement in all its languages, since they share the key. BaseFoodName rows pointing
// to it are not changed.
int DeleteIngredientStatement(const ConnectionPtr& conn, int ingStmtKey, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteIngredientStatement "}, [&] {
    DeleteFromTable(conn, ingStmtKey, QStringLiteral("BaseFoodIngredientStatement"), QStringLiteral("IngStmtKey"));
  });
}

int DeleteFatFormulatorBlend(const ConnectionPtr& conn, int fatBlendKey, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteFatFormulatorBlend "}, [&] {
    DeleteFromTable(conn, fatBlendKey, QStringLiteral("FatFormulatorItems"), QStringLiteral("FatBlendKey"));
  });
}

// If the second delete fails, the first is undone by the caller's savepoint or by the transaction
// opened here, and the exception then becomes text and 1 at the boundary.
int DeleteUserAddedNutrient(const ConnectionPtr& conn, int nutrientKey, QString& errorText) {
  errorText.clear();
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteUserAddedNutrient "}, [&] {
    // Values and definition go together: a nutrient never loses its values but keeps its
    // definition.
    detail::InOwnTransaction(conn, [&] {
      DeleteFromTable(conn, nutrientKey, QStringLiteral("BaseFoodNutrientData"), QStringLiteral("NutrientKey"));
      DeleteFromTable(conn, nutrientKey, QStringLiteral("UNutrientInfo"), QStringLiteral("NutrientKey"));
    });
  });
}

// A single statement, so it needs no transaction of its own, unlike the nutrient delete.
int DeleteUserAddedProduct(const ConnectionPtr& conn, int productKey, QString& errorText) {
  errorText.clear();
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteUserAddedProduct "}, [&] {
    DeleteFromTable(conn, productKey, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"));
  });
}

int DeleteUserAddedSupplier(const ConnectionPtr& conn, int supplierKey, QString& errorText) {
  errorText.clear();
  return RunPersist(conn, errorText, {.tag = " CPersist::DeleteUserAddedSupplier "}, [&] {
    DeleteFromTable(conn, supplierKey, QStringLiteral("Supplier"), QStringLiteral("SupplierKey"));
  });
}

}  // namespace CPersist
