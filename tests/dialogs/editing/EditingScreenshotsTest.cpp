// The pictures of docs/screenshots of the entry editing dialogs: the foodlist item dialog with
// its measure pop-up (drawn into the picture where it stands beside the measure edit), the
// Select Activity dialog, the clinical entry, the recipe editor's tree sheet and the new-ingredient
// wizard. scripts/screenshots renders them under Xvfb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTabWidget>

#include "PersonFixture.h"
#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/IngredientFormPropertySheet.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/MeasureUnitsList.h"
#include "dialogs/editing/ModifyClinicalItemDialog.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/editing/PersonPages.h"
#include "dialogs/editing/PreviewDialogs.h"
#include "dialogs/editing/RecipeFormPropertySheet.h"
#include "dialogs/editing/RecipePages.h"
#include "dialogs/editing/SelectActivityDialog.h"
#include "food/ProxyActivity.h"
#include "food/TestMeasures.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "windowbase/ScreenshotFixture.h"

using namespace testsupport;
using namespace testMeasures;

namespace {

using Screenshots = ScreenshotFixture;

TEST_F(Screenshots, FoodlistItemWithMeasureList) {
  Fill();
  RegisterPersonObjectTypes();
  // The dialog gets a plain pointer to the log, so the log is declared first and outlives it. Its
  // day has the key 2000201, which is also the day key given to the line.
  auto log = DietLogBuilder().Day(2000201, "Monday", Utc(2024, 1, 5)).Build();
  auto line = MealFood(IngredientBuilder(2000101).Name("Apple, raw, with skin").Basis(100).Measure(1, Cup, 125).Build(),
                       1.5, Cup, mealtype::Lunch, 2000201);
  // The reload callback reports success with 0 and changes nothing, as the picture needs only the
  // line as built.
  CModifyFoodlistItemDialog dialog(*line, log.get(), QString(), {}, nullptr,
                                   [](CFoodlistItem&, const CQuantityMeasure&, QString&) { return 0; });
  dialog.show();
  dialog.activateWindow();
  // The window has to be active, not merely visible, because the pop-up appears when the measure
  // edit receives the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.MeasureEdit()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(dialog.MeasureList()->isVisible());
  EXPECT_TRUE(dialog.MeasureEdit()->hasFocus());
  // The pop-up is a window of its own: drawn into the dialog's picture at its place.
  QTest::qWait(50);
  QPixmap picture = dialog.grab();
  // The list's position is in screen coordinates; subtracting the dialog's origin on the screen
  // turns it into a position inside the picture.
  const QPoint at = dialog.MeasureList()->pos() - dialog.mapToGlobal(QPoint(0, 0));
  // The canvas covers the dialog and is widened or lengthened where the list reaches past it. With
  // a dialog 500 wide and a list 180 wide at x = 520, the width is max(500, 700) = 700.
  QPixmap wide(qMax(picture.width(), at.x() + dialog.MeasureList()->width()),
               qMax(picture.height(), at.y() + dialog.MeasureList()->height()));
  // A new pixmap has undefined content, and the parts covered by neither window would show it.
  wide.fill(Qt::white);
  QPainter painter(&wide);
  painter.drawPixmap(0, 0, picture);
  painter.drawPixmap(at, dialog.MeasureList()->grab());
  // Painting is finished before the pixmap is written to the file.
  painter.end();
  ASSERT_TRUE(wide.save(QDir(folder).filePath(QStringLiteral("foodlist-item-measures.png"))));
  ClearMeasureInfoList();
}

TEST_F(Screenshots, SelectActivity) {
  CSelectActivityDialog dialog(QStringLiteral("walking"), nullptr,
                               [](const QString&, CProxyActivityList& list, QString&) {
                                 // A fixed table in place of a real search, so that the picture
                                 // shows the same rows on every run.
                                 const struct {
                                   int key;
                                   const char* name;
                                   double mets;
                                 } rows[] = {{1, "Walking, 2.0 mph, level, slow pace", 2.8},
                                             {2, "Walking, 3.0 mph, level, moderate pace", 3.5},
                                             {3, "Walking, 4.0 mph, level, very brisk pace", 5.0}};
                                 for (const auto& r : rows) {
                                   CProxyActivity row;
                                   row.SetName(QString::fromLatin1(r.name));
                                   row.SetObjectKey(ObjectKey(r.key, 1, ObjActivity));
                                   row.SetMETs(r.mets);
                                   list.AddUnique(row);
                                 }
                                 // Reports a successful search, so the dialog shows the rows added
                                 // above.
                                 return true;
                               });
  dialog.show();
  // Being exposed is enough here: the picture does not depend on which widget has the focus,
  // unlike the one with the measure pop-up.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Save(dialog, QStringLiteral("select-activity.png"));
}

TEST_F(Screenshots, ClinicalItem) {
  // A filled entry, set before the dialog is made, so that the page opens with values in its
  // fields.
  CPersonTrackingItem entry;
  entry.SetWeight(70);
  entry.SetBPSystolic(120);
  entry.SetBPDiastolic(80);
  entry.SetMedications(QStringLiteral("None"));
  CModifyClinicalItemDialog dialog(entry, nullptr, 0, 1);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Save(dialog, QStringLiteral("clinical-item.png"));
}

// The weights the information pages offer, grams under key 8 as the reference data has them.
void StoreSheetMeasures() {
  // Starts from an empty list, so that no measures stored earlier mix with those below.
  ClearMeasureInfoList();
  // The third value of a weight is its grams per unit: 16 ounces of 28.349523125 g make the
  // pound's 453.59237 g, and the gram itself has 1.0.
  StoreMeasureInfo(CMeasureInfo(6, 1, 28.349523125, QStringLiteral("ounce"), QStringLiteral("oz")));
  StoreMeasureInfo(CMeasureInfo(7, 1, 453.59237, QStringLiteral("pound"), QStringLiteral("lb")));
  StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
  StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("serving"), QStringLiteral("serving")));
  StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, QStringLiteral("Whole Item"), QStringLiteral("item")));
}

TEST_F(Screenshots, RecipeTreeSheet) {
  StoreSheetMeasures();
  // Installed before the sheet is created, so that the sheet finds what it needs when it is built
  // and shown.
  editing::InstallItemSheets();
  auto pie = RecipeBuilder(2000123)
                 .Name(QStringLiteral("Apple Pie"))
                 .UserCode(QStringLiteral("PIE-1"))
                 .CommonName(QStringLiteral("Pie, apple, homemade"))
                 .Servings(8)
                 .Build();
  // The sheet is given a plain pointer; the recipe stays owned by the test and is declared first,
  // so it outlives the sheet.
  CRecipeFormPropertySheet sheet(pie.get(), nullptr, SheetMode::Tree);
  // A set size keeps the picture's dimensions from following the layout's own size hint.
  sheet.resize(720, 520);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  Save(sheet, QStringLiteral("recipe-sheet.png"));
  ClearMeasureInfoList();
}

// The wizard as the program makes it, with its Allergens page: Finish waits for that page, Next
// is the default.
TEST_F(Screenshots, NewIngredientWizard) {
  StoreSheetMeasures();
  editing::InstallItemSheets();
  // The recipe tree test does without this call; the wizard needs it before AddPages for its full
  // set of pages.
  editing::InstallRecipePages();
  // Built without a key, unlike the apple above, since the wizard is about an ingredient that is
  // new.
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour, whole wheat")).Basis(100).Nutrient(0, 340).Build();
  CIngredientFormPropertySheet sheet(flour.get(), SheetMode::Wizard);
  // The pages are added in a separate step after construction, and before the sheet is sized and
  // shown.
  sheet.AddPages();
  sheet.resize(720, 480);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  // Checked before the picture is saved, so a wizard in the wrong state is reported and not just
  // drawn.
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());
  Save(sheet, QStringLiteral("ingredient-wizard.png"));
  ClearMeasureInfoList();
}

TEST_F(Screenshots, PersonPreview) {
  // Both installs come before the dialog is made, and the object types are registered before the
  // person is built.
  editing::InstallPersonPages();
  editing::InstallItemSheets();
  RegisterPersonObjectTypes();
  auto person = Ann();
  person->SetCity(QStringLiteral("Springfield"));
  // The dialog is given the person by reference; the test keeps ownership until the dialog is
  // gone.
  CPersonPreviewDialog dialog(*person);
  dialog.resize(760, 520);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Save(dialog, QStringLiteral("person-preview.png"));
}

}  // namespace
