// Renders the windows whose pictures docs/screenshots shows: the splash, a tabbed and a tree
// sheet, and the error dialog with its details. scripts/screenshots runs these under Xvfb with
// VARDOLIN_SCREENSHOT_DIR set; in every other run they render into a folder of their own and
// check that each picture came out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "ScreenshotFixture.h"
#include "platform/Prompt.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/SplashDialog.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace {
// A page of labelled fields.
class FormPage : public CTARQPropertyPage {
 public:
  // Puts the form above a stretch, so the rows stay together at the top however tall the sheet is.
  // Tests fill the page through its form member.
  FormPage(int id, const QString& caption, int banner = 0) : CTARQPropertyPage(id, banner, false, caption) {
    auto* layout = new QVBoxLayout(this);
    form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch(1);
  }
  // Accepts whatever the fields hold, so validation never keeps a sheet from its next page.
  bool ValidateData(PageValidationInfo&) override { return true; }
  // Owned by the page's layout once added there; don't delete it separately.
  QFormLayout* form;
};

// Returned without a parent: addRow places it in the page's form, and the page then owns it. The
// index counts from zero, so 1 picks the second item.
QComboBox* Choices(const QStringList& items, int current = 0) {
  auto* box = new QComboBox;
  box->addItems(items);
  // Must follow addItems, as an empty box has no item to select.
  box->setCurrentIndex(current);
  return box;
}

QSpinBox* Number(int value, int max = 99) {
  auto* box = new QSpinBox;
  // The range comes before the value because a spin box clamps to its current range, by default 0
  // to 99: a resolution of 300 set first would be stored as 99.
  box->setRange(0, max);
  box->setValue(value);
  return box;
}

using Screenshots = ScreenshotFixture;
}  // namespace

// Create must succeed before the progress text is set; the fatal assertion stops the test there
// instead of saving a picture of an unfinished window.
TEST_F(Screenshots, Splash) {
  CAppSplashDialog splash;
  ASSERT_TRUE(splash.Create());
  splash.SetProgressText(QStringLiteral("Loading Nutrients..."));
  Save(splash, QStringLiteral("splash.png"));
}

// Builds three filled pages and adds them in the order their tabs should have. No page is chosen
// explicitly, so the picture shows whatever the sheet opens with.
TEST_F(Screenshots, TabbedSheet) {
  CTARQPropertySheet sheet(QStringLiteral("Export Format Options"), SheetMode::Tabs);
  auto* format = new FormPage(1401, QStringLiteral("File Format"));
  // Index 1 preselects the comma, so the picture shows a choice other than the first.
  format->form->addRow(QStringLiteral("Field separator:"), Choices({"Tab", "Comma (,)", "Tilde (~)", "Pipe (|)"}, 1));
  format->form->addRow(QStringLiteral("Text qualifier:"), Choices({"Double quote (\")", "Single quote (')", "None"}));
  format->form->addRow(QStringLiteral("Decimal places:"), Number(2, 6));
  format->form->addRow(QString(), new QCheckBox(QStringLiteral("Write field names in the first line")));
  format->form->addRow(QString(), new QCheckBox(QStringLiteral("Remove line breaks from texts")));
  auto* panels = new FormPage(1402, QStringLiteral("Panel Images"));
  panels->form->addRow(QStringLiteral("Image format:"), Choices({"PNG", "BMP", "GIF", "JPEG", "TIFF"}));
  panels->form->addRow(QStringLiteral("Resolution (dpi):"), Number(300, 1200));
  auto* log = new FormPage(1403, QStringLiteral("Error Log"));
  log->form->addRow(QStringLiteral("Log file:"), new QLineEdit(QStringLiteral("/home/ann/exports/recipes.log")));
  sheet.AddPage(format);
  sheet.AddPage(panels);
  sheet.AddPage(log);
  // A fixed size, set before the sheet is shown, keeps the picture from depending on the size the
  // layouts would ask for.
  sheet.resize(520, 340);
  sheet.show();
  Save(sheet, QStringLiteral("sheet-tabs.png"));
}

// Shows the tree with one filled page and four that serve as its further entries.
TEST_F(Screenshots, TreeSheet) {
  CTARQPropertySheet sheet(QStringLiteral("Export Recipes - Settings"), SheetMode::Tree);
  auto* document = new FormPage(1411, QStringLiteral("Export Document"), 1411);
  document->form->addRow(QStringLiteral("Document name:"), new QLineEdit(QStringLiteral("Weekly menu analyses")));
  // The two middle string pieces join into the single item "Recipe label-rounded analyses", so the
  // list has four entries and index 1 is "Recipe analyses".
  document->form->addRow(QStringLiteral("Export:"), Choices({"Ingredients", "Recipe analyses",
                                                             "Recipe label-rounded "
                                                             "analyses",
                                                             "Recipe ingredients"},
                                                            1));
  document->form->addRow(QStringLiteral("Export file:"), new QLineEdit(QStringLiteral("/home/ann/exports/menu.txt")));
  auto* notes = new QPlainTextEdit(QStringLiteral("Analyses of the recipes of the weekly menu, per serving."));
  // A text edit grows into the free height; the limit keeps it a few lines high and leaves room
  // for the check box below.
  notes->setMaximumHeight(70);
  document->form->addRow(QStringLiteral("Notes:"), notes);
  document->form->addRow(QString(), new QCheckBox(QStringLiteral("Append to an existing file")));
  sheet.AddPage(document);
  // These pages have no rows and share the id 1412; their captions are what tells them apart in
  // the picture.
  for (const char* caption : {"Format Options", "Selection Criteria", "Selected Fields", "Options Summary"})
    sheet.AddPage(new FormPage(1412, QString::fromLatin1(caption), 1411));
  sheet.resize(760, 470);
  sheet.show();
  Save(sheet, QStringLiteral("sheet-tree.png"));
}

// Opens the details by a real click on their button, so the picture also proves that the button
// works.
TEST_F(Screenshots, ErrorDialogWithDetails) {
  CErrorMessageDialog dialog(QStringLiteral("Failed to save document"),
                             QStringLiteral("The export file could not be written."),
                             QStringLiteral("/home/ann/exports/menu.txt: No space left on device\n"
                                            "Export of recipe \"Apple pie\" (key 2000123) stopped at line 118."));
  // Shown first, so that the click reaches a visible button.
  dialog.show();
  QTest::mouseClick(dialog.DetailsButton(), Qt::LeftButton);
  // Fatal, since a picture with the details closed would be saved without any other sign of
  // failure.
  ASSERT_TRUE(dialog.IsDetailsShown());
  Save(dialog, QStringLiteral("error-dialog.png"));
}

TEST_F(Screenshots, Wizard) {
  CTARQPropertySheet sheet(QStringLiteral("New Export"), SheetMode::Wizard);
  // A plain page instead of a FormPage, because this one passes true for the third argument, which
  // FormPage fixes at false; it therefore makes its own form layout.
  auto* page = new CTARQPropertyPage(13001, 13001, true, QStringLiteral("Export Document"));
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Document name:"), new QLineEdit(QStringLiteral("Weekly menu analyses")));
  form->addRow(QStringLiteral("Export:"), Choices({"Ingredients", "Recipe analyses", "Recipe ingredients"}, 1));
  form->addRow(QStringLiteral("Export file:"), new QLineEdit(QStringLiteral("/home/ann/exports/menu.txt")));
  sheet.AddPage(page);
  // Left empty: it gives the wizard a second step after the page in the picture.
  sheet.AddPage(new FormPage(13002, QStringLiteral("Format Options"), 13001));
  sheet.resize(620, 300);
  sheet.show();
  Save(sheet, QStringLiteral("wizard.png"));
}
