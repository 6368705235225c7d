#pragma once
// What the report text tests share: the program's application with the run's preferences put
// back after each test, a few measures and nutrients of their own (the reference data's lists of
// yields, activity levels, groups and HACCP points come from the test database), the display
// texts reading those measures, and a report handler whose grid sections show the columns and
// rows a test gives them.
//
// Expected texts are written with '|' for the separator (a tab) and a line break for CR LF.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportSectionList.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/AnswerOverrides.h"
#include "support/PrintQString.h"
#include "support/ReferenceFixtures.h"
#include "support/WindowStateOverride.h"
#include "util/DisplayTexts.h"

namespace reporttexttest {

// Measure keys as the reference data has them.
enum : int { kCup = 3, kGram = 8, kServing = 31, kWholeItem = 99 };
// Nutrient keys as the reference data has them.
enum : int { kCalories = 0, kFat = 17, kSodium = 60, kVegetables = 511, kFruits = 512, kStarch = 550, kFruit = 554 };

inline const QChar kSeparator = QLatin1Char('\t');

inline QString Golden(const char* text) {
  QString golden = QString::fromUtf8(text);
  golden.replace(QLatin1Char('|'), kSeparator);
  golden.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return golden;
}

// A grid column that only has a caption.
class CaptionColumn : public IColumnProperties {
 public:
  explicit CaptionColumn(const QString& caption) : m_caption(caption) {}
  QString GetCaption() const override { return m_caption; }
  int GetWidth() const override { return 80; }
  int GetAlignment() const override { return 0; }
  bool IsSeparator() const override { return false; }
  bool IsTreeColumn() const override { return false; }
  int GetMinWidth() const override { return 10; }
  void SetTreeColumn(bool) override {}

 private:
  QString m_caption;
};

class CaptionColumnsHandler : public CReportControlHandler {
 public:
  void BuildColumns(reportframework::IReportGrid&) override {}
  void FillRows(reportframework::IReportGrid&) override {}
};

// The cells of a grid: its column captions and its rows, each row's cells split at '|'.
struct GridContent {
  QStringList captions;
  QStringList rows;
};

// A grid section showing the content given for its id.
class ContentSection : public CReportControlSection {
 public:
  ContentSection(CDocumentReportHandler* owner, int id, const GridContent& content)
      : CReportControlSection(owner, id, QStringLiteral("Section %1").arg(id), 0, 1, 1), m_content(content) {}
  void BuildColumns() override {
    reportframework::ReportModel& model = GetReportControl()->GetModel();
    model.ClearColumns();
    auto& columns = dynamic_cast<CColumnHandler&>(m_handler.GetColumnHandler());
    columns.ClearColumns();
    for (const QString& caption : m_content.captions)
      columns.AddColumn(model, std::make_unique<CaptionColumn>(caption), false, false, false, false);
  }
  void FillRows() override {
    reportframework::ReportModel& model = GetReportControl()->GetModel();
    model.RemoveAllRecords();
    for (const QString& row : m_content.rows) {
      reportframework::ReportRecord* record = model.AddRecord();
      for (const QString& cell : row.split(QLatin1Char('|'))) record->AddItem(cell);
    }
  }
  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }

 private:
  GridContent m_content;
  CaptionColumnsHandler m_handler;
};

class TestAdaptor : public CReportDocumentHandler {};

// The report of a document whose grid sections show the content given per id.
class TestReportHandler : public CDocumentReportHandler {
 public:
  TestReportHandler() : CDocumentReportHandler(nullptr) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    return std::make_unique<ContentSection>(this, id, grids[id]);
  }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }

  // The grid of the section of the id, its columns and rows filled.
  reportframework::IReportGrid* SectionGrid(int id) {
    auto* section = dynamic_cast<CReportControlSection*>(GetReportSectionList().GetOrCreateSection(id, this));
    if (!section) return nullptr;
    section->Refresh(IReportHandler::kRebuildColumns);
    return section->GetReportControl();
  }

  TestAdaptor adaptor;
  std::map<int, GridContent> grids;
};

// The display texts of the program over the preferences and the measure list.
class PreferencesDisplay : public util::IDisplayServices {
 public:
  int GetNumberOfDecimals() const override { return Prefs().GetNumberOfDecimals(); }
  int GetDisplayMeasureKey() const override { return Prefs().GetDisplayMeasure(); }
  QString GetDateFormat() const override {
    return Prefs().DateFormat.isEmpty() ? QStringLiteral("%m/%d/%Y") : Prefs().DateFormat;
  }
  CMeasureInfo GetMeasureInfo(int measureKey) const override { return ::GetMeasureInfo(measureKey); }

 private:
  static const CPreferences& Prefs() { return util::Preferences(); }
};

// The application's context, but a connection that fails shows nothing itself: the report texts'
// own messages are the ones the tests count.
class QuietConnections : public DataAccessOverride {
 public:
  daxLayer::ConnectionPtr OpenDatabaseConnection() override { return Before().OpenDatabaseConnectionQuietly(); }
};

// The application with fresh preferences (the libraries reach it through its context), and the
// lists the report texts read, set up for a test and put back after it; the prompts shown are
// kept.
class ReportTextEnvironment {
 public:
  void Install() {
    app.SetPreferences(std::make_unique<CVDPreferences>());
    testReference::StoreCommonMeasures();
    ClearNutrientInfoList();
    testReference::StoreNutrient(kCalories, QStringLiteral("Calories"), QStringLiteral("kcal"));
    testReference::StoreNutrient(kFat, QStringLiteral("Total Fat"));
    testReference::StoreNutrient(kSodium, QStringLiteral("Sodium"), QStringLiteral("mg"));
    testReference::StoreNutrient(kVegetables, QStringLiteral("Vegetables"), QStringLiteral("cup"));
    testReference::StoreNutrient(kFruits, QStringLiteral("Fruits"), QStringLiteral("cup"));
    testReference::StoreNutrient(kStarch, QStringLiteral("Starch"), QString());
    testReference::StoreNutrient(kFruit, QStringLiteral("Fruit"), QString());
    util::SetDisplayServices(&m_display);
    CNutrientSelection& selection = app.GetNutrientSelection();
    selection.Clear();
    for (const int key : {kCalories, kFat, kSodium}) selection.AddNutrient(key);
  }
  void Uninstall() {
    util::SetDisplayServices(nullptr);
    ClearNutrientInfoList();
    ClearMeasureInfoList();
  }

  CPreferences& Prefs() { return *app.GetPreferences(); }

  // The texts of the prompts shown since the last call.
  QStringList Shown() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }

  CVardolinApp app;
  // The report preferences and the documents' refresh, as the window program answers them.
  AppWindowStateScope windowState{app};
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptsInstalled{&prompts};

 private:
  QuietConnections m_context;
  PreferencesDisplay m_display;
};

// A test of report texts that needs no database.
class ReportTextTest : public ::testing::Test, public ReportTextEnvironment {
 protected:
  void SetUp() override { Install(); }
  void TearDown() override { Uninstall(); }
};

}  // namespace reporttexttest
