#pragma once
// The reference data set (measures, nutrients, field catalogue, groups, allergens, claims ...)
// kept as CSV files in the data folder, and its loading into a newly created database.
//
// A file is named after its table ("UMeasureInfo.csv"): UTF-8, an optional first line
// starting with '#' (where its facts come from), a header row of column names, then one line
// per row. Cells follow RFC 4180 quoting; an empty cell is NULL. The tables and their order
// are fixed here; a header may only name columns of its table, so every identifier that
// reaches SQL comes from the program or the database's own catalogue.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "database/DaxConnectionFwd.h"

namespace refdata {

// The data folder: the environment variable VARDOLIN_DATA_DIR when set, else the folder
// compiled into the program.
QString DataDirectory();

// The reference tables in loading order (parents before the rows that point at them).
QStringList TableNames();

// One parsed file.
struct CsvTable {
  QStringList header;
  QVector<QStringList> rows;
  QVector<int> lineNumbers;  // line of each row in the file, for messages
};

// Parses CSV text; false with the reason (and its line) for malformed text: an unclosed
// quote, a row whose cell count differs from the header's, a missing header.
bool ParseCsv(const QByteArray& bytes, CsvTable& out, QString& why);

// Inserts every file's rows into its table on the connection, in TableNames order, inside
// the caller's transaction. False with the reason on the first failure (missing file,
// unknown column, a cell that does not fit its column's type, a refused row).
bool Load(const daxLayer::ConnectionPtr& conn, const QString& dataDir, QString& errorText);

}  // namespace refdata
