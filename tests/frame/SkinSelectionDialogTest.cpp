// The "Skins and Style" dialog over a frame under the offscreen platform: every choice shows on
// the frame at once, OK keeps it in the preferences, Cancel gives the frame its skin back, and
// a skin chosen and kept comes back with the next frame after a restart on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "frame/FrameAppDbTest.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/StyleFiles.h"
#include "frame/TARQMainFrame.h"
#include "frame/TaskPanel.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

namespace {

// Runs the frame's skin dialog, acting on it once it shows.
template <typename Act>
int RunSkinDialog(CTARQMainFrame& frame, Act act) {
  // The timer has to be queued before Run, which does not return until the dialog closes. Its zero
  // timeout fires in the dialog's own event loop, when the dialog is already the active modal
  // widget.
  QTimer::singleShot(0, &frame, [act] {
    auto* dialog = qobject_cast<CSkinSelectionPropertyPage*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The action has to finish with accept or reject, since Run returns only once the dialog has
    // been closed.
    act(*dialog);
  });
  return CSkinSelectionPropertyPage::Run(frame);
}

// The fixture sets up a frame on a fresh set of preferences and a temporary styles folder with one
// package. Its two themes share the scheme Green and differ in size, so the size box alone decides
// between green.qss and large.qss.
class SkinSelectionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    local = dir.path() + "/Styles/";
    WriteStyleFile(local + "Green.cjstyles/Themes.ini",
                   "[Theme]\nDisplayName=Green\n"
                   "[file.Green]\nColorSchemes=Green\nSizes=Normal\nStyleSheet=green.qss\n"
                   "[file.GreenLarge]\nColorSchemes=Green\nSizes=Large\nStyleSheet=large.qss\n");
    WriteStyleFile(local + "Green.cjstyles/green.qss", "QMenuBar { background: green; }");
    WriteStyleFile(local + "Green.cjstyles/large.qss", "QMenuBar { background: darkgreen; }");
    // The preferences are in place before SaveSkinPreferences below stores the starting skin in
    // them.
    app.SetPreferences(app.CreatePreferences());
    frame = std::make_unique<CTARQMainFrame>(&app);
    frame->Skin().SetStylesFolder(local);
    frame->SetDefaultSkin(1);
    frame->SaveSkinPreferences();
    // Taken after the default skin is on the frame, so the first test can compare the whole sheet
    // once Cancel has run.
    lunaSheet = frame->styleSheet();
    // This fills the task panel. ExpectPanelLook reads the first group row, so the assertion below
    // stops the test early if the panel has none.
    frame->SetActiveDocument(nullptr, 1);
    ASSERT_GT(frame->TaskPanel()->topLevelItemCount(), 0);
  }

  // The panel's colours and those of its first group's caption row; none: the frame's palette.
  void ExpectPanelLook(const std::optional<frame::TaskPanelColors>& look) {
    // Both sides are optionals, and two empty ones compare equal, so this line also covers the
    // case without a look.
    EXPECT_EQ(frame->TaskPanel()->Colors(), look);
    QTreeWidgetItem* caption = frame->TaskPanel()->topLevelItem(0);
    ASSERT_NE(caption, nullptr);
    if (look) {
      EXPECT_EQ(caption->background(0).color(), look->caption);
      EXPECT_EQ(caption->foreground(0).color(), look->captionText);
      // The panel's background comes from its style sheet and not from a row, so the test searches
      // the sheet for the colour written as #rrggbb.
      EXPECT_TRUE(frame->TaskPanel()->styleSheet().contains(look->backgroundTop.name()));
    } else {
      // An unset brush still reports black as its colour, so the check is on the style: NoBrush
      // means that the row has no background of its own.
      EXPECT_EQ(caption->background(0).style(), Qt::NoBrush);
      EXPECT_TRUE(frame->TaskPanel()->styleSheet().isEmpty());
    }
  }

  QuietPrompts prompts;
  QTemporaryDir dir;
  QString local;
  CVardolinApp app;
  // Declared after app and so destroyed before it, because the frame is built on a pointer to app.
  std::unique_ptr<CTARQMainFrame> frame;
  QString lunaSheet;
};

TEST_F(SkinSelectionDialogTest, EveryChoiceShowsAtOnceAndCancelRestoresTheFrame) {
  // The checks in this lambda run while Run is still waiting, so they see the frame with the
  // dialog open. The checks after Run see what Cancel has left.
  const int result = RunSkinDialog(*frame, [this](CSkinSelectionPropertyPage& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Skins and Style");
    EXPECT_TRUE(dialog.SourceRadio(0)->isChecked());
    EXPECT_TRUE(dialog.DefaultSkinRadio(3)->isChecked());
    EXPECT_TRUE(dialog.TaskPanelRadio(3)->isChecked());
    EXPECT_TRUE(dialog.ApplyMetricsBox()->isChecked());
    ASSERT_EQ(dialog.StyleList()->count(), 1);
    EXPECT_EQ(dialog.StyleList()->item(0)->text(), "Green");
    EXPECT_FALSE(dialog.ColorBox()->isEnabled());  // nothing selected yet
    EXPECT_FALSE(dialog.SizeBox()->isEnabled());

    // Selecting the package loads its first theme straight away, here Green in size Normal. The
    // scheme has two sizes, hence two rows in the size box.
    dialog.StyleList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.ColorBox()->isEnabled());
    EXPECT_EQ(dialog.SizeBox()->count(), 2);
    EXPECT_EQ(frame->Skin().GetSettingsFile(), "Green.ini");
    EXPECT_EQ(frame->styleSheet(), "QMenuBar { background: green; }");
    // Row 1 is Large, which leads to the section file.GreenLarge and so to large.qss.
    dialog.SizeBox()->setCurrentIndex(1);
    EXPECT_EQ(frame->styleSheet(), "QMenuBar { background: darkgreen; }");

    // The size only matters while metrics are applied, so clearing this box also disables the size
    // box.
    dialog.ApplyMetricsBox()->click();
    EXPECT_FALSE(dialog.SizeBox()->isEnabled());
    // Without the frame option the sheet goes empty although the package stays selected. Both
    // options stay off until Cancel, which has to bring them back.
    dialog.ApplyFrameBox()->click();
    EXPECT_TRUE(frame->styleSheet().isEmpty());

    // The system styles folder of a test machine: a missing one lists nothing.
    dialog.Model().SetFolders(local, dir.path() + "/missing/");
    // The click reloads the list from the folders set just above, so SetFolders has to come first.
    dialog.SourceRadio(1)->click();
    EXPECT_EQ(dialog.StyleList()->count(), 0);
    EXPECT_EQ(dialog.ColorBox()->count(), 0);
    EXPECT_EQ(dialog.SizeBox()->count(), 0);
    EXPECT_FALSE(dialog.ColorBox()->isEnabled());

    // The task-panel themes: the panel shows the look at once, its group rows included.
    dialog.TaskPanelRadio(5)->click();
    // Radios 4 to 6 share theme 2 and differ in the Luna value only: radio 5 gives 2, the olive
    // look.
    EXPECT_EQ(frame->Skin().GetLunaTheme(), 2);
    EXPECT_EQ(frame->GetTheme(), 2);
    ExpectPanelLook(frame::TaskPanelColorsOf(2, frame::kTaskPanelOlive, {}));
    dialog.TaskPanelRadio(1)->click();
    EXPECT_EQ(frame->Skin().GetLunaTheme(), 6);
    // Radios 0 to 3 set the Luna value to 6. The expected look for theme 1 is worked out from the
    // panel bar's palette, while theme 2 above is given an empty one.
    ExpectPanelLook(frame::TaskPanelColorsOf(1, 6, frame->TaskPanelBar()->palette()));
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // The panel had no look of its own before the dialog, so the caption brush and the panel's sheet
  // must be gone again.
  ExpectPanelLook(std::nullopt);
  EXPECT_EQ(frame->Skin().GetSettingsFile(), "NormalBlue.INI");
  // All three bits are expected, although metrics and frame were switched off in the dialog.
  EXPECT_EQ(frame->Skin().GetApplyOptions(), frame::kApplyMetrics | frame::kApplyFrame | frame::kApplyColors);
  EXPECT_EQ(frame->Skin().GetLunaTheme(), 6);
  EXPECT_EQ(frame->styleSheet(), lunaSheet);
  // The preferences still name the skin saved in SetUp, so none of the choices tried out has
  // stayed in them.
  EXPECT_EQ(app.GetPreferences()->SkinIniFilePath, "NormalBlue.INI");
}

TEST_F(SkinSelectionDialogTest, OkKeepsTheChoiceInThePreferences) {
  const int result = RunSkinDialog(*frame, [](CSkinSelectionPropertyPage& dialog) {
    dialog.StyleList()->setCurrentRow(0);
    dialog.TaskPanelRadio(0)->click();
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(frame->styleSheet(), "QMenuBar { background: green; }");
  const CPreferences& preferences = *app.GetPreferences();
  // The skin is kept as two values: the package folder and the settings file within it.
  EXPECT_EQ(preferences.SkinResourcePath, local + "Green.cjstyles");
  EXPECT_EQ(preferences.SkinIniFilePath, "Green.ini");
  EXPECT_EQ(preferences.Theme, 0);

  // The default skins from the dialog; "Default" leaves the plain Fusion look.
  const int second = RunSkinDialog(*frame, [](CSkinSelectionPropertyPage& dialog) {
    // This second run starts from the Green skin kept by the first, so the empty sheet and path
    // below show that radio 4 clears a package already in use.
    dialog.DefaultSkinRadio(4)->click();
    dialog.accept();
  });
  EXPECT_EQ(second, QDialog::Accepted);
  EXPECT_EQ(frame->Skin().ActiveSection(), nullptr);
  EXPECT_TRUE(frame->styleSheet().isEmpty());
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  EXPECT_EQ(app.GetPreferences()->SkinResourcePath, "");
}

// The package here also has a palette file, so the restart can be checked on the window colour as
// well as on the sheet.
class SkinRestartTest : public FrameAppDbTest {
 protected:
  void SetUp() override {
    FrameAppDbTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only, so it has to be
    // tested here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    local = dir.path() + "/Styles/";
    WriteStyleFile(local + "Green.cjstyles/Themes.ini",
                   "[Theme]\nDisplayName=Green\n"
                   "[file.Green]\nColorSchemes=Green\nSizes=Normal\nStyleSheet=green.qss\nPalette=green.ini\n");
    WriteStyleFile(local + "Green.cjstyles/green.qss", "QMenuBar { background: green; }");
    WriteStyleFile(local + "Green.cjstyles/green.ini", "[Palette]\nWindow=#c0e0c0\nHighlight=#208020\n");
  }

  QTemporaryDir dir;
  QString local;
};

TEST_P(SkinRestartTest, TheSkinChosenInTheDialogComesBackAfterARestart) {
  {
    // The block is the first session. At its end the frame is destroyed before the app, as it was
    // declared later, and dir belongs to the fixture, so the package is still there for the second
    // session.
    auto app = StartApp();
    ASSERT_TRUE(app->IsDatabaseConnected());
    CTARQMainFrame frame(app.get());
    frame.Skin().SetStylesFolder(local);
    const int result = RunSkinDialog(frame, [](CSkinSelectionPropertyPage& dialog) {
      dialog.StyleList()->setCurrentRow(0);
      // Radio 6 stands for theme 2 with the metallic Luna value. Both are checked separately after
      // the restart.
      dialog.TaskPanelRadio(6)->click();  // "Metallic"
      // One option is switched off so that the restored mask differs from the full one: only frame
      // and colours remain.
      dialog.ApplyMetricsBox()->click();
      dialog.accept();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    ASSERT_TRUE(frame.close());
    app->ExitInstance();
  }
  auto app = StartApp();
  CTARQMainFrame frame(app.get());
  // The second session never calls SetStylesFolder, so the path can only come from what the first
  // one stored.
  EXPECT_EQ(frame.Skin().GetSkinPath(), local + "Green.cjstyles");
  EXPECT_EQ(frame.Skin().GetSettingsFile(), "Green.ini");
  EXPECT_EQ(frame.GetTheme(), 2);
  EXPECT_EQ(frame.Skin().GetLunaTheme(), frame::kTaskPanelMetallic);
  EXPECT_EQ(frame.Skin().GetApplyOptions(), frame::kApplyFrame | frame::kApplyColors);
  EXPECT_EQ(frame.styleSheet(), "QMenuBar { background: green; }");
  // The palette file's Window entry #c0e0c0, read back as its three bytes.
  EXPECT_EQ(frame.palette().color(QPalette::Window), QColor(0xc0, 0xe0, 0xc0));
  EXPECT_EQ(frame.TaskPanel()->Colors(), frame::TaskPanelColorsOf(2, frame::kTaskPanelMetallic, {}));
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
  app->ExitInstance();
}

VARDOLIN_DB_TEST_SUITE(SkinRestartTest);

}  // namespace
