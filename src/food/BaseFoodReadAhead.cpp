/*
 * Builds the SQL that loads a base food, each statement in a form for one item and a form for
 * many, and runs the latter for a batch. Each statement is a function's static, made at the first
 * call and returned by reference, so every caller gets the same object. The form for many puts the
 * key in front of the columns of the form for one, which shows whose row it is. The batch reads
 * the main rows first, because the nutrient reference numbers that the last reads need come from
 * them.
 */
#include "food/BaseFoodReadAhead.h"

#include "database/PersistReference.h"

namespace basefood {

namespace {

using daxLayer::ReadAheadStatement;

// A statement of one table's rows of an item: the columns, the table and the key column.
ReadAheadStatement RowsOfKey(const QString& columns, const QString& table, const QString& key) {
  // The arguments are filled in one pass, so the "%1" given for %4 survives as the place of the
  // key list; chained arg calls would overwrite it. GroupsStatement's second form becomes "SELECT
  // PrimaryKey, GroupKey FROM BaseFoodGroup WHERE PrimaryKey IN (%1)".
  return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns, table, key),
          QStringLiteral("SELECT %3, %1 FROM %2 WHERE %3 IN (%4)").arg(columns, table, key, QStringLiteral("%1")),
          {}};
}

}  // namespace

const char* const kBarcodeColumns =
    "PrimaryKey, FormatCode, Barcode, ScalingFactor, LeftMargin, TopMargin, RightMargin, BottomMargin, "
    "StartingWidth, StartingHeight, FontDescriptionManufacturerProductCode, FontDescriptionProductTypeChecksum, "
    "TopText, BottomText, FontDescriptionTopText, FontDescriptionBottomText, TopTextOrientation, "
    "BottomTextOrientation";

const ReadAheadStatement& MainRowStatement() {
  // Holds the joins as well as the columns, and its closing space parts it from WHERE. The LEFT
  // JOINs keep an item that has no user code, memo or common name; those columns are then NULL.
  static const QString columns = QStringLiteral(
      "n.PrimaryKey, n.Description AS Name, n.NutrientRefNum, n.ProductKey, n.SupplierKey, "
      "n.Type AS BaseFoodType, n.TarqCode, n.USDACode, u.UserCode, m.Memo, n.CreateDate, n.ModifyDate, "
      "n.OwnerId, c.CommonName, n.IngStmtKey FROM BaseFoodName n "
      "LEFT JOIN BaseFoodUserCode u ON u.PrimaryKey = n.PrimaryKey "
      "LEFT JOIN BaseFoodMemo m ON m.PrimaryKey = n.PrimaryKey "
      "LEFT JOIN BaseFoodCommonNameBridge b ON b.PrimaryKey = n.PrimaryKey "
      "LEFT JOIN BaseFoodCommonName c ON c.CommonNameKey = b.CommonNameKey ");
  // The columns already include PrimaryKey, so the key in front goes by the name ReadAheadKey to
  // keep the two apart.
  static const ReadAheadStatement statement{
      QStringLiteral("SELECT ") + columns + QStringLiteral("WHERE n.PrimaryKey = ?"),
      QStringLiteral("SELECT n.PrimaryKey AS ReadAheadKey, ") + columns + QStringLiteral("WHERE n.PrimaryKey IN (%1)"),
      {}};
  return statement;
}

// The yields are the union of both tables, each once: costs for yields 1 and 2 and cooked yields
// for 2 and 3 give rows 1, 2 and 3. A yield that has only measures gets no row here. The form for
// one item needs its key bound four times; in the form for many, %1 stands twice and both places
// take the same list.
const ReadAheadStatement& PropertiesStatement() {
  // A yield without a cooked-yield row reads 100 % cooked yield and no refuse, one without a
  // cost row NULL cost columns.
  static const ReadAheadStatement statement{
      QStringLiteral("SELECT y.YieldKey, COALESCE(cy.PercentRefuse, 0) AS PercentRefuse, "
                     "COALESCE(cy.CookedYield, 100) AS CookedYield, c.Cost, c.Quantity, c.MeasureKey FROM "
                     "(SELECT YieldKey FROM BaseFoodCost WHERE PrimaryKey = ? "
                     "UNION SELECT YieldKey FROM BaseFoodCookedYield WHERE PrimaryKey = ?) y "
                     "LEFT JOIN BaseFoodCookedYield cy ON cy.PrimaryKey = ? AND cy.YieldKey = y.YieldKey "
                     "LEFT JOIN BaseFoodCost c ON c.PrimaryKey = ? AND c.YieldKey = y.YieldKey "
                     "ORDER BY y.YieldKey"),
      QStringLiteral("SELECT y.PrimaryKey AS ReadAheadKey, y.YieldKey, COALESCE(cy.PercentRefuse, 0) AS "
                     "PercentRefuse, COALESCE(cy.CookedYield, 100) AS CookedYield, c.Cost, c.Quantity, c.MeasureKey "
                     "FROM (SELECT PrimaryKey, YieldKey FROM BaseFoodCost WHERE PrimaryKey IN (%1) "
                     "UNION SELECT PrimaryKey, YieldKey FROM BaseFoodCookedYield WHERE PrimaryKey IN (%1)) y "
                     "LEFT JOIN BaseFoodCookedYield cy ON cy.PrimaryKey = y.PrimaryKey AND cy.YieldKey = y.YieldKey "
                     "LEFT JOIN BaseFoodCost c ON c.PrimaryKey = y.PrimaryKey AND c.YieldKey = y.YieldKey "
                     "ORDER BY y.PrimaryKey, y.YieldKey"),
      {}};
  return statement;
}

// The rows of all yields come together and without ORDER BY, so each must be placed by its
// YieldKey and not by its position.
const ReadAheadStatement& MeasuresStatement() {
  static const ReadAheadStatement statement =
      RowsOfKey(QStringLiteral("YieldKey, Quantity, MeasureKey, Weight, UserAdded"), QStringLiteral("BaseFoodMeasure"),
                QStringLiteral("PrimaryKey"));
  return statement;
}

const ReadAheadStatement& GroupsStatement() {
  static const ReadAheadStatement statement =
      RowsOfKey(QStringLiteral("GroupKey"), QStringLiteral("BaseFoodGroup"), QStringLiteral("PrimaryKey"));
  return statement;
}

// The values bound here must be nutrient reference numbers; an item's own key would find the wrong
// row or none. SaveGlycemicIndex stores a row only for an index of 0 or more, so no row means no
// index.
const ReadAheadStatement& GlycemicIndexStatement() {
  static const ReadAheadStatement statement = RowsOfKey(
      QStringLiteral("GlycemicIndex"), QStringLiteral("BaseFoodGlycemicIndex"), QStringLiteral("NutrientRefNum"));
  return statement;
}

// For an item without pages the first form answers one row of 0, but GROUP BY yields no row at all
// for its key. The third member holds that 0 for such keys.
const ReadAheadStatement& PageLayoutCountStatement() {
  static const ReadAheadStatement statement{
      QStringLiteral("SELECT COUNT(*) FROM LabelPageLayout WHERE PrimaryKey = ?"),
      QStringLiteral("SELECT PrimaryKey, COUNT(*) FROM LabelPageLayout WHERE PrimaryKey IN (%1) GROUP BY PrimaryKey"),
      {QVariant(qlonglong(0))}};
  return statement;
}

const ReadAheadStatement& AuditsStatement() {
  static const ReadAheadStatement statement =
      RowsOfKey(QStringLiteral("OwnerName, ModifyDate, Comment"), QStringLiteral("DocumentAuditTrail"),
                QStringLiteral("PrimaryKey"));
  return statement;
}

// Built from the shared column list, so a column added there is read in both forms without a
// change here.
const ReadAheadStatement& BarcodeStatement() {
  static const ReadAheadStatement statement =
      RowsOfKey(QLatin1String(kBarcodeColumns), QStringLiteral("BaseFoodBarcode"), QStringLiteral("PrimaryKey"));
  return statement;
}

void ReadAheadBaseFoods(daxLayer::CReadAhead& reader, const QList<int>& keys) {
  reader.Read(MainRowStatement(), keys);
  // The glycemic index is left out of this list because it is not read by item key. The list holds
  // pointers so that no statement is copied.
  for (const auto* statement : {&PropertiesStatement(), &MeasuresStatement(), &GroupsStatement(),
                                &PageLayoutCountStatement(), &AuditsStatement(), &BarcodeStatement()})
    reader.Read(*statement, keys);
  // Takes the numbers from the main rows read above, so it must come after that read. The glycemic
  // indexes and the nutrient values are both stored under these numbers.
  const QList<int> refNums = reader.Values(MainRowStatement(), QStringLiteral("NutrientRefNum"));
  reader.Read(GlycemicIndexStatement(), refNums);
  CPersist::ReadAheadNutrients(reader, refNums);
}

}  // namespace basefood
