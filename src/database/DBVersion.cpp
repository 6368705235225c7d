#include "database/DBVersion.h"

#include <QStringList>
#include <limits>

#include "database/DaxException.h"
#include "database/DaxFields.h"
#include "database/DaxRecordset.h"
#include "database/PersistError.h"

namespace {

// The C run time's atoi on a piece of text, clamped to the 32-bit range.
int Atoi(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  std::int64_t value = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    value = value * 10 + (s[i].unicode() - u'0');
    if (value > std::int64_t(std::numeric_limits<int>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int Compare(int a, int b) { return a > b ? 1 : (a < b ? -1 : 0); }

}  // namespace

int CDBVersion::GetMajorNumber(const QString& version) {
  const qsizetype dot = version.indexOf(u'.');
  return Atoi(dot < 0 ? QStringView(version) : QStringView(version).left(dot));
}

int CDBVersion::GetMinorNumber(const QString& version) {
  const qsizetype dot = version.indexOf(u'.');
  return dot < 0 ? 0 : Atoi(QStringView(version).mid(dot + 1));
}

int CDBVersion::GetBuildNumber(const QString& version) {
  if (version.count(u'.') < 2) return 0;
  return Atoi(QStringView(version).mid(version.lastIndexOf(u'.') + 1));
}

std::uint32_t CDBVersion::VersionNumber(const QString& version) {
  static const std::uint32_t weights[3] = {1000000u, 1000u, 1u};
  const QStringList pieces = version.split(u'.', Qt::SkipEmptyParts);
  std::uint32_t number = 0;
  for (int i = 0; i < pieces.size() && i < 3; ++i)
    number += static_cast<std::uint32_t>(Atoi(pieces[i])) * weights[i];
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
