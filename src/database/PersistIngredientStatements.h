#pragma once
// Reading ingredient statements: one statement key has a row per language (1 English,
// 2 French, 3 Spanish) in BaseFoodIngredientStatement, and base foods point to it through
// BaseFoodName.IngStmtKey. Alternate names and texts compare without regard to case.
//
// The loads fill the food layer's statement record and key vector, whatever their type, as
// long as they offer the operations used here:
//   Info:   default construction, copy, Clear(), SetStatement(language, userAdded, altName,
//           text), SetIngStmtKey(key)
//   Keys:   AddUnique(key)
//   Map:    count(key), operator[](key) (std::map or QMap of Info by statement key)
// Failures are appended to the error text (failure text, then the provider errors) and give 1.
#include <QString>
#include <QVector>

#include "database/DaxLayer.h"

namespace CPersist {

struct IngredientStatementRow {
  int IngStmtKey = -1;
  int LanguageEnum = -1;
  QString IngStmtAltName;
  QString IngStmtText;
  bool UserAdded = false;
};

// The rows of one statement key, or of every statement (key -1 is no statement: none).
QVector<IngredientStatementRow> IngredientStatementRows(const daxLayer::ConnectionPtr& conn, int ingStmtKey);
QVector<IngredientStatementRow> AllIngredientStatementRows(const daxLayer::ConnectionPtr& conn);
// The key of the first statement whose alternate name and text equal the given ones; -1.
int IngredientStatementKeyByText(const daxLayer::ConnectionPtr& conn, const QString& altName, const QString& text);
// The statement keys of a language whose alternate name equals the given one or, when that is
// empty, whose text starts with the first ten characters of the given text.
QVector<int> SimilarIngredientStatementKeys(const daxLayer::ConnectionPtr& conn, const QString& altName,
                                            const QString& text, int language);
// The base foods that point to a statement.
QVector<int> BaseFoodsOfIngredientStatement(const daxLayer::ConnectionPtr& conn, int ingStmtKey);

// Loads one statement in all its languages; a key without rows leaves the record cleared
// (key -1). Empties the error text first.
template <class Info>
int LoadIngredientStatement(const daxLayer::ConnectionPtr& conn, int ingStmtKey, Info& info, QString& errorText) {
  errorText.clear();
  return daxLayer::RunPersist(conn, errorText, {}, [&] {
    const QVector<IngredientStatementRow> rows = IngredientStatementRows(conn, ingStmtKey);
    info.Clear();
    if (rows.isEmpty()) return;
    for (const IngredientStatementRow& r : rows)
      info.SetStatement(r.LanguageEnum, r.UserAdded, r.IngStmtAltName, r.IngStmtText);
    info.SetIngStmtKey(ingStmtKey);
  });
}

// Loads the statement whose alternate name and text equal the given ones; without one the
// record is left untouched.
template <class Info>
int LoadIngredientStatementByText(const daxLayer::ConnectionPtr& conn, QString altName, QString text, Info& info,
                                  QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {}, [&]() -> int {
    const int key = IngredientStatementKeyByText(conn, altName, text);
    if (key == -1) return 0;
    return LoadIngredientStatement(conn, key, info, errorText) == 0 ? 0 : 1;
  });
}

// Adds the keys of the statements that look like the given one (the duplicate check before a
// new statement is saved).
template <class Keys>
int FindIngredientStatements(const daxLayer::ConnectionPtr& conn, QString altName, QString text, int language,
                             Keys& keys, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {}, [&] {
    for (int key : SimilarIngredientStatementKeys(conn, altName, text, language)) keys.AddUnique(key);
  });
}

// Adds the keys of the base foods that share a statement.
template <class Keys>
int FindSharedIngredientStatement(const daxLayer::ConnectionPtr& conn, int ingStmtKey, Keys& keys, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " FindSharedIngredientStatement"}, [&] {
    for (int key : BaseFoodsOfIngredientStatement(conn, ingStmtKey)) keys.AddUnique(key);
  });
}

// Completes the map with every statement of the database (the map is not cleared first).
// Rows of a language other than 1 to 3 add nothing. Empties the error text first.
template <class Map>
int LoadAllIngredientStatements(const daxLayer::ConnectionPtr& conn, Map& statements, QString& errorText) {
  errorText.clear();
  if (!conn) {
    errorText = QStringLiteral("ConnectionPtr NULL");
    return 1;
  }
  return daxLayer::RunPersist(conn, errorText, {}, [&] {
    for (const IngredientStatementRow& r : AllIngredientStatementRows(conn)) {
      if (r.LanguageEnum < 1 || r.LanguageEnum > 3) continue;
      if (!statements.count(r.IngStmtKey)) {
        auto& fresh = statements[r.IngStmtKey];
        fresh.Clear();
        fresh.SetIngStmtKey(r.IngStmtKey);
      }
      statements[r.IngStmtKey].SetStatement(r.LanguageEnum, r.UserAdded, r.IngStmtAltName, r.IngStmtText);
    }
  });
}

}  // namespace CPersist
