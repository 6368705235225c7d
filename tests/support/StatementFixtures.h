#pragma once
// Stored ingredient statements for the tests of the statement checks and of the windows over
// them: a statement's row of one language, an item that points to a statement, a statement read
// back or made fresh, and the two choices answered by script.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "database/DaxLayer.h"
#include "food/IngredientStatementChecks.h"
#include "food/IngredientStatementInfo.h"
#include "util/LongVector.h"

namespace testsupport {

inline void InsertStatementRow(const daxLayer::ConnectionPtr& conn, int key, int language, const char* altName,
                               const char* text) {
  daxLayer::ExecuteSQLnoResults(conn,
                                QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, "
                                               "IngStmtAltName, IngStmtText, UserAdded) VALUES (?, ?, ?, ?, 1)"),
                                {key, language, QString::fromUtf8(altName), QString::fromUtf8(text)});
}

// An ingredient named "Food <key>" whose statement is the one of the statement key.
inline void InsertStatementItem(const daxLayer::ConnectionPtr& conn, int itemKey, int statementKey) {
  daxLayer::ExecuteSQLnoResults(conn,
                                QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, IngStmtKey) "
                                               "VALUES (?, ?, 1, ?)"),
                                {itemKey, QStringLiteral("Food %1").arg(itemKey), statementKey});
}

// The statement of the key as stored (the load is expected to work).
inline CIngredientStatementInfo StoredStatement(const daxLayer::ConnectionPtr& conn, int key) {
  CIngredientStatementInfo st;
  st.SetIngStmtKey(key);
  QString error;
  EXPECT_EQ(st.LoadFromDB(conn, error), 0) << error.toStdString();
  return st;
}

// A statement not yet stored with its English alternate name and text.
inline CIngredientStatementInfo FreshStatement(const char* alt, const char* text) {
  CIngredientStatementInfo st;
  st.SetStatement(1, true, QString::fromUtf8(alt), QString::fromUtf8(text));
  return st;
}

// Answers the two choices as scripted and records what was asked.
class ScriptedStatementChoices : public IIngredientStatementChoices {
 public:
  int AskSharedStatement(const CLongVector& otherItems) override {
    ++sharedAsked;
    askedItems = otherItems;
    return sharedAnswer;
  }
  int AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) override {
    ++duplicateAsked;
    askedKeys = statementKeys;
    if (whileAsking) whileAsking();
    chosenKey = chosen;
    return duplicateAnswer;
  }
  int sharedAnswer = isChoice::kChangeForAll;
  int duplicateAnswer = isChoice::kMakeNew;
  int chosen = -1;
  std::function<void()> whileAsking;
  int sharedAsked = 0, duplicateAsked = 0;
  CLongVector askedItems, askedKeys;
};

}  // namespace testsupport
