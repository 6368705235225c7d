// The user-items commands without windows: the proposed file name, the messages of files that
// do not read, and both commands against a database with the window parts answered by the test.
#include "xml/UserItemsCommands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <utility>

#include "XmlDbFixture.h"
#include "app/UserSecurity.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/PersistDelete.h"
#include "food/ProxyBaseFood.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "support/ConnectedApp.h"
#include "support/PersonBuilders.h"
#include "support/PrintQString.h"
#include "support/ProfileBuilder.h"
#include "support/RecordingProgress.h"
#include "xml/ExportUserItems.h"
#include "xml/ImportInstructions.h"

using platform::HeadlessPromptService;
using platform::ScopedPromptService;

TEST(UserItemsCommands, TheProposedExportNameCarriesTheTimeInTheCLocale) {
  const QDateTime time(QDate(2024, 3, 5), QTime(15, 7));
  EXPECT_EQ(useritems::ProposedExportFileName(time), QStringLiteral("UserData_0307PM_Tue-Mar-05-2024.tqx"));
  EXPECT_EQ(useritems::ProposedExportFileName(QDateTime(QDate(2024, 12, 1), QTime(0, 30))),
            QStringLiteral("UserData_1230AM_Sun-Dec-01-2024.tqx"));
}

TEST(UserItemsCommands, FilesThatDoNotReadAreSaid) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("missing.xml"));
  EXPECT_FALSE(useritems::ImportXmlFile(missing, nullptr, 0, true, false, true, false, false, false, nullptr));
  const QString text = folder.filePath(QStringLiteral("missing.txt"));
  EXPECT_FALSE(useritems::ImportTextFile(text, 0, true));
  // A file that is not well-formed is refused with the line and column of the fault.
  const QString malformed = folder.filePath(QStringLiteral("malformed.xml"));
  QFile file(malformed);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<data>\n<recipe description=\"Bread\">\n</data>\n");
  file.close();
  EXPECT_FALSE(useritems::ImportXmlFile(malformed, nullptr, 0, true, false, true, false, false, false, nullptr));
  ASSERT_EQ(prompts.Shown().size(), 3u);
  EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("Error reading %1.\n").arg(missing)))
      << prompts.Shown()[0].text.toStdString();
  EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("cannot be read")))
      << prompts.Shown()[0].text.toStdString();
  EXPECT_EQ(prompts.Shown()[1].text, QStringLiteral("Error reading %1. File does not exist.").arg(text));
  const QString shown = prompts.Shown()[2].text;
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Error reading %1.\n").arg(malformed))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Line : 3; Char : "))) << shown.toStdString();
  EXPECT_EQ(prompts.Shown()[2].icon, platform::PromptIcon::Error);
}

// ---- Both commands against a database, with the window parts answered by the test ----------

class UserItemsCommandsDbTest : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SaveFixtureItems();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
  }

  QTemporaryDir folder;
  HeadlessPromptService prompts{nullptr};
  ScopedPromptService scope{&prompts};
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  QStringList titles;
};

namespace {

// Item security on, with the levels of the test's items: the rest have none.
class LevelsOfItems : public IUserSecurity {
 public:
  explicit LevelsOfItems(std::map<int, int> levels) : m_levels(std::move(levels)) {}
  bool GetSecurityEnabled(const daxLayer::ConnectionPtr&, bool& enabled, QString&) override {
    enabled = true;
    return true;
  }
  bool GetItemPermission(const daxLayer::ConnectionPtr&, int itemKey, const QString&, int& level, QString&) override {
    if (const auto found = m_levels.find(itemKey); found != m_levels.end()) level = found->second;
    return true;
  }
  bool IsDatabaseLogin(const daxLayer::ConnectionPtr&, const QString&) override { return true; }
  bool GetUserNetworkGroups(QStringList&) override { return false; }

 private:
  std::map<int, int> m_levels;
};

// The names of the items of a written file, in order.
QStringList ItemsOfFile(const QString& path) {
  QFile written(path);
  if (!written.open(QIODevice::ReadOnly)) return {};
  QStringList names;
  for (const QByteArray& line : written.readAll().split('\n')) {
    if (!line.startsWith(" <recipe ") && !line.startsWith(" <ingredient ")) continue;
    const qsizetype at = line.indexOf(" description=\"") + 14;
    names << QString::fromUtf8(line.mid(at, line.indexOf('"', at) - at));
  }
  return names;
}

}  // namespace

TEST_P(UserItemsCommandsDbTest, ExportsTheChosenTypesAndImportsThemBackWithTheRememberedChoices) {
  const QString path = folder.filePath(QStringLiteral("user.tqx"));
  UserItemsWindows windows;
  QString proposed;
  windows.askExportInstructions = [](CExportUserItems& choices) {
    choices.StartExport();
    choices.Selection = 1;
    choices.Recipes = 1;
    choices.OkExport();
    return true;
  };
  windows.chooseExportPath = [&](const QString& name) {
    proposed = name;
    return path;
  };
  useritems::ExportUserItems(windows);
  EXPECT_TRUE(proposed.startsWith(QStringLiteral("UserData_")));
  ASSERT_FALSE(prompts.Shown().empty());
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("Export completed successfully."));
  EXPECT_EQ(prefs->XMLImportAllItems, 1);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(written.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Dough")));
  EXPECT_TRUE(text.contains(QStringLiteral("Bread")));
  EXPECT_TRUE(text.contains(QStringLiteral("Salt")));  // an ingredient the recipes use

  // Importing the file again leaves every item as it is (mode 1) and remembers the choices.
  prompts.ClearShown();
  windows.chooseImportFiles = [&] { return QStringList{path}; };
  windows.askImportInstructions = [](const QString&, bool textFile, CXMLImportInstructions& choices) {
    EXPECT_FALSE(textFile);
    choices.Start();
    choices.MatchMode = 1;
    choices.Ok();
    return true;
  };
  useritems::ImportUserItems(windows);
  EXPECT_EQ(prefs->XMLImportAllItems, 0);
  EXPECT_EQ(prefs->XMLImportOverwrite, 1);
  EXPECT_TRUE(titles.contains(QStringLiteral("Importing XML File")));
  ASSERT_FALSE(prompts.Shown().empty());
  EXPECT_TRUE(prompts.Shown().back().text.startsWith(QStringLiteral("Import Summary:")))
      << prompts.Shown().back().text.toStdString();
}

// Where the person documents are on, "all user items" carries the persons: exported, deleted
// from the database and imported again with "all items", the person comes back whole.
TEST_P(UserItemsCommandsDbTest, AllUserItemsCarryThePersonsWhereThePersonDocumentsAreOn) {
  ASSERT_FALSE(app.HasPersons());
  prefs->DocumentKindFlags = CPreferences::kPersonDocuments | 2;
  ASSERT_TRUE(useritems::OffersPersons());
  std::unique_ptr<CPerson> ann = testsupport::PersonBuilder()
                                     .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                     .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                                     .IntakeDay(testsupport::Utc(2024, 1, 15), QStringLiteral("Day 1"))
                                     .Build();
  Save(*ann);
  const int key = ann->GetKey();
  const auto countPersons = [this] {
    return daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Type = 3"), {})
        ->Value(0)
        .toInt();
  };
  ASSERT_EQ(countPersons(), 1);

  const QString path = folder.filePath(QStringLiteral("backup.tqx"));
  UserItemsWindows windows;
  windows.askExportInstructions = [](CExportUserItems& choices) {
    choices.StartExport();
    EXPECT_TRUE(choices.IsPersonsBoxShown());
    choices.OkExport();
    return true;
  };
  windows.chooseExportPath = [&path](const QString&) { return path; };
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  useritems::ExportUserItems(windows);
  ASSERT_FALSE(prompts.Shown().empty());
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("Export completed successfully."));

  QString error;
  ASSERT_EQ(CPersist::DeletePerson(conn, key, error), 0) << error.toStdString();
  ASSERT_EQ(countPersons(), 0);
  windows.chooseImportFiles = [&path] { return QStringList{path}; };
  windows.askImportInstructions = [](const QString&, bool, CXMLImportInstructions& choices) {
    EXPECT_TRUE(choices.IsPersonsBoxShown());
    choices.Start();
    choices.MatchMode = 1;
    choices.Ok();
    return true;
  };
  useritems::ImportUserItems(windows);
  ASSERT_EQ(countPersons(), 1) << (prompts.Shown().empty() ? std::string() : prompts.Shown().back().text.toStdString());
  const int imported =
      daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodName WHERE Type = 3"), {})
          ->Value(0)
          .toInt();
  std::unique_ptr<CPerson> back = Load<CPerson>(imported, ObjPerson);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFirstName(), QStringLiteral("Ann"));
  EXPECT_EQ(back->GetLastName(), QStringLiteral("Lee"));
}

TEST_P(UserItemsCommandsDbTest, NoToTheQuestionBeforeExportingEverythingEndsTheCommand) {
  UserItemsWindows windows;
  bool askedPath = false;
  windows.askExportInstructions = [](CExportUserItems& choices) {
    choices.StartExport();
    choices.OkExport();
    return true;
  };
  windows.chooseExportPath = [&](const QString&) {
    askedPath = true;
    return QString();
  };
  prompts.QueueAnswer(platform::PromptAnswer::No);
  useritems::ExportUserItems(windows);
  EXPECT_FALSE(askedPath);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("Exporting all documents could take awhile")));
}

// The progress texts of every display the commands open, in order.
class SharedTextsProgress : public RecordingProgress {
 public:
  explicit SharedTextsProgress(QStringList& all) : m_all(all) {}
  bool CheckCancel(QString text) override {
    m_all << text;
    return false;
  }

 private:
  QStringList& m_all;
};

// The user's items exported into one file: each item once in the progress ("1 of 12" to "12 of
// 12"), a recipe before the items it uses, and an item that does not load skipped with its
// message while the export still ends with its success.
TEST_P(UserItemsCommandsDbTest, TheExportCountsItsItemsPutsARecipeFirstAndSkipsOneThatDoesNotLoad) {
  for (int i = 1; i <= 8; ++i) {
    auto extra = IngredientBuilder(2000110 + i).Name(QStringLiteral("Spice %1").arg(i)).Basis(100).Build();
    Save(*extra);
  }
  QStringList texts;
  app.GetProgressHolder().SetFactory(
      [&texts](const QString&) { return std::make_unique<SharedTextsProgress>(texts); });
  const QString everything = folder.filePath(QStringLiteral("all.tqx"));
  UserItemsWindows windows;
  windows.askExportInstructions = [](CExportUserItems& choices) {
    choices.StartExport();
    choices.OkExport();
    return true;
  };
  windows.chooseExportPath = [&everything](const QString&) { return everything; };
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  useritems::ExportUserItems(windows);
  const QStringList items = texts.filter(QStringLiteral("Exporting item "));
  ASSERT_EQ(items.size(), 12) << texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(items.first().startsWith(QStringLiteral("Exporting item 1 of 12 : "))) << items.first().toStdString();
  EXPECT_TRUE(items.last().startsWith(QStringLiteral("Exporting item 12 of 12 : "))) << items.last().toStdString();

  // Bread alone: its file holds Bread first, then the items it is made of; a last row that
  // cannot load (persons are not offered) is said and skipped.
  CProxyBaseFoodList rows;
  CProxyBaseFood bread, ghost;
  bread.SetObjectKey(ObjectKey(xmltest::kBreadKey, 1, ObjRecipe));
  bread.SetName(QStringLiteral("Bread"));
  rows.AddUnique(bread);
  ghost.SetObjectKey(ObjectKey(2000999, 1, ObjPerson));
  ghost.SetName(QStringLiteral("Ann Lee"));
  rows.AddUnique(ghost);
  prompts.ClearShown();
  const QString path = folder.filePath(QStringLiteral("bread.tqx"));
  EXPECT_TRUE(useritems::ExportItemsToXml(path, rows));
  QStringList shown;
  for (const auto& prompt : prompts.Shown()) shown << prompt.text;
  EXPECT_EQ(shown, (QStringList{"Failed to load object. Ann Lee", "Export completed successfully."}));
  const QStringList order = ItemsOfFile(path);
  ASSERT_FALSE(order.isEmpty());
  EXPECT_EQ(order.first(), QStringLiteral("Bread"));
  for (const char* used : {"Dough", "Flour", "Salt"}) EXPECT_TRUE(order.contains(QLatin1String(used))) << used;
}

// With item security on, the export leaves out the items that the user may not open (blocked,
// or no level found), as the windows refuse to open them; a read-only item is exported.
TEST_P(UserItemsCommandsDbTest, TheExportLeavesOutItemsTheUserMayNotOpen) {
  app.SetUserSecurity(std::make_unique<LevelsOfItems>(
      std::map<int, int>{{xmltest::kSaltKey, 0}, {xmltest::kFlourKey, 1}, {xmltest::kDoughKey, 2}}));
  CProxyBaseFoodList rows;
  for (const auto& [key, name] : {std::pair{xmltest::kSaltKey, "Salt"}, std::pair{xmltest::kFlourKey, "Flour"},
                                  std::pair{xmltest::kBreadKey, "Bread"}}) {
    CProxyBaseFood row;
    row.SetObjectKey(ObjectKey(key, 1, ObjIngredient));
    row.SetName(QLatin1String(name));
    rows.AddUnique(row);
  }
  const QString path = folder.filePath(QStringLiteral("secured.tqx"));
  EXPECT_TRUE(useritems::ExportItemsToXml(path, rows));
  // Salt is blocked and Bread has no level; Flour is read-only.
  EXPECT_EQ(ItemsOfFile(path), QStringList{QStringLiteral("Flour")});
  app.SetUserSecurity(nullptr);
}

// Several files import one after the other, each with its own instructions: a cancelled one is
// skipped alone; the extension decides the reader whatever its case, and one no reader takes
// imports nothing.
TEST_P(UserItemsCommandsDbTest, EachFileHasItsInstructionsAndItsExtensionDecidesItsReader) {
  CProxyBaseFoodList rows;
  CProxyBaseFood bread;
  bread.SetObjectKey(ObjectKey(xmltest::kBreadKey, 1, ObjRecipe));
  bread.SetName(QStringLiteral("Bread"));
  rows.AddUnique(bread);
  const QString source = folder.filePath(QStringLiteral("source.tqx"));
  ASSERT_TRUE(useritems::ExportItemsToXml(source, rows));
  const struct Case {
    const char* name;
    QStringList files;
    QList<bool> answers;  // the instructions of each file: OK or Cancel
    int summaries;
  } cases[] = {
      {"three, the second cancelled", {"a.xml", "b.xml", "c.xml"}, {true, false, true}, 2},
      {"mixed-case XML", {"d.XmL"}, {true}, 1},
      {"another extension", {"e.csv"}, {true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList paths;
    for (const QString& file : c.files) {
      paths << folder.filePath(file);
      QFile::remove(paths.last());
      ASSERT_TRUE(QFile::copy(source, paths.last()));
    }
    UserItemsWindows windows;
    windows.chooseImportFiles = [&paths] { return paths; };
    QStringList asked;
    windows.askImportInstructions = [&](const QString& path, bool textFile, CXMLImportInstructions& choices) {
      EXPECT_FALSE(textFile);
      asked << path;
      choices.Start();
      choices.MatchMode = 1;
      choices.Ok();
      return c.answers.value(asked.size() - 1);
    };
    prompts.ClearShown();
    titles.clear();
    useritems::ImportUserItems(windows);
    EXPECT_EQ(asked, paths);
    int summaries = 0;
    for (const auto& prompt : prompts.Shown())
      if (prompt.text.startsWith(QStringLiteral("Import Summary:"))) ++summaries;
    EXPECT_EQ(summaries, c.summaries);
    // Every file whose instructions were accepted opened the import's progress.
    EXPECT_EQ(titles.count(QStringLiteral("Importing XML File")), static_cast<int>(c.answers.count(true)));
  }
}

VARDOLIN_DB_TEST_SUITE(UserItemsCommandsDbTest);
