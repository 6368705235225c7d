// The "Skins and Style" dialog over a frame under the offscreen platform: every choice shows on
// the frame at once, OK keeps it in the preferences, Cancel gives the frame its skin back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "frame/SkinSelectionPropertyPage.h"
#include "frame/StyleFiles.h"
#include "frame/TARQMainFrame.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

namespace {

// Runs the frame's skin dialog, acting on it once it shows.
template <typename Act>
int RunSkinDialog(CTARQMainFrame& frame, Act act) {
  QTimer::singleShot(0, &frame, [act] {
    auto* dialog = qobject_cast<CSkinSelectionPropertyPage*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
  return CSkinSelectionPropertyPage::Run(frame);
}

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
    app.SetPreferences(app.CreatePreferences());
    frame = std::make_unique<CTARQMainFrame>(&app);
    frame->Skin().SetStylesFolder(local);
    frame->SetDefaultSkin(1);
    frame->SaveSkinPreferences();
    lunaSheet = frame->styleSheet();
  }

  QuietPrompts prompts;
  QTemporaryDir dir;
  QString local;
  CVardolinApp app;
  std::unique_ptr<CTARQMainFrame> frame;
  QString lunaSheet;
};

TEST_F(SkinSelectionDialogTest, EveryChoiceShowsAtOnceAndCancelRestoresTheFrame) {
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

    dialog.StyleList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.ColorBox()->isEnabled());
    EXPECT_EQ(dialog.SizeBox()->count(), 2);
    EXPECT_EQ(frame->Skin().GetSettingsFile(), "Green.ini");
    EXPECT_EQ(frame->styleSheet(), "QMenuBar { background: green; }");
    dialog.SizeBox()->setCurrentIndex(1);
    EXPECT_EQ(frame->styleSheet(), "QMenuBar { background: darkgreen; }");

    dialog.ApplyMetricsBox()->click();
    EXPECT_FALSE(dialog.SizeBox()->isEnabled());
    dialog.ApplyFrameBox()->click();
    EXPECT_TRUE(frame->styleSheet().isEmpty());

    // The system styles folder of a test machine: a missing one lists nothing.
    dialog.Model().SetFolders(local, dir.path() + "/missing/");
    dialog.SourceRadio(1)->click();
    EXPECT_EQ(dialog.StyleList()->count(), 0);
    EXPECT_EQ(dialog.ColorBox()->count(), 0);
    EXPECT_EQ(dialog.SizeBox()->count(), 0);
    EXPECT_FALSE(dialog.ColorBox()->isEnabled());

    dialog.TaskPanelRadio(5)->click();
    EXPECT_EQ(frame->Skin().GetLunaTheme(), 2);
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(frame->Skin().GetSettingsFile(), "NormalBlue.INI");
  EXPECT_EQ(frame->Skin().GetApplyOptions(), frame::kApplyMetrics | frame::kApplyFrame | frame::kApplyColors);
  EXPECT_EQ(frame->Skin().GetLunaTheme(), 6);
  EXPECT_EQ(frame->styleSheet(), lunaSheet);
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
  EXPECT_EQ(preferences.SkinResourcePath, local + "Green.cjstyles");
  EXPECT_EQ(preferences.SkinIniFilePath, "Green.ini");
  EXPECT_EQ(preferences.Theme, 0);

  // The default skins from the dialog; "Default" leaves the plain Fusion look.
  const int second = RunSkinDialog(*frame, [](CSkinSelectionPropertyPage& dialog) {
    dialog.DefaultSkinRadio(4)->click();
    dialog.accept();
  });
  EXPECT_EQ(second, QDialog::Accepted);
  EXPECT_EQ(frame->Skin().ActiveSection(), nullptr);
  EXPECT_TRUE(frame->styleSheet().isEmpty());
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  EXPECT_EQ(app.GetPreferences()->SkinResourcePath, "");
}

}  // namespace
