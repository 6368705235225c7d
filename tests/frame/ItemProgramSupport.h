#pragma once
// What the tests of the window program with the item families do as a user would: turn the
// families on in the user's settings (as the README says), store the example items and person,
// choose report sections, answer the next Open or Delete dialog through its own controls, and
// press keys in the frame; the fixture of such a test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "FrameAppDbTest.h"
#include "app/AppTestSupport.h"
#include "app/TARQApp.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/RecipeInfoPage.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "food/Ingredient.h"
#include "food/Recipe.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/Person.h"
#include "platform/IniFile.h"
#include "platform/PrintPageMetrics.h"
#include "settings/Preferences.h"
#include "settings/ReportSectionInfo.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "support/ExampleData.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "support/TestPaths.h"
#include "windowbase/ChildFrame.h"

// Persons, recipes, ingredients and labels open in the framework frame from the next start on.
inline void TurnItemDocumentsOn(const AppFolders& folders) {
  QDir().mkpath(folders.UserFolder());
  platform::WriteProfileString(folders.UserIni(), QStringLiteral("Application"), QStringLiteral("DocumentKindFlags"),
                               QStringLiteral("15"));
}

// The example ingredients and recipes, stored as their import would store them.
inline void StoreExampleItems(CTARQApp& app) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  ASSERT_TRUE(conn);
  ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  QString error;
  for (auto& ingredient : data.ingredients) ASSERT_EQ(ingredient->SaveToDB(conn, error), 0) << error.toStdString();
  for (auto& recipe : data.recipes) ASSERT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
}

// A person of the names and profile with one diet day ("Day 1" on the date), stored.
inline void StorePersonWithOneDay(CTARQApp& app, const QString& first, const QString& last,
                                  const CPersonProfile& profile, const SYSTEMTIME& day) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  ASSERT_TRUE(conn);
  std::unique_ptr<CPerson> person =
      testsupport::PersonBuilder().Names(first, last).Profile(profile).IntakeDay(day, QStringLiteral("Day 1")).Build();
  QString error;
  ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
}

// Maren Holt with one diet day, stored.
inline void StoreMarenHolt(CTARQApp& app) {
  StorePersonWithOneDay(app, QStringLiteral("Maren"), QStringLiteral("Holt"),
                        testsupport::MakeProfile(34, 1, 62, 168, 2), testsupport::Utc(2024, 1, 15));
}

// The user's report sections of the kind (1 ingredient, 2 recipe, 3 person) become those of
// the ids, in the user's order.
inline void ChooseReportSections(CPreferences& prefs, int kind, const std::vector<int>& ids) {
  CReportSectionChoiceList list(kind);
  prefs.GetReportInfoList(true, list);
  for (CReportSectionChoice choice : list.Choices()) {
    choice.selected = std::find(ids.begin(), ids.end(), choice.id) != ids.end();
    list.SetReportSectionChoice(choice.id, choice);
  }
  prefs.SetReportInfoList(kind, true, list);
}

// The Open (or Delete) dialog shows the item of the name, which is chosen.
inline void ChooseIn(CSelectBaseFoodDialog& dialog, const QString& name) {
  auto* search = dialog.findChild<QLineEdit*>();
  ASSERT_NE(search, nullptr);
  search->setText(name);
  dialog.OnSearch();
  ASSERT_GT(dialog.GetTreeControl()->GetRowCount(), 0) << name.toStdString();
  dialog.GetTreeControl()->SelectRow(0);
  dialog.OnOpen();
  // The delete dialog stays open after its deletion.
  if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
}

// The next Open (or Delete) dialog that shows, answered as ChooseIn answers it.
inline void ChooseInNextDialog(const QString& name) {
  WhenShown<CSelectBaseFoodDialog>([name](CSelectBaseFoodDialog& dialog) { ChooseIn(dialog, name); });
}

// The same once the dialog is the modal window: the dialogs that come up after a menu need the
// wait.
inline void ChooseWhenModal(const QString& name) {
  WhenModal<CSelectBaseFoodDialog>([name](CSelectBaseFoodDialog& dialog) { ChooseIn(dialog, name); });
}

// The frame in front, as the desktop puts it back once a window over it closed (a dialog, the
// progress of a save, a pop-up menu): the offscreen platform leaves no window active then, or
// the closed pop-up, whose activation may arrive after it closed.
inline void Activate(CTARQMainFrame& frame) {
  QApplication::processEvents();
  for (int attempt = 0; attempt < 5 && QApplication::activeWindow() != &frame; ++attempt) {
    frame.show();
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::activeWindow(), &frame);
}

// The key as the user presses it in the frame, on the widget with the focus (the frame when
// none of its widgets has it).
inline void Press(CTARQMainFrame& frame, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NO_FATAL_FAILURE(Activate(frame));
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == &frame ? focus : &frame, key, modifiers);
}

// The picture of the window in the screenshot folder (scripts/screenshots), else nowhere.
inline void SaveShot(QWidget& window, const char* name) {
  const QString folder = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QTest::qWait(50);
  EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QLatin1String(name)))) << name;
}

// The next item sheet: the recipe's name (and its servings, when given) typed over on its
// information page, then OK (Finish for a new recipe's wizard). A sheet that does not close
// says why and is cancelled.
inline void RenameInNextSheet(const QString& name, const QuietPrompts& prompts, const QString& servings = QString()) {
  editing::CItemSheetEditor::Instance().BeforeRun = [name, servings, &prompts](CBaseFoodPropertySheet& sheet) {
    QTimer::singleShot(0, &sheet, [&sheet, name, servings, &prompts] {
      if (auto* info = sheet.findChild<CRecipeInfoPage*>()) {
        info->NameEdit()->selectAll();
        QTest::keyClicks(info->NameEdit(), name);
        if (!servings.isEmpty()) {
          info->MakesRadio()->click();
          info->ServingsEdit()->selectAll();
          QTest::keyClicks(info->ServingsEdit(), servings);
        }
      } else {
        ADD_FAILURE() << "no information page";
      }
      if (sheet.IsWizard())
        sheet.FinishButton()->click();
      else
        sheet.accept();
      if (sheet.isVisible()) {
        ADD_FAILURE() << "the sheet stays open: " << prompts.All().toStdString();
        sheet.reject();
      }
    });
  };
}

// A database test of the window program whose user turned the item documents on.
class ItemProgramDbTest : public FrameAppDbTest {
 protected:
  void SetUp() override {
    FrameAppDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TurnItemDocumentsOn(folders);
    app.SetProgramIniPath(folders.ProgramIni());
  }

  // The program started on the item documents' main window (1100 by 800), with the example
  // items and Maren Holt stored.
  void StartWithExamples(frame::WindowProgram& program, frame::CTARQAppWindows*& items) {
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    items = program.ItemWindows();
    ASSERT_NE(items, nullptr);
    items->Frame().setGeometry(0, 0, 1100, 800);
    StoreExampleItems(app);
    StoreMarenHolt(app);
  }

  // StartWithExamples for the tests of the windows: a label laid out on the fallback printer's
  // page (no printer here), the person items' types registered.
  void StartWindows(frame::WindowProgram& program, frame::CTARQAppWindows*& items) {
    ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
    app.SetPrinterChoice({[] { return std::optional<platform::PrinterPage>(platform::FallbackPrinterPage()); }, {}});
    RegisterPersonObjectTypes();
  }

  // The window of the item of the name, opened from File > Open of the command (the open one
  // brought forward): the window in front.
  CChildFrame* OpenWindow(frame::CTARQAppWindows& items, int openCommand, const QString& name) {
    ChooseInNextDialog(name);
    items.Frame().Execute(openCommand);
    QApplication::processEvents();
    EXPECT_NE(items.ActiveDocument(), nullptr) << prompts.All().toStdString();
    return qobject_cast<CChildFrame*>(items.Frame().MdiArea()->activeSubWindow());
  }

  // The item of the name opened from File > Open of the command: its document, the active one.
  void OpenItem(frame::CTARQAppWindows& items, int openCommand, const QString& name, CBaseFoodDocument*& document) {
    ChooseInNextDialog(name);
    items.Frame().Execute(openCommand);
    document = items.ActiveDocument();
    ASSERT_NE(document, nullptr) << prompts.All().toStdString();
  }

  CVardolinApp app;
};
