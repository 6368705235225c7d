#pragma once
// The data of an additional report, as the report windows ask for it: the rows of the report's
// kind written for a recipe or person (the transfers of AdditionalReportKinds.h), the header
// bitmap and the recipe card's nutrition facts panel stored as report images, and the report's
// rows read back for the renderer. Windows never hold a connection: every call here opens its
// own through the document host, and the owner of the rows is always the current login's, so a
// report never shows another user's rows.
#include <QByteArray>
#include <QString>
#include <array>

#include "database/PersistReportTables.h"
#include "util/LongVector.h"

class CBaseFoodInterface;
class CPreferences;

namespace importexport {

// The size of the header bitmap on the page, in twips (1440 per inch).
struct ReportHeaderSize {
  int width = 0;
  int height = 0;
};

// The report key (the item's key plus the data type), the document type (2 a recipe, 3 a
// person) and the number of days of the analysis (1 for a recipe; the diet-log days included
// in the analysis for a person).
struct ReportDocumentInfo {
  int reportKey = 0;
  int documentType = 0;
  int numberOfDays = 1;
};
// False for an item that is neither a recipe nor a person.
bool GetReportDocumentInfo(const CBaseFoodInterface& item, int dataType, ReportDocumentInfo& info);

// A header bitmap file larger than this is refused before it is read.
inline constexpr qint64 kMaxReportBitmapBytes = 16 * 1024 * 1024;

// The size on the page of a .bmp file image: its pixels at its resolution (72 dots per inch when
// a resolution field is 0 or less), or the override size of the preferences when
// AdditionalRptsOverrideHeaderBitmapSize is 1. False with a warning for bytes that are not a
// whole bitmap ("BM", the file header and a complete info header with a positive size).
bool MeasureReportBitmap(const QByteArray& data, const CPreferences& prefs, ReportHeaderSize& size, QString& warning);
// The page size of a bitmap's bytes at their own resolution, no override (the panel picture).
bool MeasureReportBitmap(const QByteArray& data, ReportHeaderSize& size);
// Reads and measures the header bitmap file; false with a warning when it cannot be read, is
// larger than kMaxReportBitmapBytes or is no bitmap.
bool ReadReportBitmap(const QString& path, const CPreferences& prefs, QByteArray& data, ReportHeaderSize& size,
                      QString& warning);

// Writes the report's rows for the item (a recipe or a person) and, for a recipe card, its
// panel picture; then, with AdditionalRptsHdrShowBitmap 1, stores the header bitmap and gives
// its size. The report's nutrients are the nutrients to view, unless the caller names others
// (the single nutrient report its one). Transfer failures are shown and do not stop it; false
// after a failure it has shown (no connection, a failed panel picture), or for an item that is
// no recipe or person.
bool UpdateAdditionalReportData(CBaseFoodInterface& item, int dataType, ReportHeaderSize& headerSize,
                                const CLongVector* nutrientKeys = nullptr);

// The rows of one report in the seven tables (kReportTables order), for the current login.
struct AdditionalReportRows {
  CPersist::ReportRowKeys keys;
  std::array<CPersist::ReportRows, std::size(CPersist::kReportTables)> tables;
  const CPersist::ReportRows& Table(CPersist::ReportTable table) const { return tables[static_cast<int>(table)]; }
  // The value of a column of a row of the table; null when either is missing.
  QVariant Value(CPersist::ReportTable table, int row, const QString& column) const;
  // The image of the kind (1 header, 2 panel); empty when none is stored.
  QByteArray Image(int imageKind) const;
};
// Reads the report of the item and data type; false with the reason when there is no
// connection or the read failed.
bool ReadAdditionalReportRows(const CBaseFoodInterface& item, int dataType, AdditionalReportRows& rows,
                              QString& errorText);

}  // namespace importexport
