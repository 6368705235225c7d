#pragma once
// The rows of the report tables, which the additional reports read: writes of plain row
// records, reads and deletes of one report's rows, and the delete of a user's rows.
//
// A report's rows are named by four keys (ReportRowKeys). Every statement binds all of its
// values and names the owner, so one login never reads, writes or clears another's rows; the
// owner comes from the application (the current login's own key), never from a file or a
// user's entry. Failures raise daxLayer::CAPIException; the callers decide what to report.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

// The seven report tables, in the order a report's rows are cleared.
enum class ReportTable { Header, Details, DocumentRecipe, DocumentPerson, Analysis, Label, Image };
inline constexpr ReportTable kReportTables[] = {
    ReportTable::Header,   ReportTable::Details, ReportTable::DocumentRecipe, ReportTable::DocumentPerson,
    ReportTable::Analysis, ReportTable::Label,   ReportTable::Image};
// The table's name ("ReportHeader", ...).
QString ReportTableName(ReportTable table);

// At most this many cells a detail row and column descriptions a header row hold.
inline constexpr int kReportCellColumns = 160;

// The keys of one report's rows: the report key (the item's key plus the data type), the owner
// (the current login's key), the data type (1 to 8) and the document type (2 a recipe, 3 a
// person).
struct ReportRowKeys {
  int reportKey = 0;
  int ownerId = 0;
  int dataType = 0;
  int documentType = 0;
};
inline constexpr int kRecipeDocument = 2;
inline constexpr int kPersonDocument = 3;

// A ReportHeader row: the number of columns (written in full) and, for the first 160 columns,
// the caption and the type of each.
struct ReportHeaderRecord {
  int columnCount = 0;
  QStringList captions;
  QVector<int> types;
};

// A ReportDetails row. Columns left unset stay NULL; cells beyond the 160th are not written.
struct ReportDetailsRecord {
  std::optional<int> rowType;
  std::optional<int> rowOrder;
  std::optional<QString> person;
  std::optional<QString> dayName;
  std::optional<QString> meal;
  std::optional<QString> item;
  std::optional<QString> component;
  QStringList cells;
};

struct ReportDocumentRecipeRecord {
  QString name;
  QString servingSize;
  QString weight;
};

struct ReportDocumentPersonRecord {
  QString name;
  int genderKey = 0;
  QString age;
  QString height;
  QString weight;
  int activityLevelKey = 0;
  QString bmi;
};

// A ReportAnalysis row; columns left unset stay NULL.
struct ReportAnalysisRecord {
  QString description;
  int nutrientKey = -1;
  std::optional<int> nutrientType;
  std::optional<QString> displayValue;
  std::optional<QString> per100gValue;
  std::optional<QString> labelValue;
  std::optional<QString> labelPercent;
  std::optional<QString> rdi;
  std::optional<QString> percentRdi;
};

struct ReportLabelRecord {
  QString notes;
  QString ingredientStatement;
  QString allergenStatement;
  QString nutrientContentClaim;
};

void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys, const ReportHeaderRecord& row);
void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys, const ReportDetailsRecord& row);
void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys,
                     const ReportDocumentRecipeRecord& row);
void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys,
                     const ReportDocumentPersonRecord& row);
void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys, const ReportAnalysisRecord& row);
void InsertReportRow(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys, const ReportLabelRecord& row);

// The rows of one report in one table: the column names (as the schema spells them, the four
// keys first) and one list of values per row (NULL as a null QVariant), the rows sorted by their
// values column by column (numbers as numbers), so that both backends give the same list.
struct ReportRows {
  QStringList columns;
  QVector<QVector<QVariant>> rows;
};
ReportRows ReadReportRows(const daxLayer::ConnectionPtr& conn, ReportTable table, const ReportRowKeys& keys);

// Deletes the report's rows from one table.
void DeleteReportRows(const daxLayer::ConnectionPtr& conn, ReportTable table, const ReportRowKeys& keys);
// Deletes the report's rows from the seven tables in the order of kReportTables, in one
// transaction (a savepoint inside an open one).
void ClearReportRows(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys);
// Deletes every row of the owner from the seven tables, in one transaction (a savepoint inside
// an open one); when none of them holds a row of the owner, one statement that looks and
// nothing else.
void DeleteUserReportRows(const daxLayer::ConnectionPtr& conn, int ownerId);

}  // namespace CPersist
