#pragma once
// The database's version record: which version of the table structure and of the maker's
// nutrient data the database holds, with the date of each, and comparisons of dotted version
// texts.
//
// Fields of a version text, each read like the C run time's atoi (leading blanks, a sign,
// the digits up to the first other character; no digits give 0; out of range clamps):
//   major  the text before the first dot, or the whole text
//   minor  the number after the first dot; 0 without a dot
//   build  the number after the last dot of a text with two or more dots; 0 otherwise
// A missing field counts as 0, so 8, 8.0 and 8.0.0 are equal, and 8.1 equals 8.1.0.
//
// The version number of a text weighs its first three dot-separated numbers (empty pieces
// skipped) by 1,000,000, 1,000 and 1, as an unsigned 32-bit value: 8.1.2 is 8,001,002.
#include <QString>
#include <cstdint>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"

class CDBVersion {
 public:
  CDBVersion() = default;
  virtual ~CDBVersion() = default;

  // Reads the first row of UDatabaseVersion. 0 loaded; 1 failed, with the failure's text, the
  // tag " CDBVersion::LoadFromDB " and the connection's provider errors appended to
  // errorText. A database without a version record fails with "No database version record."
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // LoadFromDB once per connection: the first successful read is kept with the connection, and
  // later calls on it take that. A failed read is not kept.
  int LoadOnce(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // What LoadOnce kept with the connection is read again next time (the record has changed).
  static void ForgetLoaded(const daxLayer::ConnectionPtr& conn);

  QString GetStructureVersion() const { return m_structureVersion; }
  QString GetNutrientVersion() const { return m_nutrientVersion; }
  SYSTEMTIME GetStructureDate() const { return m_structureDate; }
  SYSTEMTIME GetNutrientDate() const { return m_nutrientDate; }

  static int GetMajorNumber(const QString& version);
  static int GetMinorNumber(const QString& version);
  static int GetBuildNumber(const QString& version);
  static std::uint32_t VersionNumber(const QString& version);

  // 1 when a lies above b, -1 below, 0 equal (field by field: major, minor, build).
  static int CompareVersionTexts(const QString& a, const QString& b);

  int CompareStructureVersion(const CDBVersion& other) const;
  int CompareStructureVersion(const QString& version) const;
  int CompareNutrientVersion(const CDBVersion& other) const;
  int CompareNutrientVersion(const QString& version) const;

  int GetStructureMajor() const { return GetMajorNumber(m_structureVersion); }
  int GetStructureMinor() const { return GetMinorNumber(m_structureVersion); }
  int GetStructureBuild() const { return GetBuildNumber(m_structureVersion); }
  int GetNutrientMajor() const { return GetMajorNumber(m_nutrientVersion); }
  int GetNutrientMinor() const { return GetMinorNumber(m_nutrientVersion); }
  int GetNutrientBuild() const { return GetBuildNumber(m_nutrientVersion); }

  std::uint32_t GetStructureVersionNumber() const { return VersionNumber(m_structureVersion); }
  std::uint32_t GetNutrientVersionNumber() const { return VersionNumber(m_nutrientVersion); }

  // True when the structure version lies strictly above the given version (by number).
  bool IsStructureVersionAbove(const QString& version) const;

 private:
  SYSTEMTIME m_structureDate{};  // all members 0 until loaded
  QString m_structureVersion = QStringLiteral("0");
  SYSTEMTIME m_nutrientDate{};
  QString m_nutrientVersion = QStringLiteral("0");
};

namespace CPersist {

// The version of the program that made the database (ProgramVersion of its version record);
// empty without a record. Throws daxLayer::CAPIException when the record cannot be read.
QString CreatingProgramVersion(const daxLayer::ConnectionPtr& conn);

}  // namespace CPersist
