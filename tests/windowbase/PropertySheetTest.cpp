#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include <QLabel>
#include "platform/Prompt.h"
#include "support/PrintQString.h"

#include "windowbase/InitialFocus.h"
#include "windowbase/QtPromptService.h"
#include "windowbase/TARQDialog.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

using platform::HeadlessPromptService;
using platform::ScopedPromptService;

namespace {
// A page with one field that must not be empty.
class NamePage : public CTARQPropertyPage {
 public:
  NamePage(int id, bool wizard, const QString& caption, int banner = 0)
      : CTARQPropertyPage(id, banner, wizard, caption) {
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    other = new QLineEdit(this);
    layout->addWidget(edit);
    layout->addWidget(other);
  }
  bool ValidateData(PageValidationInfo& info) override {
    if (!edit->text().isEmpty()) return true;
    info.Set(edit, QStringLiteral("Please enter a name."));
    return false;
  }
  void OnOK() override { ++stored; }
  QLineEdit* edit;
  QLineEdit* other;
  int stored = 0;
};

struct SheetFixture : ::testing::Test {
  HeadlessPromptService prompts{nullptr};
  ScopedPromptService scope{&prompts};
};

using PropertySheet = SheetFixture;
}  // namespace

TEST_F(PropertySheet, AWizardPageThatFailsValidationKeepsTheUserWithItsMessage) {
  CTARQPropertySheet sheet(QStringLiteral("New Recipe"), SheetMode::Wizard);
  auto* first = new NamePage(101, true, QStringLiteral("Name"));
  auto* second = new NamePage(102, true, QStringLiteral("Servings"));
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.show();

  // Activation validates silently: no message, and Finish follows only the sheet's flag.
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_FALSE(sheet.BackButton()->isEnabled());
  EXPECT_TRUE(sheet.NextButton()->isEnabled());
  EXPECT_FALSE(sheet.FinishButton()->isEnabled());

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Please enter a name."));
  EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Error);
  EXPECT_TRUE(first->NextPressed());

  first->edit->setText(QStringLiteral("Apple pie"));
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_TRUE(sheet.BackButton()->isEnabled());
  EXPECT_FALSE(sheet.NextButton()->isEnabled());

  // Finish checks the last page with its message; the wizard stays open.
  sheet.SetFinishEnabled(true);
  sheet.UpdateWizardButtons();
  QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(prompts.Shown().size(), 2u);
  second->edit->setText(QStringLiteral("8"));
  QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(second->stored, 1);
}

TEST_F(PropertySheet, ATreeSheetSkipsDisabledPages) {
  CTARQPropertySheet sheet(QStringLiteral("Recipe"), SheetMode::Tree);
  NamePage* pages[3];
  for (int i = 0; i < 3; ++i) {
    pages[i] = new NamePage(200 + i, false, QStringLiteral("Page %1").arg(i));
    pages[i]->edit->setText(QStringLiteral("x"));
    sheet.AddPage(pages[i]);
  }
  sheet.SetPageEnabled(1, false);
  sheet.show();
  ASSERT_NE(sheet.PageTree(), nullptr);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);

  // Down in the tree passes over the disabled page, and so does asking for it directly.
  sheet.PageTree()->setFocus();
  QTest::keyClick(sheet.PageTree(), Qt::Key_Down);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_TRUE(sheet.SetActivePage(0));
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_FALSE(pages[1]->IsInitialized());

  // A template id that no page has leaves the active page.
  EXPECT_FALSE(sheet.SelectPageByTemplateId(999));
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_TRUE(sheet.SelectPageByTemplateId(200));
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST_F(PropertySheet, ApplyShowsTheFirstInvalidPageWithoutAMessage) {
  CTARQPropertySheet sheet(QStringLiteral("Options"), SheetMode::Tabs);
  auto* first = new NamePage(301, false, QStringLiteral("General"));
  auto* second = new NamePage(302, false, QStringLiteral("Format"));
  auto* never = new NamePage(303, false, QStringLiteral("Never shown"));
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(never);
  first->edit->setText(QStringLiteral("x"));
  second->edit->setText(QStringLiteral("y"));
  sheet.show();
  EXPECT_TRUE(sheet.SetActivePage(1));
  second->edit->clear();
  EXPECT_TRUE(sheet.SetActivePage(0) == false);  // leaving the invalid page is refused
  prompts.ClearShown();

  // Apply from the valid page: the invalid page becomes active, nothing is said, nothing
  // stored; a page never shown never blocks.
  sheet.SetCurrentPage(0);
  EXPECT_FALSE(first->OnApply());
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_EQ(first->stored, 0);

  second->edit->setText(QStringLiteral("y"));
  EXPECT_TRUE(second->OnApply());
  EXPECT_EQ(second->stored, 1);
}

TEST_F(PropertySheet, EnterOnAnInvalidPageMovesTheFocusOn) {
  CTARQPropertySheet sheet(QStringLiteral("Options"), SheetMode::Tabs);
  auto* page = new NamePage(401, false, QStringLiteral("General"));
  sheet.AddPage(page);
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  page->edit->setFocus();
  page->OkIfValid();
  EXPECT_EQ(page->stored, 0);
  EXPECT_EQ(QApplication::focusWidget(), page->other);
  page->edit->setText(QStringLiteral("x"));
  page->OkIfValid();
  EXPECT_EQ(page->stored, 1);
}

// Enter in a wizard, from a field that passes it on, is the page's OK-if-valid: on a page that
// is not valid the keyboard moves on to the next field, with no message; on a valid page the
// wizard takes its step, Next while Finish waits and Finish once it is on. The page's own
// "Select..." button, the first in the Tab order after the field, is never the default and never
// pressed by it.
TEST_F(PropertySheet, EnterInAWizardFinishesAValidPageAndMovesOnFromOneThatIsNot) {
  CTARQPropertySheet sheet(QStringLiteral("New Recipe"), SheetMode::Wizard);
  auto* first = new NamePage(111, true, QStringLiteral("Name"));
  auto* select = new QPushButton(QStringLiteral("Select..."), first);
  first->layout()->addWidget(select);
  int selected = 0;
  QObject::connect(select, &QPushButton::clicked, [&selected] { ++selected; });
  auto* second = new NamePage(112, true, QStringLiteral("Servings"));
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  const auto enterIn = [](QWidget* field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
  };

  EXPECT_FALSE(select->isDefault());
  EXPECT_TRUE(sheet.NextButton()->isDefault());
  enterIn(first->edit);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), first->other);

  first->edit->setText(QStringLiteral("Soup"));
  enterIn(first->other);
  EXPECT_EQ(sheet.GetActiveIndex(), 1) << "Next, while Finish waits";

  second->edit->setText(QStringLiteral("4"));
  sheet.SetFinishEnabled(true);
  sheet.UpdateWizardButtons();
  EXPECT_TRUE(sheet.FinishButton()->isDefault());
  QTest::keyClick(second->edit, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_TRUE(second->FinishPressed());
  EXPECT_EQ(second->stored, 1);
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(PropertySheet, ATreeSheetShowsTheActivePagesBannerUnderTheTree) {
  CTARQPropertySheet sheet(QStringLiteral("Edit Recipe"), SheetMode::Tree);
  sheet.AddPage(new NamePage(201, false, QStringLiteral("Name"), 364));
  sheet.AddPage(new NamePage(202, false, QStringLiteral("Servings")));
  sheet.show();
  ASSERT_NE(sheet.BannerArea(), nullptr);
  EXPECT_FALSE(sheet.BannerArea()->pixmap().isNull());
  EXPECT_EQ(sheet.GetBannerBitmapId(), 364);
  EXPECT_EQ(sheet.PageCaption()->text(), QStringLiteral("Name"));
  EXPECT_TRUE(prompts.Shown().empty());

  // A page without a banner leaves the last one shown.
  sheet.GetPage(0)->findChild<QLineEdit*>()->setText(QStringLiteral("Soup"));
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.PageCaption()->text(), QStringLiteral("Servings"));
  EXPECT_FALSE(sheet.BannerArea()->pixmap().isNull());

  // Tabs have no tree and so no banner.
  CTARQPropertySheet tabs(QStringLiteral("Options"), SheetMode::Tabs);
  tabs.AddPage(new NamePage(203, false, QStringLiteral("General"), 364));
  tabs.show();
  EXPECT_EQ(tabs.BannerArea(), nullptr);
}

TEST_F(PropertySheet, APagesAcceleratorsRunItsCommandsAndEnterOnAnInvalidPageMovesOn) {
  windowbase::RegisterAccelerators(301, {{QKeySequence(Qt::Key_Return), 32802}});
  CTARQPropertySheet sheet(QStringLiteral("Edit Recipe"), SheetMode::Tree);
  auto* page = new NamePage(301, false, QStringLiteral("Name"));
  sheet.AddPage(page);
  sheet.show();
  ASSERT_EQ(page->GetAccelerators().size(), 1);
  page->edit->setFocus();
  EXPECT_TRUE(page->TranslateAccelerator(QKeySequence(Qt::Key_Return)));
  EXPECT_EQ(page->stored, 0);
  EXPECT_TRUE(prompts.Shown().empty());  // Enter validates silently
  EXPECT_FALSE(page->TranslateAccelerator(QKeySequence(Qt::Key_F2)));
  page->edit->setText(QStringLiteral("Soup"));
  EXPECT_TRUE(page->TranslateAccelerator(QKeySequence(Qt::Key_Return)));
  EXPECT_EQ(page->stored, 1);
  windowbase::RegisterAccelerators(301, {});
}

// What the user typed into a field of the sheet that still has the focus is taken as leaving the
// field would take it, and the focus stays with the user: a line edit's text, a grid cell's open
// editor. Checked, the changed page says what it refuses; a page the user left alone is not
// checked.
TEST_F(PropertySheet, TheEditInProgressIsTakenAsLeavingTheFieldWouldTakeIt) {
  CTARQPropertySheet sheet(QStringLiteral("Ingredient"), SheetMode::Tree);
  auto* page = new NamePage(501, false, QStringLiteral("General"));
  auto* grid = new QTableWidget(1, 1, page);
  grid->setItem(0, 0, new QTableWidgetItem);
  page->layout()->addWidget(grid);
  QString left;
  QObject::connect(page->edit, &QLineEdit::editingFinished, page, [page, &left] {
    left = page->edit->text();
    page->SetModified();
  });
  sheet.AddPage(page);
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));

  page->edit->setFocus();
  QTest::keyClicks(page->edit, QStringLiteral("Soup"));
  EXPECT_TRUE(left.isEmpty());
  EXPECT_TRUE(sheet.TakeEditInProgress(true));
  EXPECT_EQ(left, QStringLiteral("Soup"));
  EXPECT_EQ(QApplication::focusWidget(), page->edit);
  EXPECT_TRUE(prompts.Shown().empty());

  grid->setFocus();
  grid->editItem(grid->item(0, 0));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, QStringLiteral("12"));
  EXPECT_TRUE(sheet.TakeEditInProgress(false));
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("12"));
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // The name emptied: taken, then refused with the page's message, the focus on the field.
  page->edit->setFocus();
  page->edit->selectAll();
  QTest::keyClick(page->edit, Qt::Key_Delete);
  EXPECT_FALSE(sheet.TakeEditInProgress(true));
  EXPECT_TRUE(left.isEmpty());
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Please enter a name."));
  EXPECT_EQ(QApplication::focusWidget(), page->edit);
  // Unchecked, nothing is said.
  prompts.ClearShown();
  EXPECT_TRUE(sheet.TakeEditInProgress(false));
  EXPECT_TRUE(prompts.Shown().empty());

  // A page as invalid that the user did not change passes.
  CTARQPropertySheet untouched(QStringLiteral("Ingredient"), SheetMode::Tree);
  untouched.AddPage(new NamePage(502, false, QStringLiteral("General")));
  untouched.show();
  EXPECT_TRUE(untouched.TakeEditInProgress(true));
  EXPECT_TRUE(prompts.Shown().empty());
}

namespace {
// A page that opens with a caption, a read-only text, a command button and a disabled box before
// its first field; with choose set, its own activation puts the keyboard in its second field.
class FieldsPage : public CTARQPropertyPage {
 public:
  FieldsPage(int id, bool wizard, const QString& caption, bool choose = false)
      : CTARQPropertyPage(id, 0, wizard, caption), m_choose(choose) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("From this screen you enter the name."), this));
    auto* shown = new QLineEdit(QStringLiteral("12/15/2026"), this);
    shown->setReadOnly(true);
    layout->addWidget(shown);
    layout->addWidget(new QPushButton(QStringLiteral("Select..."), this));
    auto* off = new QCheckBox(QStringLiteral("Shared"), this);
    off->setEnabled(false);
    layout->addWidget(off);
    field = new QLineEdit(this);
    second = new QLineEdit(this);
    layout->addWidget(field);
    layout->addWidget(second);
  }
  bool ValidateData(PageValidationInfo&) override { return true; }
  bool OnSetActive() override {
    if (m_choose) second->setFocus();
    return CTARQPropertyPage::OnSetActive();
  }
  QLineEdit* field;
  QLineEdit* second;

 private:
  bool m_choose;
};
}  // namespace

// Each kind of sheet opens with the keyboard in its page's first field that takes input (not on
// a button, a read-only text or a disabled box), so that a blank typed first goes into it; Next
// and Back move it into the new page's first field, or the field the page put it in itself,
// while the tree keeps it when the user walks the pages there.
TEST_F(PropertySheet, EachSheetOpensWithTheKeyboardInItsPagesFirstField) {
  for (const SheetMode mode : {SheetMode::Wizard, SheetMode::Tree, SheetMode::Tabs}) {
    SCOPED_TRACE(static_cast<int>(mode));
    CTARQPropertySheet sheet(QStringLiteral("New Recipe"), mode);
    const bool wizard = mode == SheetMode::Wizard;
    auto* first = new FieldsPage(601, wizard, QStringLiteral("Recipe"));
    // The wizard's second page puts the keyboard in its second field itself.
    auto* chosen = new FieldsPage(602, wizard, QStringLiteral("Servings"), wizard);
    sheet.AddPage(first);
    sheet.AddPage(chosen);
    // A page of the list that puts the keyboard in its own field as it shows.
    if (!wizard) sheet.AddPage(new FieldsPage(603, wizard, QStringLiteral("Costs"), true));
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    EXPECT_EQ(QApplication::focusWidget(), first->field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lemon cake"));
    EXPECT_EQ(first->field->text(), QStringLiteral("Lemon cake"));
    EXPECT_TRUE(sheet.isVisible());
    if (wizard) {
      QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
      EXPECT_EQ(QApplication::focusWidget(), chosen->second);
      QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
      EXPECT_EQ(QApplication::focusWidget(), first->field);
    } else if (QTreeWidget* tree = sheet.PageTree()) {
      tree->setFocus();
      QTest::keyClick(tree, Qt::Key_Down);
      EXPECT_EQ(sheet.GetActiveIndex(), 1);
      EXPECT_EQ(QApplication::focusWidget(), tree);
      // The list keeps the keys on a page that would take them, so Home goes on in the list.
      QTest::keyClick(tree, Qt::Key_Down);
      EXPECT_EQ(sheet.GetActiveIndex(), 2);
      EXPECT_EQ(QApplication::focusWidget(), tree);
      QTest::keyClick(tree, Qt::Key_Home);
      EXPECT_EQ(sheet.GetActiveIndex(), 0);
      EXPECT_EQ(QApplication::focusWidget(), tree);
    }
  }
}

// A dialog opens with the keyboard in the field it chose, else in its first field that takes
// input; a list with no row chosen before it stays so (taking the keyboard would choose its first
// row).
TEST_F(PropertySheet, ADialogOpensWithTheKeyboardInItsFirstFieldUnlessItChoseOne) {
  struct FieldsDialog : CTARQDialog {
    explicit FieldsDialog(bool choose) : CTARQDialog(701, nullptr), m_choose(choose) {
      auto* layout = new QVBoxLayout(this);
      layout->addWidget(new QPushButton(QStringLiteral("Cancel"), this));
      styles = new QListWidget(this);
      styles->addItems({QStringLiteral("Green"), QStringLiteral("Blue")});
      layout->addWidget(styles);
      first = new QLineEdit(this);
      second = new QLineEdit(this);
      layout->addWidget(first);
      layout->addWidget(second);
    }
    void OnInitDialog() override {
      CTARQDialog::OnInitDialog();
      if (m_choose) second->setFocus();
    }
    QListWidget* styles;
    QLineEdit* first;
    QLineEdit* second;
    bool m_choose;
  };
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose);
    FieldsDialog dialog(choose);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), choose ? dialog.second : dialog.first);
    EXPECT_EQ(dialog.styles->currentRow(), -1);
  }
}

// Where the keyboard starts in the shapes a window takes: past radio buttons and check boxes
// into the first field that takes text (a blank there would flip them), with the field's text
// selected so that what is typed replaces it; in a window with nothing to type into, on the
// window itself: a blank flips no choice and presses no button, Enter still answers the default
// button. A dialog that does not derive from CTARQDialog follows the same rule once told to.
TEST_F(PropertySheet, TheKeyboardStartsOnNoChoiceAndNoButton) {
  struct Shape {
    const char* what;
    bool tarq;       // a CTARQDialog, else a QDialog told FocusFirstFieldWhenShown
    bool withField;  // a line edit after the choices
  } shapes[] = {
      {"choices, then a field", true, true},
      {"only choices", true, false},
      {"a dialog of its own, choices, then a field", false, true},
      {"a dialog of its own, only choices", false, false},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    std::unique_ptr<QDialog> dialog =
        shape.tarq ? std::make_unique<CTARQDialog>(702, nullptr) : std::make_unique<QDialog>();
    if (!shape.tarq) windowbase::FocusFirstFieldWhenShown(*dialog);
    auto* layout = new QVBoxLayout(dialog.get());
    auto* english = new QRadioButton(QStringLiteral("English"), dialog.get());
    auto* metric = new QRadioButton(QStringLiteral("Metric"), dialog.get());
    english->setChecked(true);
    auto* check = new QCheckBox(QStringLiteral("Item Name"), dialog.get());
    check->setChecked(true);
    layout->addWidget(english);
    layout->addWidget(metric);
    layout->addWidget(check);
    QLineEdit* field = nullptr;
    if (shape.withField) {
      field = new QLineEdit(QStringLiteral("8"), dialog.get());
      layout->addWidget(field);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    layout->addWidget(ok);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (field) {
      EXPECT_EQ(focus, field) << focus->metaObject()->className();
      QTest::keyClicks(focus, QStringLiteral("3"));
      EXPECT_EQ(field->text(), QStringLiteral("3"));
    } else {
      EXPECT_EQ(focus, dialog.get()) << focus->metaObject()->className();
      QTest::keyClick(focus, Qt::Key_Space);
      EXPECT_TRUE(check->isChecked());
      EXPECT_TRUE(english->isChecked());
      EXPECT_TRUE(dialog->isVisible());
      // Tab reaches the first choice.
      QTest::keyClick(focus, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), english);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
  }
}

// A wizard page with nothing to type into keeps the keyboard off the Next button that led to it:
// a blank must not move on once more.
TEST_F(PropertySheet, AWizardPageOfChoicesOnlyLeavesTheKeyboardOffNext) {
  struct ChoicesPage : CTARQPropertyPage {
    ChoicesPage() : CTARQPropertyPage(603, 0, true, QStringLiteral("Options")) {
      auto* layout = new QVBoxLayout(this);
      layout->addWidget(new QCheckBox(QStringLiteral("Include headings"), this));
    }
    bool ValidateData(PageValidationInfo&) override { return true; }
  };
  CTARQPropertySheet sheet(QStringLiteral("New Export"), SheetMode::Wizard);
  auto* first = new NamePage(601, true, QStringLiteral("Name"));
  sheet.AddPage(first);
  sheet.AddPage(new ChoicesPage);
  sheet.AddPage(new NamePage(604, true, QStringLiteral("File")));
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Export"));
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), &sheet);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  sheet.reject();
}

// A message box is at least as wide as its caption: a short message must not cut the title.
TEST(QtPromptService, AShortMessageKeepsTheCaptionWhole) {
  windowbase::QtPromptService service;
  platform::PromptRequest request;
  request.text = QStringLiteral("Saved.");
  int width = 0, wanted = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    QFont bold = box->font();
    bold.setBold(true);
    wanted = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    width = box->width();
    box->accept();
  });
  poll.start(5);
  service.Show(request);
  EXPECT_GT(wanted, 0);
  EXPECT_GE(width, wanted + 4 * QFontMetrics(QApplication::font()).height());
}
