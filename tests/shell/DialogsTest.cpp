// The welcome, new-document and silenceable message dialogs and the coloured list rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QLabel>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "platform/SystemInfo.h"
#include "shell/AboutDialog.h"
#include "shell/FileNewDialog.h"
#include "shell/InformationDialog.h"
#include "shell/OwnerDrawListItem.h"
#include "shell/RecentFileList.h"
#include "shell/StopShowDialogs.h"
#include "shell/WelcomeDialog.h"
#include "support/DbTest.h"
#include "support/PrintQString.h"

namespace {

// Every text of the About box shows whole, the version set as it opens included.
TEST(AboutDialogTest, EveryTextShowsWhole) {
  CVDAboutDlg about;
  about.show();
  // The layout settles the label sizes when the window is shown, so measuring earlier would
  // compare sizes that are not final.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  for (QLabel* label : about.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_FALSE(label->text().isEmpty());
    // The size hint is the room the text needs; a label smaller than that would cut it off.
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GE(label->height(), label->sizeHint().height());
  }
}

TEST(WelcomeDialogTest, OffersTheFourActions) {
  CWelcomeDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Welcome to Vardolin SQL"));
  EXPECT_EQ(dialog.NewExportButton()->text(), QStringLiteral("New &Export"));
  EXPECT_EQ(dialog.NewImportButton()->text(), QStringLiteral("New &Import"));
  EXPECT_EQ(dialog.OpenButton()->text(), QStringLiteral("&Open"));
  EXPECT_EQ(dialog.ExitButton()->text(), QStringLiteral("E&xit"));
  // A spy records only signals sent after it is made, so both must exist before the first click.
  QSignalSpy exported(&dialog, &CWelcomeDialog::newExport);
  QSignalSpy closed(&dialog, &CWelcomeDialog::closed);
  dialog.show();
  QTest::mouseClick(dialog.NewExportButton(), Qt::LeftButton);
  EXPECT_EQ(exported.count(), 1);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(closed.count(), 1);
}

TEST(FileNewDialogTest, ExportIsPreselectedAndTheChoiceIsKept) {
  CFileNewDialog dialog;
  EXPECT_TRUE(dialog.ExportButton()->isChecked());
  // Accepting stores the choice of the checked radio button: 0 for export, 1 for import.
  dialog.accept();
  EXPECT_EQ(dialog.NewDocumentChoice, 0);
  CFileNewDialog second;
  second.ImportButton()->setChecked(true);
  second.accept();
  EXPECT_EQ(second.NewDocumentChoice, 1);
}

TEST(InformationDialogTest, ShowsTheProgramAndSystemTextsInOrder) {
  CVardolinApp app;  // no database: its texts stay empty
  CInformationDialog dialog(app);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Information"));
  EXPECT_EQ(dialog.Field(0)->text(), platform::GetFileVersionText(3));
  for (int database = 1; database <= 5; ++database) EXPECT_TRUE(dialog.Field(database)->text().isEmpty());
  EXPECT_EQ(dialog.Field(6)->text(), dialog.Information().operatingSystem);
  // Only the start of the memory texts is compared, since the amounts differ between machines.
  EXPECT_TRUE(dialog.Field(7)->text().startsWith(QStringLiteral("Total Physical Memory: ")));
  EXPECT_TRUE(dialog.Field(8)->text().startsWith(QStringLiteral("Available Physical Memory: ")));
  // Field gives null past the last text; the loop over the fields in
  // LongValuesWrapAndTheDialogStaysOnTheScreen stops on that.
  EXPECT_EQ(dialog.Field(9), nullptr);
}

// Runs the dialog, acting on it once it shows.
template <typename Dialog, typename Act>
int RunWith(Dialog& dialog, Act act) {
  // exec blocks, so the action is queued first and runs once the dialog's own event loop starts.
  // Capturing by reference works because this function stays in exec until the dialog closes. The
  // action must close the dialog, or exec would not return.
  QTimer::singleShot(0, &dialog, [&] { act(dialog); });
  return dialog.exec();
}

TEST(StopShowDialogsTest, TheCheckBoxCountsOnlyWhenABottonCloses) {
  CStopShowYesNoInfoDialog question(QStringLiteral("Replace it?"));
  EXPECT_EQ(question.CheckBox()->text(), QStringLiteral("&Don't show this again."));
  const int no = RunWith(question, [](CStopShowYesNoInfoDialog& d) {
    d.CheckBox()->setChecked(true);
    for (QPushButton* b : d.template findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("&No")) b->click();
  });
  // Closing with No makes exec return 7 and keeps the tick; Escape on the second dialog returns 2.
  EXPECT_EQ(no, 7);
  EXPECT_TRUE(question.DoNotShow());

  CStopShowOKInfoMessageDialog info(QStringLiteral("Done."));
  const int escaped = RunWith(info, [](CStopShowOKInfoMessageDialog& d) {
    d.CheckBox()->setChecked(true);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(escaped, 2);
  // The box was ticked, but Escape is not an answer given by a button, so the message will still
  // be shown next time.
  EXPECT_FALSE(info.DoNotShow());
}

TEST(OwnerDrawListItemTest, UnsetColoursAreTheSystemsAndTheDefaultFormatIsOneLine) {
  QPalette palette;
  COwnerDrawListItem plain(QStringLiteral("Calcium"), 0);
  EXPECT_EQ(plain.GetFormat(), COwnerDrawListItem::kDefaultFormat);
  // The first argument tells whether the row is selected: an unset background falls back to the
  // palette's Base, or to Highlight when selected.
  EXPECT_EQ(plain.ResolveColours(false, palette).background, palette.color(QPalette::Base));
  EXPECT_EQ(plain.ResolveColours(true, palette).background, palette.color(QPalette::Highlight));

  // A user's nutrient is blue, but takes the highlight text colour when selected.
  COwnerDrawListItem user(QStringLiteral("My fibre"), 0);
  user.SetTextColor(QColor(0, 0, 198));
  EXPECT_EQ(user.ResolveColours(false, palette).text, QColor(0, 0, 198));
  EXPECT_EQ(user.ResolveColours(true, palette).text, palette.color(QPalette::HighlightedText));
}

TEST(RecentFileListTest, NewestFirstEachFileOnceAtMostFive) {
  RecentFileList list;
  list.SetFiles({QStringLiteral("/a/one.vdp"), QStringLiteral("/a/two.vdp")});
  for (const char* name : {"/a/3.vdp", "/a/4.vdp", "/a/5.vdp", "/a/6.vdp"}) list.Add(QString::fromLatin1(name));
  // Slashes and backslashes count as the same path, so this moves the existing entry for 4.vdp to
  // the top in its new spelling. Before it the list was 6, 5, 4, 3, one; two.vdp had dropped out
  // when 6.vdp arrived as the sixth file.
  list.Add(QStringLiteral("\\a\\4.vdp"));
  EXPECT_EQ(list.Files(), (QStringList{"\\a\\4.vdp", "/a/6.vdp", "/a/5.vdp", "/a/3.vdp", "/a/one.vdp"}));
  // The index counts from 0 but the menu's access key from 1, so entry 1 shows as &2.
  EXPECT_EQ(list.MenuText(1), QStringLiteral("&2 /a/6.vdp"));
  const QString shortened =
      RecentFileList::DisplayName(QStringLiteral("/home/someone/settings/exports/weekly/recipes.vdp"));
  // The full path has 49 characters; the middle gives way to dots so that the file name stays
  // readable.
  EXPECT_LE(shortened.size(), 30);
  EXPECT_TRUE(shortened.endsWith(QStringLiteral("recipes.vdp")));
  EXPECT_TRUE(shortened.contains(QStringLiteral("...")));
}

// An item keeps one entry whatever name it had when it was stored: a rename shows the new name
// where the entry stands, and opening it again moves it to the top under that name.
TEST(RecentFileListTest, AnItemHasOneEntryUnderItsCurrentName) {
  RecentFileList list;
  // The name stands before the first bar, and the parts after it tell items apart. That is how
  // "Banana loaf" with key 2000001 finds the entry stored as "Banana bread".
  list.SetFiles({QStringLiteral("Banana bread|2000001|-1|2.rec"), QStringLiteral("/a/export.vdp"),
                 QStringLiteral("Oat flour|2000002|-1|1.ing")});
  EXPECT_TRUE(list.Rename(QStringLiteral("Banana loaf|2000001|-1|2.rec")));
  EXPECT_EQ(list.Files(), (QStringList{"Banana loaf|2000001|-1|2.rec", "/a/export.vdp", "Oat flour|2000002|-1|1.ing"}));
  // Nothing to rename: another item, the same name again, a file, a rooted text.
  for (const char* path : {"Rye bread|2000003|-1|2.rec", "Banana loaf|2000001|-1|2.rec", "/a/export.vdp",
                           "/d/oat.tqx|2000002|-1|1 FROM DISK.ing"})
    EXPECT_FALSE(list.Rename(QString::fromLatin1(path))) << path;
  // The extension is matched without regard to case, so .ING replaces the .ing entry instead of
  // adding a fourth.
  list.Add(QStringLiteral("Fine oat flour|2000002|-1|1.ING"));
  EXPECT_EQ(list.Files(),
            (QStringList{"Fine oat flour|2000002|-1|1.ING", "Banana loaf|2000001|-1|2.rec", "/a/export.vdp"}));
}

// Long values (the database's path, with and without blanks) wrap: the whole dialog, its Close
// button included, stays on a screen smaller than 1280 x 800, and each value shows whole.
TEST(InformationDialogTest, LongValuesWrapAndTheDialogStaysOnTheScreen) {
  QString deep = QStringLiteral("/home/someone-with-a-long-login/.local/share/Tarq Research/vardolin");
  // Twelve more folders bring the path to over 300 characters, too long for one line on the
  // screen.
  for (int i = 0; i < 12; ++i) deep += QStringLiteral("/databases-of-the-kitchen-%1").arg(i);
  // The first path offers hardly a blank to break at; the second turns each hyphen into one and so
  // has many.
  const QString paths[] = {deep + QStringLiteral("/vardolin.db"),
                           QString(deep).replace(QLatin1Char('-'), QLatin1Char(' ')) + QStringLiteral("/vardolin.db")};
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    QuietPrompts prompts;
    CVardolinApp app;
    app.SetPreferences(std::make_unique<CVDPreferences>());
    app.GetPreferences()->Provider = QStringLiteral("QSQLITE");
    app.GetPreferences()->ServerName = QStringLiteral("localhost");
    app.GetPreferences()->DatabaseName = path;
    EXPECT_FALSE(app.ConnectToDatabase(false));  // no such file: the path is the name all the same
    CInformationDialog dialog(app);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Field(1)->text(), path);
    const QRect screen = dialog.screen()->availableGeometry();
    // On a wider screen the dialog could fit without wrapping and the test would prove nothing, so
    // it stops here.
    ASSERT_LE(screen.width(), 1280);
    // The frame geometry includes the title bar and borders, which have to fit on the screen too.
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().width();
    for (int i = 0; dialog.Field(i); ++i) {
      QLabel* field = dialog.Field(i);
      // mapTo turns the label's corner into dialog coordinates, which holds even if the label sits
      // inside another widget.
      EXPECT_TRUE(dialog.rect().contains(QRect(field->mapTo(&dialog, QPoint()), field->size()))) << i;
      // heightForWidth is the height the wrapped text needs at the width the label really got;
      // less would hide its last lines.
      EXPECT_GE(field->height(), field->heightForWidth(field->width())) << i;
    }
    QPushButton* close = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QLatin1String("&Close")) close = button;
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(dialog.rect().contains(QRect(close->mapTo(&dialog, QPoint()), close->size())));
  }
}

}  // namespace

namespace {

// Gives each database test its own application folders, set up for the test's database, and a
// prompts object from which the messages shown can be read back.
class InformationDialogDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so this one has
    // to check for it and stop by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
  }

  AppFolders folders;
  QuietPrompts prompts;
};

// A version record that cannot be read: its message shows once, the version texts stay "0".
TEST_P(InformationDialogDbTest, AFailedVersionReadShowsItsMessageOnce) {
  CVardolinApp app;
  // The ini path must be set before InitInstance, which starts the application from it.
  app.SetProgramIniPath(folders.ProgramIni());
  ASSERT_TRUE(app.InitInstance()) << prompts.All().toStdString();
  // The table goes only after the application has started, so that start succeeds and the dialog's
  // own read is what fails.
  daxLayer::ExecuteSQLnoResults(Connect(), "DROP TABLE UDatabaseVersion");
  // Forgets the messages from the start, so the comparison below sees only those of the dialog.
  prompts.service.ClearShown();
  {
    // The inner block ends the dialog's life before ExitInstance shuts down the application it was
    // built on.
    CInformationDialog dialog(app);
    dialog.show();
    dialog.hide();
    dialog.show();  // shown again: the texts are not gathered twice
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Failed to read database version information")});
    // The database's name does not depend on the lost table and still shows; the version fields
    // fall back to zeros.
    EXPECT_FALSE(dialog.Field(1)->text().isEmpty());
    EXPECT_EQ(dialog.Field(3)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Field(4)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Field(5)->text(), QStringLiteral("00/00/0000"));
  }
  app.ExitInstance();
}

}  // namespace

// A TEST_P suite runs only once it has been instantiated with its parameters.
VARDOLIN_DB_TEST_SUITE(InformationDialogDbTest);
