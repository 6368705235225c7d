/*
 * Reads the database's version record and orders dotted version texts. The record fills the
 * object's four fields, and LoadOnce keeps a copy of the object with the connection, so
 * ForgetLoaded must run after the record changes. Texts are ordered either field by field or
 * through one weighted number, and the two can disagree for texts of unusual shape.
 */
#include "database/DBVersion.h"

#include <QStringList>

#include "database/DaxException.h"
#include "database/DaxFields.h"
#include "database/DaxRecordset.h"
#include "database/PersistError.h"
#include "platform/WholeNumber.h"

namespace {

// Compares instead of subtracting, since the difference of two clamped extremes would overflow an
// int.
int Compare(int a, int b) { return a > b ? 1 : (a < b ? -1 : 0); }

}  // namespace

int CDBVersion::GetMajorNumber(const QString& version) {
  const qsizetype dot = version.indexOf(u'.');
  return platform::StrToLong(dot < 0 ? QStringView(version) : QStringView(version).left(dot));
}

// The text after the first dot may hold further dots; reading stops there, so 8.1.2 gives 1.
int CDBVersion::GetMinorNumber(const QString& version) {
  const qsizetype dot = version.indexOf(u'.');
  return dot < 0 ? 0 : platform::StrToLong(QStringView(version).mid(dot + 1));
}

int CDBVersion::GetBuildNumber(const QString& version) {
  if (version.count(u'.') < 2) return 0;
  return platform::StrToLong(QStringView(version).mid(version.lastIndexOf(u'.') + 1));
}

// Skipping empty pieces moves later ones up: 8..2 gives 8,002,000, though GetMinorNumber reads 0.
// A piece of 1000 or more carries: 8.1000 gives 9,000,000.
std::uint32_t CDBVersion::VersionNumber(const QString& version) {
  static const std::uint32_t weights[3] = {1000000u, 1000u, 1u};
  const QStringList pieces = version.split(u'.', Qt::SkipEmptyParts);
  std::uint32_t number = 0;
  for (int i = 0; i < pieces.size() && i < 3; ++i)
    number += static_cast<std::uint32_t>(platform::StrToLong(pieces[i])) * weights[i];
  return number;
}

int CDBVersion::CompareVersionTexts(const QString& a, const QString& b) {
  if (int c = Compare(GetMajorNumber(a), GetMajorNumber(b))) return c;
  if (int c = Compare(GetMinorNumber(a), GetMinorNumber(b))) return c;
  return Compare(GetBuildNumber(a), GetBuildNumber(b));
}

int CDBVersion::CompareStructureVersion(const CDBVersion& other) const {
  return CompareVersionTexts(m_structureVersion, other.m_structureVersion);
}
int CDBVersion::CompareStructureVersion(const QString& version) const {
  return CompareVersionTexts(m_structureVersion, version);
}
int CDBVersion::CompareNutrientVersion(const CDBVersion& other) const {
  return CompareVersionTexts(m_nutrientVersion, other.m_nutrientVersion);
}
int CDBVersion::CompareNutrientVersion(const QString& version) const {
  return CompareVersionTexts(m_nutrientVersion, version);
}

bool CDBVersion::IsStructureVersionAbove(const QString& version) const {
  return VersionNumber(version) < GetStructureVersionNumber();
}

int CDBVersion::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " CDBVersion::LoadFromDB "}, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM UDatabaseVersion"));
    if (rs->IsEOF()) throw daxLayer::CAPIException(QStringLiteral("No database version record."));
    daxLayer::GetField(rs, QStringLiteral("StructureVersion"), m_structureVersion, QString());
    daxLayer::GetField(rs, QStringLiteral("StructureDate"), m_structureDate);
    daxLayer::GetField(rs, QStringLiteral("NutrientVersion"), m_nutrientVersion, QString());
    daxLayer::GetField(rs, QStringLiteral("NutrientDate"), m_nutrientDate);
  });
}

int CDBVersion::LoadOnce(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (!conn) return LoadFromDB(conn, errorText);
  // Held by reference, so the assignment after a successful load fills the connection's own entry.
  std::any& kept = conn->Kept(QStringLiteral("CDBVersion"));
  if (const auto* version = std::any_cast<CDBVersion>(&kept)) {
    *this = *version;
    return 0;
  }
  const int result = LoadFromDB(conn, errorText);
  if (result == 0) kept = *this;
  return result;
}

void CDBVersion::ForgetLoaded(const daxLayer::ConnectionPtr& conn) {
  // The key must match the one in LoadOnce; an emptied entry makes its any_cast give null, which
  // leads to a fresh read.
  if (conn) conn->Kept(QStringLiteral("CDBVersion")).reset();
}

namespace CPersist {

// Runs outside RunPersist, so a failure reaches the caller as an exception; unlike in LoadFromDB,
// a missing record is no failure.
QString CreatingProgramVersion(const daxLayer::ConnectionPtr& conn) {
  QString program;
  auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT ProgramVersion FROM UDatabaseVersion"));
  if (!rs->IsEOF()) daxLayer::GetField(rs, QStringLiteral("ProgramVersion"), program, QString());
  return program;
}

}  // namespace CPersist
