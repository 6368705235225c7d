// The additional report's window without and with its widgets: manual and automatic update, the
// status light, the Update command after a failure and the caption; on both backends with the
// real data services, and the window over a document with a counting stand-in for them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/RecipeDoc.h"
#include "database/PersistProcedures.h"
#include "importexport/DocumentHost.h"
#include "importexport/FieldLists.h"
#include "label/LabelTypes.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "report/output/AdditionalReportController.h"
#include "report/output/AdditionalReportView.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "windowbase/ChildFrame.h"

using CPersist::ReportTable;
using reportoutput::CAdditionalReportController;
using reportoutput::FindAdditionalReportDefinition;
using Light = CAdditionalReportController::Light;

namespace {

constexpr int kControllerGram = 8;

// The bread's 265 of nutrient 0 stands on a basis of 100, so the 60 used here bring 159. The tests
// rename this item later, so its first name "Toast" marks rows written before the change.
std::unique_ptr<CRecipe> Toast() {
  IngredientBuilder bread;
  bread.Name(QStringLiteral("Bread")).Basis(100).Nutrient(0, 265).Nutrient(1, 9);
  return RecipeBuilder(2000123).Name("Toast").Servings(1).Item(bread.Build(), 60, kControllerGram).Build();
}

// Reads the name from the rows the controller holds, not from the document. After an edit, the
// difference between the two tells a stale report from a refreshed one.
QString Name(const CAdditionalReportController& controller) {
  return controller.GetRows().Value(ReportTable::DocumentRecipe, 0, QStringLiteral("Name")).toString();
}

// SetUp fills the process-wide reference lists and points the document host at this fixture's own
// member, and TearDown undoes both. Tests built on it write and read their rows through the
// controller's default data services.
class additional_report_controller : public DbTest {
 protected:
  // Hands the code under test a preferences object the fixture owns, so a test sets a preference
  // by writing to context.prefs.
  class Context : public ProductOverride {
   public:
    CPreferences& GetPreferences() override { return prefs; }
    CPreferences prefs;
  };

  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    FieldLists().Build({}, {});
    CPersist::RegisterPersistProcedures();
    RegisterLabelObjectTypes();
    context.prefs.AdditionalRptsHdrShowBitmap = 0;
    host.Connection = conn;
    host.OwnerId = 2000001;
    // The host is registered by address and belongs to the fixture, so TearDown takes it out again
    // before the fixture is destroyed.
    importexport::SetDocumentHost(&host);
  }
  // GoogleTest runs this after a skipped or failed SetUp too, so the lists cleared here may never
  // have been loaded.
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    FieldLists().Clear();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  daxLayer::ConnectionPtr conn;
  Context context;
  importexport::DefaultDocumentHost host;
};

TEST_P(additional_report_controller, ManualUpdateWaitsForUpdateAndTheLightShowsTheChange) {
  CRecipeDoc document(Toast());
  CAdditionalReportController controller(*FindAdditionalReportDefinition(3), document);
  ASSERT_TRUE(controller.Initialize());
  EXPECT_EQ(Name(controller), QStringLiteral("Toast"));
  EXPECT_EQ(controller.GetLight(), Light::None);
  EXPECT_FALSE(controller.IsUpdateVisible());
  EXPECT_EQ(controller.GetCaption(), QStringLiteral("Single Nutrient: Toast"));
  EXPECT_EQ(controller.GetLayout().pages.size(), 1);

  // The document is unmodified at this point, so switching to manual update gives green and not
  // red.
  controller.SetManualUpdate(true);
  EXPECT_EQ(controller.GetLight(), Light::Green);
  EXPECT_TRUE(controller.IsUpdateVisible());
  document.GetBaseFood()->SetName(QStringLiteral("Rye Toast"));
  document.SetModifiedFlag(true);
  // No view is attached to the document here, so the test itself tells the controller of the
  // change.
  controller.OnDocumentUpdate();
  EXPECT_EQ(controller.GetLight(), Light::Red);
  EXPECT_EQ(Name(controller), QStringLiteral("Toast"));
  controller.Update();
  EXPECT_EQ(Name(controller), QStringLiteral("Rye Toast"));
  // A successful update leaves the command enabled, so the user can run it again at will.
  EXPECT_TRUE(controller.IsUpdateEnabled());

  // Without manual update the rows follow every change at once.
  controller.SetManualUpdate(false);
  EXPECT_EQ(controller.GetLight(), Light::None);
  document.GetBaseFood()->SetName(QStringLiteral("Brown Toast"));
  controller.OnDocumentUpdate();
  EXPECT_EQ(Name(controller), QStringLiteral("Brown Toast"));
  // The asterisk comes from the modified flag set earlier in the test, which nothing has cleared
  // since.
  EXPECT_EQ(controller.GetCaption(), QStringLiteral("Single Nutrient: Brown Toast *"));
}

// The data services of a test: rows of a counter, a write that fails when asked.
struct CountingData {
  int writes = 0;
  bool fail = false;
  // The returned functions keep a pointer to this object, so it must outlive the controller or
  // view that receives them. The tests declare it first for that reason.
  CAdditionalReportController::DataService Service() {
    // When fail is set the condition stops before the increment, so writes counts successful
    // writes only and the row text "write N" names the last one that succeeded.
    return {[this](CBaseFoodInterface&, int, importexport::ReportHeaderSize&) { return !fail && ++writes > 0; },
            [this](const CBaseFoodInterface& item, int dataType, importexport::AdditionalReportRows& rows, QString&) {
              rows.keys = {item.GetKey() + dataType, 1, dataType, 2};
              rows.tables[static_cast<int>(ReportTable::DocumentRecipe)] = {{QStringLiteral("Name")},
                                                                            {{QStringLiteral("write %1").arg(writes)}}};
              return true;
            },
            [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); }};
  }
};

TEST(additional_report_update, AFailedWriteKeepsTheReportAndEnablesUpdateAgain) {
  CRecipeDoc document(Toast());
  CountingData data;
  CAdditionalReportController controller(*FindAdditionalReportDefinition(2), document, data.Service());
  data.fail = true;
  // A failed first write makes Initialize return false, but the same controller can be initialized
  // again. The failure was not counted, so the rows that follow read "write 1".
  EXPECT_FALSE(controller.Initialize());
  data.fail = false;
  ASSERT_TRUE(controller.Initialize());
  EXPECT_EQ(Name(controller), QStringLiteral("write 1"));
  data.fail = true;
  // Update is automatic here, so this call already tries to write and fails; the explicit Update
  // then fails as well. Neither may disturb the rows of the last good write.
  controller.OnDocumentUpdate();
  controller.Update();
  EXPECT_EQ(Name(controller), QStringLiteral("write 1"));
  EXPECT_TRUE(controller.IsUpdateEnabled());
}

TEST(additional_report_update, TheWindowFollowsItsDocument) {
  CRecipeDoc document(Toast());
  CountingData data;
  auto* view = new reportoutput::CAdditionalReportView(*FindAdditionalReportDefinition(2), document, data.Service());
  // Declared after the document and the data, the frame is destroyed before them, so the view
  // never outlives what it refers to.
  CChildFrame frame;
  frame.SetView(view);
  ASSERT_TRUE(view->Initialize());
  frame.show();
  view->UpdateCaption();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Analysis: Toast"));
  // isVisibleTo asks whether the widget would show if the view did, so the answer doesn't depend
  // on the window really being on screen.
  EXPECT_FALSE(view->UpdateButton()->isVisibleTo(view));
  EXPECT_FALSE(view->Light()->isVisibleTo(view));

  // An edit of the document writes the rows again at once.
  document.SetModifiedFlag(true);
  document.UpdateAllViews(nullptr);
  // One write came from Initialize and one from the update just sent; setting the modified flag
  // alone writes nothing.
  EXPECT_EQ(data.writes, 2);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Analysis: Toast *"));

  // With manual update an edit turns the light red and writes nothing until Update.
  view->ManualUpdateBox()->click();
  EXPECT_TRUE(view->UpdateButton()->isVisibleTo(view));
  EXPECT_TRUE(view->Light()->isVisibleTo(view));
  // The document is still marked modified from the edit above, so the light is red as soon as
  // manual update is on, before another change arrives. The pixel at (8, 8) is taken as the
  // light's colour.
  EXPECT_EQ(view->Light()->pixmap().toImage().pixelColor(8, 8), QColor(0xe0, 0x20, 0x20));
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(data.writes, 2);
  view->UpdateButton()->click();
  EXPECT_EQ(data.writes, 3);
  EXPECT_TRUE(view->UpdateButton()->isEnabled());
  // Once the document is no longer modified, the next notice turns the light green without a click
  // on Update.
  document.SetModifiedFlag(false);
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(view->Light()->pixmap().toImage().pixelColor(8, 8), QColor(0x20, 0xc0, 0x20));
  EXPECT_GT(view->Pages()->height(), view->Pages()->width());
}

}  // namespace

// Bodies written with TEST_P run only for a suite that is instantiated with parameters, which this
// line does for the fixture.
VARDOLIN_DB_TEST_SUITE(additional_report_controller);
