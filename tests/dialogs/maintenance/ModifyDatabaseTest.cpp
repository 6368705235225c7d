// The Modify Database sheet, its products and suppliers pages, the pickers of a yield, a
// product or a supplier, the Modify Database command and the database version question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FindControl.h"
#include "app/ReferenceNames.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"
#include "dialogs/maintenance/ModifyDatabaseCommand.h"
#include "dialogs/maintenance/ModifyDatabaseNamesPage.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"
#include "dialogs/maintenance/SelectProductDialog.h"
#include "dialogs/maintenance/SelectYieldsDialog.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "shell/TARQColorListBox.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "windowbase/Help.h"
#include "windowbase/NeedsConnection.h"

namespace {

// Joins the captions in page order, so one comparison checks the number of pages, their names and
// their order together.
QStringList PageTitles(const CTARQPropertySheet& sheet) {
  QStringList titles;
  for (int i = 0; i < sheet.GetPageCount(); ++i) titles << sheet.GetPage(i)->GetCaption();
  return titles;
}

// A help folder with a page for every id, and the topics asked for.
class HelpPages {
 public:
  // Points the help folder at empty files named after their ids and replaces the opener, so asking
  // for help records a number instead of opening a page. Both settings are process-wide and last
  // until the destructor.
  HelpPages() {
    qputenv("VARDOLIN_HELP_DIR", m_folder.path().toUtf8());
    for (int id : {1566, 1611, 1568, 1703, 1573, 529}) {
      QFile page(QDir(m_folder.path()).filePath(QStringLiteral("%1.html").arg(id)));
      page.open(QIODevice::WriteOnly);
    }
    // The topic is read back from the file name: a URL ending in 1703.html adds 1703. The lambda
    // holds this object's address, so the object must stay in place while the opener is set.
    windowbase::SetHelpOpener([this](const QUrl& url) { topics << QFileInfo(url.toLocalFile()).baseName().toInt(); });
  }
  ~HelpPages() {
    // The opener goes first, because it writes to topics through a pointer that is about to
    // dangle.
    windowbase::SetHelpOpener({});
    qunsetenv("VARDOLIN_HELP_DIR");
  }
  // Kept in the order of asking, with repeats, so a test can see that two ways of asking both
  // arrived.
  QList<int> topics;

 private:
  // The folder and its pages are deleted with this object.
  QTemporaryDir m_folder;
};

// A page with no controls and no data, enough to check where the sheet puts a Nutrients page.
class NutrientsPage : public CTARQPropertyPage {
 public:
  NutrientsPage() : CTARQPropertyPage(1566, 0, false) {}
  bool ValidateData(PageValidationInfo&) override { return true; }
};

}  // namespace

TEST(ModifyDatabaseSheet, FivePagesAndOnlyClose) {
  // Records prompts instead of showing them, which lets the end of the test prove that closing
  // asked nothing. It is declared before the scope that points to it, so it outlives that scope.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  HelpPages help;
  // The second argument is the nutrient limit; at 0 the sheet has no Nutrients page, which leaves
  // five.
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  EXPECT_EQ(PageTitles(sheet),
            (QStringList{QStringLiteral("Products"), QStringLiteral("Suppliers"), QStringLiteral("HACCP"),
                         QStringLiteral("Groups"), QStringLiteral("Allergens")}));
  sheet.show();
  auto* box = sheet.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  // The buttons exist in the box but are hidden. The check has meaning only after show(), since
  // children of an unshown window are never visible.
  EXPECT_FALSE(box->button(QDialogButtonBox::Ok)->isVisible());
  EXPECT_FALSE(box->button(QDialogButtonBox::Apply)->isVisible());
  ASSERT_NE(sheet.CloseButton(), nullptr);
  EXPECT_EQ(sheet.CloseButton()->text(), QStringLiteral("Close"));
  EXPECT_TRUE(sheet.CloseButton()->isVisible());

  // F1 asks the active page's topic, from the page and from the sheet itself.
  ASSERT_TRUE(sheet.SetActivePage(2));
  sheet.GetActivePage()->ShowHelp();
  // The key goes to the sheet, not to the page. Together with the direct call before it, this
  // gives the same topic twice.
  QTest::keyClick(&sheet, Qt::Key_F1);
  EXPECT_EQ(help.topics, (QList<int>{1703, 1703}));
  // The HACCP page shows its maintenance tree under one "HACCP" folder.
  auto* haccp = static_cast<CModifyDatabaseTreePage*>(sheet.GetActivePage());
  // Guards the next line, as topLevelItem(0) is null for an empty tree.
  ASSERT_GT(haccp->Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(haccp->Tree()->topLevelItem(0)->text(0), QStringLiteral("HACCP"));

  // The sheet has nothing to accept, so Close ends it as rejected.
  sheet.CloseButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST(ModifyDatabaseSheet, APositiveNutrientLimitPutsNutrientsFirst) {
  HelpPages help;
  // The maker is a static of the sheet class and must be set before the constructor runs, which is
  // when the pages are made. It is cleared straight afterwards so that later sheets in this
  // process do not get this page.
  CModifyDatabasePropertySheet::SetNutrientsPageMaker([](int) { return new NutrientsPage; });
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 5);
  CModifyDatabasePropertySheet::SetNutrientsPageMaker({});
  ASSERT_EQ(sheet.GetPageCount(), 6);
  EXPECT_EQ(sheet.GetPage(0)->GetCaption(), QStringLiteral("Nutrients"));
  EXPECT_EQ(sheet.GetPage(1)->GetCaption(), QStringLiteral("Products"));
  sheet.show();
  // With Nutrients at 0 the others move up by one: HACCP from 2 to 3, Allergens from 4 to 5. Their
  // topics, 1703 and 529, must move with them.
  ASSERT_TRUE(sheet.SetActivePage(3));
  sheet.ShowActivePageHelp();
  ASSERT_TRUE(sheet.SetActivePage(5));
  sheet.ShowActivePageHelp();
  EXPECT_EQ(help.topics, (QList<int>{1703, 529}));
}

TEST(IncorrectDatabaseVersion, TheMessageAndTheThreeAnswers) {
  // The third case guards against filling the placeholders one after the other: an application
  // version of "%2" would then be replaced by the database version in the second step. Empty
  // versions keep their empty brackets.
  const struct {
    const char *application, *current, *text;
  } cases[] = {
      {"2.3", "41",
       "This application version (2.3) is not compatible with the current database structure version (41). "
       "Continuing to open the application may cause errors."},
      {"", "",
       "This application version () is not compatible with the current database structure version (). "
       "Continuing to open the application may cause errors."},
      {"%2", "9.1.0",
       "This application version (%2) is not compatible with the current database structure version (9.1.0). "
       "Continuing to open the application may cause errors."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CIncorrectDatabaseVersion::FormatMessage(QString::fromUtf8(c.application), QString::fromUtf8(c.current)),
              QString::fromUtf8(c.text));

  // The answer is arranged before Ask is called, because Ask returns only after the dialog has
  // been answered.
  WhenShown<CIncorrectDatabaseVersion>([](CIncorrectDatabaseVersion& dialog) {
    EXPECT_EQ(Find<QLabel>(dialog, 1524)->text(),
              CIncorrectDatabaseVersion::FormatMessage(QStringLiteral("2.3"), QStringLiteral("41")));
    EXPECT_EQ(Find<QLabel>(dialog, 2146)->text(), QStringLiteral("2.3"));
    EXPECT_EQ(Find<QLabel>(dialog, 2147)->text(), QStringLiteral("41"));
    EXPECT_EQ(Find<QLabel>(dialog, 2148)->text(), QStringLiteral("9.2.0"));
    EXPECT_FALSE(Find<QLabel>(dialog, 2136)->isVisible()) << "no address: no link";
    Find<QPushButton>(dialog, 6)->click();
  });
  // Ask hands back the id of the button clicked, here 6 and below 7.
  EXPECT_EQ(CIncorrectDatabaseVersion::Ask(QStringLiteral("2.3"), QStringLiteral("41"), QStringLiteral("9.2.0")), 6);
  WhenShown<CIncorrectDatabaseVersion>(
      [](CIncorrectDatabaseVersion& dialog) { Find<QPushButton>(dialog, 7)->click(); });
  EXPECT_EQ(CIncorrectDatabaseVersion::Ask(QString(), QString(), QString()), 7);
  // The close box (or Escape) is neither Yes nor No.
  WhenShown<CIncorrectDatabaseVersion>([](CIncorrectDatabaseVersion& dialog) { dialog.close(); });
  EXPECT_EQ(CIncorrectDatabaseVersion::Ask(QString(), QString(), QString()), 2);

  // The address is shared by all dialogs of the class, so it is emptied again at the end of the
  // test. Any later dialog would otherwise show the link.
  CIncorrectDatabaseVersion::SetInformationAddress(QStringLiteral("https://example.org/version"));
  WhenShown<CIncorrectDatabaseVersion>([](CIncorrectDatabaseVersion& dialog) {
    EXPECT_TRUE(Find<QLabel>(dialog, 2136)->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, 2136)->toolTip(), QStringLiteral("https://example.org/version"));
    dialog.reject();
  });
  EXPECT_EQ(CIncorrectDatabaseVersion::Ask(QString(), QString(), QString()), 2);
  CIncorrectDatabaseVersion::SetInformationAddress(QString());
}

class ModifyDatabaseDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Returning from the base SetUp does not end this one, so a skip or a fatal failure there must
    // be checked before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
  }
  // Members are destroyed in reverse order: the application goes first, while prompts are still
  // caught, then the scope, then the service it points to.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
};

TEST_P(ModifyDatabaseDbTest, TheProductsPageListsAddsAndRemoves) {
  const CReferenceNames products(CReferenceNames::Products);
  // Key -1 asks for a new product; the key it was given comes back. The name is stored before the
  // sheet is made, so the page finds it when it loads.
  const int acme = products.SaveName(-1, QStringLiteral("Acme"));
  ASSERT_GE(acme, 2000001);

  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  auto* page = static_cast<CModifyDatabaseNamesPage*>(sheet.GetPage(0));
  ASSERT_TRUE(page->IsInitialized());
  auto* list = static_cast<CTARQColorListBox*>(page->List());
  // The row for key 0 is there besides the stored product, hence two.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->GetItemData(0), 0);
  EXPECT_EQ(list->GetRowItem(0).GetText(), QStringLiteral("<NONE>"));
  EXPECT_EQ(list->GetItemData(1), acme);
  // GetRowItem takes a key, while GetItemData takes a row number; the two must not be mixed up.
  EXPECT_EQ(list->GetRowItem(acme).GetText(), QStringLiteral("Acme"));
  // Blue text marks an entry made by the user.
  EXPECT_EQ(list->GetRowItem(acme).ResolveColours(false, list->palette()).text, QColor(0, 0, 198));
  EXPECT_FALSE(page->EditButton()->isEnabled());
  EXPECT_FALSE(page->RemoveButton()->isEnabled());

  // "<NONE>" alone: nothing to edit or remove; the user's row: both.
  list->item(0)->setSelected(true);
  EXPECT_FALSE(page->EditButton()->isEnabled());
  EXPECT_FALSE(page->RemoveButton()->isEnabled());
  // The list allows several rows at once, so setSelected adds to the selection. Without this,
  // "<NONE>" would still be selected too.
  list->clearSelection();
  list->item(1)->setSelected(true);
  EXPECT_TRUE(page->EditButton()->isEnabled());
  EXPECT_TRUE(page->RemoveButton()->isEnabled());

  // Remove on "<NONE>" with the user's row: key 0 is reported and kept, the row goes.
  list->item(0)->setSelected(true);
  page->RemoveButton()->click();
  // One prompt in all: the refusal for key 0. The user's product goes without a question.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.endsWith(QStringLiteral(" was created by TARQ and can't be deleted")));
  ASSERT_EQ(list->count(), 1);
  // A key that is no longer listed yields an entry with key 0.
  EXPECT_EQ(GetProductInfo(acme).GetProductKey(), 0);
}

TEST_P(ModifyDatabaseDbTest, ThePickerKeepsANewProductWhenCancelled) {
  QString error;
  ASSERT_TRUE(LoadProductList(app.OpenDatabaseConnection(), error));
  CSelectProductDialog picker;
  // Supplies the name that New would otherwise have to ask for.
  picker.SetNameSource([](QString& name) {
    name = QStringLiteral("Acme");
    return true;
  });
  picker.show();
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Product"));
  EXPECT_TRUE(picker.NewButton()->isVisible());
  ASSERT_EQ(picker.List()->count(), 1);
  EXPECT_EQ(picker.List()->GetItemData(0), 0);
  picker.NewButton()->click();
  ASSERT_EQ(picker.List()->count(), 2);
  const int acme = picker.List()->GetItemData(picker.List()->currentRow());
  EXPECT_GE(acme, 2000001);
  // Cancelling gives up the choice, not the product: New has already stored it, which the reload
  // below confirms.
  picker.reject();
  EXPECT_EQ(picker.GetSelectedKey(), -1);
  // Still there after a fresh load.
  ASSERT_TRUE(LoadProductList(app.OpenDatabaseConnection(), error));
  EXPECT_EQ(GetProductInfo(acme).GetProductName(), QStringLiteral("Acme"));

  // The next picker opens on the first real product and hands back its key.
  CSelectProductDialog again;
  again.show();
  // Row 0 holds key 0, so the first real product is on row 1.
  EXPECT_EQ(again.List()->currentRow(), 1);
  again.accept();
  EXPECT_EQ(again.GetSelectedKey(), acme);
}

TEST_P(ModifyDatabaseDbTest, AFoodWithEveryYieldGetsAnEmptyListAndMinusOne) {
  QString error;
  ASSERT_TRUE(LoadYieldInfoList(app.OpenDatabaseConnection(), error));
  IngredientBuilder every;
  every.Name(QStringLiteral("Beans")).Basis(100);
  // Giving the food each known yield leaves none for the dialog to offer.
  for (int i = 0; i < GetYieldCount(); ++i) every.CookedYield(GetYieldInfoAt(i).GetKey(), 100, 0);
  auto beans = every.Build();
  CSelectYieldsDialog dialog;
  // The dialog gets a plain pointer, so the food is declared first and outlives it.
  dialog.SetFood(beans.get());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Available Yields"));
  EXPECT_EQ(dialog.List()->count(), 0);
  EXPECT_FALSE(dialog.NewButton()->isVisible());
  dialog.accept();
  // Accepting with no row to choose gives the same -1 as a cancelled picker.
  EXPECT_EQ(dialog.GetSelectedKey(), -1);
}

TEST_P(ModifyDatabaseDbTest, TheCommandNeedsTheConnection) {
  platform::CommandTarget commands;
  RegisterModifyDatabaseCommand(commands, nullptr);
  platform::CommandState state;
  ASSERT_TRUE(commands.OnUpdateCommand(windowbase::kCommandModifyDatabase, state));
  EXPECT_TRUE(state.enabled);
  for (int id : windowbase::kNeedsConnectionCommands) EXPECT_TRUE(windowbase::IsNeedsConnectionCommand(id)) << id;
  EXPECT_FALSE(windowbase::IsNeedsConnectionCommand(32774));
  // Creating a second application makes it the one the command asks, although the connected one of
  // the fixture still exists.
  CVardolinApp unconnected;
  // Cleared so that the answer of the first query cannot pass for the second.
  state = {};
  ASSERT_TRUE(commands.OnUpdateCommand(windowbase::kCommandModifyDatabase, state));
  EXPECT_FALSE(state.enabled) << "the newest application is not connected";
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
VARDOLIN_DB_TEST_SUITE(ModifyDatabaseDbTest);
