// The MyPlate sections in their reports: a person's report printed to PDF and read back (the
// MyPlate page of its own with heading, grid and advice, nothing after it on that page), the
// report's text with the MyPlate block, and a recipe's section 56 with and without a profile.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AnalysisFixture.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "report/analysis/MyPyramidReportSection.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/framework/ReportSectionList.h"
#include "settings/ReportSectionInfo.h"
#include "support/PdfTools.h"

using analysistest::kGram;

namespace {

// A section of two rows, "Section <id>" as its title, that shares the page it starts on.
class PlateNeighbourSection : public CReportControlSection {
 public:
  PlateNeighbourSection(CDocumentReportHandler* owner, int id)
      : CReportControlSection(owner, id, QStringLiteral("Section %1").arg(id), 0, 1, 1) {}
  void BuildColumns() override {
    auto& model = GetReportControl()->GetModel();
    model.ClearColumns();
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 150));
  }
  void FillRows() override {
    auto& model = GetReportControl()->GetModel();
    model.RemoveAllRecords();
    for (int i = 0; i < 2; ++i) model.AddRecord()->AddItem(QStringLiteral("s%1row%2").arg(GetId()).arg(i));
  }
  // The bracketed id marks where this section's text falls, so the order of the sections can be
  // read from the export.
  void GetExportText(QString& text, int) override { text = QStringLiteral("[%1]").arg(GetId()); }
  bool IsSelected(int) override { return true; }
  CReportControlHandler* GetReportControlHandler() override { return &rows; }

  class Rows : public CReportControlHandler {
   public:
    // Left empty because the section writes its column and rows straight into the grid's model;
    // this object only gives GetReportControlHandler() something to return.
    void BuildColumns(reportframework::IReportGrid&) override {}
    void FillRows(reportframework::IReportGrid&) override {}
  } rows;
};

// The report of a recipe or a person document as its section factory will make it: MyPlate for
// 56 and 21, a neighbour for any other id.
class PlateDocumentReportHandler : public CDocumentReportHandler {
 public:
  explicit PlateDocumentReportHandler(IPrintReportView* view) : CDocumentReportHandler(view) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    if (id == CPersonMyPyramidReportHandler::kSectionId) return std::make_unique<CPersonMyPyramidReportSection>(this);
    if (id == CRecipeMyPyramidReportHandler::kSectionId) return std::make_unique<CRecipeMyPyramidReportSection>(this);
    return std::make_unique<PlateNeighbourSection>(this, id);
  }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }

  CReportDocumentHandler adaptor;
};

class PlateDocumentReportView : public CDocumentReportControlView {
 public:
  // The handler is given a pointer to the view while the view is still being built. The document
  // follows in the body, first to the view, then to the handler. The tests declare the document
  // before the view, so it is destroyed after it.
  PlateDocumentReportView(CTARQDocument& document, int kind) : m_kind(kind), m_handler(this) {
    SetViewDocument(&document);
    m_handler.Initialize(&document);
  }
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  // The kind has to match the one given to Choose(), as the section list is stored per kind: the
  // tests use 3 with a person document and 2 with a recipe.
  int GetObjectType() override { return m_kind; }

 private:
  int m_kind;
  PlateDocumentReportHandler m_handler;
};

class myplate_print : public analysistest::AnalysisTest {
 protected:
  myplate_print() : m_prompts(nullptr), m_promptScope(&m_prompts), m_choiceScope(&choices) {}

  void SetUp() override {
    AnalysisTest::SetUp();
    // The printer maker is global. TearDown() sets it back to an empty one, so it does not carry
    // over into other tests.
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    // These preferences fix what stands around the sections: the header text and the page number
    // are looked for on the printed page, and with the date off the page does not vary from day to
    // day.
    Prefs().PrintPageNumbers = 1;
    Prefs().PageNumbersPos = QStringLiteral("Bottom Right");
    Prefs().PrintDate = 0;
    Prefs().PrintTitle = 0;
    Prefs().HeaderText = QStringLiteral("Plate Header");
    Prefs().FooterText.clear();
    Prefs().BitmapFilepath.clear();
    // The plate's labels are made from these captions by dropping the first ten characters, so
    // "MyPlate - Grains" prints as Grains.
    testReference::StoreNutrient(524, QStringLiteral("MyPlate - Grains"), QStringLiteral("oz eq"));
    testReference::StoreNutrient(525, QStringLiteral("MyPlate - Vegetables"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(510, QStringLiteral("MyPlate - Fruits"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(521, QStringLiteral("MyPlate - Dairy"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(526, QStringLiteral("MyPlate - Protein Foods"), QStringLiteral("oz eq"));
  }
  void TearDown() override {
    reportframework::SetReportGridPrinterMaker({});
    AnalysisTest::TearDown();
  }

  // The order of the ids is the order of the sections in the report: 11, 21, 12 puts MyPlate
  // between two neighbours.
  static void Choose(int kind, const std::vector<int>& ids) {
    CReportSectionChoiceList list(kind);
    for (const int id : ids) list.AddReportSectionChoice(CReportSectionChoice(id, true, QString::number(id)));
    Prefs().SetReportInfoList(kind, true, list);
  }

  // Prints the view to a PDF file of the test's folder through the file choice.
  QString PrintToPdf(PlateDocumentReportView& view) {
    const QString path = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    // A file left from an earlier print to the same path would otherwise pass for the result of
    // this one.
    QFile::remove(path);
    choices.QueueAnswer(path);
    EXPECT_TRUE(view.PrintToPdf());
    return path;
  }

  // Ann Lee, 2000 kcal a day, who ate 150 g of bread (3 oz of grains per 100 g).
  static std::unique_ptr<CPerson> BreadEater() {
    // 150 g at 3 oz per 100 g is 4.5 oz of grains, which is 75 % of the 6 oz that the 2000 kcal
    // pattern recommends.
    auto bread = IngredientBuilder().Name(QStringLiteral("Bread")).Basis(100).Nutrient(524, 3).Build();
    return testsupport::PersonBuilder()
        .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .Profile(testsupport::MakeProfile(42, 1, 61.9, 167.6, 2))
        .Recommendation(0, 2000)
        .Day(2100001, QStringLiteral("Mon"), testsupport::Utc(2011, 5, 16))
        .Food(testsupport::MealFood(std::move(bread), 150, kGram, testsupport::mealtype::Lunch, 2100001))
        .Build();
  }

  QTemporaryDir folder;
  platform::HeadlessFileChoiceService choices;
  platform::HeadlessPromptService m_prompts;

 private:
  // The scopes stand after the services they install, so they are built later and destroyed
  // earlier than what they point to.
  platform::ScopedPromptService m_promptScope;
  platform::ScopedFileChoiceService m_choiceScope;
};

}  // namespace

// Three sections give three pages: a neighbour may share the page it starts on, but MyPlate takes
// a fresh page and lets nothing follow on it, so section 12 moves to page 3.
TEST_F(myplate_print, APersonsMyPlatePrintsOnAPageOfItsOwn) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils are not installed";
  Choose(3, {11, 21, 12});
  CPersonDoc document(BreadEater());
  PlateDocumentReportView view(document, 3);
  const QString path = PrintToPdf(view);
  ASSERT_EQ(testsupport::PdfPageCount(path), 3);

  EXPECT_TRUE(testsupport::PdfPageText(path, 1).contains(QStringLiteral("Section 11")));
  const QString plate = testsupport::PdfPageText(path, 2);
  for (const char* text :
       {"MyPlate", "Ann Lee", "My Plate - Intake vs Recommendation", "2000 Calories Pattern", "Age: 42 Yrs.", "Group",
        "Percent of", "Comparison", "Amount (Daily)", "Grains Intake", "75 %", "4.50 oz equivalent",
        "Protein Foods Recommended", "5.5 oz equivalent", "Make at least half your grains whole grains.",
        "Other Vegetables = 6.50 cups weekly", "Plate Header", "Page 2"})
    EXPECT_TRUE(plate.contains(QString::fromLatin1(text))) << text;
  EXPECT_FALSE(plate.contains(QStringLiteral("Section")));
  // The heading, the grid and the advice stand in that order down the page.
  EXPECT_LT(plate.indexOf(QStringLiteral("2000 Calories Pattern")), plate.indexOf(QStringLiteral("Grains Intake")));
  // indexOf() gives -1 for a text that is missing, which on the left side would satisfy EXPECT_LT.
  // The loop over the expected texts above covers that case, as it looks for the same labels.
  EXPECT_LT(plate.indexOf(QStringLiteral("Protein Foods Recommended")), plate.indexOf(QStringLiteral("Make at least")));
  EXPECT_TRUE(testsupport::PdfPageText(path, 3).contains(QStringLiteral("Section 12")));

  // The report's text holds the MyPlate block in its place.
  const QString text = view.GetExportText(QLatin1Char('\t'));
  // [11] and [12] are the neighbours' texts, so matching the start and the end shows that the
  // MyPlate block sits between them, with two blank lines after its last row.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("[11]MyPlate Report\r\nGroup\tPercent of Rec.\tComparison\tAmount (Daily)\r\n"
                                     " Grains Intake\t75 % \t\t 4.50 oz equivalent\r\n")))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral(" 5.5 oz equivalent\r\n\r\n\r\n[12]"))) << text.toStdString();
}

// Without a profile there is nothing to compare with: the section is left out of the print, which
// drops from two pages to one, and a prompt gives the reason.
TEST_F(myplate_print, ARecipesMyPlateNeedsAProfile) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler-utils are not installed";
  Choose(2, {31, 56});
  const struct {
    const char* what;
    int profile;
    int pages;
    const char* title;
  } cases[] = {
      {"a standard profile", 900, 2, "Soup Compared to DRI Male (31-50 years)"},
      {"no profile", -1, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The prompt service lives as long as the fixture, so prompts of an earlier case have to be
    // cleared before this one is checked.
    m_prompts.ClearShown();
    CRecipeDoc document(RecipeBuilder()
                            .Name(QStringLiteral("Soup"))
                            .ServingWeight(100)
                            .With([&c](CRecipe& recipe) {
                              recipe.SetCompareStandardProfile(ObjectKey(c.profile, 1, ObjStandardProfile));
                            })
                            .Build());
    PlateDocumentReportView view(document, 2);
    const QString path = PrintToPdf(view);
    ASSERT_EQ(testsupport::PdfPageCount(path), c.pages);
    EXPECT_TRUE(testsupport::PdfPageText(path, 1).contains(QStringLiteral("Section 31")));
    // A null title marks the case in which no MyPlate page is expected; there page 2 does not
    // exist and must not be read.
    if (c.title) {
      EXPECT_TRUE(testsupport::PdfPageText(path, 2).contains(QString::fromLatin1(c.title)));
      EXPECT_TRUE(m_prompts.Shown().empty());
    } else {
      ASSERT_FALSE(m_prompts.Shown().empty());
      EXPECT_EQ(m_prompts.Shown().front().text, CReportSectionList::kMyPlateNeedsProfileText);
    }
  }
}
