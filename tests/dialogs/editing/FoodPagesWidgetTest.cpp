// The food pages in their sheets under the offscreen platform: a value typed into the
// nutrient grid of an ingredient sheet inside a document view reaches the item and marks the
// document modified; the stoplight follows the values; the maker's items have no Check Data;
// the Edit Measure and Edit Cost dialogs keep OK disabled while their entry cannot be read. The
// last test pictures the page for docs/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/TARQDocument.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/BaseFoodCostPage.h"
#include "dialogs/editing/BaseFoodNutrientsPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/BaseFoodYieldsPage.h"
#include "dialogs/editing/EditCostDialog.h"
#include "dialogs/editing/EditMeasureDialog.h"
#include "dialogs/editing/EditMeasuresAndYieldsDialog.h"
#include "dialogs/editing/FoodCalculator.h"
#include "dialogs/editing/FoodPages.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/StoplightButton.h"
#include "food/BaseFoodProperty.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"
#include "support/ItemBuilders.h"
#include "windowbase/TARQDialogHandler.h"
#include "support/ReferenceFixtures.h"
#include "windowbase/DocPropertySheetView.h"
#include "windowbase/ScreenshotFixture.h"

using namespace editing;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace foodpageswidgettest {

// Exercises the nutrient, yield and cost pages and their dialogs through key presses, clicks and
// field texts, then reads the outcome back from widgets, item and document. The fixture fills the
// global nutrient and measure lists and the app's preferences before a test, so sheets are built
// after SetUp. Bean supplies the item, AddNutrientsPage puts the Nutrients page in a sheet, and
// RowOf turns a nutrient key into the row to edit or read. This document accepts a save without
// writing, and with the view below it lets a sheet sit inside a document window.
struct FoodPageDocument : CTARQDocument {
  QString GetItemName() const override { return QStringLiteral("Bean"); }
  bool OnSaveDocument(const QString&) override { return true; }
};

class FoodPageView : public CDocPropertySheetView {
 public:
  FoodPageView() : CDocPropertySheetView(1338, QStringLiteral("Ingredient - %1")) {}
};

// The nutrients a page shows and the program's preferences, in a fixture of its own.
class FoodPagesWidgetTest : public ScreenshotFixture {
 protected:
  void SetUp() override {
    ScreenshotFixture::SetUp();
    // Both lists are global and outlive a fixture, so entries left by another test in the same run
    // would mix with the ones stored below.
    ClearNutrientInfoList();
    ClearMeasureInfoList();
    // One table feeds both the reference list and the selection, so each nutrient the grid shows
    // has a name and a unit. Bean gives a value for all of them except Sodium (60).
    const struct {
      int key;
      const char *name, *unit;
    } nutrients[] = {{0, "Calories", "kcal"},
                     {1, "Protein", "g"},
                     {2, "Carbohydrate", "g"},
                     {17, "Total Fat", "g"},
                     {18, "Saturated Fat", "g"},
                     {19, "Monounsaturated Fat", "g"},
                     {20, "Polyunsaturated Fat", "g"},
                     {21, "Trans Fat", "g"},
                     {23, "Water", "g"},
                     {24, "Ash", "g"},
                     {60, "Sodium", "mg"},
                     {111, "Alcohol", "g"}};
    for (const auto& n : nutrients) testReference::StoreNutrient(n.key, n.name, n.unit);
    StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, "Gram", "g"));
    StoreMeasureInfo(CMeasureInfo(3, 2, 236.6, "Cup", "cup"));
    StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, "Whole Item", "item"));
    // The new preferences must be in place before the next line writes through GetPreferences. The
    // decimals test also counts on their starting at 2 decimals.
    app.SetPreferences(std::make_unique<CVDPreferences>());
    app.GetPreferences()->ShowNutrientCategories = 0;  // the selection's order, no headings
    for (const auto& n : nutrients) app.GetNutrientSelection().AddNutrient(n.key);
    InstallFoodPages();
  }
  void TearDown() override {
    ClearNutrientInfoList();
    ClearMeasureInfoList();
  }

  // A positive key is also set as the TarqCode, so Bean(1234) is one of the maker's items, while
  // the default of -1 gives a user's item. The values are consistent on purpose: the fat parts 1 +
  // 1.5 + 1.5 + 0 make the total of 4, and the stoplight tests depend on that, so changing one
  // number here can change their colours.
  static std::unique_ptr<CIngredient> Bean(int key = -1) {
    auto builder = IngredientBuilder(key);
    if (key > 0) builder.TarqCode(key);
    return builder.Name("Bean, cooked")
        .Basis(100)
        .Nutrient(0, 150)
        .Nutrient(1, 10)
        .Nutrient(2, 20)
        .Nutrient(17, 4)
        .Nutrient(18, 1)
        .Nutrient(19, 1.5)
        .Nutrient(20, 1.5)
        .Nutrient(21, 0)
        .Nutrient(23, 64)
        .Nutrient(24, 2)
        .Nutrient(111, 0)
        .Build();
  }
  // An ingredient sheet with its Nutrients page, as the sheets build it.
  static CBaseFoodNutrientsPage* AddNutrientsPage(CBaseFoodPropertySheet& sheet) {
    ItemSheetOptions options;
    options.kind = ItemSheetKind::Ingredient;
    // Takes the page's spec from the list for ingredient sheets instead of making one up. Without
    // a Nutrients entry the loop falls through to null.
    for (const ItemPageSpec& spec : ItemSheetPages(options)) {
      if (spec.page != ItemPage::Nutrients) continue;
      CTARQPropertyPage* page = CreateItemPage({ItemSheetKind::Ingredient, spec, sheet});
      sheet.AddPage(page);
      // Null if the factory made another type of page, although the page is in the sheet by then.
      // The pointer is for use only while the sheet lives.
      return dynamic_cast<CBaseFoodNutrientsPage*>(page);
    }
    return nullptr;
  }
  // Looks the row up by nutrient key, so the tests do not depend on the grid's order.
  static int RowOf(CBaseFoodNutrientsPage& page, int key) { return page.Grid().RowOfKey(key); }

  CVardolinApp app;
};

// Follows one edit along its whole path: inline editor, grid model, item, then the document's
// modified flag and the Save button.
TEST_F(FoodPagesWidgetTest, AValueTypedInTheEmbeddedSheetMarksTheDocumentModified) {
  auto bean = Bean();
  FoodPageDocument document;
  // Deleted by hand at the end of the test. The layout below makes the sheet a child of the view's
  // area, so the sheet and its page go with the view, while the document and the bean they point
  // to still exist.
  auto* view = new FoodPageView;
  view->SetViewDocument(&document);
  auto* sheet = new CBaseFoodPropertySheet(bean.get(), QStringLiteral("Bean"), SheetMode::Tree, view->SheetArea());
  auto* area = new QVBoxLayout(view->SheetArea());
  area->addWidget(sheet);
  CBaseFoodNutrientsPage* page = AddNutrientsPage(*sheet);
  ASSERT_TRUE(page);
  view->resize(700, 600);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // Inside a view the page may not have been activated by showing alone, so it is activated here
  // if needed; the tests with a sheet of its own expect it to be initialized at once.
  if (!page->IsInitialized()) sheet->SetActivePage(0);
  ASSERT_TRUE(page->IsInitialized());
  // Loading the values into the page must not count as an edit.
  EXPECT_FALSE(document.IsModified());
  // isVisibleTo asks whether the button would show once the page does, so the answer does not
  // depend on the windows around it.
  EXPECT_TRUE(page->CheckDataButton()->isVisibleTo(page));
  EXPECT_EQ(page->BasisLabel()->text(), "100 grams");

  // Sodium has no value in Bean, so the 480 read back later can only come from the typing.
  const QModelIndex cell = page->GridView()->model()->index(RowOf(*page, 60), CNutrientsGridModel::kValueColumn);
  ASSERT_TRUE(cell.isValid());
  page->GridView()->setCurrentIndex(cell);
  page->GridView()->edit(cell);
  QApplication::processEvents();
  // Item views create their inline editors as children of the viewport, so searching there passes
  // over the page's other line edits.
  auto* editor = page->GridView()->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  // Selected so that the digits replace whatever the editor opened with instead of adding to it.
  editor->selectAll();
  QTest::keyClicks(editor, "480");
  QTest::keyClick(editor, Qt::Key_Return);
  // Qt's own delegates commit on Return through a queued call, so the events must run before the
  // item is read.
  QApplication::processEvents();

  // Asks for 1.0 of measure 99, the whole item, which is the 100 grams the grid shows, so the
  // typed number comes back unscaled.
  CNutrientFormatOption option(1.0, 99, CNutrientFormatOption::kPlain, CNutrientFormatOption::kStoredElseComputed);
  EXPECT_DOUBLE_EQ(bean->GetNutrientValue(60, option), 480.0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(view->SaveButton()->isEnabled());
  EXPECT_EQ(page->GridView()->model()->index(RowOf(*page, 60), CNutrientsGridModel::kValueColumn).data().toString(),
            "480.00");
  document.SetModifiedFlag(false);
  delete view;
}

TEST_F(FoodPagesWidgetTest, StoplightFollowsTheValuesAndIsHiddenForTheMakersItems) {
  auto bean = Bean();
  CBaseFoodPropertySheet sheet(bean.get(), QStringLiteral("Bean"), SheetMode::Tree);
  CBaseFoodNutrientsPage* page = AddNutrientsPage(sheet);
  ASSERT_TRUE(page);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  ASSERT_TRUE(page->IsInitialized());
  // 10 + 4 + 20 + 64 + 2 = 100 g, fat 4 of 4, 40 + 80 + 36 = 156 kcal against 150: 4 %.
  EXPECT_EQ(page->CheckDataButton()->GetColor(), CFoodCalculator::kGreen);
  // The energy worked out from the nutrients stays at 156 kcal while the stated value becomes 300:
  // a gap of 144, or 48 %. The colour must follow the commit with no further call.
  ASSERT_TRUE(page->Grid().CommitText(RowOf(*page, 0), CNutrientsGridModel::kValueColumn, "300"));
  EXPECT_EQ(page->CheckDataButton()->GetColor(), CFoodCalculator::kRed);

  auto makers = Bean(1234);
  CBaseFoodPropertySheet makersSheet(makers.get(), QStringLiteral("Bean"), SheetMode::Tree);
  CBaseFoodNutrientsPage* makersPage = AddNutrientsPage(makersSheet);
  makersSheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&makersSheet));
  EXPECT_FALSE(makersPage->CheckDataButton()->isVisibleTo(makersPage));
}

// The decimals change through the spin buttons (and the arrow keys) only: typed digits and
// deletions leave the number, the grid and the preference as they were.
TEST_F(FoodPagesWidgetTest, TheDecimalsChangeThroughTheSpinButtonsOnly) {
  auto bean = Bean();
  CBaseFoodPropertySheet sheet(bean.get(), QStringLiteral("Bean"), SheetMode::Tree);
  CBaseFoodNutrientsPage* page = AddNutrientsPage(sheet);
  ASSERT_TRUE(page);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  ASSERT_TRUE(page->IsInitialized());
  auto* decimals = page->findChild<QSpinBox*>(QStringLiteral("decimals"));
  ASSERT_TRUE(decimals);
  // Reads Protein, 10 in Bean, from the model at each call, so the digits after the point show the
  // decimals in force.
  const auto valueText = [&] {
    return page->GridView()->model()->index(RowOf(*page, 1), CNutrientsGridModel::kValueColumn).data().toString();
  };
  ASSERT_EQ(decimals->value(), 2);
  EXPECT_EQ(valueText(), "10.00");

  decimals->setFocus();
  // Tries each way of editing by keyboard in turn: select all, delete, type a digit, confirm.
  // Number, box text, preference and grid are then checked apart, since one could change without
  // the others.
  QTest::keyClick(decimals, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(decimals, Qt::Key_Backspace);
  QTest::keyClicks(decimals, "5");
  QTest::keyClick(decimals, Qt::Key_Return);
  EXPECT_EQ(decimals->value(), 2);
  EXPECT_EQ(decimals->text(), "2");
  EXPECT_EQ(app.GetPreferences()->NutrientDecimals, 2);
  EXPECT_EQ(valueText(), "10.00");

  // One step up must reach the box, the preference and the grid together: 2 becomes 3 and 10.00
  // becomes 10.000.
  QTest::keyClick(decimals, Qt::Key_Up);
  EXPECT_EQ(decimals->value(), 3);
  EXPECT_EQ(app.GetPreferences()->NutrientDecimals, 3);
  EXPECT_EQ(valueText(), "10.000");
  // The up button's half of the box steps the same way.
  QTest::mouseClick(decimals, Qt::LeftButton, {}, QPoint(decimals->width() - 4, 3));
  EXPECT_EQ(decimals->value(), 4);
  EXPECT_EQ(valueText(), "10.0000");
}

TEST_F(FoodPagesWidgetTest, MeasureAndCostDialogsEnableOkOnlyForAReadableEntry) {
  CBaseFoodProperty yield;
  yield.Initialize(1);
  CEditMeasureDialog measure(CBaseFoodMeasure(), &yield, false, nullptr);
  EXPECT_FALSE(measure.OkButton()->isEnabled());
  // findData looks for the cup stored under key 3 in SetUp; if it were missing, the -1 it returns
  // would leave no measure selected.
  measure.MeasureCombo()->setCurrentIndex(measure.MeasureCombo()->findData(3));
  measure.QuantityEdit()->setText("1");
  // Measure and quantity are not enough while the weight is blank.
  EXPECT_FALSE(measure.OkButton()->isEnabled());
  measure.WeightEdit()->setText("240");
  EXPECT_TRUE(measure.OkButton()->isEnabled());
  // Emptying the weight again shows that OK is worked out anew on a change and does not stay
  // enabled once it was.
  measure.WeightEdit()->setText("");
  EXPECT_FALSE(measure.OkButton()->isEnabled());

  CEditCostDialog cost({GetMeasureInfo(8)}, CCost(), nullptr, false, QStringLiteral("Primary Item"));
  EXPECT_FALSE(cost.OkButton()->isEnabled());
  cost.CostEdit()->setText("2");
  cost.AmountEdit()->setText("100");
  cost.MeasureCombo()->setCurrentIndex(0);
  EXPECT_TRUE(cost.OkButton()->isEnabled());
  // The result carries the 2 typed as the cost, not the 100 typed as the amount, whatever the
  // method's name suggests.
  EXPECT_DOUBLE_EQ(cost.GetCost().GetGramWeight(), 2.0);
}

TEST_F(FoodPagesWidgetTest, YieldAndCostButtonsByKindOwnerAndReadOnly) {
  auto bean = Bean();
  // Gives the user's bean a measure beside its own yield: 1 cup (key 3) of 180 grams.
  bean->GetProperty(1)->AddMeasure(1, 3, 180, true);
  auto makers = Bean(1234);
  // The add column is expected of both the Add and the Remove button, edit of the Edit button
  // alone. The items are borrowed pointers, so both beans must outlive the loop.
  struct Case {
    const char* name;
    CBaseFoodInterface* item;
    bool readOnly, recipe;
    bool add, edit;
  };
  const Case cases[] = {
      {"user's ingredient", bean.get(), false, false, true, true},
      {"maker's ingredient", makers.get(), false, false, false, true},
      {"read-only ingredient", bean.get(), true, false, false, false},
      {"recipe's measures", bean.get(), false, true, false, true},
  };
  for (const Case& c : cases) {
    CBaseFoodPropertySheet sheet(c.item, QStringLiteral("Bean"), SheetMode::Tree);
    auto* page = new CBaseFoodYieldsPage(c.item, 1223, QStringLiteral("Yields/Measures"), c.readOnly, false, c.recipe);
    sheet.AddPage(page);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet)) << c.name;
    ASSERT_TRUE(page->IsInitialized()) << c.name;
    EXPECT_EQ(page->AddButton()->isVisibleTo(page), c.add) << c.name;
    EXPECT_EQ(page->RemoveButton()->isVisibleTo(page), c.add) << c.name;
    EXPECT_EQ(page->EditButton()->isVisibleTo(page), c.edit) << c.name;
    // The first row, the item's own yield, is selected: it cannot be removed.
    EXPECT_FALSE(page->RemoveButton()->isEnabled()) << c.name;
  }

  CBaseFoodPropertySheet sheet(bean.get(), QStringLiteral("Bean"), SheetMode::Tree);
  auto* cost = new CBaseFoodCostPage(bean.get(), 1224, false, false, false);
  sheet.AddPage(cost);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  EXPECT_EQ(cost->Grid()->headerItem()->text(0), "Name");
  EXPECT_EQ(cost->RemoveButton()->text(), "Clear");
  // The bean has no cost, yet the grid holds one row with Edit enabled on it, so a first cost can
  // be entered.
  EXPECT_EQ(cost->Grid()->topLevelItemCount(), 1);
  EXPECT_TRUE(cost->EditButton()->isEnabled());
}

// The texts a user reads are shown whole, in a font half as large again too: the yield dialog's
// percentages ("100.00", not "00.00", beside its banner), and the Cost grid's headings.
TEST_F(FoodPagesWidgetTest, TheYieldAndCostFiguresAndHeadingsShowWhole) {
  const QFont normal = QApplication::font();
  QFont larger = normal;
  larger.setPointSizeF(normal.pointSizeF() * 1.5);
  QApplication::setFont(larger);
  // The application font is shared by the whole run. The guard puts it back even when a failed
  // ASSERT leaves the test early.
  const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
  const auto showsWhole = [](const QLineEdit& edit) {
    // A line edit keeps 2 pixels a side inside its frame.
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    const QMargins margins = edit.textMargins();
    // What is left for the text: a field 70 pixels wide with a frame of 2 and no margins has 70 -
    // 4 - 4 = 62.
    const int room = edit.width() - 2 * frame - 4 - margins.left() - margins.right();
    return edit.fontMetrics().horizontalAdvance(edit.text()) <= room;
  };
  auto bean = Bean();
  ASSERT_NE(bean->GetPropertyAt(0), nullptr);
  for (const bool recipe : {false, true}) {
    CEditMeasuresAndYieldsDialog dialog(*bean->GetPropertyAt(0), recipe, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"cookedYield", "refuse"}) {
      auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
      ASSERT_NE(field, nullptr) << name;
      field->setText(QStringLiteral("100.00"));
      EXPECT_TRUE(showsWhole(*field)) << name << " is " << field->width() << " px wide, recipe " << recipe;
    }
  }
  // The Edit Cost dialog, few fields beside its banner, shows the banner whole.
  CEditCostDialog edit({GetMeasureInfo(8)}, CCost(), nullptr, false, QStringLiteral("Primary Item"));
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  const QRect banner = CTARQDialogHandler::DefaultBannerRect();
  // QRect::bottom is top + height - 1, hence the + 1. The gap above the banner is asked for below
  // it too: a banner 200 high at 10 ends at 209 and needs 209 + 1 + 10 = 220.
  EXPECT_GE(edit.height(), banner.bottom() + 1 + banner.top());
  Save(edit, QStringLiteral("edit-cost.png"));
}

// The Cost and Yields/Measures pages show every column of their grids whole, in a sheet of any
// width and the font half as large again: no column runs past the grid's right edge (the name
// takes what the others leave), each narrow column is as wide as its heading, and the grid needs
// no scroll bar to the side.
TEST_F(FoodPagesWidgetTest, TheCostAndYieldsGridsShowEveryColumn) {
  const QFont normal = QApplication::font();
  for (const double scale : {1.0, 1.5}) {
    QFont font = normal;
    // Scaled from the font saved before the loop, so the sizes do not multiply from one pass to
    // the next.
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
    for (const int width : {420, 640, 900}) {
      for (const bool yields : {false, true}) {
        SCOPED_TRACE(std::string(yields ? "Yields" : "Cost") + " at " + std::to_string(width) + " px, font x" +
                     std::to_string(scale));
        auto bean = Bean();
        bean->GetProperty(1)->AddMeasure(1, 3, 180, true);
        CBaseFoodPropertySheet sheet(bean.get(), QStringLiteral("Bean, a long name of the kind an ingredient has"),
                                     SheetMode::Tree);
        // Both grids are handled as a QTreeView, the base of the Cost page's tree widget, so the
        // checks below serve either page.
        QTreeView* grid = nullptr;
        if (yields) {
          auto* page = new CBaseFoodYieldsPage(bean.get(), 1224, QStringLiteral("Yields/Measures"), false, false, false);
          sheet.AddPage(page);
          grid = page->findChild<QTreeView*>(QStringLiteral("yieldTree"));
        } else {
          auto* page = new CBaseFoodCostPage(bean.get(), 1224, false, false, false);
          sheet.AddPage(page);
          grid = page->Grid();
        }
        ASSERT_NE(grid, nullptr);
        sheet.resize(width, 480);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QApplication::processEvents();
        QHeaderView* header = grid->header();
        ASSERT_GE(header->count(), 3);
        // length is the sum of the column widths. It is held against the viewport, not the grid,
        // because the frame and a vertical scroll bar take room from the columns.
        EXPECT_LE(header->length(), grid->viewport()->width()) << "the columns run past the grid's edge";
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        // Starts at 1, since the name in column 0 may become narrower than its heading asks.
        for (int column = 1; column < header->count(); ++column)
          EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
              << grid->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        // One picture a page: the other sizes would write over the same file name.
        if (width == 640 && scale == 1.0) Save(sheet, yields ? QStringLiteral("yields-page.png") : QStringLiteral("cost-page.png"));
      }
    }
  }
}

TEST_F(FoodPagesWidgetTest, NutrientsPageWithItsStoplight) {
  auto bean = Bean();
  CBaseFoodPropertySheet sheet(bean.get(), QStringLiteral("Ingredient - Bean, cooked"), SheetMode::Tree);
  CBaseFoodNutrientsPage* page = AddNutrientsPage(sheet);
  ASSERT_TRUE(page);
  sheet.resize(760, 560);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  // Against the 156 kcal worked out from the nutrients, 165 is off by 9, about 5.5 %: more than
  // the 4 % that is still green, far less than the 48 % that is red.
  ASSERT_TRUE(page->Grid().CommitText(RowOf(*page, 0), CNutrientsGridModel::kValueColumn, "165"));
  EXPECT_EQ(page->CheckDataButton()->GetColor(), CFoodCalculator::kYellow);
  Save(sheet, QStringLiteral("nutrients-page.png"));
}

}  // namespace foodpageswidgettest
}  // namespace
