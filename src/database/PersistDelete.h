#pragma once
// Cascade deletes of stored items and deletes of user-added reference rows.
//
// A stored item is spread over many tables; each delete removes the rows of one item, child
// tables first and its BaseFoodName row last. The item deletes open no transaction: callers
// that need all or nothing run them inside one (the delete-document command, the import run).
// Inside an open transaction each boundary works under a savepoint, so a failed delete leaves
// the caller's transaction usable.
//
// Results: 0 success, 1 a failure caught here (its text appended to the error text), or the
// code of a nested delete passed up unchanged. The functions returning nothing raise
// daxLayer::CAPIException to their caller.
#include <QString>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

// Deletes the rows of `table` whose `column` equals the key. On failure appends the failure
// text, a blank and the table name, then the provider errors.
int DeleteRowsByKey(const daxLayer::ConnectionPtr& conn, int key, const QString& column, const QString& table,
                    QString& errorText);

// The label option rows of an item; stops at the first table that fails.
int DeleteLabelOptions(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
// The supplement label of an item with its lines and their description bridges.
void DeleteSupplementLabel(const daxLayer::ConnectionPtr& conn, int key);

int DeleteBaseFood(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
int DeleteIngredient(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
// Empties the error text first.
int DeleteRecipe(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);
// Empties the error text first.
int DeleteLabel(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);

// A person's logs. The error texts are not written: failures are raised.
void DeleteMeal(const daxLayer::ConnectionPtr& conn, int mealKey, QString& errorText);
void DeleteIntake(const daxLayer::ConnectionPtr& conn, int intakeKey, QString& errorText);
void DeleteDietLog(const daxLayer::ConnectionPtr& conn, int dietLogKey, QString& errorText);
void DeleteExerciseDay(const daxLayer::ConnectionPtr& conn, int exerciseDayKey, QString& errorText);
void DeleteExerciseLog(const daxLayer::ConnectionPtr& conn, int exerciseLogKey, QString& errorText);
void DeletePersonTracking(const daxLayer::ConnectionPtr& conn, int personKey, QString& errorText);
int DeletePerson(const daxLayer::ConnectionPtr& conn, int key, QString& errorText);

int DeleteIngredientStatement(const daxLayer::ConnectionPtr& conn, int ingStmtKey, QString& errorText);
int DeleteFatFormulatorBlend(const daxLayer::ConnectionPtr& conn, int fatBlendKey, QString& errorText);

// User-added reference rows. Each empties the error text first. The nutrient delete removes
// the nutrient's values from every base food and then its definition, all or nothing.
int DeleteUserAddedNutrient(const daxLayer::ConnectionPtr& conn, int nutrientKey, QString& errorText);
int DeleteUserAddedProduct(const daxLayer::ConnectionPtr& conn, int productKey, QString& errorText);
int DeleteUserAddedSupplier(const daxLayer::ConnectionPtr& conn, int supplierKey, QString& errorText);

}  // namespace CPersist
