// Items that leave through an interchange file, are deleted and come back through the import run,
// with the program's application connected (its loaders make the items): what comes back equals
// what left. A recipe without a glycemic index of its own, a label option without shares of its
// own, a label with a product line that names no recipe, and a person with two days.
#include <QTemporaryDir>
#include <functional>

#include "XmlDbFixture.h"
#include "database/PersistDelete.h"
#include "food/NutrientFormatOption.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionTypes.h"
#include "person/PersonTypes.h"
#include "platform/Prompt.h"
#include "support/ConnectedApp.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;
using namespace testsupport;

namespace {

// Keys of the items this file saves by itself. The bread and the label use keys from the shared
// fixture.
constexpr int kOatsKey = 2000103;
constexpr int kPorridgeKey = 2000203;
constexpr int kPersonKey = 2000401;

// Facts are compared as text. Two decimals keep them readable and hide differences too small to
// matter, such as those from the six decimals written to the file.
QString Number(double value) { return QString::number(value, 'f', 2); }

}  // namespace

// Extends the database fixture with a connected application, whose loaders make the items, and
// with one save method for each kind of item under test. The helpers turn an item into short texts
// that can be compared before and after the trip.
class XmlRoundTrip : public XmlDb {
 public:
  void SetUp() override {
    XmlDb::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The person and label types are registered before the application is connected and asked to
    // load such items.
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    SaveFixtureItems();
    ASSERT_NE(ConnectRecordingApp(app, Settings().ToText(), titles), nullptr);
  }

  // Loads through the application and not through the fixture's Load, so the item is made the way
  // the program makes it. The pointer stays empty if nothing was loaded, which the callers assert.
  std::unique_ptr<CBaseFoodInterface> LoadItem(int key, int type) {
    std::unique_ptr<CBaseFoodInterface> item;
    app.LoadItem(conn, ObjectKey(key, 1, type), false, false, item, true);
    return item;
  }

  // Porridge of Oats, whose glycemic index makes one for the recipe; the recipe has none of its
  // own. Its label option is a United States one whose first column share was never set, and
  // whose panel area is half the label, which only a footnote box beside the panel (tabular
  // panels have one) uses.
  // The serving of a yield as it is stored: stated (its count, or its weight), or only the
  // program's.
  static QString YieldServing(const CBaseFoodInterface& item, int yieldKey) {
    const CBaseFoodProperty* property = item.GetProperty(yieldKey);
    CBaseFoodMeasure serving;
    // A missing yield and a yield without a serving measure give the same text.
    if (!property || !property->FindMeasure(kServing, serving)) return QStringLiteral("yield %1: none").arg(yieldKey);
    // Having a serving measure is not enough, since the program adds one of its own. This keeps
    // such a serving from passing for one the recipe states, which is the difference a round trip
    // could lose.
    if (!property->StatesServing()) return QStringLiteral("yield %1: the program's").arg(yieldKey);
    return QStringLiteral("yield %1: %2 of %3 g").arg(yieldKey).arg(serving.GetQuantity()).arg(serving.GetGramWeight());
  }

  // Builds the recipe anew for each case under the same key. A servings value of 0 or less leaves
  // the count unstated, and furtherYields adds a cooked and a prepared yield.
  void SavePorridge(bool tabular, double servings = 2, bool furtherYields = false) {
    QString ignored;
    // The recipe is deleted before the oats it uses. On the first run there is nothing to delete,
    // so the outcome is ignored.
    CPersist::DeleteRecipe(conn, kPorridgeKey, ignored);
    CPersist::DeleteIngredient(conn, kOatsKey, ignored);
    auto oats = IngredientBuilder(kOatsKey)
                    .Name(QStringLiteral("Oats"))
                    .Basis(100)
                    .Nutrient(0, 389)
                    .Nutrient(2, 66)
                    .Nutrient(3, 10)
                    .Measure(1, kHundredGrams, 100)
                    .With([](CIngredient& i) { i.SetGlycemicIndex(55); })
                    .Build();
    // Saved at once, because the recipe's item below loads the oats from the database.
    Save(*oats);
    RecipeBuilder builder(kPorridgeKey);
    builder.Name(QStringLiteral("Porridge")).Item(Load<CIngredient>(kOatsKey, ObjIngredient), 80, kGram);
    // No servings: the base yield holds the program's serving, as the program adds it.
    if (servings > 0) {
      builder.Servings(servings);
    } else {
      builder.With([](CRecipe& recipe) {
        auto property = std::make_unique<CBaseFoodProperty>();
        // Yield 1 is the base yield, created here without any serving measure.
        property->Initialize(1);
        recipe.AddProperty(property);
      });
    }
    // Cooked (yield 3) it states no serving; prepared (yield 6) it states one.
    if (furtherYields) builder.CookedYield(3, 250, 0).CookedYield(6, 300, 0).Measure(1, kServing, -1, 6);
    auto porridge = builder.Recalculated().Build();
    auto option = CreateLabelOption(LabelCountryUS, LabelTypeStandard);
    // The default lines come first; the element type and the area share are then set on top of
    // them.
    option->SetDefaultNutrientLines();
    option->SetLabelElementType(tabular ? LabelElementTabular : LabelElementStandard);
    // The share of half the label. The cases below expect it in the file as 0.500000 for a tabular
    // panel and as 1.000000 for a standard one.
    option->SetDoubleOption(510, 0.5);
    porridge->SetLabelOption(std::move(option));
    Save(*porridge);
  }

  // A label of Bread; the file's element gets a second product line without its recipe's key.
  void SaveLabel() {
    // Needs the bread in the database, which SetUp has saved. A later delete removes the label
    // alone, so its line still finds the recipe after the import.
    auto label = std::make_unique<CLabel>(kLabelKey, 1, ObjLabel);
    label->Initialize();
    // Lets the application fill in a new label's defaults before the test sets its own name and
    // line.
    app.InitNewLabel(label.get());
    label->SetName(QStringLiteral("Bread label"));
    label->SetNutrientRefNum(kLabelKey);
    auto line = std::make_unique<CLabelItem>(kBreadKey, 1, ObjRecipe, Load<CRecipe>(kBreadKey, ObjRecipe));
    line->Initialize();
    line->SetItemKey(2000500);
    line->SetDisplayOrder(0);
    line->SetAmount(CQuantityMeasure(1.0, kServing));
    label->AddLabelItem(std::move(line));
    Save(*label);
  }

  // Deletes an earlier person with this key first, so the days counted later belong to this save.
  void SavePerson(bool withDays) {
    QString ignored;
    CPersist::DeletePerson(conn, kPersonKey, ignored);
    PersonBuilder builder(kPersonKey);
    builder.Names("Ann", "Lee").Profile(MakeProfile(30, 1, 60, 165, 2));
    if (withDays) builder.Day(2100001, "Day 1", Utc(2011, 5, 14)).Day(2100002, "Day 2", Utc(2011, 5, 15), false);
    auto person = builder.Build();
    Save(*person);
  }
  // The days the database holds of the person (a loaded person without days gets a first day
  // in memory only).
  int StoredDays() {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT COUNT(*) FROM DietLogItem WHERE DietLogKey = ?"), {kPersonKey});
    // A result without a row gives -1, which can't be mistaken for a person with 0 days.
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }

  // The shares of the label option as its panels are drawn.
  static QStringList Shares(const CBaseFoodInterface& item) {
    const CLabelOption* option = item.GetLabelOption();
    // A text instead of a missing list, so an option lost on the way shows up as a difference in
    // the facts.
    if (!option) return QStringList{QStringLiteral("no option")};
    return QStringList{QStringLiteral("first column %1").arg(Number(option->GetFirstColumnShare())),
                       QStringLiteral("panel area %1").arg(Number(option->GetNutrFactsAreaShare()))};
  }

  CVardolinApp app;
  QStringList titles;
  // Declared before the scope that takes its address. Members are destroyed in reverse order, so
  // the scope ends while the service still exists.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  // Holds the interchange file and is removed with its content when the test ends.
  QTemporaryDir folder;
};

// Runs a table of cases through one path: save, load, note the facts, export, adjust the element,
// delete, import, load again, and compare the facts. A new case needs only a row, unless its type
// needs another delete call.
TEST_P(XmlRoundTrip, ItemsComeBackAsTheyLeft) {
  // One row of the table. The facts function runs on the item before and after the trip, so
  // anything it leaves out is not compared.
  struct Case {
    const char* name;
    int key;
    int type;
    // Takes the fixture as its argument, which lets a row give either a lambda or a member
    // function such as SaveLabel.
    std::function<void(XmlRoundTrip&)> save;
    // What must come back equal.
    std::function<QStringList(const CBaseFoodInterface&)> facts;
    // Checks the written element and may change it before the import.
    std::function<void(CXMLDataNode&)> element;
    // The exact lines the import is to log; an empty list means that it must log nothing.
    QStringList log;
  };
  const Case cases[] = {
      {"recipe without a glycemic index of its own",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(false); },
       [](const CBaseFoodInterface& item) {
         bool stored = false;
         // Asks only for a value stored on the recipe itself, while the call below lets it be
         // computed from the oats. The file writes -1.000000 for the missing one, and the import
         // must not turn that into an index of the recipe's own.
         const double own = item.GetGlycemicIndex(CNutrientFormatOption::kStoredOnly, stored);
         const double computed = item.GetGlycemicIndex(0, stored);
         EXPECT_GT(computed, 0.0) << "the recipe's ingredients give it a glycemic index";
         return QStringList{QStringLiteral("own %1").arg(Number(own)),
                            QStringLiteral("computed %1").arg(Number(computed))};
       },
       [](CXMLDataNode& element) { EXPECT_EQ(element.GetAttribute(QStringLiteral("glycemicIndex")), "-1.000000"); },
       {}},
      {"recipe of 4 servings whose file gives the serving a weight of 0 g",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(false, 4); },
       [](const CBaseFoodInterface& item) {
         const auto* recipe = dynamic_cast<const CRecipe*>(&item);
         if (!recipe) return QStringList{QStringLiteral("no recipe")};
         // One serving, with stored values preferred and computed ones as the fallback. The 80 g
         // of oats at 389 calories per 100 g make 311.2, so one of 4 servings has 77.8 both before
         // and after.
         CNutrientFormatOption serving(1.0, kServing, CNutrientFormatOption::kApplyBoth,
                                       CNutrientFormatOption::kStoredElseComputed);
         return QStringList{
             QStringLiteral("servings %1").arg(Number(recipe->GetServings(CNutrientFormatOption::kApplyBoth))),
             QStringLiteral("calories per serving %1").arg(Number(recipe->GetNutrientValue(0, serving)))};
       },
       [](CXMLDataNode& element) {
         // Looks for the measure with key 31, the serving. This recipe has the base yield alone,
         // so there is one to find.
         CXMLDataNode* serving = nullptr;
         for (CXMLDataNode* yield : element.FindChildren(QStringLiteral("Yield")))
           for (CXMLDataNode* measure : yield->FindChildren(QStringLiteral("measure")))
             if (measure->GetAttribute(QStringLiteral("measureKey")) == "31") serving = measure;
         // Leaves the lambda only; the case itself goes on to the import.
         ASSERT_NE(serving, nullptr);
         EXPECT_EQ(serving->GetAttribute(QStringLiteral("quantity")), "4.000000");
         // Changed after the export, so the item in the database never had this weight. The import
         // has to refuse the 0 g yet keep the count of 4, or the facts would differ.
         serving->SetAttribute(QStringLiteral("gramWeight"), 0.0);
       },
       {QStringLiteral("Porridge : Serving Size \"0 g\" refused: a serving must weigh more than 0 g. The item is "
                       "imported with its 4 servings, without the weight.")}},
      {"recipe whose cooked yield states no serving, beside a yield that states 1 serving",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(false, 4, true); },
       [](const CBaseFoodInterface& item) {
         // Yields 1, 3 and 6 are the base, the cooked and the prepared one.
         return QStringList{YieldServing(item, 1), YieldServing(item, 3), YieldServing(item, 6)};
       },
       [](CXMLDataNode& element) {
         // The cooked yield's element holds no serving; the prepared one's its 1 serving.
         for (const CXMLDataNode* yield : element.FindChildren(QStringLiteral("Yield"))) {
           // Collects the quantities in a list, so a serving written twice fails as well as one
           // that is missing.
           QStringList servings;
           for (const CXMLDataNode* measure : yield->FindChildren(QStringLiteral("measure")))
             if (measure->GetAttribute(QStringLiteral("measureKey")) == "31")
               servings << measure->GetAttribute(QStringLiteral("quantity"));
           const QString key = yield->GetAttribute(QStringLiteral("yieldKey"));
           // Expected are no serving for yield 3, one of 1 for yield 6, and 4 for the base yield.
           EXPECT_EQ(servings, key == "3"   ? QStringList()
                               : key == "6" ? QStringList{QStringLiteral("1.000000")}
                                            : QStringList{QStringLiteral("4.000000")})
               << key.toStdString();
         }
       },
       {}},
      {"recipe whose base yield states no serving, nor its cooked yield",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(false, 0, true); },
       [](const CBaseFoodInterface& item) {
         // Even with no stated serving the recipe can give the weight of one, and that weight must
         // be the same after the import.
         CNutrientFormatOption serving(1.0, kServing, CNutrientFormatOption::kApplyBoth,
                                       CNutrientFormatOption::kStoredElseComputed);
         return QStringList{YieldServing(item, 1), YieldServing(item, 3), YieldServing(item, 6),
                            QStringLiteral("serving %1 g").arg(Number(item.GetWeight(serving)))};
       },
       [](CXMLDataNode& element) {
         // Only the prepared yield's element holds a serving, its own.
         for (const CXMLDataNode* yield : element.FindChildren(QStringLiteral("Yield"))) {
           int servings = 0;
           for (const CXMLDataNode* measure : yield->FindChildren(QStringLiteral("measure")))
             if (measure->GetAttribute(QStringLiteral("measureKey")) == "31") ++servings;
           const QString key = yield->GetAttribute(QStringLiteral("yieldKey"));
           // A serving the program added to yield 1 must not be written, or it would come back as
           // a stated one.
           EXPECT_EQ(servings, key == "6" ? 1 : 0) << key.toStdString();
         }
       },
       {}},
      {"tabular label option without a first column share",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(true); },
       &XmlRoundTrip::Shares,
       [](CXMLDataNode& element) {
         const CXMLDataNode* option = element.FindChild(QStringLiteral("labelOption"));
         ASSERT_NE(option, nullptr);
         // The share was never set, and the file holds 1.000000 for it. Shares() then checks that
         // this does not alter the column as it is drawn.
         EXPECT_EQ(option->GetAttribute(QStringLiteral("mainColPercent")), "1.000000");
         EXPECT_EQ(option->GetAttribute(QStringLiteral("nutrFactsAreaPercent")), "0.500000");
       },
       {}},
      {"label option whose panel area has no footnote box",
       kPorridgeKey,
       ObjRecipe,
       [](XmlRoundTrip& test) { test.SavePorridge(false); },
       &XmlRoundTrip::Shares,
       [](CXMLDataNode& element) {
         const CXMLDataNode* option = element.FindChild(QStringLiteral("labelOption"));
         ASSERT_NE(option, nullptr);
         // The option holds 0.5, but a standard panel has no footnote box to use it, so the full
         // area is written.
         EXPECT_EQ(option->GetAttribute(QStringLiteral("nutrFactsAreaPercent")), "1.000000");
       },
       {}},
      {"label with a product line that names no recipe",
       kLabelKey,
       ObjLabel,
       &XmlRoundTrip::SaveLabel,
       [](const CBaseFoodInterface& item) {
         QStringList facts;
         const auto* label = dynamic_cast<const CLabel*>(&item);
         // An item that is not a label gives an empty list, which differs from the facts of the
         // original.
         for (int i = 0; label && i < label->GetLabelItemCount(); ++i)
           facts << QStringLiteral("line %1 %2")
                        .arg(label->GetLabelItem(i)->GetKey())
                        .arg(label->GetLabelItem(i)->GetKeyType());
         return facts;
       },
       [](CXMLDataNode& element) {
         // Has a type, a quantity and a measure but no key. The import skips it, counts it as item
         // 2 in its log line, and still brings the label back with its first line.
         CXMLDataNode* incomplete = element.AddChild(QStringLiteral("labelItem"));
         incomplete->SetAttribute(QStringLiteral("baseFoodType"), ObjRecipe);
         incomplete->SetAttribute(QStringLiteral("itemQuantity"), 1.0);
         incomplete->SetAttribute(QStringLiteral("itemMeasureKey"), kServing);
       },
       {QStringLiteral("Bread label - Label item 2 has no base food key and was skipped. ")}},
      {"person with two days",
       kPersonKey,
       ObjPerson,
       [](XmlRoundTrip& test) { test.SavePerson(true); },
       [this](const CBaseFoodInterface& item) {
         // The count comes from the database and not from the item, so it depends on when the
         // facts are taken: once before the delete and once after the import.
         QStringList facts{item.GetName(NameKindName), QStringLiteral("stored days %1").arg(StoredDays())};
         const auto* person = dynamic_cast<const CPerson*>(&item);
         for (int d = 0; person && d < person->GetDietLogItemCount(); ++d)
           facts << QStringLiteral("day %1").arg(person->GetDietLogItem(d)->GetName(NameKindName));
         return facts;
       },
       nullptr,
       {}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to failure messages. A failed ASSERT in this loop ends the whole test,
    // so the remaining cases are not run.
    SCOPED_TRACE(c.name);
    c.save(*this);
    auto original = LoadItem(c.key, c.type);
    ASSERT_TRUE(original);
    // Taken before the export and the delete, because a fact may query the database.
    const QStringList before = c.facts(*original);

    CXMLImportExport exporter;
    QString error;
    ASSERT_TRUE(exporter.AddItem(original.get(), conn, error)) << error.toStdString();
    CXMLDataNode* element = exporter.GetRootNode()->GetChildAt(0);
    ASSERT_NE(element, nullptr);
    // The person case has no such function, and calling an empty std::function would throw.
    if (c.element) c.element(*element);
    // The same name for every case; each export replaces the file of the one before.
    const QString file = folder.filePath(QStringLiteral("item.xml"));
    ASSERT_TRUE(exporter.SaveToFile(file, error)) << error.toStdString();
    // With the item gone, what is loaded at the end can come only from the file. Types other than
    // recipe and label fall through to DeletePerson.
    const int deleted = c.type == ObjRecipe  ? CPersist::DeleteRecipe(conn, c.key, error)
                        : c.type == ObjLabel ? CPersist::DeleteLabel(conn, c.key, error)
                                             : CPersist::DeletePerson(conn, c.key, error);
    ASSERT_EQ(deleted, 0) << error.toStdString();

    // A separate engine, so the import works from the file and not from nodes the exporter still
    // holds.
    CXMLImportExport importer;
    ASSERT_TRUE(importer.LoadFromFile(file, kAllTypes, error)) << error.toStdString();
    EXPECT_TRUE(importer.Import(ImportSkip, conn, nullptr));
    // One item counted as imported; the skipped label line does not change this number.
    EXPECT_EQ(importer.GetCounts().Imported, 1);
    EXPECT_EQ(importer.GetLogLines(), c.log);
    auto back = LoadItem(c.key, c.type);
    ASSERT_TRUE(back);
    // Compares with the facts of the untouched original, even where the element was changed on the
    // way.
    EXPECT_EQ(c.facts(*back), before);
  }
}

// Instantiates the suite, without which the case table above would not run.
VARDOLIN_DB_TEST_SUITE(XmlRoundTrip);
