// "Nutrients to View": its logic headless (the file text and its change mark, New, Select,
// Save, Save As and the question at OK), and the command run through the dialog against the
// application, which keeps the preferred file unless the list went into the temporary file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/NutrientsToViewDialog.h"
#include "dialogs/editing/SelectedNutrientsToViewListBox.h"
#include "platform/FileChoice.h"
#include "platform/Paths.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "windowbase/ScreenshotFixture.h"

using editing::CNutrientsToViewPresenter;
using platform::PromptAnswer;

namespace {

constexpr int kProtein = 1, kFat = 17, kIron = 303;

// Fills the shared lists with two categories and three nutrients, each pointing to its category by
// key. Whoever calls this has to empty both lists again: the fixture does so in TearDown, the
// screenshot test at its end.
void StoreViewNutrients() {
  ClearNutrientInfoList();
  ClearNutrientCategoryInfoList();
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60002, QStringLiteral("Proximates")));
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60007, QStringLiteral("Minerals")));
  const struct {
    int key;
    const char* name;
    int category;
  } nutrients[] = {{kProtein, "Protein", 60002}, {kFat, "Total Fat", 60002}, {kIron, "Iron", 60007}};
  for (const auto& n : nutrients) {
    CNutrientInfo info;
    info.Set(n.key, false, false, QString::fromUtf8(n.name), QString(), QStringLiteral("g"), n.category, n.key);
    StoreNutrientInfo(info);
  }
}

// Opened without text translation, so the CR LF line ends are compared as written. A missing file
// and an empty one both give no bytes, which is why the tests ask for existence separately.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NutrientsToViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreViewNutrients();
    current = Path(QStringLiteral("Current.nut"));
    QFile f(current);
    f.open(QIODevice::WriteOnly);
    // The file format is one nutrient key on each line, ended by CR LF. The bytes reach the disk
    // when f closes at the end of SetUp.
    f.write("1\r\n");
  }
  void TearDown() override {
    ClearNutrientInfoList();
    ClearNutrientCategoryInfoList();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }

  // A presenter over Protein from the current file whose selection dialog answers with Iron
  // appended (or cancels).
  CNutrientsToViewPresenter Presenter() {
    CNutrientSelection selection(true);
    selection.AddNutrient(kProtein);
    // The list is handed over together with the file name; the presenter is not asked to read the
    // file here. Each new presenter therefore starts from Protein alone, whatever the file holds
    // by then.
    CNutrientsToViewPresenter presenter(selection, 1, current, dir.path() + QLatin1Char('/'),
                                        Path(QStringLiteral("Nutrients/TempNutrientList.nut")));
    // The flag is read when the selection is edited, not when the presenter is made, so a test can
    // switch between answering and cancelling. The capture of this ties the presenter to the
    // fixture's lifetime.
    presenter.SetSelectionEditor([this](CNutrientSelection& edited, int& show) {
      if (!editorAnswers) return false;
      edited.AddNutrient(kIron);
      // Differs from the 1 passed to the constructor, so a test can see that this setting comes
      // back from the editor as well.
      show = 0;
      return true;
    });
    return presenter;
  }
  QStringList PromptTexts() const {
    QStringList texts;
    for (const auto& r : prompts.Shown()) texts << r.text;
    return texts;
  }

  // Declared before the members that use it, so the folder is removed only after they are gone.
  QTemporaryDir dir;
  QString current;
  bool editorAnswers = true;
  platform::HeadlessPromptService prompts{nullptr};
  // Declared after the service it installs, so it is destroyed first and no destroyed service
  // stays installed. The file choice pair below follows the same order.
  platform::ScopedPromptService promptScope{&prompts};
  platform::HeadlessFileChoiceService files;
  platform::ScopedFileChoiceService fileScope{&files};
};

TEST_F(NutrientsToViewTest, EditMarksTheFileOnceAndSaveWritesItAndClearsTheMark) {
  CNutrientsToViewPresenter presenter = Presenter();
  EXPECT_FALSE(presenter.IsSaveEnabled());
  editorAnswers = false;
  // A cancelled selection returns false and must not mark the file.
  EXPECT_FALSE(presenter.Edit());
  EXPECT_FALSE(presenter.IsModified());
  editorAnswers = true;
  ASSERT_TRUE(presenter.Edit());
  ASSERT_TRUE(presenter.Edit());
  // Two edits, but a single star behind the name.
  EXPECT_EQ(presenter.GetFileText(), current + QStringLiteral("*"));
  EXPECT_EQ(presenter.GetShowCategories(), 0);
  EXPECT_TRUE(presenter.IsSaveEnabled());
  ASSERT_TRUE(presenter.Save());
  // Both edits appended Iron. The list keeps the duplicate, so 303 is written twice after the
  // original 1.
  EXPECT_EQ(ReadBytes(current), QByteArray("1\r\n303\r\n303\r\n"));
  EXPECT_EQ(presenter.GetFileText(), current);
  EXPECT_FALSE(presenter.IsModified());
  EXPECT_FALSE(presenter.IsSaveEnabled());
  EXPECT_EQ(PromptTexts(), QStringList{QStringLiteral("Nutrients to view saved successfully.")});
}

TEST_F(NutrientsToViewTest, NewMustBeNamedAndSelectReadsAFileOrSaysItCannot) {
  CNutrientsToViewPresenter presenter = Presenter();
  ASSERT_TRUE(presenter.New());
  // New starts from an empty list before the editor appends Iron, so Protein is gone.
  EXPECT_EQ(presenter.GetSelection().GetKeysText(), QStringLiteral("303"));
  EXPECT_EQ(presenter.GetFileText(), QString());
  // Without a file name there is nothing to save to directly: OK and Save are both off, and the
  // list needs Save As.
  EXPECT_FALSE(presenter.IsOkEnabled());
  EXPECT_FALSE(presenter.IsSaveEnabled());
  EXPECT_TRUE(presenter.NeedsSaveAs());

  // A file that does not read leaves the list; one that reads becomes the current file.
  files.QueueAnswer(Path(QStringLiteral("gone.nut")));
  EXPECT_FALSE(presenter.Select());
  EXPECT_EQ(PromptTexts(), QStringList{QStringLiteral("Failed to load nutrient file")});
  EXPECT_EQ(presenter.GetSelection().GetKeysText(), QStringLiteral("303"));
  files.QueueAnswer(current);
  ASSERT_TRUE(presenter.Select());
  // The file's content replaces the list made by New; the two are not merged.
  EXPECT_EQ(presenter.GetSelection().GetKeysText(), QStringLiteral("1"));
  EXPECT_EQ(presenter.GetFileText(), current);
  EXPECT_FALSE(presenter.IsModified());
  EXPECT_FALSE(presenter.NeedsSaveAs());
  EXPECT_TRUE(presenter.IsOkEnabled());
  EXPECT_EQ(files.Shown().back().filter, QStringLiteral("Nutrient Files(*.nut)|*.nut||"));
  // Select must open the dialog for an existing file, not the one for saving.
  EXPECT_FALSE(files.Shown().back().save);
}

TEST_F(NutrientsToViewTest, OkAsksToSaveChangesAndStaysOpenWhenTheyAreNotSaved) {
  const QString temporary = Path(QStringLiteral("Nutrients/TempNutrientList.nut"));
  const QString named = Path(QStringLiteral("Named.nut"));
  const QString vanished = Path(QStringLiteral("gone/List.nut"));
  // How the list stands when OK is pressed: untouched, edited, edited with its file's folder
  // removed, or newly made without a name.
  enum Start { Unchanged, Edited, EditedVanished, Made };
  struct Case {
    const char* what;
    Start start;
    PromptAnswer answer;
    QString saveAs;  // the Save As dialog's answer; empty: cancelled
    bool closes;
    QString fileText;
    QString written;  // the file written, if any
    // fileText is compared only where the dialog closes, and bytes only where a file is named as
    // written. A case that stays open must keep its changes and leave neither the temporary nor
    // the named file behind.
    const char* bytes;
  } cases[] = {
      {"unchanged: no question", Unchanged, PromptAnswer::Ok, {}, true, current, {}, ""},
      {"Cancel stays", Edited, PromptAnswer::Cancel, {}, false, {}, {}, ""},
      {"Yes saves the current file", Edited, PromptAnswer::Yes, {}, true, current, current, "1\r\n303\r\n"},
      {"No keeps the list in the temporary file",
       Edited,
       PromptAnswer::No,
       {},
       true,
       temporary,
       temporary,
       "1\r\n303\r\n"},
      {"Yes on a new list saves it as the chosen file", Made, PromptAnswer::Yes, named, true, named, named, "303\r\n"},
      {"a cancelled Save As stays", Made, PromptAnswer::Yes, {}, false, {}, {}, ""},
      {"a failed save stays", EditedVanished, PromptAnswer::Yes, {}, false, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are removed before each case, so that finding one afterwards proves that this
    // case wrote it.
    QFile::remove(temporary);
    QFile::remove(named);
    CNutrientsToViewPresenter presenter = Presenter();
    if (c.start == EditedVanished) {
      // The current file's folder is gone by the time the list is saved.
      QDir().mkpath(Path(QStringLiteral("gone")));
      // Creates an empty file that Select can read. The QFile is a temporary object, so the file
      // is closed again at the end of the statement.
      QFile(vanished).open(QIODevice::WriteOnly);
      files.QueueAnswer(vanished);
      ASSERT_TRUE(presenter.Select());
      // Saving now fails because the path can no longer be opened, while the presenter still holds
      // the name.
      QDir(Path(QStringLiteral("gone"))).removeRecursively();
    }
    if (c.start == Edited || c.start == EditedVanished) presenter.Edit();
    if (c.start == Made) presenter.New();
    // An unchanged list raises no question, so no answer is queued that nothing would use up.
    if (c.start != Unchanged) prompts.QueueAnswer(c.answer);
    if (!c.saveAs.isEmpty()) files.QueueAnswer(c.saveAs);
    EXPECT_EQ(presenter.Ok(), c.closes);
    if (c.closes) {
      EXPECT_EQ(presenter.GetFileText(), c.fileText);
      // True only for the case answered No, the one that expects the temporary file to be written.
      EXPECT_EQ(presenter.IsTemporaryFile(), c.written == temporary && !c.written.isEmpty());
    } else {
      EXPECT_TRUE(presenter.IsModified()) << "the edits stay";
    }
    if (!c.written.isEmpty()) {
      EXPECT_EQ(ReadBytes(c.written), QByteArray(c.bytes));
    }
    EXPECT_EQ(QFile::exists(temporary), c.written == temporary);
    EXPECT_EQ(QFile::exists(named), c.written == named);
    if (c.start == EditedVanished) {
      // Searched for in the whole list, because the question about saving was shown before this
      // message.
      EXPECT_TRUE(PromptTexts().contains(QStringLiteral("Unable to save Nutrients to View to file %1").arg(vanished)));
    }
    if (c.start != Unchanged) {
      EXPECT_EQ(PromptTexts().value(0), QStringLiteral("Would you like to save your changes?"));
    }
    // Otherwise value(0) in the next case would still find this case's question.
    prompts.ClearShown();
  }
  // Written by the case that answers Yes on the current file. The later cases work on other files
  // and must leave it alone.
  EXPECT_EQ(ReadBytes(current), QByteArray("1\r\n303\r\n"));
}

// The command as the frame runs it: the dialog over the application's nutrients to view.
TEST_F(NutrientsToViewTest, NoAtOkKeepsTheListInTheUsersFolderAndThePreferredFile) {
  AppFolders folders;
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  // The preferred file is the one that must still be set once the list has gone into the temporary
  // file.
  app.GetPreferences()->SetSelectedNutrientsToViewFileName(current);
  app.GetNutrientSelection().AddNutrient(kProtein);
  const QString programTemporary = platform::ProgramFolder() + QStringLiteral("TempNutrientList.nut");
  bool shown = false;
  // The command below blocks in the modal dialog's own event loop. The timer is set beforehand and
  // fires inside that loop, where the dialog can be found and operated.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CNutrientsToViewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // A failed ASSERT leaves only the lambda. This flag lets the test itself see that the dialog
    // was reached.
    shown = true;
    EXPECT_EQ(dialog->GetList()->count(), 2) << "Proximates, Protein";
    // Replaces the selection dialog, so no second modal window opens. The list becomes Protein and
    // Total Fat.
    dialog->Presenter().SetSelectionEditor([](CNutrientSelection& edited, int&) {
      edited.AddNutrient(kFat);
      return true;
    });
    dialog->GetButton(1197)->click();
    EXPECT_TRUE(dialog->GetButton(1029)->isEnabled());
    // Queued ahead of the click, since the question is asked and answered while click() runs.
    prompts.QueueAnswer(PromptAnswer::No);
    dialog->GetButton(1106)->click();
  });
  ASSERT_TRUE(editing::EditNutrientsToView(app, nullptr));
  ASSERT_TRUE(shown);
  const QString temporary = folders.UserFolder() + QStringLiteral("NutrientFiles/TempNutrientList.nut");
  EXPECT_EQ(ReadBytes(temporary), QByteArray("1\r\n17\r\n"));
  // The application takes the new list, but the preference does not follow it to the temporary
  // file.
  EXPECT_EQ(app.GetPreferences()->GetSelectedNutrientsToViewFileName(), current);
  EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), QStringLiteral("1,17"));
  // The temporary file belongs in the user's folder; neither place under the program folder may
  // receive one.
  EXPECT_FALSE(QFile::exists(programTemporary));
  EXPECT_FALSE(QFile::exists(platform::ProgramFolder() + QStringLiteral("NutrientFiles/TempNutrientList.nut")));
}

using NutrientsToViewScreenshots = ScreenshotFixture;

TEST_F(NutrientsToViewScreenshots, NutrientsToView) {
  // This test runs on the general screenshot fixture, which does not know these lists, so it fills
  // them here and empties them at the end.
  StoreViewNutrients();
  CNutrientSelection selection(true);
  for (int key : {kFat, kProtein, kIron}) selection.AddNutrient(key);
  selection.SetMaxCount(1);
  CNutrientsToViewDialog dialog(selection, 1,
                                QStringLiteral("/home/ann/.local/share/Tarq Research/vardolin/"
                                               "NutrientFiles/DefaultNutrients.nut"),
                                QString(), QString());
  dialog.show();
  // show() does not block, so the pending events are handled here to let the dialog lay itself out
  // and paint before the picture is taken.
  QApplication::processEvents();
  Save(dialog, QStringLiteral("nutrients-to-view.png"));
  ClearNutrientInfoList();
  ClearNutrientCategoryInfoList();
}

}  // namespace
