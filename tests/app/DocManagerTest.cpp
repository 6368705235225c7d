// The item documents' templates and their manager, with the windows and the main frame as
// fakes: which families register, the path texts, opening by key (twice), the reports that open
// with a recipe, item data files, the reload after a save, closing every document, the printer
// context and the recipe choice.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/HeadlessDocumentChoices.h"
#include "app/ItemDataFile.h"
#include "app/ItemDocumentFrame.h"
#include "app/ItemLocks.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "food/Recipe.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"

namespace {

constexpr int kManagedPie = 2000123, kManagedTart = 2000124, kManagedCake = 2000125;

// A window of a document: counts the updates it hears and whether its frame closed.
class CountingView : public IDocumentView {
 public:
  void OnDocumentUpdate(IDocumentView*, int hint) override { hints.push_back(hint); }
  void CloseDocumentFrame() override { closed = true; }
  std::vector<int> hints;
  bool closed = false;
};

// The windows: every document shows in a counting view; what the manager asks is written down.
class FakeWindows : public IDocumentWindows {
 public:
  bool CanShow(const CDocTemplate&) const override { return true; }
  bool ShowDocument(CBaseFoodDocument& document, const CDocTemplate&) override {
    views.push_back(std::make_unique<CountingView>());
    document.AddView(views.back().get());
    events << QStringLiteral("show ") + document.GetItemName();
    return true;
  }
  void ActivateFirstView(CBaseFoodDocument& document) override {
    events << QStringLiteral("activate ") + document.GetItemName();
  }
  void PostCommand(int commandId) override { events << QStringLiteral("post %1").arg(commandId); }

  CountingView* ViewOf(const CBaseFoodDocument& document) const {
    return dynamic_cast<CountingView*>(document.GetFirstView());
  }

  std::vector<std::unique_ptr<CountingView>> views;
  QStringList events;
};

// The main frame: its open documents are the manager's; it keeps the recent files.
class FakeFrame : public IItemDocumentFrame {
 public:
  explicit FakeFrame(CTARQApp& app) : m_app(app) { SetItemDocumentFrame(this); }
  ~FakeFrame() override { SetItemDocumentFrame(nullptr); }
  void SetActiveDocument(CBaseFoodDocument*, int) override {}
  CBaseFoodDocument* GetActiveItemDocument() override { return nullptr; }
  std::vector<CBaseFoodDocument*> GetOpenItemDocuments() override { return m_app.GetDocManager().GetOpenDocuments(); }
  void RefreshOpenDocuments(CBaseFoodDocument* except) override { m_app.RefreshOtherItemDocuments(except); }
  void AddToRecentFileList(const QString& path) override { recent.prepend(path); }
  bool FindAdditionalReport(int, int, QString&) override { return false; }
  void RunAdditionalReport(CBaseFoodDocument&, const QString&, const QString&) override {}

  QStringList recent;

 private:
  CTARQApp& m_app;
};

TEST(DocManager, TheFamiliesInTheFlagsRegisterTheirTemplatesInOrder) {
  const struct Case {
    int flags;
    size_t templates;
    QList<int> offeredTypes;
  } cases[] = {
      {0, 0, {}},
      {2, 12, {2}},
      {8, 1, {18}},
      {15, 24, {3, 2, 1, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CVardolinApp app;
    CDocManager& manager = app.GetDocManager();
    EXPECT_TRUE(manager.RegisterDocTemplates(c.flags));
    EXPECT_EQ(manager.GetTemplates().size(), c.templates);
    for (const int type : {3, 2, 1, 18})
      EXPECT_EQ(manager.GetDocTemplateForType(type) != nullptr, c.offeredTypes.contains(type)) << type;
  }
  CVardolinApp app;
  CDocManager& manager = app.GetDocManager();
  manager.RegisterDocTemplates(2);
  for (const auto& recipes : manager.GetTemplates()) EXPECT_EQ(recipes->GetResourceId(), 134);
  const CDocTemplate* family = manager.GetDocTemplateForType(2);
  EXPECT_EQ(family->GetViewClass(), QLatin1String(docview::kRecipeReportView));
  EXPECT_EQ(family->GetDocString(0), QStringLiteral("Recipe"));
  EXPECT_EQ(family->GetFilterExtension(), QStringLiteral(".rec"));
  EXPECT_EQ(manager.FindTemplate(QLatin1String(docview::kLabelProxyView))->GetObjectType(), 2);
  EXPECT_EQ(manager.FindTemplateForPath(QStringLiteral("Apple Pie|2000123|-1|2.REC")), family);
  EXPECT_EQ(manager.FindTemplateForPath(QStringLiteral("/data/import.vdp")), nullptr);
}

TEST(DocManager, ThePathTextNamesTheKeyAndTheDiskFileWithTheTemplatesExtension) {
  CVardolinApp app;
  CDocManager& manager = app.GetDocManager();
  manager.RegisterDocTemplates(2 | 8);
  const struct Case {
    ObjectKey key;
    QString diskFile;
    QString path;
  } cases[] = {
      {ObjectKey(7, 1, 2), QString(), QStringLiteral("7|1|2.rec")},
      {ObjectKey(7, 1, 2), QStringLiteral(R"(C:\a.tqx)"), QStringLiteral(R"(C:\a.tqx|7|1|2 FROM DISK.rec)")},
      {ObjectKey(9, 1, 18), QString(), QStringLiteral("9|1|18.lab")},
      // No template serves ingredients here.
      {ObjectKey(7, 1, 1), QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(manager.BuildDocumentPath(c.key, c.diskFile), c.path) << c.key.ToString().toStdString();
}

// The printer a label is laid out for: the default printer, else the one chosen after the
// message, else the fallback page without a further word.
TEST(DocManager, ThePrinterContextIsTheDefaultPrinterTheChosenOneOrTheFallback) {
  QuietPrompts prompts;
  platform::PrinterPage a4 = platform::FallbackPrinterPage();
  a4.physicalPage = QSize(4960, 7016);
  platform::PrinterPage letter = platform::FallbackPrinterPage();
  letter.landscape = true;
  const struct Case {
    const char* name;
    std::optional<platform::PrinterPage> defaultPrinter;
    std::optional<platform::PrinterPage> chosen;
    int messages;
    platform::PrinterPage context;
  } cases[] = {
      {"a default printer", a4, letter, 0, a4},
      {"none, one chosen in the dialog", std::nullopt, letter, 1, letter},
      {"none, the dialog cancelled", std::nullopt, std::nullopt, 1, platform::FallbackPrinterPage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.service.ClearShown();
    CVardolinApp app;
    int asked = 0;
    app.SetPrinterChoice({[&c] { return c.defaultPrinter; },
                          [&c, &asked] {
                            ++asked;
                            return c.chosen;
                          }});
    EXPECT_FALSE(app.GetPrinterDC());
    app.InitPrinterDC();
    ASSERT_TRUE(app.GetPrinterDC());
    EXPECT_EQ(*app.GetPrinterDC(), c.context);
    EXPECT_EQ(platform::CurrentPrinterPage(), c.context);
    EXPECT_EQ(static_cast<int>(prompts.service.Shown().size()), c.messages);
    EXPECT_EQ(asked, c.messages);
    if (c.messages) {
      // The message says why the print dialog comes next.
      EXPECT_TRUE(prompts.Texts().value(0).startsWith(
          QStringLiteral("You do not currently have a default printer installed.")));
      EXPECT_TRUE(prompts.Texts().value(0).endsWith(
          QStringLiteral("estimate the correct proportions for the label.\n\n"
                         "The next dialog picks the printer whose page sizes the label.")))
          << prompts.All().toStdString();
    }
    // Made again, it replaces the one before.
    app.InitPrinterDC();
    EXPECT_EQ(*app.GetPrinterDC(), c.context);
  }
  // Without a print dialog to follow, the message says no more than that there is no printer.
  prompts.service.ClearShown();
  CVardolinApp app;
  app.SetPrinterChoice({[] { return std::optional<platform::PrinterPage>(); }, {}});
  app.InitPrinterDC();
  EXPECT_EQ(prompts.Texts(),
            QStringList{QStringLiteral("You do not currently have a default printer installed.  In order to accurately "
                                       "size the label for printing, you must first install a printer and select it as "
                                       "your default.  Otherwise, the program can only estimate the correct "
                                       "proportions for the label.")});
  EXPECT_EQ(*app.GetPrinterDC(), platform::FallbackPrinterPage());
  platform::SetCurrentPrinterPage(std::nullopt);
}

TEST(DocManager, ACancelledRecipeChoiceLoadsNothingAndOpensNoConnection) {
  QuietPrompts prompts;
  CVardolinApp app;
  EXPECT_EQ(app.ChooseRecipe(), nullptr);  // no chooser installed
  int asked = 0;
  app.SetRecipeChooser([&asked](ObjectKey&) {
    ++asked;
    return false;
  });
  EXPECT_EQ(app.ChooseRecipe(), nullptr);
  EXPECT_EQ(asked, 1);
  // Without a database, a connection attempt would have said why.
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
}

// An item data file reader that says what the test wants of the file's first item.
class FakeItemDataFile : public IItemDataFile {
 public:
  bool Write(CBaseFoodInterface&, const daxLayer::ConnectionPtr&, const QString&, QString&) override { return false; }
  std::unique_ptr<CBaseFoodInterface> Read(const QString&, const daxLayer::ConnectionPtr&, QString&) override {
    return RecipeBuilder(key).Name(QStringLiteral("Pie from disk")).Build();
  }
  bool ReadHead(const QString&, ItemDataFileHead& head, QString&) override {
    head.PrimaryKey = key;
    head.Type = type;
    return true;
  }
  int key = -1;
  int type = 2;
};

// A product that records what the label option check was asked and answered.
class LabelCheckingApp : public CVardolinApp {
 public:
  bool CheckLabelOption(const CLabelOption* option, int& value) const override {
    checked.push_back(option);
    value = 3;
    return false;
  }
  void UpdateItemLabelOption(CBaseFoodInterface* item, int value) override { updated.push_back({item, value}); }
  mutable std::vector<const CLabelOption*> checked;
  std::vector<std::pair<CBaseFoodInterface*, int>> updated;
};

class DocManagerDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    CPersist::RegisterOwnerProcedures();
    refpersist::RegisterReferenceProcedures();
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
    choices.SetQuiet(true);
    SetDocumentChoices(&choices);
    flour = Store(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(0, 364));
    for (const auto& [key, name] : {std::pair{kManagedPie, "Apple Pie"}, std::pair{kManagedTart, "Lemon Tart"},
                                    std::pair{kManagedCake, "Sponge Cake"}}) {
      auto food = LoadStored<CIngredient>(conn, flour, ObjIngredient);
      ASSERT_TRUE(food);
      ASSERT_EQ(Store(RecipeBuilder(key).Name(QString::fromLatin1(name)).Servings(4).Item(std::move(food), 100, 8)),
                key);
    }
    manager().RegisterDocTemplates(2);
    manager().SetWindows(&windows);
  }
  void TearDown() override {
    // The documents close (their locks given back) while their windows still stand.
    for (CBaseFoodDocument* open : manager().GetOpenDocuments()) open->SetModifiedFlag(false);
    manager().CloseAllDocuments();
    manager().SetWindows(nullptr);
    SetDocumentChoices(nullptr);
    itemlocks::CloseLockConnection();
    conn.reset();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  template <class Builder>
  int Store(Builder&& builder) {
    auto item = builder.Build();
    QString error;
    EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    return item->GetKey();
  }
  CDocManager& manager() { return app.GetDocManager(); }
  CBaseFoodDocument* OpenRecipe(int key) {
    CBaseFoodDocument* document = manager().OpenDocumentByKey(ObjectKey(key, 1, 2), QString());
    EXPECT_NE(document, nullptr) << key << " " << prompts.All().toStdString();
    return document;
  }
  // Chooses the recipe in the Open dialog.
  static CDocManager::ItemChooser Choose(int key) {
    return [key] { return std::optional<ObjectKey>(ObjectKey(key, 1, 2)); };
  }

  QuietPrompts prompts;
  CHeadlessDocumentChoices choices;
  LabelCheckingApp app;
  FakeWindows windows;
  FakeFrame frame{app};
  CVDPreferences* prefs = nullptr;
  daxLayer::ConnectionPtr conn;
  QStringList titles;
  int flour = -1;
};

TEST_P(DocManagerDb, OpeningAnOpenRecipeAgainBringsItForwardAndPutsItFirstInTheRecentFiles) {
  const CDocTemplate& recipes = *manager().GetDocTemplateForType(2);
  CBaseFoodDocument* pie = manager().OpenOrCreateItemDocument(Choose(kManagedPie), recipes);
  ASSERT_NE(pie, nullptr) << prompts.All().toStdString();
  ASSERT_NE(manager().OpenOrCreateItemDocument(Choose(kManagedTart), recipes), nullptr);
  EXPECT_EQ(frame.recent.value(0), QStringLiteral("Lemon Tart|2000124|1|2.rec"));
  windows.events.clear();

  EXPECT_EQ(manager().OpenOrCreateItemDocument(Choose(kManagedPie), recipes), pie);
  EXPECT_EQ(manager().GetOpenDocumentCount(), 2);
  EXPECT_EQ(windows.events, QStringList{"activate Apple Pie"});
  EXPECT_EQ(frame.recent.value(0), QStringLiteral("Apple Pie|2000123|1|2.rec"));
  EXPECT_EQ(pie->GetTitle(), QStringLiteral("Apple Pie"));
  // The recent file opens the same document again, and no other.
  const QString tartPath = frame.recent.value(1);
  EXPECT_EQ(tartPath, QStringLiteral("Lemon Tart|2000124|1|2.rec"));
  CBaseFoodDocument* tart = manager().OpenDocumentFile(tartPath);
  EXPECT_EQ(tart, manager().ActivateOpenDocument(kManagedTart, QString()));
  EXPECT_EQ(manager().GetOpenDocumentCount(), 2);
  // So does an entry stored under a name the recipe had before; the list gets the current one.
  EXPECT_EQ(manager().OpenDocumentFile(QStringLiteral("Old Tart|2000124|1|2.rec")), tart);
  EXPECT_EQ(manager().GetOpenDocumentCount(), 2);
  EXPECT_EQ(frame.recent.value(0), tartPath);
  // A cancelled choice opens nothing.
  EXPECT_EQ(manager().OpenOrCreateItemDocument([] { return std::optional<ObjectKey>(); }, recipes), nullptr);
  // The open documents as the task panel lists them.
  const std::vector<OpenDocumentInfo> listed = manager().ListOpenDocuments(2);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].ItemName, QStringLiteral("Apple Pie"));
  EXPECT_EQ(listed[1].Key, ObjectKey(kManagedTart, 1, 2));
}

// Reports flagged to open with documents are posted (they open once the command is done), and
// the recipe's own window comes to the front meanwhile; a recipe opened cannot have its label
// option refused by this program, which is asked once.
TEST_P(DocManagerDb, TheReportsFlaggedForRecipesArePostedAndTheRecipeComesToTheFront) {
  CReportInfoList reports(0);
  reports.Add({QStringLiteral("Spreadsheet"), 10056, 10055});
  reports.Add({QStringLiteral("Label"), 0, 10032});
  reports.Add({QStringLiteral("Bar Graph"), 10058, 10057});
  reports.Add({QStringLiteral("Person only"), 10060, -1});
  reports.SetFlag(0, 0, 1);
  reports.SetFlag(2, 0, 1);
  reports.SetFlag(3, 0, 1);
  prefs->ReportInfoList = reports;
  CBaseFoodDocument* pie = OpenRecipe(kManagedPie);
  ASSERT_NE(pie, nullptr);
  EXPECT_EQ(windows.events, (QStringList{"show Apple Pie", "post 10055", "post 10057", "activate Apple Pie"}));
  ASSERT_EQ(app.checked.size(), 1u);
  EXPECT_EQ(app.checked[0], pie->GetBaseFood()->GetLabelOption());
  ASSERT_EQ(app.updated.size(), 1u);
  EXPECT_EQ(app.updated[0], std::make_pair(pie->GetBaseFood(), 3));
}

TEST_P(DocManagerDb, AnItemDataFileOpensOnlyAUsersItemOfAKindTheProgramOffers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pie.tqx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  FakeItemDataFile reader;
  SetItemDataFile(&reader);
  const struct Case {
    int key;
    bool opens;
  } cases[] = {{1999999, false}, {2000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    prompts.service.ClearShown();
    reader.key = c.key;
    CBaseFoodDocument* document = manager().OpenItemFromDiskFile(path);
    ASSERT_EQ(document != nullptr, c.opens) << prompts.All().toStdString();
    if (!c.opens) {
      EXPECT_EQ(prompts.Texts(), QStringList{"You cannot open an TARQ item from a disk file.\nInstead choose Import "
                                             "from the Database menu"});
      continue;
    }
    EXPECT_TRUE(document->IsFromDiskFile());
    EXPECT_EQ(document->GetTitle(), path);
    EXPECT_EQ(document->GetItemName(), QStringLiteral("Pie from disk"));
    EXPECT_EQ(frame.recent.value(0), path + QStringLiteral("|2000000|1|2 FROM DISK.rec"));
    // Its path opens the same document again: no second one.
    EXPECT_EQ(manager().OpenDocumentFile(frame.recent.value(0)), document);
    EXPECT_EQ(manager().GetOpenDocumentCount(), 1);
  }
  // A file whose first element is no item (an interchange file of nutrients, say), or an item of
  // a kind the settings do not offer (here only recipes are), opens nothing and says why.
  reader.key = 2000500;
  for (const int type : {0, 1, 3, 18}) {
    SCOPED_TRACE(type);
    prompts.service.ClearShown();
    reader.type = type;
    EXPECT_EQ(manager().OpenItemFromDiskFile(path), nullptr);
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("File contains document type not supported by this application")});
  }
  EXPECT_EQ(manager().GetOpenDocumentCount(), 1);
  EXPECT_FALSE(CBaseFoodDocument::HasPendingItem());
  prompts.service.ClearShown();
  EXPECT_EQ(manager().OpenItemFromDiskFile(dir.filePath(QStringLiteral("none.tqx"))), nullptr);
  EXPECT_EQ(prompts.Texts(), QStringList{dir.filePath(QStringLiteral("none.tqx")) + QStringLiteral(" does not exist.")});
  SetItemDataFile(nullptr);
}

TEST_P(DocManagerDb, ASaveReloadsEveryOtherOpenDocumentOnceAndUpdatesTheirViewsOnce) {
  for (const int others : {0, 2}) {
    SCOPED_TRACE(others);
    CBaseFoodDocument* pie = OpenRecipe(kManagedPie);
    ASSERT_NE(pie, nullptr);
    std::vector<CBaseFoodDocument*> open;
    for (int key : {kManagedTart, kManagedCake})
      if (static_cast<int>(open.size()) < others) open.push_back(OpenRecipe(key));
    // The flour they use was renamed meanwhile: the reload brings the new name in.
    const QString renamed = QStringLiteral("Rye Flour %1").arg(others);
    daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("UPDATE BaseFoodName SET Description = ? WHERE PrimaryKey = ?"),
                                  {renamed, flour});
    pie->SetModifiedFlag(true);
    ASSERT_TRUE(pie->Save()) << prompts.All().toStdString();
    for (CBaseFoodDocument* other : open) {
      auto* recipe = dynamic_cast<CRecipe*>(other->GetBaseFood());
      ASSERT_NE(recipe, nullptr);
      EXPECT_EQ(recipe->GetItem(0)->GetName(0), renamed);
      EXPECT_EQ(windows.ViewOf(*other)->hints, std::vector<int>{0});
    }
    EXPECT_EQ(windows.ViewOf(*pie)->hints.size(), others ? 1u : 0u);
    manager().CloseAllDocuments();
    ASSERT_EQ(manager().GetOpenDocumentCount(), 0);
  }
}

TEST_P(DocManagerDb, CloseAllWithTheFirstQuestionCancelledClosesTheSecond) {
  CBaseFoodDocument* pie = OpenRecipe(kManagedPie);
  CBaseFoodDocument* tart = OpenRecipe(kManagedTart);
  ASSERT_TRUE(pie && tart);
  pie->SetModifiedFlag(true);
  tart->SetModifiedFlag(true);
  CountingView* tartView = windows.ViewOf(*tart);
  prompts.service.ClearShown();
  prompts.service.QueueAnswer(platform::PromptAnswer::Cancel);
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  manager().CloseAllDocuments();
  EXPECT_EQ(prompts.Texts(),
            (QStringList{"Save changes to Recipe: Apple Pie?", "Save changes to Recipe: Lemon Tart?"}));
  EXPECT_EQ(manager().GetOpenDocuments(), std::vector<CBaseFoodDocument*>{pie});
  EXPECT_TRUE(tartView->closed);
  EXPECT_FALSE(manager().IsClosingAllDocuments());
  // Every window of a closed document went; the one asked to stay has its own still.
  EXPECT_FALSE(windows.ViewOf(*pie)->closed);
}

VARDOLIN_DB_TEST_SUITE(DocManagerDb);

}  // namespace
