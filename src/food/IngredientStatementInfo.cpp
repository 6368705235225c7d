#include "food/IngredientStatementInfo.h"

#include "database/PersistIngredientStatements.h"

void CISData::SetFrom(const CISData& other) {
  IngStmtAltName = other.IngStmtAltName;
  IngStmtText = other.IngStmtText;
  UserAdded = other.UserAdded;
}

void CISData::Clear() {
  IngStmtAltName.clear();
  IngStmtText.clear();
}

CISData& CIngredientStatementInfo::GetLanguageData(int language) {
  return language == 2 ? French : language == 3 ? Spanish : English;
}

const CISData& CIngredientStatementInfo::GetLanguageData(int language) const {
  return language == 2 ? French : language == 3 ? Spanish : English;
}

void CIngredientStatementInfo::SetStatement(int language, bool userAdded, const QString& altName, const QString& text) {
  CISData& record = GetLanguageData(language);
  record.SetUserAdded(userAdded);
  record.SetAltName(altName);
  record.SetText(text);
}

void CIngredientStatementInfo::Clear() {
  IngStmtKey = -1;
  English.Clear();
  French.Clear();
  Spanish.Clear();
}

bool CIngredientStatementInfo::IsValid() const {
  if (IngStmtKey < -1) return false;
  return English.IsValid() && French.IsValid() && Spanish.IsValid();
}

bool CIngredientStatementInfo::IsEmpty() const { return English.IsEmpty() && French.IsEmpty() && Spanish.IsEmpty(); }

bool CIngredientStatementInfo::AreTextsShorterThan(int n) const {
  return English.IsTextShorterThan(n) && French.IsTextShorterThan(n) && Spanish.IsTextShorterThan(n);
}

int CIngredientStatementInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  return CPersist::LoadIngredientStatement(conn, IngStmtKey, *this, errorText);
}
