#pragma once
// What the export tests share: a database with the reference lists loaded, the example data
// saved under known keys, an application context that hands out connections to the test
// database, a recording item search, and golden files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "DocTestSupport.h"
#include "app/CommandLine.h"
#include "database/PersistProcedures.h"
#include "importexport/ExportSelection.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "label/PanelImages.h"
#include "nutritionpanel/PanelImages.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/DbTest.h"
#include "support/ExampleData.h"

// The gram's key in the measure list of the test database.
inline constexpr int kGram = 8;

// The panel drawing installed for as long as it lives, as the programs install it
// (label::SetPanelImages): for the tests whose exports and reports draw panels.
struct InstalledPanelDrawing {
  InstalledPanelDrawing() { label::SetPanelImages(&images); }
  ~InstalledPanelDrawing() { label::SetPanelImages(nullptr); }
  InstalledPanelDrawing(const InstalledPanelDrawing&) = delete;
  InstalledPanelDrawing& operator=(const InstalledPanelDrawing&) = delete;
  nutritionpanel::CPanelImages images;
};

// A search-result row of an item.
inline CProxyBaseFood ItemRow(const QString& name, const ObjectKey& key) {
  CProxyBaseFood row;
  row.SetName(name);
  row.SetObjectKey(key);
  return row;
}

// The searches of an export selection, answered from lists the test fills; every call is noted.
class RecordingExportSearch : public IExportSearch {
 public:
  struct Call {
    QString what;  // "export", "primary key" or "search"
    SearchCriteria criteria;
    QString text;
    SearchFieldFlags flags;
    int key = 0;
  };
  bool ExportSearch(const daxLayer::ConnectionPtr&, const SearchCriteria& criteria, const QString& text,
                    const SearchFieldFlags& flags, CProxyBaseFoodList& rows, QString& errorText) override {
    calls.push_back({QStringLiteral("export"), criteria, text, flags, 0});
    return Answer(all, rows, errorText);
  }
  bool SearchPrimaryKey(const daxLayer::ConnectionPtr&, const SearchCriteria& criteria, int key,
                        CProxyBaseFoodList& rows, QString& errorText) override {
    calls.push_back({QStringLiteral("primary key"), criteria, QString(), {}, key});
    std::vector<CProxyBaseFood> found;
    for (const CProxyBaseFood& row : all)
      if (row.GetKey() == key) found.push_back(row);
    return Answer(found, rows, errorText);
  }
  bool Search(const daxLayer::ConnectionPtr&, const SearchCriteria& criteria, const QString& text,
              CProxyBaseFoodList& rows, QString& errorText) override {
    calls.push_back({QStringLiteral("search"), criteria, text, {}, 0});
    const auto it = byText.find(text);
    return Answer(it == byText.end() ? std::vector<CProxyBaseFood>() : it->second, rows, errorText);
  }

  std::vector<CProxyBaseFood> all;
  std::map<QString, std::vector<CProxyBaseFood>> byText;
  QString failure;  // when set, every search fails with it
  std::vector<Call> calls;

 private:
  bool Answer(const std::vector<CProxyBaseFood>& found, CProxyBaseFoodList& rows, QString& errorText) const {
    if (!failure.isEmpty()) {
      errorText += failure;
      return false;
    }
    for (const CProxyBaseFood& row : found) rows.AddUnique(row);
    return true;
  }
};

// The default host, with a step before the load of a given item, given the connection it loads on.
class SteppingLoadHost : public importexport::DefaultDocumentHost {
 public:
  int LoadStoredItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                     std::unique_ptr<CBaseFoodInterface>& item, QString& errorText) override {
    if (++loads == stepAt && step) step(conn);
    return DefaultDocumentHost::LoadStoredItem(conn, key, item, errorText);
  }
  int loads = 0;
  int stepAt = 0;
  std::function<void(const daxLayer::ConnectionPtr&)> step;
};

class ExportDbTest : public DbTest {
 protected:
  // The run's preferences, and connections to the test's database (none with noConnection).
  struct ContextPreferences : ProductOverride {
    CPreferences& GetPreferences() override { return prefs; }
    CPreferences prefs;
  };
  struct ContextConnections : DataAccessOverride {
    explicit ContextConnections(ExportDbTest& test) : Test(test) {}
    daxLayer::ConnectionPtr OpenDatabaseConnection() override {
      return Test.noConnection ? nullptr : Test.RunConnection();
    }
    ExportDbTest& Test;
  };
  struct Context {
    explicit Context(ExportDbTest& test) : connections(test) {}
    ContextPreferences preferences;
    ContextConnections connections;
    CPreferences& prefs = preferences.prefs;
  };

  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    FieldLists().Build({}, {});
    CPersist::RegisterPersistProcedures();
    SetExportSearch(&search);
  }
  void TearDown() override {
    SetExportSearch(nullptr);
    FieldLists().Clear();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  // Saves the example ingredients and recipes; the search finds them in file order, those of
  // the export's object type first.
  void SaveExamples() {
    ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
    ASSERT_EQ(data.ingredients.size(), 12u);
    ASSERT_EQ(data.recipes.size(), 2u);
    QString error;
    for (auto& item : data.ingredients) {
      ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
      ingredientRows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
    }
    for (auto& item : data.recipes) {
      ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
      recipeRows.push_back(ItemRow(item->GetName(), item->GetObjectKey()));
    }
  }

  // A comma-separated export of the operation and fields, texts in double quotes, with a
  // heading row, into a file of the test's folder.
  void SetUpExport(CVardolinDoc& doc, int operation, const QList<int>& fields) {
    doc.SetDocumentOperation(DocumentExport);
    doc.SetOperation(operation);
    CLongVector keys;
    for (int key : fields) keys.Add(key);
    doc.SetSelectedFields(keys);
    doc.SetFieldSeparator(1);
    doc.SetTextDelimiter(6);
    doc.SetFirstRowHeadings(1);
    doc.SetImportExportFile(OutputPath());
    doc.SetErrorLogFile(LogPath());
    search.all = operation == ExportIngredient ? ingredientRows : recipeRows;
  }

  // The connection the run asks for (a test may end its session at a moment of its own).
  virtual daxLayer::ConnectionPtr RunConnection() { return Connect(); }

  // Runs the document as the command line does (so it selects its items itself).
  void RunUnattended(CVardolinDoc& doc, const QStringList& extra = {}) {
    const CVDCommandLine commandLine =
        CVDCommandLine::Parse(QStringList{QStringLiteral("/File"), QStringLiteral("doc.vdp")} + extra);
    doc.RunImportExport(&commandLine);
  }

  QString OutputPath() const { return dir.filePath(QStringLiteral("export.txt")); }
  QString LogPath() const { return dir.filePath(QStringLiteral("export.log")); }
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QByteArray Output() const { return ReadAll(OutputPath()); }
  QByteArray Log() const { return ReadAll(LogPath()); }

  // The bytes equal the golden file's. With VARDOLIN_UPDATE_GOLDEN set the file is written.
  static void ExpectGolden(const char* name, const QByteArray& bytes) {
    const QString path =
        testsupport::SourcePath(QStringLiteral("tests/importexport/data/golden/") + QLatin1String(name));
    if (qEnvironmentVariableIsSet("VARDOLIN_UPDATE_GOLDEN")) {
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(bytes);
    }
    EXPECT_EQ(bytes.toStdString(), ReadAll(path).toStdString()) << "golden file " << name;
  }

  daxLayer::ConnectionPtr conn;
  Context context{*this};
  bool noConnection = false;
  RecordingExportSearch search;
  ScopedDocumentHost host;
  QTemporaryDir dir;
  std::vector<CProxyBaseFood> ingredientRows, recipeRows;
};
