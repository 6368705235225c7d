/*
 * Writes, reads and deletes rows of the report tables with statements built from fixed column
 * lists. Each InsertReportRow overload turns its record into values in the order of ValueColumns,
 * and Insert puts the four keys in front and binds them all. ReadReportRows selects the same
 * columns and sorts the rows in memory. Values and columns are matched by position alone, so a
 * column list and the overload that fills it must change together. The image table has no overload
 * here and is only read and cleared.
 */
#include "database/PersistReportTables.h"

#include <algorithm>

#include "database/DaxRecordset.h"
#include "database/Transaction.h"

namespace CPersist {
using daxLayer::ConnectionPtr;

namespace {

// KeyValues and kKeyFilter follow this same order. All four keys are integers, so a swap in one of
// them would raise no type error and would simply address other rows.
const QStringList kKeyColumns{QStringLiteral("ReportKey"), QStringLiteral("OwnerId"), QStringLiteral("DataType"),
                              QStringLiteral("DocumentType")};
const QString kKeyFilter = QStringLiteral("ReportKey = ? AND OwnerId = ? AND DataType = ? AND DocumentType = ?");

QVariantList KeyValues(const ReportRowKeys& keys) {
  return {keys.reportKey, keys.ownerId, keys.dataType, keys.documentType};
}

// A null QString becomes an empty, non-null one, so that a text without content is kept apart from
// the null QVariant that stands for an unset value.
QVariant Text(const QString& text) { return text.isNull() ? QString(QLatin1String("")) : text; }
// A set text goes through Text, so an optional that holds a null QString still gives an empty
// text; only an empty optional gives NULL.
QVariant Optional(const std::optional<QString>& text) { return text ? Text(*text) : QVariant(); }
QVariant Optional(const std::optional<int>& number) { return number ? QVariant(*number) : QVariant(); }

// Gives Col1 to Col160, or Col1_type to Col160_type when the suffix is "_type".
QStringList CellColumns(const QString& suffix = QString()) {
  QStringList out;
  for (int i = 1; i <= kReportCellColumns; ++i) out << QStringLiteral("Col%1%2").arg(i).arg(suffix);
  return out;
}

// The table's columns after the four keys, fixed per table.
const QStringList& ValueColumns(ReportTable table) {
  // The lists are built on first use and then shared by later calls. This one has 1 + 160 + 160 =
  // 321 columns, all the captions before all the types.
  static const QStringList header =
      QStringList{QStringLiteral("ColumnCount")} + CellColumns() + CellColumns(QStringLiteral("_type"));
  // The cells end the list, so a row with fewer than 160 of them can leave the rest to the padding
  // in Insert.
  static const QStringList details =
      QStringList{QStringLiteral("RowType"),  QStringLiteral("RowOrder"), QStringLiteral("Person"),
                  QStringLiteral("DayName"),  QStringLiteral("Meal"),     QStringLiteral("Item"),
                  QStringLiteral("Component")} +
      CellColumns();
  static const QStringList recipe{QStringLiteral("Name"), QStringLiteral("ServingSize"), QStringLiteral("Weight")};
  static const QStringList person{
      QStringLiteral("Name"),   QStringLiteral("GenderKey"),        QStringLiteral("Age"), QStringLiteral("Height"),
      QStringLiteral("Weight"), QStringLiteral("ActivityLevelKey"), QStringLiteral("BMI")};
  static const QStringList analysis{
      QStringLiteral("Description"),  QStringLiteral("NutrientKey"),  QStringLiteral("NutrientType"),
      QStringLiteral("DisplayValue"), QStringLiteral("Per100gValue"), QStringLiteral("LabelValue"),
      QStringLiteral("LabelPercent"), QStringLiteral("RDI"),          QStringLiteral("PercentRDI")};
  static const QStringList label{QStringLiteral("Notes"), QStringLiteral("IngredientStatement"),
                                 QStringLiteral("AllergenStatement"), QStringLiteral("NutrientContentClaim")};
  static const QStringList image{QStringLiteral("ImageEnum"), QStringLiteral("ImageData")};
  switch (table) {
    case ReportTable::Header:
      return header;
    case ReportTable::Details:
      return details;
    case ReportTable::DocumentRecipe:
      return recipe;
    case ReportTable::DocumentPerson:
      return person;
    case ReportTable::Analysis:
      return analysis;
    case ReportTable::Label:
      return label;
    case ReportTable::Image:
      break;
  }
  return image;
}

// One INSERT per table: every column of the table, each value bound (NULL for an unset one).
void Insert(const ConnectionPtr& conn, ReportTable table, const ReportRowKeys& keys, const QVariantList& values) {
  const QStringList columns = kKeyColumns + ValueColumns(table);
  QStringList marks;
  marks.fill(QStringLiteral("?"), columns.size());
  // A list that is too short is filled up with NULL at its end: a details row with 3 cells has 4 +
  // 7 + 3 = 14 values and gets 157 more for its 171 columns. A list that is too long is not cut,
  // so callers must keep to the column count.
  QVariantList bound = KeyValues(keys) + values;
  while (bound.size() < columns.size()) bound << QVariant();
  // Only names from the fixed lists go into the statement text; the row's own values are bound.
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(ReportTableName(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
      bound);
}

// Tells Compare when it may go by value; a type not listed here, such as bool, is compared by its
// text.
bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

// NULL first, numbers by value, everything else by its text.
int Compare(const QVariant& a, const QVariant& b) {
  // If only a is null, this is 0 - 1 = -1 and a comes first; if both are null, it is 0 and the
  // next column decides.
  if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
  if (IsNumber(a) && IsNumber(b)) {
    // By value 9 comes before 10, while as text it would come after.
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Image data is compared byte by byte, since a conversion to text could make different pictures
  // look equal.
  if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
    return a.toByteArray().compare(b.toByteArray());
  return a.toString().compare(b.toString());
}

}  // namespace

QString ReportTableName(ReportTable table) {
  switch (table) {
    case ReportTable::Header:
      return QStringLiteral("ReportHeader");
    case ReportTable::Details:
      return QStringLiteral("ReportDetails");
    case ReportTable::DocumentRecipe:
      return QStringLiteral("ReportDocumentRecipe");
    case ReportTable::DocumentPerson:
      return QStringLiteral("ReportDocumentPerson");
    case ReportTable::Analysis:
      return QStringLiteral("ReportAnalysis");
    case ReportTable::Label:
      return QStringLiteral("ReportLabel");
    case ReportTable::Image:
      break;
  }
  return QStringLiteral("ReportImage");
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportHeaderRecord& row) {
  // ColumnCount is written in full; only the first 160 columns are described.
  QVariantList captions, types;
  for (int i = 0; i < kReportCellColumns; ++i) {
    // A type is kept only for a column that also has a caption: with columnCount 3, two captions
    // and three types, the third column gets neither.
    const bool described = i < row.columnCount && i < row.captions.size();
    // Both lists grow to 160 entries whatever the record holds. Without the nulls for undescribed
    // columns, the types would slide into the caption columns.
    captions << (described ? Text(row.captions[i]) : QVariant());
    types << (described && i < row.types.size() ? QVariant(row.types[i]) : QVariant());
  }
  Insert(conn, ReportTable::Header, keys, QVariantList{row.columnCount} + captions + types);
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportDetailsRecord& row) {
  QVariantList values{Optional(row.rowType), Optional(row.rowOrder), Optional(row.person),   Optional(row.dayName),
                      Optional(row.meal),    Optional(row.item),     Optional(row.component)};
  // An empty cell inside the list is stored as empty text, while the columns after the last given
  // cell become NULL.
  for (int i = 0; i < row.cells.size() && i < kReportCellColumns; ++i) values << Text(row.cells[i]);
  Insert(conn, ReportTable::Details, keys, values);
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportDocumentRecipeRecord& row) {
  Insert(conn, ReportTable::DocumentRecipe, keys, {Text(row.name), Text(row.servingSize), Text(row.weight)});
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportDocumentPersonRecord& row) {
  // The gender and activity level keys are plain ints, so a record that leaves them alone stores
  // 0, not NULL.
  Insert(conn, ReportTable::DocumentPerson, keys,
         {Text(row.name), row.genderKey, Text(row.age), Text(row.height), Text(row.weight), row.activityLevelKey,
          Text(row.bmi)});
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportAnalysisRecord& row) {
  // The nutrient key is no optional either: left alone, it is stored as -1.
  Insert(conn, ReportTable::Analysis, keys,
         {Text(row.description), row.nutrientKey, Optional(row.nutrientType), Optional(row.displayValue),
          Optional(row.per100gValue), Optional(row.labelValue), Optional(row.labelPercent), Optional(row.rdi),
          Optional(row.percentRdi)});
}

void InsertReportRow(const ConnectionPtr& conn, const ReportRowKeys& keys, const ReportLabelRecord& row) {
  Insert(conn, ReportTable::Label, keys,
         {Text(row.notes), Text(row.ingredientStatement), Text(row.allergenStatement), Text(row.nutrientContentClaim)});
}

ReportRows ReadReportRows(const ConnectionPtr& conn, ReportTable table, const ReportRowKeys& keys) {
  ReportRows out;
  out.columns = kKeyColumns + ValueColumns(table);
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT %1 FROM %2 WHERE %3")
          .arg(out.columns.join(QStringLiteral(", ")), ReportTableName(table), kKeyFilter),
      KeyValues(keys));
  for (; !rs->IsEOF(); rs->MoveNext()) {
    QVector<QVariant> row;
    row.reserve(out.columns.size());
    // Reading by index works because the SELECT names its columns in the order of out.columns.
    for (int i = 0; i < out.columns.size(); ++i) row << rs->Value(i);
    out.rows << row;
  }
  // The four keys are equal in all these rows, so the value columns decide: details rows go by
  // RowType, then RowOrder, and so on.
  std::sort(out.rows.begin(), out.rows.end(), [](const QVector<QVariant>& a, const QVector<QVariant>& b) {
    for (int i = 0; i < a.size() && i < b.size(); ++i)
      if (const int c = Compare(a[i], b[i]); c != 0) return c < 0;
    // Rows that are equal throughout must not count as less, or std::sort would lose the strict
    // ordering it requires.
    return false;
  });
  return out;
}

void DeleteReportRows(const ConnectionPtr& conn, ReportTable table, const ReportRowKeys& keys) {
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM %1 WHERE %2").arg(ReportTableName(table), kKeyFilter),
                                KeyValues(keys));
}

void ClearReportRows(const ConnectionPtr& conn, const ReportRowKeys& keys) {
  // The shared transaction keeps a failure partway from leaving the report cleared in some tables
  // and present in others.
  daxLayer::InTransaction(conn, [&] {
    for (ReportTable table : kReportTables) DeleteReportRows(conn, table, keys);
  });
}

void DeleteUserReportRows(const ConnectionPtr& conn, int ownerId) {
  // Every start and every end of the program clears the user's rows, which are seldom there:
  // one look at the tables instead of a delete from each in a transaction.
  QStringList probes;
  QVariantList owners;
  for (ReportTable table : kReportTables) {
    probes << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE OwnerId = ?)").arg(ReportTableName(table));
    // Each probe has its own mark, so the owner is bound once per table.
    owners << ownerId;
  }
  const auto held =
      daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT ") + probes.join(QStringLiteral(" OR ")), owners);
  // The probes joined by OR give one value, and false means no table holds a row of the owner.
  // Should the look return no row at all, the deletes still run.
  if (!held->IsEOF() && !held->Value(0).toBool()) return;
  daxLayer::InTransaction(conn, [&] {
    for (ReportTable table : kReportTables)
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("DELETE FROM %1 WHERE OwnerId = ?").arg(ReportTableName(table)), {ownerId});
  });
}

}  // namespace CPersist
