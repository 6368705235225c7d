#include "labeloptions/MultiLingual.h"

#include "database/DaxLayer.h"

namespace {

const QString kUndefined = QStringLiteral("Undefined");

// Only the program's own language tables are ever named.
bool IsLanguageTable(const QString& table) {
  return table == QLatin1String("LabelOptionLanguage") || table == QLatin1String("LabelItemLanguage");
}

int RefuseTable(const QString& table, QString& errorText, const char* tag) {
  errorText += QStringLiteral("Not a language table: %1").arg(table) + QLatin1String(tag);
  return 1;
}

}  // namespace

void CUserLanguage::Clear() {
  m_servingSize.clear();
  m_servingsPerContainer.clear();
  m_alternateHeading.clear();
}

int CUserLanguage::LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table,
                              QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = " CUserLanguage::LoadFromDB ", .catchAll = "Unknown error in BaseFood", .adoErrors = false};
  if (!IsLanguageTable(table)) return RefuseTable(table, errorText, kBoundary.tag);
  Clear();
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, ownerKey, m_language, table, QStringLiteral("PrimaryKey"),
                                        QStringLiteral("LanguageEnum"), daxLayer::adLockOptimistic);
    if (rs->RecordCount() <= 0) return;
    short language = -1;
    daxLayer::GetField(rs, QStringLiteral("LanguageEnum"), language, short(-1));
    m_language = language;
    daxLayer::GetField(rs, QStringLiteral("ServingSize"), m_servingSize, QString());
    daxLayer::GetField(rs, QStringLiteral("ServingsPerContainer"), m_servingsPerContainer, QString());
    daxLayer::GetField(rs, QStringLiteral("AlternateHeading"), m_alternateHeading, QString());
  });
}

int CUserLanguage::SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table,
                            QString& errorText) const {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = " CUserLanguage::SaveToDB ", .catchAll = "Unknown error in BaseFood", .adoErrors = false};
  if (!IsLanguageTable(table)) return RefuseTable(table, errorText, kBoundary.tag);
  // The row of the language is replaced with bound statements of its own; an empty record
  // leaves no row, so a record emptied twice stays without rows.
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    daxLayer::DeleteFromTable(conn, ownerKey, m_language, QStringLiteral("PrimaryKey"), QStringLiteral("LanguageEnum"),
                              table);
    if (IsEmpty()) return;
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO %1 (PrimaryKey, LanguageEnum, ServingSize, "
                                                 "ServingsPerContainer, AlternateHeading) VALUES (?, ?, ?, ?, ?)")
                                      .arg(table),
                                  {ownerKey, m_language, m_servingSize, m_servingsPerContainer, m_alternateHeading});
  });
}

CUserLanguage* CMultiLingual::Record(int language) {
  switch (language) {
    case 1:
      return &m_english;
    case 2:
      return &m_french;
    case 3:
      return &m_spanish;
    default:
      return nullptr;
  }
}

const CUserLanguage* CMultiLingual::Record(int language) const {
  return const_cast<CMultiLingual*>(this)->Record(language);
}

void CMultiLingual::SetServingSize(const QString& text, int language) {
  if (CUserLanguage* record = Record(language)) record->SetServingSize(text);
}

void CMultiLingual::SetServingsPerContainer(const QString& text, int language) {
  if (CUserLanguage* record = Record(language)) record->SetServingsPerContainer(text);
}

void CMultiLingual::SetAlternateHeading(const QString& text, int language) {
  if (CUserLanguage* record = Record(language)) record->SetAlternateHeading(text);
}

QString CMultiLingual::GetServingSize(int language) const {
  const CUserLanguage* record = Record(language);
  return record ? record->GetServingSize() : kUndefined;
}

QString CMultiLingual::GetServingsPerContainer(int language) const {
  const CUserLanguage* record = Record(language);
  return record ? record->GetServingsPerContainer() : kUndefined;
}

QString CMultiLingual::GetAlternateHeading(int language) const {
  const CUserLanguage* record = Record(language);
  return record ? record->GetAlternateHeading() : kUndefined;
}

bool CMultiLingual::IsEmpty(int language) const {
  const CUserLanguage* record = Record(language);
  return record && record->IsEmpty();
}

void CMultiLingual::Clear() {
  m_english.Clear();
  m_french.Clear();
  m_spanish.Clear();
}

int CMultiLingual::LoadFromDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table,
                              QString& errorText) {
  Clear();
  for (CUserLanguage* record : {&m_english, &m_french, &m_spanish})
    if (int rc = record->LoadFromDB(conn, ownerKey, table, errorText)) return rc;
  return 0;
}

int CMultiLingual::SaveToDB(const daxLayer::ConnectionPtr& conn, int ownerKey, const QString& table,
                            QString& errorText) const {
  for (const CUserLanguage* record : {&m_english, &m_french, &m_spanish})
    if (int rc = record->SaveToDB(conn, ownerKey, table, errorText)) return rc;
  return 0;
}
