#pragma once
// The ingredient statement of a base food: one record per statement language (1 English,
// 2 French, 3 Spanish), each with the item's alternate name inside a recipe's statement and
// the statement text, stored under one statement key that several items may share.
#include <QString>

#include "database/DaxConnectionFwd.h"

// The statement of one language. The language is the record's for life.
class CISData {
 public:
  explicit CISData(int language = 1, bool userAdded = true, const QString& altName = QString(),
                   const QString& text = QString())
      : LanguageEnum(language), IngStmtAltName(altName), IngStmtText(text), UserAdded(userAdded) {}

  int GetLanguage() const { return LanguageEnum; }
  void SetLanguage(int language) { LanguageEnum = language; }
  QString GetAltName() const { return IngStmtAltName; }
  void SetAltName(const QString& altName) { IngStmtAltName = altName; }
  // The text, upper-cased when asked (the record keeps its case).
  QString GetText(bool upper = false) const { return upper ? IngStmtText.toUpper() : IngStmtText; }
  void SetText(const QString& text) { IngStmtText = text; }
  bool GetUserAdded() const { return UserAdded; }
  void SetUserAdded(bool userAdded) { UserAdded = userAdded; }
  // Takes the alternate name, text and flag of another record; the language stays.
  void SetFrom(const CISData& other);
  // Empties the alternate name and the text; language and flag stay.
  void Clear();
  bool IsValid() const { return LanguageEnum >= 1 && LanguageEnum <= 3; }
  bool IsEmpty() const { return IngStmtAltName.isEmpty() && IngStmtText.isEmpty(); }
  bool IsTextShorterThan(int n) const { return IngStmtText.size() < n; }

  // Writes this language's row of the statement (alternate name and text trimmed; an empty
  // record writes nothing). 0, or 1 with the error text replaced by the failure's text.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int ingStmtKey, QString& errorText) const;
  // Reads the row of the statement key and this language (none: the record is emptied). 0, or
  // 1 with the error text replaced by the failure's text.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int ingStmtKey, QString& errorText);
  // The row write itself, raising daxLayer::CAPIException on failure.
  void InsertRow(const daxLayer::ConnectionPtr& conn, int ingStmtKey) const;

 private:
  int LanguageEnum;
  QString IngStmtAltName;
  QString IngStmtText;
  bool UserAdded;
};

class CIngredientStatementInfo {
 public:
  // Key -1 (never stored) and three empty records, each marked user-added.
  CIngredientStatementInfo() = default;
  CIngredientStatementInfo(const CIngredientStatementInfo&) = default;
  CIngredientStatementInfo& operator=(const CIngredientStatementInfo&) = default;
  virtual ~CIngredientStatementInfo() = default;

  // The record of language 2 or 3; any other language gives the English record.
  CISData& GetLanguageData(int language);
  const CISData& GetLanguageData(int language) const;
  CISData GetLanguageDataCopy(int language) const { return GetLanguageData(language); }
  void SetStatement(int language, bool userAdded, const QString& altName, const QString& text);
  QString GetAltName(int language) const { return GetLanguageData(language).GetAltName(); }
  QString GetText(int language, bool upper = false) const { return GetLanguageData(language).GetText(upper); }
  void SetAltName(const QString& altName, int language) { GetLanguageData(language).SetAltName(altName); }
  void SetText(const QString& text, int language) { GetLanguageData(language).SetText(text); }

  int GetIngStmtKey() const { return IngStmtKey; }
  // 0 is kept as -1.
  void SetIngStmtKey(int key) { IngStmtKey = key == 0 ? -1 : key; }

  // Key -1 and the three records emptied (their flags stay).
  void Clear();
  // False for a key below -1; otherwise whether all three records are valid.
  bool IsValid() const;
  bool IsEmpty() const;
  bool AreTextsShorterThan(int n) const;

  // Loads the statement of the record's key in all its languages (a key without rows leaves
  // the record cleared, key -1). Empties the error text first; 0 on success, else 1.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Rewrites the statement's rows under its key, one per language with an alternate name or a
  // text; a statement never stored draws a new key (even with no row to write). Empties the
  // error text first; 0, or 1 with the failure's text.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int IngStmtKey = -1;
  CISData English{1};
  CISData French{2};
  CISData Spanish{3};
};
