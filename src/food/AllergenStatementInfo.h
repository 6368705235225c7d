#pragma once
// The stored allergen statement of an item: one text per statement language (1 English,
// 2 French, 3 Spanish), such as "Contains milk, eggs.".
#include <QString>
#include <vector>

#include "database/DaxConnectionFwd.h"

class CASData {
 public:
  explicit CASData(int language) : LanguageEnum(language) {}
  CASData(const CASData&) = default;
  CASData& operator=(const CASData&) = default;
  virtual ~CASData() = default;

  int GetLanguage() const { return LanguageEnum; }
  void SetLanguage(int language) { LanguageEnum = language; }
  // The text, upper-cased when asked (the record keeps its case).
  QString GetText(bool upper = false) const { return upper ? AllergenStatement.toUpper() : AllergenStatement; }
  void SetText(const QString& text) { AllergenStatement = text; }
  void Clear() { AllergenStatement.clear(); }
  bool IsValid() const { return LanguageEnum >= 1 && LanguageEnum <= 3; }

  // The item's row of this language in RecipeAllergenStatement: written (an empty text removes
  // it) or read (no row empties the text). 0, or 1 with the failure's text.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const;
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);

 private:
  int LanguageEnum;
  QString AllergenStatement;
};

class CAllergenStatementInfo {
 public:
  // The records of the languages 1, 2 and 3 in that order, with empty texts.
  CAllergenStatementInfo() : Records{CASData(1), CASData(2), CASData(3)} {}
  CAllergenStatementInfo(const CAllergenStatementInfo&) = default;
  CAllergenStatementInfo& operator=(const CAllergenStatementInfo&) = default;
  virtual ~CAllergenStatementInfo() = default;

  // Sets the text of the first record of the language; nothing when there is none.
  void SetText(const QString& text, int language);
  // The text a file gives for a stored text: the file's, except that a part of it (the statement
  // before a "|", the additional one after it) that is only a part of the stored text upper-cased,
  // as a display preference wrote it out, is that stored part. So a text read back from an export
  // never takes the display's case for the user's own.
  static QString TextKeepingStoredCase(const QString& fileText, const QString& stored);
  // The text of the first record of the language; "not found" when there is none.
  QString GetText(int language, bool upper = false) const;
  // Empties every text; the languages stay.
  void Clear();
  // Exactly three records, each valid.
  bool IsValid() const;
  // No record at all (the texts are not looked at).
  bool IsEmpty() const { return Records.empty(); }

  // Every record's row, in list order; the first failure ends the load or save.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const;

  int GetCount() const { return static_cast<int>(Records.size()); }
  CASData& GetAt(int index) { return Records[static_cast<size_t>(index)]; }
  const CASData& GetAt(int index) const { return Records[static_cast<size_t>(index)]; }

 private:
  std::vector<CASData> Records;
};
