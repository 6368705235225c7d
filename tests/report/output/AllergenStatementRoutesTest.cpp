// A recipe's allergen statements by every route that shows or carries them, on both backends: the
// label page, the allergen statement section of the recipe's report, the additional reports'
// "Allergens" text (the Recipe Card, the Analysis), the delimited field 11004 of an export, and
// that field read back by an update. Every combination of a stored text (with and without its
// "May also contain" part), the two "user defined" switches and the two upper-case preferences is
// held against the rule written apart below; the field read back leaves both statements as they
// were shown, and a part the user wrote keeps the user's case. And the table that every place of
// the program that shows or carries a statement's text has its row.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <set>

#include "food/AllergenStatement.h"
#include "food/ImportFieldSettings.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/RecipeReportDataXfer.h"
#include "label/LabelProxy.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "report/framework/AllergenStatementReportHandler.h"
#include "report/labelview/LabelPageFixture.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"
#include "support/TestPaths.h"

namespace {

constexpr int kStatementMustardKey = 2000500;
constexpr int kStatementGram = 8;

// The texts a recipe may store for its English statements: the main statement alone, both parts
// ("main|additional"), or the additional part alone.
const char* const kStoredStatementTexts[] = {"Contains wheat (spelt).", "Contains wheat (spelt).|Made near nuts.",
                                             "|Made near nuts."};

// What the recipe's allergens make: its ingredient holds milk, the recipe itself is marked with
// the user's group Mustard, which no ingredient holds.
const QString kMadeContainsText = QStringLiteral("Contains Milk.");
const QString kMadeMayContainText = QStringLiteral("May also contain Mustard.");

struct ShownStatements {
  QString contains;
  QString mayContain;
};

// The rule, written apart from the program: a static part is the stored text's part (before the
// first "|", or after it); a stored text without "|" is the main statement, or the additional one
// where only that is static; a part that is not static is the one the allergens make. Each part
// follows its own upper-case preference.
ShownStatements ExpectedStatements(const QString& stored, bool staticMain, bool staticAdditional, bool upperMain,
                                   bool upperAdditional) {
  const int bar = stored.indexOf(QLatin1Char('|'));
  ShownStatements shown;
  shown.contains = staticMain ? (bar < 0 ? stored : stored.left(bar)) : kMadeContainsText;
  if (!staticAdditional)
    shown.mayContain = kMadeMayContainText;
  else if (bar >= 0)
    shown.mayContain = stored.mid(bar + 1);
  else if (!staticMain)
    shown.mayContain = stored;
  if (upperMain) shown.contains = shown.contains.toUpper();
  if (upperAdditional) shown.mayContain = shown.mayContain.toUpper();
  return shown;
}

class StatementRoutes : public DbTest {
 protected:
  class Context : public ProductOverride {
   public:
    CPreferences& GetPreferences() override { return prefs; }
    int GetFeatureFlags() const override { return 1; }  // the statements are offered
    CPreferences prefs;
  };

  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    const daxLayer::ConnectionPtr conn = Connect();
    QString error;
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    std::vector<testReference::Allergen> groups = testReference::MajorAllergens();
    groups.push_back(
        {kStatementMustardKey, QStringLiteral("Mustard"), QStringLiteral("Moutarde"), QStringLiteral("Mostaza")});
    testReference::FillAllergenTree(groups);
    context.prefs.ShowFrench = 0;
    context.prefs.ShowSpanish = 0;
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    ClearNutrientInfoList();
    ClearMeasureInfoList();
    DbTest::TearDown();
  }

  // The recipe of the case: a line of an ingredient holding milk, marked itself with mustard.
  static std::unique_ptr<CRecipe> Recipe(const QString& stored, bool staticMain, bool staticAdditional) {
    auto milk = IngredientBuilder(2000401)
                    .Name(QStringLiteral("Milk"))
                    .Basis(100)
                    .Measure(1, 5, 100)
                    .With([](CIngredient& item) {
                      for (int key = 401; key <= 408; ++key) item.SetGroup(key, key == 401);  // milk alone
                    })
                    .Build();
    auto recipe = RecipeBuilder(2000402)
                      .Name(QStringLiteral("Spelt loaf"))
                      .Servings(1)
                      .Item(std::move(milk), 100, kStatementGram)
                      .With([&](CRecipe& r) {
                        for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
                        r.SetGroup(kStatementMustardKey, true, true);
                        r.SetUseStaticAllergenStmt(staticMain);
                        r.SetUseStaticAdditionalAllergenStmt(staticAdditional);
                        r.GetAllergenStatementInfo().SetText(stored, 1);
                      })
                      .Build();
    return recipe;
  }

  // The label page of the recipe's own label: its two allergen texts.
  static ShownStatements LabelPage(CRecipe& recipe) {
    auto option = CreateLabelOption(LabelCountryUS, 1);
    option->SetLanguage(1, 1, LabelCountryUS);
    recipe.SetLabelOption(std::move(option));
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(0);
    recipe.SetPageLayouts(std::move(layouts));
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabelProxy);
    std::unique_ptr<CLabelProxy> proxy(dynamic_cast<CLabelProxy*>(factory.Alloc(ObjLabelProxy, key).release()));
    EXPECT_NE(proxy, nullptr);
    if (!proxy) return {};
    proxy->AddLabelItem(std::make_unique<CLabelItemProxy>(recipe.GetKey(), 1, ObjRecipe, &recipe));
    FakeLabelDisplay display;
    display.label = proxy.get();
    platform::RecordingCanvas canvas{96};
    CLabelViewBaseReportHandler page;
    page.Initialize(canvas, &display, LabelPageModeRecipe);
    return {page.GetAllergenText(), page.GetAdditionalAllergenText()};
  }

  Context context;
};

}  // namespace

TEST_P(StatementRoutes, EveryRouteShowsTheSameStatementsAndTheFieldReadBackKeepsThem) {
  for (const char* storedText : kStoredStatementTexts) {
    for (int flags = 0; flags < 16; ++flags) {
      const bool staticMain = flags & 1, staticAdditional = flags & 2, upperMain = flags & 4,
                 upperAdditional = flags & 8;
      const QString stored = QString::fromLatin1(storedText);
      SCOPED_TRACE(QStringLiteral("stored \"%1\", static %2/%3, upper %4/%5")
                       .arg(stored)
                       .arg(staticMain)
                       .arg(staticAdditional)
                       .arg(upperMain)
                       .arg(upperAdditional)
                       .toStdString());
      context.prefs.AllergenStmtForceUpperCase = upperMain ? 1 : 0;
      context.prefs.AdditionalAllergenStmtForceUpperCase = upperAdditional ? 1 : 0;
      const ShownStatements expected =
          ExpectedStatements(stored, staticMain, staticAdditional, upperMain, upperAdditional);
      auto recipe = Recipe(stored, staticMain, staticAdditional);

      // The label page.
      const ShownStatements label = LabelPage(*recipe);
      EXPECT_EQ(label.contains, expected.contains) << "label page";
      EXPECT_EQ(label.mayContain, expected.mayContain) << "label page";
      // The allergen statement section of the recipe's report (printed, PDF, on screen).
      EXPECT_EQ(CAllergenStatementReportHandler::BuildAllergenStatementText(*recipe),
                expected.mayContain.isEmpty() ? expected.contains
                                              : expected.contains + QStringLiteral("\r\n\r\n") + expected.mayContain)
          << "report section";
      // The additional reports' "Allergens": the two on lines of their own, no "|".
      EXPECT_EQ(CRecipeReportDataXfer::LabelAllergenText(*recipe),
                expected.mayContain.isEmpty() ? expected.contains
                                              : expected.contains + QStringLiteral("\r\n") + expected.mayContain)
          << "additional report";
      // The export's field: "|" between the two, qualified by the document's qualifier.
      for (const QChar qualifier : {QChar(u'"'), QChar(u'|')}) {
        const auto options = CreateExportFormatOptions(QLatin1Char(','), qualifier, false, 2, QString());
        CExportRecipeAnalysisToASCII writer(recipe.get(), nullptr, options.get());
        QString field;
        CVDFieldInfo info;
        ASSERT_TRUE(writer.FieldText(11004, field, info));
        const QString carried = expected.mayContain.isEmpty()
                                    ? expected.contains
                                    : expected.contains + QLatin1Char('|') + expected.mayContain;
        EXPECT_EQ(field, options->QuoteText(carried)) << "export, qualifier " << qualifier.toLatin1();
        // Read back by an update into the recipe as it is stored: it shows what it showed, and the
        // parts the user wrote keep their case.
        auto updated = Recipe(stored, staticMain, staticAdditional);
        CImportFieldSettings settings;
        settings.TextQualifier = options->GetQualifierText();
        QString error;
        ASSERT_TRUE(updated->SetFieldFromText(11004, field, settings, error)) << error.toStdString();
        const AllergenStatementTexts after = ShownAllergenStatements(*updated, 1);
        EXPECT_EQ(after.contains, expected.contains) << "read back";
        EXPECT_EQ(after.mayContain, expected.mayContain) << "read back";
        const QString now = updated->GetAllergenStatementInfo().GetText(1);
        const int bar = stored.indexOf(QLatin1Char('|'));
        if (staticMain) {
          EXPECT_TRUE(now.startsWith(bar < 0 ? stored : stored.left(bar))) << now.toStdString();
        }
        if (staticAdditional && bar >= 0) {
          EXPECT_TRUE(now.endsWith(stored.mid(bar))) << now.toStdString();
        }
        // And again: a second trip changes nothing.
        CExportRecipeAnalysisToASCII again(updated.get(), nullptr, options.get());
        QString second;
        ASSERT_TRUE(again.FieldText(11004, second, info));
        EXPECT_EQ(second, field);
        ASSERT_TRUE(updated->SetFieldFromText(11004, second, settings, error));
        EXPECT_EQ(updated->GetAllergenStatementInfo().GetText(1), now);
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(StatementRoutes);

// Every place of the program that reads or writes a statement's text, or applies an upper-case
// preference to one, is a route of the table above, or says why it is none: a new one fails here
// until it has its row.
TEST(StatementTextRoutes, EveryPlaceThatShowsOrCarriesAStatementHasItsRow) {
  const std::set<QString> rows{
      // The one home of what the routes show: the stored texts and the ones the allergens make,
      // each part in the case of its preference; the stored text with its own load and save.
      QStringLiteral("src/food/AllergenStatement.cpp"),
      QStringLiteral("src/food/Recipe.cpp"),
      QStringLiteral("src/food/BaseFood.h"),
      // A line of a list and a label speak for their recipe.
      QStringLiteral("src/food/FoodlistItem.cpp"),
      QStringLiteral("src/label/LabelProxy.cpp"),
      // The label page (on screen, printed, PDF, the recipe report's Label Display): the first row;
      // its ingredient statement object asks the page.
      QStringLiteral("src/report/labelview/LabelViewBaseReportHandler.cpp"),
      QStringLiteral("src/report/labelview/LabelIngredientStmt.h"),
      // The report section and its text export: the second row.
      QStringLiteral("src/report/framework/AllergenStatementReportHandler.cpp"),
      QStringLiteral("src/report/output/ExportIngredientRecipeReport.cpp"),
      // The additional reports: the third row.
      QStringLiteral("src/importexport/RecipeReportDataXfer.cpp"),
      // The delimited export and import of 11004 to 11006: the fourth and fifth rows.
      QStringLiteral("src/importexport/ExportRecipeAnalysis.cpp"),
      // The interchange file writes and reads the stored text as the user wrote it (the
      // interchange tests hold it); the ingredient statement likewise.
      QStringLiteral("src/xml/XMLRecipe.cpp"),
      QStringLiteral("src/xml/XMLItemParts.cpp"),
      // Ingredient statements, which carry no allergens: shown in the case of their preference
      // (the label page, the report section and its export, the window's statement page and the
      // lists of an item's lines), exported the same (no route reads them back), and
      // the options that hand the preferences to an export.
      QStringLiteral("src/report/framework/IngredientStatementReportHandler.cpp"),
      QStringLiteral("src/report/framework/IngredientsByPercentWeightListColumnProperties.cpp"),
      QStringLiteral("src/report/framework/FoodlistItemColumnProperties.cpp"),
      QStringLiteral("src/report/output/ExportRecipeReport.cpp"),
      QStringLiteral("src/report/documents/IngredientsByPercentWeightReportHandler.cpp"),
      QStringLiteral("src/dialogs/editing/RecipePages.cpp"),
      QStringLiteral("src/importexport/ExportFormatOptions.cpp"),
      QStringLiteral("src/importexport/ExportBaseFood.cpp"),
      QStringLiteral("src/food/ItemCaptions.cpp"),
  };
  const QString source = testsupport::SourcePath(QStringLiteral("src"));
  std::set<QString> found;
  // A statement's text read or written, or an upper-case preference of one read.
  const QRegularExpression use(QStringLiteral(
      "\\bGetAllergenStatementText\\s*\\(|\\bGetAllergenStatementInfo\\s*\\(\\s*\\)\\s*\\.\\s*"
      "[SG]etText|\\bAllergenStatement\\.GetText|\\b\\w*StmtForceUpperCase\\b\\s*\\(|"
      "ShownAllergenStatements\\s*\\(|AllergenStatementsOf\\s*\\(|\\bGetIngredientStatementText\\s*\\("));
  QDirIterator files(source, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString path = QStringLiteral("src/") + QDir(source).relativeFilePath(file.fileName());
    if (path.startsWith(QLatin1String("src/settings/"))) continue;  // the preferences themselves
    if (path.endsWith(QLatin1String("AllergenStatement.h")) || path.endsWith(QLatin1String("Recipe.h")) ||
        path.endsWith(QLatin1String("BaseFoodInterface.h")) || path.endsWith(QLatin1String("FoodlistItem.h")) ||
        path.endsWith(QLatin1String("LabelProxy.h")) || path.endsWith(QLatin1String("ExportFormatOptions.h")) ||
        path.endsWith(QLatin1String("LabelViewBaseReportHandler.h")))
      continue;  // declarations
    if (use.match(QString::fromUtf8(file.readAll())).hasMatch()) found.insert(path);
  }
  for (const QString& path : found) EXPECT_TRUE(rows.count(path)) << "no row for " << path.toStdString();
  for (const QString& row : rows) EXPECT_TRUE(found.count(row)) << "a row for no route: " << row.toStdString();
}
