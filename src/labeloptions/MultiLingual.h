#pragma once
// The texts a label prints in each label language: serving size, servings per container and an
// alternate heading, one record for each of English (1), French (2) and Spanish (3). Label
// options and label items keep one each.
#include <QString>

#include "database/DaxConnectionFwd.h"

class CUserLanguage {
 public:
  explicit CUserLanguage(int language) : m_language(language) {}
  virtual ~CUserLanguage() = default;

  int GetLanguageEnum() const { return m_language; }
  void SetLanguageEnum(int language) { m_language = language; }
  QString GetServingSize() const { return m_servingSize; }
  void SetServingSize(const QString& text) { m_servingSize = text; }
  QString GetServingsPerContainer() const { return m_servingsPerContainer; }
  void SetServingsPerContainer(const QString& text) { m_servingsPerContainer = text; }
  QString GetAlternateHeading() const { return m_alternateHeading; }
  void SetAlternateHeading(const QString& text) { m_alternateHeading = text; }

  bool IsEmpty() const {
    return m_servingSize.isEmpty() && m_servingsPerContainer.isEmpty() && m_alternateHeading.isEmpty();
  }
  void Clear();
  // The language lies in 0-3.
  bool IsValid() const { return m_language >= 0 && m_language <= 3; }

  // The row of (PrimaryKey = ownerKey, LanguageEnum = the record's language) of the table.
  // 0, or 1 with the failure's text appended to errorText.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table, QString& errorText);
  // Writes the row (adds or updates it); an empty record removes its row.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table, QString& errorText) const;

 private:
  int m_language;
  QString m_servingSize;
  QString m_servingsPerContainer;
  QString m_alternateHeading;
};

class CMultiLingual {
 public:
  CMultiLingual() = default;
  virtual ~CMultiLingual() = default;
  CMultiLingual(const CMultiLingual&) = default;
  CMultiLingual& operator=(const CMultiLingual&) = default;

  // A language other than 1, 2 and 3 stores nothing.
  void SetServingSize(const QString& text, int language);
  void SetServingsPerContainer(const QString& text, int language);
  void SetAlternateHeading(const QString& text, int language);
  // "Undefined" for a language other than 1, 2 and 3.
  QString GetServingSize(int language) const;
  QString GetServingsPerContainer(int language) const;
  QString GetAlternateHeading(int language) const;
  // False for a language other than 1, 2 and 3.
  bool IsEmpty(int language) const;
  void Clear();
  bool IsValid() const { return m_english.IsValid() && m_french.IsValid() && m_spanish.IsValid(); }

  // English, French, Spanish in that order; the first failure ends the walk and gives 1.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table, QString& errorText);
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table, QString& errorText) const;

 private:
  CUserLanguage* Record(int language);
  const CUserLanguage* Record(int language) const;

  CUserLanguage m_english{1};
  CUserLanguage m_french{2};
  CUserLanguage m_spanish{3};
};
