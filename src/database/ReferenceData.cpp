/*
 * Fills the reference tables of a database from one CSV file per table. Load walks the names from
 * TableNames in order and hands each file to LoadTable, which parses it with ParseCsv, matches the
 * header to the columns the database reports, turns each cell into its column's type and inserts
 * row by row. The first failure ends the whole load, and its reason travels back up through the
 * string arguments. Nothing here begins or rolls back a transaction, so rows inserted before a
 * failure stay until the caller undoes them.
 */
#include "database/ReferenceData.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include "database/DaxConnection.h"
#include "database/DaxRecordset.h"

#ifndef VARDOLIN_DATA_DIR
// A build that defines the macro itself keeps its own value; this only lets the code compile
// without one.
#define VARDOLIN_DATA_DIR ""
#endif

namespace refdata {

QString DataDirectory() {
  const QString fromEnv = qEnvironmentVariable("VARDOLIN_DATA_DIR");
  // A variable that is set but empty counts as not set, and the compiled folder is used.
  if (!fromEnv.isEmpty()) return fromEnv;
  return QString::fromUtf8(VARDOLIN_DATA_DIR);
}

QStringList TableNames() {
  // Each name serves both as the file's name and as the table in the SQL text, so the two must
  // change together.
  return {QStringLiteral("ProductCode"),
          QStringLiteral("Supplier"),
          QStringLiteral("UYieldInfo"),
          QStringLiteral("UGenderInfo"),
          QStringLiteral("UActivityLevelInfo"),
          QStringLiteral("UActivityInfo"),
          QStringLiteral("UNutrientGroupInfo"),
          QStringLiteral("UNutrientInfo"),
          QStringLiteral("UMeasureInfo"),
          QStringLiteral("UFieldInfo"),
          QStringLiteral("UBaseFoodGroupInfo"),
          QStringLiteral("UBaseFoodGroupTree"),
          QStringLiteral("UAllergenText"),
          QStringLiteral("HACCP"),
          QStringLiteral("URecipeHACCPInfo"),
          QStringLiteral("URecipeHACCPTree"),
          QStringLiteral("UNutrientContentClaim"),
          QStringLiteral("UClaimNutrientInfo"),
          QStringLiteral("UApplicationText"),
          QStringLiteral("ULabelDisplayRule"),
          QStringLiteral("ULabelDisplayOption"),
          QStringLiteral("ULabelDisplayEnum")};
}

// One pass over the characters collects the records and the line each began on; only then is the
// header split off and every row's width checked against it. Rows are handed out only when the
// whole text is well formed.
bool ParseCsv(const QByteArray& bytes, CsvTable& out, QString& why) {
  out = CsvTable{};
  QString text = QString::fromUtf8(bytes);
  // A byte order mark left in place would hide a leading '#' or become part of the first column's
  // name.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

  QVector<QStringList> records;
  QVector<int> lines;
  QStringList record;
  QString cell;
  bool inQuotes = false;
  // Tells a quoted empty cell from no cell at all: a line holding only "" is a record with one
  // empty cell, while a blank line is skipped. It also catches text that follows a closing quote.
  bool cellWasQuoted = false;
  bool atRecordStart = true;
  bool commentLine = false;
  int line = 1;
  int recordLine = 1;

  auto endCell = [&] {
    record << cell;
    cell.clear();
    cellWasQuoted = false;
  };
  auto endRecord = [&] {
    if (commentLine) {
      commentLine = false;
    } else if (!(record.isEmpty() && cell.isEmpty() && !cellWasQuoted)) {
      // The last cell of a line has no comma after it, so it is added here: "a," gives two cells,
      // the second one empty.
      endCell();
      records << record;
      lines << recordLine;
    }
    record.clear();
    cell.clear();
    cellWasQuoted = false;
    atRecordStart = true;
  };

  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (atRecordStart) {
      recordLine = line;
      atRecordStart = false;
      // A comment is allowed only before the header.
      if (c == QLatin1Char('#') && records.isEmpty()) commentLine = true;
    }
    // Comment text is passed over before quotes are looked at, so a quote in it opens no cell.
    if (commentLine) {
      if (c == QLatin1Char('\n')) {
        ++line;
        endRecord();
      }
      continue;
    }
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        // Two quotes inside a quoted cell stand for one: "a""b" reads as a"b, and the second quote
        // is stepped over.
        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
          cell += QLatin1Char('"');
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        if (c == QLatin1Char('\n')) ++line;
        cell += c;
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      // A quote may only open a cell. Even a space before it is already cell text, so the line is
      // refused.
      if (!cell.isEmpty() || cellWasQuoted) {
        why = QStringLiteral("line %1: a quote inside an unquoted cell").arg(line);
        return false;
      }
      inQuotes = true;
      cellWasQuoted = true;
    } else if (c == QLatin1Char(',')) {
      endCell();
    } else if (c == QLatin1Char('\r')) {
      // Line ends may be CR LF; a lone CR is dropped as well.
    } else if (c == QLatin1Char('\n')) {
      ++line;
      endRecord();
    } else {
      if (cellWasQuoted) {
        why = QStringLiteral("line %1: text after a closing quote").arg(line);
        return false;
      }
      cell += c;
    }
  }
  if (inQuotes) {
    // An unclosed quote swallows the rest of the text, so the record's first line is named, not
    // the line reached.
    why = QStringLiteral("line %1: a quoted cell is not closed").arg(recordLine);
    return false;
  }
  // Ends a last line that has no line break; after a final line break there is nothing left to
  // end.
  if (!atRecordStart) endRecord();

  if (records.isEmpty()) {
    why = QStringLiteral("no header row");
    return false;
  }
  out.header = records.takeFirst();
  // Keeps the line numbers in step with the rows once the header is taken out.
  lines.removeFirst();
  for (QString& h : out.header) h = h.trimmed();
  for (int r = 0; r < records.size(); ++r) {
    if (records[r].size() != out.header.size()) {
      why = QStringLiteral("line %1: %2 cells where the header names %3")
                .arg(lines[r])
                .arg(records[r].size())
                .arg(out.header.size());
      return false;
    }
  }
  out.rows = records;
  out.lineNumbers = lines;
  return true;
}

namespace {

// The value of one cell for its column's type; false when the text does not fit the type.
bool CellValue(const QString& text, const QSqlField& field, QVariant& value) {
  const QMetaType type = field.metaType();
  if (text.isEmpty()) {
    // A NULL that still carries the column's type. A quoted empty cell ends up here too, since the
    // parser does not pass on whether a cell was quoted.
    value = QVariant(type);
    return true;
  }
  // Numbers are read the same way whatever the machine's regional settings, with a point for
  // decimals.
  const QLocale c = QLocale::c();
  bool ok = true;
  switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
      value = c.toInt(text.trimmed(), &ok);
      break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      value = c.toLongLong(text.trimmed(), &ok);
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      value = c.toDouble(text.trimmed(), &ok);
      break;
    case QMetaType::Bool: {
      const QString t = text.trimmed().toLower();
      ok = t == QLatin1String("1") || t == QLatin1String("0") || t == QLatin1String("true") ||
           t == QLatin1String("false");
      value = (t == QLatin1String("1") || t == QLatin1String("true"));
      break;
    }
    default:
      // Text keeps its leading and trailing spaces, unlike the numbers above.
      value = text;
      break;
  }
  // A failed number conversion leaves 0 in the value, so only this result tells it from a real 0.
  return ok;
}

// The file is parsed and its header matched before the first insert, so a failure in either leaves
// the table untouched.
bool LoadTable(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& path, QString& why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
  }
  CsvTable csv;
  if (!ParseCsv(file.readAll(), csv, why)) {
    why = QStringLiteral("%1: %2").arg(path, why);
    return false;
  }

  // The columns and their types as the database reports them for the table.
  QSqlRecord columns;
  try {
    // The condition is never true: the query returns no rows, only the description of the columns.
    columns =
        conn->Run(QStringLiteral("ReferenceData"), QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
  } catch (const daxLayer::CAPIException& e) {
    why = QStringLiteral("%1: %2").arg(path, e.GetMessageString().trimmed());
    return false;
  }
  // The identifiers of the statement are the database's own column names.
  QVector<QSqlField> fields;
  QStringList names;
  // Fields and names are gathered in header order, so index i means the same column in both and in
  // each row's cells. Columns the header leaves out are not in the INSERT and get the database's
  // default.
  for (const QString& h : csv.header) {
    int found = -1;
    for (int i = 0; i < columns.count(); ++i)
      if (columns.fieldName(i).compare(h, Qt::CaseInsensitive) == 0) found = i;
    if (found < 0) {
      why = QStringLiteral("%1: table %2 has no column \"%3\"").arg(path, table, h);
      return false;
    }
    fields << columns.field(found);
    names << columns.fieldName(found);
  }
  QStringList marks;
  for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  // One text serves every row; the cells are bound as values and never become part of the SQL.
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

  for (int r = 0; r < csv.rows.size(); ++r) {
    QVariantList values;
    for (int i = 0; i < fields.size(); ++i) {
      QVariant v;
      // The index stays in range because ParseCsv has refused any row whose cell count differs
      // from the header's.
      if (!CellValue(csv.rows[r][i], fields[i], v)) {
        why = QStringLiteral("%1 line %2: \"%3\" does not fit column %4")
                  .arg(path)
                  .arg(csv.lineNumbers[r])
                  .arg(csv.rows[r][i], names[i]);
        return false;
      }
      values << v;
    }
    try {
      daxLayer::ExecuteSQLnoResults(conn, sql, values);
    } catch (const daxLayer::CAPIException& e) {
      why = QStringLiteral("%1 line %2: %3").arg(path).arg(csv.lineNumbers[r]).arg(e.GetMessageString().trimmed());
      return false;
    }
  }
  return true;
}

}  // namespace

bool Load(const daxLayer::ConnectionPtr& conn, const QString& dataDir, QString& errorText) {
  // The empty path is tested by itself because QDir takes it for the current directory, which
  // exists.
  if (dataDir.isEmpty() || !QDir(dataDir).exists()) {
    errorText = QStringLiteral("The reference data folder \"%1\" does not exist (set VARDOLIN_DATA_DIR).").arg(dataDir);
    return false;
  }
  const QDir dir(dataDir);
  for (const QString& table : TableNames()) {
    QString why;
    if (!LoadTable(conn, table, dir.filePath(table + QStringLiteral(".csv")), why)) {
      errorText = QStringLiteral("Loading the reference data failed: %1").arg(why);
      return false;
    }
  }
  return true;
}

}  // namespace refdata
