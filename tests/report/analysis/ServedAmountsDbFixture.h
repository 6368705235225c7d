#pragma once
// What the database tests of recipes used by every route share, on both backends: the analysis
// environment beside a database with the yields and the fields and the document host of the
// additional reports, saving and loading items as the program does, the detail rows of an additional
// report, and the single nutrient report's window and additional report side by side.
#include <algorithm>
#include <utility>
#include <vector>

#include "AnalysisFixture.h"
#include "ServedAmountsFixture.h"
#include "database/Persist.h"
#include "importexport/AdditionalReportData.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportLabel.h"
#include "label/LabelTypes.h"
#include "reference/ReferenceLoaders.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "support/DbTest.h"

namespace servedtest {

class ServedAmountsDbTest : public DbTest, public analysistest::AnalysisEnvironment {
 protected:
  static constexpr int kSpreadsheetData = 1;
  static constexpr int kSingleNutrientData = 3;

  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    ViewServedNutrients(*this);
    CPersist::RegisterPersistProcedures();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
    // The fields of the exports and imports.
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    host.Connection = conn;
    host.OwnerId = 2000001;
    importexport::SetDocumentHost(&host);
  }
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    Uninstall();
    DbTest::TearDown();
  }

  void Save(CBaseFoodInterface& item) {
    QString error;
    ASSERT_EQ(item.SaveToDB(conn, error), 0) << error.toStdString();
  }
  // The stored item at the yield, loaded through the factory as the program loads it.
  template <class Item>
  std::unique_ptr<Item> LoadAt(ObjectKey key) {
    CBaseFoodInterfaceFactory factory;
    int status = -1;
    std::unique_ptr<CBaseFoodInterface> item = factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr);
    EXPECT_EQ(status, 0) << factory.GetErrorText().toStdString();
    return std::unique_ptr<Item>(dynamic_cast<Item*>(item.release()));
  }

  // The detail rows of the item's additional report of the data type, written for the
  // nutrients: per row, in the order the rows stand, its Component and the cells Col1 to Col4
  // (a single nutrient report's quantity, measure, amount and share).
  std::vector<QStringList> AdditionalReportLines(CBaseFoodInterface& item, int dataType,
                                                 const std::vector<int>& nutrients) {
    CLongVector keys;
    for (const int key : nutrients) keys.Add(key);
    importexport::ReportHeaderSize size;
    EXPECT_TRUE(importexport::UpdateAdditionalReportData(item, dataType, size, &keys));
    importexport::AdditionalReportRows rows;
    QString error;
    EXPECT_TRUE(importexport::ReadAdditionalReportRows(item, dataType, rows, error)) << error.toStdString();
    using CPersist::ReportTable;
    std::vector<std::pair<int, QStringList>> details;
    for (int row = 0; row < rows.Table(ReportTable::Details).rows.size(); ++row) {
      QStringList cells{rows.Value(ReportTable::Details, row, QStringLiteral("Component")).toString()};
      for (int c = 1; c <= 4; ++c)
        cells << rows.Value(ReportTable::Details, row, QStringLiteral("Col%1").arg(c)).toString();
      details.push_back({rows.Value(ReportTable::Details, row, QStringLiteral("RowOrder")).toInt(), cells});
    }
    std::stable_sort(details.begin(), details.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QStringList> out;
    for (const auto& [order, cells] : details) out.push_back(cells);
    return out;
  }
  // The single nutrient report's lines: per row its name, amount and share.
  std::vector<QStringList> SingleNutrientLines(CBaseFoodInterface& item, int nutrientKey) {
    std::vector<QStringList> lines;
    for (const QStringList& cells : AdditionalReportLines(item, kSingleNutrientData, {nutrientKey}))
      lines.push_back({cells.value(0), cells.value(3), cells.value(4)});
    return lines;
  }

  // The single nutrient window of the document filled for the nutrient; it adds up.
  template <class Handler, class Document>
  static void FillAddingUp(Handler& window, reportframework::ReportGrid& grid, Document& document, int key) {
    window.AttachReportControl(&grid, &document);
    window.FillForNutrient(grid, key, IReportHandler::kRebuildColumns);
    ExpectSingleNutrientAddsUp(grid.GetModel());
  }

  // The recipe's single nutrient window for the nutrient adds up, and its additional report
  // lists the window's rows, with its Total where the recipe's own yield adjustments are left
  // out.
  void ExpectSingleNutrientReportAgrees(CRecipeDoc& document, int key) {
    SCOPED_TRACE(key);
    CRecipeSingleNutrientReportHandler window;
    reportframework::ReportGrid grid;
    FillAddingUp(window, grid, document, key);
    EXPECT_EQ(SingleNutrientLines(*document.GetRecipe(), key), SingleNutrientRows(grid.GetModel()));
  }
  // The person's single nutrient window for the nutrient adds up; its additional report lists
  // the foods and a recipe eaten's components (days and meals stand above them in the window),
  // each a row of the window, and they are the whole.
  void ExpectSingleNutrientReportAgrees(CPersonDoc& document, int key) {
    SCOPED_TRACE(key);
    CPersonSingleNutrientReportHandler window;
    reportframework::ReportGrid grid;
    FillAddingUp(window, grid, document, key);
    const std::vector<QStringList> shown = SingleNutrientRows(grid.GetModel(), true);
    const std::vector<QStringList> listed = SingleNutrientLines(*document.GetPerson(), key);
    double amounts = 0.0;
    double shares = 0.0;
    for (const QStringList& line : listed) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line.join(QLatin1Char('|')).toStdString();
      amounts += CellNumber(line.value(1));
      shares += CellNumber(line.value(2));
    }
    const reportframework::ReportRecord* total = TotalRecord(grid.GetModel());
    ASSERT_NE(total, nullptr);
    const double whole = CellNumber(total->GetItem(3)->GetCaption());
    EXPECT_NEAR(amounts, whole, 0.006 * (listed.size() + 1));
    if (whole > 0.0) {
      EXPECT_NEAR(shares, 100.0, 0.006 * listed.size());
    }
  }

  daxLayer::ConnectionPtr conn;
  importexport::DefaultDocumentHost host;
};

// The same with the labels a recipe's panel and its export make (the program's label maker).
class LabelledServedAmountsDbTest : public ServedAmountsDbTest {
 protected:
  void SetUp() override {
    ServedAmountsDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterLabelObjectTypes();
    SetExportLabelMaker(MakeRecipeExportLabel);
  }
  void TearDown() override {
    SetExportLabelMaker({});
    ServedAmountsDbTest::TearDown();
  }

  // Saves the item after the foods of its lines, at any depth.
  void SaveWithFoods(CBaseFoodInterface& item) {
    if (CFoodlist* list = item.AsFoodlist())
      for (int i = 0; i < list->GetItemCount(); ++i)
        if (CBaseFoodInterface* food = list->GetItem(i)->GetFood()) SaveWithFoods(*food);
    Save(item);
  }
};

}  // namespace servedtest
