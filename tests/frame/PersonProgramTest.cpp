// The person window in the window program with the item families on, tried as a new user would
// on a database of the examples and a stored person, on both backends: the person opens from
// File > Open, a food is added to her day by search, changed and deleted through the grid's
// dialogs, an exercise day and a clinical entry are added, the person is saved, closed and
// opened again with what was added; her report prints to PDF (read back) and a preview without
// a chosen section is refused; her item data file opens in her window from File > Open > Item
// Data File. Every dialog answers through its own controls; the pictures of the three tabs are
// taken on the way.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/PersonDoc.h"
#include "dialogs/editing/DlgUnitMeasureEdit.h"
#include "dialogs/editing/ModifyClinicalItemDialog.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "food/Foodlist.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/ExerciseList.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "platform/FileChoice.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportView.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportControl.h"
#include "settings/Preferences.h"
#include "settings/ReportSectionInfo.h"
#include "support/DbTest.h"
#include "support/PdfTools.h"
#include "windowbase/CommandIds.h"

namespace {

using reportdocuments::CPersonReportChildFrame;
using reportdocuments::CPersonReportView;

// OK on the food's dialog; a dialog that does not close says why and is cancelled.
void Accept(CModifyFoodlistItemDialog& dialog, const QuietPrompts& prompts) {
  EXPECT_TRUE(dialog.OkButton()->isEnabled())
      << dialog.QuantityEdit()->text().toStdString() << " day " << dialog.DayCombo()->currentText().toStdString()
      << " meal " << dialog.MealCombo()->currentText().toStdString();
  dialog.OkButton()->click();
  if (dialog.isVisible()) {
    ADD_FAILURE() << "the food's dialog stays open (" << dialog.MeasureEdit()->text().toStdString()
                  << "): " << prompts.All().toStdString();
    dialog.reject();
  }
}

class PersonProgramTest : public ItemProgramDbTest {
 protected:
  CPersonDoc* OpenMaren(frame::CTARQAppWindows& items) {
    ChooseInNextDialog(QStringLiteral("Maren Holt"));
    items.Frame().Execute(framecmd::OpenPerson);
    return dynamic_cast<CPersonDoc*>(items.ActiveDocument());
  }
  // The program started on the examples, and Maren opened from File > Open > Person.
  CPersonDoc* StartOnMaren(frame::WindowProgram& program, frame::CTARQAppWindows*& items) {
    StartWithExamples(program, items);
    return HasFatalFailure() ? nullptr : OpenMaren(*items);
  }
};

TEST_P(PersonProgramTest, APersonsDietExercisesAndClinicalEntriesAreEditedSavedAndPrinted) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  // File > Open > Person: her window, on the Diet tab.
  CPersonDoc* maren = StartOnMaren(program, items);
  ASSERT_NE(maren, nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  auto* view = dynamic_cast<CPersonReportView*>(maren->GetFirstView());
  ASSERT_NE(view, nullptr);
  CPersonReportChildFrame* window = view->GetPersonFrame();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetFormView(), nullptr);
  reportdocuments::CPersonReportFormView& form = *window->GetFormView();
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Person: Maren Holt")))
      << window->windowTitle().toStdString();
  window->showMaximized();
  CPerson& person = *maren->GetPerson();
  const CFoodlist& log = *person.GetDietLog();

  // The Diet grid's check-box header shows a checked box while her day counts; its click leaves
  // the day out and the header then shows an empty box; a second click counts it again.
  {
    CReportControl& grid = *view->GetReportControl();
    QHeaderView* header = grid.GetFrozenView() ? grid.GetFrozenView()->header() : grid.header();
    const auto mark = [&] {
      QApplication::processEvents();
      return header->grab(QRect(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height()))
          .toImage();
    };
    ASSERT_TRUE(log.GetItem(0)->GetIncludeInAnalysis());
    const QImage counted = mark();
    Q_EMIT grid.header()->sectionClicked(0);
    EXPECT_FALSE(log.GetItem(0)->GetIncludeInAnalysis());
    const QImage leftOut = mark();
    EXPECT_NE(counted, leftOut);
    Q_EMIT grid.header()->sectionClicked(0);
    EXPECT_TRUE(log.GetItem(0)->GetIncludeInAnalysis());
    EXPECT_EQ(mark(), counted);
  }

  // A food by search on her day: the day's row selected, "butter" typed, Search; the food
  // found is chosen and its quantity accepted.
  view->GetHandler().SelectRowByKey(view->GetReportControl()->GetModel(), log.GetItem(0)->GetItemKey());
  form.SearchField()->setText(QStringLiteral("Butter"));
  WhenModal<CSelectBaseFoodDialog>([](CSelectBaseFoodDialog& dialog) {
    dialog.OnSearch();
    ASSERT_GT(dialog.GetTreeControl()->GetRowCount(), 0);
    dialog.GetTreeControl()->SelectRow(0);
    dialog.OnOpen();
  });
  WhenModal<CModifyFoodlistItemDialog>([this](CModifyFoodlistItemDialog& dialog) {
    // The line starts on the whole item, which butter's measures do not offer: "tb" picks the
    // tablespoon.
    dialog.MeasureEdit()->setFocus();
    dialog.MeasureEdit()->selectAll();
    QTest::keyClicks(dialog.MeasureEdit(), QStringLiteral("tb"));
    Accept(dialog, prompts);
  });
  form.SearchButton()->click();
  const auto findButter = [&]() -> CFoodlistItem* {
    for (int i = 0; i < log.GetItemCount(); ++i)
      if (const CFoodlist* day = log.GetItem(i)->GetFoodlist())
        for (int j = 0; j < day->GetItemCount(); ++j)
          if (const CFoodlist* meal = day->GetItem(j)->GetFoodlist())
            for (int k = 0; k < meal->GetItemCount(); ++k)
              if (meal->GetItem(k)->GetName().startsWith(QStringLiteral("Butter"))) return meal->GetItem(k);
    return nullptr;
  };
  CFoodlistItem* butter = findButter();
  ASSERT_NE(butter, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(butter->GetAmountMeasure().GetAbbreviation(), QStringLiteral("tbsp"));
  EXPECT_EQ(butter->GetIntakeKey(), log.GetItem(0)->GetFoodlist()->GetKey());
  EXPECT_TRUE(maren->IsModified());
  SaveShot(frame, "person-window-diet.png");

  // Modify Item on the butter: its quantity typed over.
  const int butterKey = butter->GetItemKey();
  view->GetHandler().SelectRowByKey(view->GetReportControl()->GetModel(), butterKey);
  WhenModal<CModifyFoodlistItemDialog>([this](CModifyFoodlistItemDialog& dialog) {
    dialog.QuantityEdit()->selectAll();
    QTest::keyClicks(dialog.QuantityEdit(), QStringLiteral("3"));
    Accept(dialog, prompts);
  });
  ASSERT_TRUE(view->RunWindowCommand(CPersonReportChildFrame::kCommandModifyItem));
  butter = findButter();
  ASSERT_NE(butter, nullptr);
  EXPECT_DOUBLE_EQ(butter->GetAmountQuantity().GetValue(), 3);

  // Delete Item on it, confirmed: the day stays, without the butter.
  view->GetHandler().SelectRowByKey(view->GetReportControl()->GetModel(), butter->GetItemKey());
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(view->RunWindowCommand(CPersonReportChildFrame::kCommandDeleteItem));
  EXPECT_EQ(findButter(), nullptr);
  EXPECT_EQ(log.GetItemCount(), 1);

  // Exercises: Add Day.
  form.Tabs()->setCurrentIndex(1);
  ASSERT_TRUE(view->RunWindowCommand(CPersonReportChildFrame::kCommandAddDay));
  EXPECT_EQ(person.GetExerciseLogItemCount(), 1);
  SaveShot(frame, "person-window-exercises.png");

  // Clinical: Add... opens the entry's dialog; a weight typed, OK.
  form.Tabs()->setCurrentIndex(2);
  EXPECT_FALSE(form.SearchField()->isVisible());
  WhenModal<CModifyClinicalItemDialog>([](CModifyClinicalItemDialog& dialog) {
    QTest::keyClicks(dialog.WeightEdit(), QStringLiteral("61"));
    dialog.accept();
  });
  form.SearchButton()->click();
  EXPECT_EQ(person.GetTrackingList()->GetItemCount(), 1) << prompts.All().toStdString();
  SaveShot(frame, "person-window-clinical.png");

  // File > Save, closed, opened again: the exercise day and the clinical entry came back.
  ASSERT_TRUE(frame.Execute(framecmd::FileSave));
  EXPECT_FALSE(maren->IsModified()) << prompts.All().toStdString();
  frame.Execute(framecmd::FileCloseAll);
  ASSERT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
  maren = OpenMaren(*items);
  ASSERT_NE(maren, nullptr) << prompts.All().toStdString();
  EXPECT_EQ(maren->GetPerson()->GetDietLogItemCount(), 1);
  EXPECT_EQ(maren->GetPerson()->GetExerciseLogItemCount(), 1);
  EXPECT_EQ(maren->GetPerson()->GetTrackingList()->GetItemCount(), 1);

  // Print to PDF through the print dialog, read back; the report's sections are the
  // person's personal data and her diet.
  CReportSectionChoiceList chosen(3);
  for (const int id : {4, 5}) chosen.AddReportSectionChoice(CReportSectionChoice(id, true, QString::number(id)));
  app.GetPreferences()->SetReportInfoList(3, true, chosen);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  const QString pdf = files.filePath(QStringLiteral("maren.pdf"));
  {
    reportframework::ScopedPrintDialogAnswer answer(
        [](reportframework::CPrintReportDialogModel& model) { model.OnOK(); });
    choices.QueueAnswer(pdf);
    ASSERT_TRUE(frame.Execute(windowbase::kCommandFilePrintToPdf));
  }
  ASSERT_TRUE(QFile::exists(pdf)) << prompts.All().toStdString() << " asked " << choices.Shown().size();
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    const QString text = testsupport::PdfPageText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Maren Holt"))) << text.toStdString();
  }

  // Print Preview with no person section chosen: refused with the reason.
  app.GetPreferences()->SetReportInfoList(3, true, CReportSectionChoiceList(3));
  frame.Execute(windowbase::kCommandFilePrintPreview);
  EXPECT_TRUE(prompts.Texts().contains(QString::fromLatin1(CPersonReportView::kNoSectionsText)))
      << prompts.All().toStdString();

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// File > Open > Item Data File on a person's file shows her person window, marked as from the file.
TEST_P(PersonProgramTest, APersonsItemDataFileOpensInThePersonWindow) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  CPersonDoc* maren = StartOnMaren(program, items);
  ASSERT_NE(maren, nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  QTemporaryDir files;
  const QString path = files.filePath(QStringLiteral("maren.tqx"));
  ASSERT_TRUE(maren->SaveToDiskFile(path)) << prompts.All().toStdString();
  frame.Execute(framecmd::FileCloseAll);
  ASSERT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);

  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  choices.QueueAnswer(path);
  prompts.service.ClearShown();
  ASSERT_TRUE(frame.Execute(framecmd::OpenFromDisk));
  auto* fromDisk = dynamic_cast<CPersonDoc*>(items->ActiveDocument());
  ASSERT_NE(fromDisk, nullptr) << prompts.All().toStdString();
  EXPECT_TRUE(fromDisk->IsFromDiskFile());
  EXPECT_EQ(fromDisk->GetPerson()->GetName(NameKindName), QStringLiteral("Maren Holt"));
  auto* view = dynamic_cast<CPersonReportView*>(fromDisk->GetFirstView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPersonFrame(), nullptr);
  EXPECT_TRUE(view->GetPersonFrame()->isVisible());
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();

  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(PersonProgramTest);

}  // namespace
