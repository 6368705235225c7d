// The field selection dialog and the Selected Fields page under the offscreen platform: what they
// show, the buttons, a drag's new order reaching OK, and the refusals of a creating import.
#include <gtest/gtest.h>

#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "dialogs/settings/FieldsReorderableListBox.h"
#include "dialogs/settings/SelectFieldsDialog.h"
#include "dialogs/settings/SelectFieldsPage.h"
#include "dialogs/settings/SelectedFieldsPage.h"
#include "dialogs/settings/SettingsTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"
#include "windowbase/TARQPropertySheet.h"

using platform::HeadlessPromptService;
using platform::ScopedPromptService;

namespace {

// Gives the row texts from top to bottom, so a comparison checks the order as well. QListWidget
// derives from QListView, and overload resolution prefers this version for list widgets.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// The rows a page's list view shows.
QStringList Texts(const QListView* view) {
  QStringList texts;
  const QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, 0).data().toString();
  return texts;
}

// The buttons carry their control number as object name, which is what findChild() searches for.
// The result is null if no button in the window has that number.
QPushButton* Button(QWidget& window, int id) { return window.findChild<QPushButton*>(QString::number(id)); }

// Runs a modal window, acting on it once it shows.
template <typename Act>
int RunWith(QDialog& dialog, Act act) {
  QTimer::singleShot(0, &dialog, [&] { act(); });
  return dialog.exec();
}

// The document has no direction or operation set here. A test that depends on them sets them
// before it builds a dialog, because the pages and the fields on offer follow from them.
class FieldPagesTest : public ::testing::Test {
 protected:
  settingstest::ScopedFieldLists lists;
  HeadlessPromptService prompts{nullptr};
  ScopedPromptService scoped{&prompts};
  CVardolinDoc doc;
};

TEST_F(FieldPagesTest, TheDialogOffersTheOperationsPagesAndAddsWithTheArrowButton) {
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportPersonDetail);
  doc.SetSelectedFields(CLongVector(QStringLiteral("11002")));
  CSelectFieldsDialog dialog(&doc);
  dialog.show();
  ASSERT_EQ(dialog.GetPageCount(), 2);
  const auto* tabs = dialog.Sheet()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Person Information"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Nutrients"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Key 11002 is already selected, so it shows as Birth Date in the selection and is missing from
  // the page, which is left with Person Name, key 11001.
  EXPECT_EQ(Texts(dialog.SelectedList()), QStringList{QStringLiteral("Birth Date")});
  QListView* available = dialog.GetPage(0)->AvailableList();
  EXPECT_EQ(Texts(available), QStringList{QStringLiteral("Person Name")});

  // Making a row current in a list view also selects it, and the arrow button acts on the
  // highlighted rows. The field goes to the end of the selection, 11002 then 11001, and leaves the
  // page empty.
  available->setCurrentIndex(available->model()->index(0, 0));
  Button(dialog, 1511)->click();
  EXPECT_EQ(Texts(dialog.SelectedList()), (QStringList{QStringLiteral("Birth Date"), QStringLiteral("Person Name")}));
  EXPECT_EQ(available->model()->rowCount(), 0);
  EXPECT_EQ(dialog.Model().GetSelectedKeys().ToString(), QStringLiteral("11002,11001"));
  dialog.accept();
  EXPECT_EQ(dialog.GetSelectedKeys().ToString(), QStringLiteral("11002,11001"));
  // The document is the page's to change.
  EXPECT_EQ(doc.GetSelectedFields().ToString(), QStringLiteral("11002"));
}

TEST_F(FieldPagesTest, ADraggedRowKeepsItsPlaceAtOk) {
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportIngredient);
  // The four keys read Name, Calories, Protein and Fat. Moving row 3 therefore takes Fat, key
  // 1004, to the place after Name.
  doc.SetSelectedFields(CLongVector(QStringLiteral("10000,1001,1002,1004")));
  CSelectFieldsDialog dialog(&doc);
  dialog.show();
  CFieldsReorderableListBox* list = dialog.SelectedList();
  // The last row dropped on the first row becomes the second.
  list->GetDropTarget()->MoveItem(3, 0);
  EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("Name"), QStringLiteral("Fat"), QStringLiteral("Calories"),
                                      QStringLiteral("Protein")}));
  // The model holds the dragged order at once, not only when OK reads the rows.
  EXPECT_EQ(dialog.Model().GetSelectedKeys().ToString(), QStringLiteral("10000,1004,1001,1002"));
  // Dropped on itself nothing changes.
  list->GetDropTarget()->MoveItem(2, 2);
  // Adding after a drag appends to the dragged order.
  dialog.Sheet()->SetActivePage(1);
  // The selected nutrients are absent from this page whatever their order in the selection, so the
  // drag must not bring any of them back.
  QListView* nutrients = dialog.GetPage(1)->AvailableList();
  ASSERT_EQ(Texts(nutrients), QStringList{});  // "PROTEIN" reads as the selected "Protein"
  list->setCurrentRow(0);
  list->item(0)->setSelected(true);
  // Removes the highlighted row 0, Name. An export has no mandatory fields, so nothing is refused.
  // Name returns to the first page at once, sorted in between Label Statement and Yield, although
  // the other page is the active one.
  Button(dialog, 1028)->click();
  EXPECT_EQ(Texts(dialog.GetPage(0)->AvailableList()),
            (QStringList{QStringLiteral("Blank"), QStringLiteral("Ingredient Code"), QStringLiteral("Label Statement"),
                         QStringLiteral("Name"), QStringLiteral("Yield")}));
  dialog.accept();
  // Only Name has left: the remaining keys keep the dragged order, with 1004 still ahead of 1001.
  EXPECT_EQ(dialog.GetSelectedKeys().ToString(), QStringLiteral("1004,1001,1002"));
}

TEST_F(FieldPagesTest, ACreatingImportRefusesToDropItsKeyFieldOnADoubleClick) {
  doc.SetDocumentOperation(DocumentImport);
  doc.SetOperation(RecipeCreate);
  // Key 10000 is the Name field, which an import that creates recipes cannot do without. Key 10010
  // is an ordinary second row.
  doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10010")));
  CSelectFieldsDialog dialog(&doc);
  dialog.show();
  CFieldsReorderableListBox* list = dialog.SelectedList();
  // The click goes to the viewport because the rows are painted there and visualItemRect() answers
  // in its coordinates. The double-click asks to remove the row, and the refusal must leave both
  // rows in place.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text,
            QStringLiteral("For operation: Import - Recipe - Create you can not remove the Name field."));
  EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Warning);
  EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("Name"), QStringLiteral("Recipe Code")}));
  // A row whose key no list knows reads "not found" and keeps its key.
  EXPECT_EQ(list->DescribeRow(4242).GetText(), QStringLiteral("not found"));
}

TEST_F(FieldPagesTest, TheSelectedFieldsPageEditsSavesAndWarnsWhenEmpty) {
  // Catches the text handed over for saving, so the test can read it and no real defaults are
  // touched.
  struct SavingDoc : CVardolinDoc {
    QString saved;
    void SaveDefaultFields(const QString& text) override { saved = text; }
  } saving;
  saving.SetDocumentOperation(DocumentExport);
  saving.SetOperation(ExportIngredient);
  saving.SetSelectedFields(CLongVector(QStringLiteral("10000,4242,1001")));
  CTARQPropertySheet sheet(QStringLiteral("Export"), SheetMode::Tabs);
  auto* page = new CSelectedFieldsPage(&saving);
  sheet.AddPage(page);
  sheet.show();
  // Key 4242 belongs to no known field, so it gets no row here: three keys, two rows.
  EXPECT_EQ(Texts(page->List()), (QStringList{QStringLiteral("Name"), QStringLiteral("Calories")}));

  // Saving takes the keys of the document and not the rows on the page, so 4242 is written as well
  // although it is not shown.
  Button(*page, 1051)->click();
  EXPECT_EQ(saving.saved, QStringLiteral("10000,4242,1001"));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Default selected fields saved successfully"));

  // Edit: the dialog's OK replaces the fields (the unknown key is gone).
  QTimer::singleShot(0, page, [] {
    // Runs inside the event loop of the dialog that OnEdit opens further down. The timer has to be
    // armed first, since OnEdit returns only after the dialog has closed. The ASSERT here leaves
    // just this lambda.
    auto* dialog = qobject_cast<CSelectFieldsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->SelectedList()->selectAll();
    dialog->RemoveSelected();
    dialog->accept();
  });
  page->OnEdit();
  EXPECT_TRUE(saving.GetSelectedFields().IsEmpty());
  EXPECT_EQ(page->List()->count(), 0);

  PageValidationInfo info;
  // An empty selection is valid, so the result is true, but the message and the control to go to
  // are filled in as a warning.
  EXPECT_TRUE(page->ValidateData(info));
  EXPECT_EQ(info.Message, QStringLiteral("No fields are selected."));
  EXPECT_EQ(info.Control, page->EditButton());
}

TEST_F(FieldPagesTest, LongDescriptionsAreCutOnThePage) {
  CVDFieldLists& fields = FieldLists();
  // Gives the key 10050 a description of 63 characters. The page shows the first 57 and three
  // dots, which makes 60 in all.
  fields.SetFieldList(
      3, {settingstest::Field(10050, "An item field whose description runs well past sixty characters", 3)});
  doc.SetSelectedFields(CLongVector(QStringLiteral("10050")));
  CSelectedFieldsPage page(&doc);
  // The page has no sheet here, so the rows are filled by calling its initialisation directly.
  page.OnInitDialog();
  ASSERT_EQ(page.List()->count(), 1);
  EXPECT_EQ(page.List()->item(0)->text(),
            QStringLiteral("An item field whose description runs well past sixty char..."));
}

}  // namespace
