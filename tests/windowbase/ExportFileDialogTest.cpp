// The report export dialogs as their callers meet them, with the file choices queued.
#include "settings/Product.h"
#include "windowbase/ExportFileDialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/ReportSectionInfo.h"
#include "support/PrintQString.h"
#include "windowbase/ExportDocFileDialog.h"

using windowbase::CExportDocFileDialog;
using windowbase::CExportFileDialog;

namespace {

// Each test starts from the same stored sections and flags, because the preferences are shared by
// the whole program and would otherwise carry one test's choices into the next.
class ExportFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences().SetShowCost(0);
    Preferences().ExportReportFlags = 1;
    // Of these five, 31 and 35 are listed by default. Section 74 appears only when the cost is
    // shown, and 46 and 19 are not listed in either case. Section 35 is listed although unticked,
    // so the stored tick does not decide what is shown.
    SetRecipeSections({{31, true}, {46, true}, {19, true}, {74, true}, {35, false}});
  }
  void TearDown() override { Preferences().ExportReportFlags = 1; }

  static CPreferences& Preferences() { return util::Preferences(); }
  static void SetRecipeSections(std::vector<std::pair<int, bool>> sections) {
    CReportSectionChoiceList list(2);
    for (const auto& [id, selected] : sections)
      list.AddReportSectionChoice({id, selected, ReportSectionId2Text(id, 2)});
    Preferences().SetReportInfoList(2, true, list);
  }
  // A row's data holds its section id, which lets the tests compare ids instead of translated
  // texts.
  std::vector<int> ListedIds(const platform::FileChoiceRequest& request) {
    std::vector<int> ids;
    for (const auto& row : request.listRows) ids.push_back(row.data);
    return ids;
  }
  // Creates an empty file so that choosing its name raises the replacement question. The file is
  // closed when the local QFile goes out of scope.
  QString Existing(const QString& name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  QTemporaryDir folder;
  platform::HeadlessFileChoiceService files;
  // Each installer is declared after the service it points to, so it is destroyed first and no
  // destroyed service stays installed.
  platform::ScopedFileChoiceService filesInstalled{&files};
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptsInstalled{&prompts};
};

CExportFileDialog RecipeDialog() {
  return CExportFileDialog(2, QStringLiteral("Export Report Sections"), QStringLiteral("txt"), QString(),
                           QStringLiteral("Text Files (*.txt)|*.txt||"));
}

TEST_F(ExportFileDialogTest, SectionsLeftOutAndHiddenAreNotListed) {
  const struct {
    int showCost;
    std::vector<int> listed;
  } cases[] = {{0, {31, 35}}, {1, {31, 74, 35}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showCost);
    Preferences().SetShowCost(c.showCost);
    CExportFileDialog dialog = RecipeDialog();
    EXPECT_EQ(dialog.DoModal(), 2);  // nothing queued: cancelled
    // The shown requests pile up over the loop, so the expected count is the case's index plus
    // one. The index comes from the address of c, which works only because c is a reference into
    // the array.
    ASSERT_EQ(files.Shown().size(), static_cast<size_t>(&c - cases + 1));
    EXPECT_EQ(ListedIds(files.Shown().back()), c.listed);
    EXPECT_EQ(files.Shown().back().listRows.front().text, ReportSectionId2Text(31, 2));
  }
}

TEST_F(ExportFileDialogTest, TheStoredDestinationsAreTickedAndGateOK) {
  // Bit 1 stands for the text file and bit 2 for the clipboard: 3 ticks both, 2 the clipboard
  // alone, and 0 neither, which leaves OK disabled.
  const struct {
    uint32_t flags;
    bool text, clipboard, ok;
  } cases[] = {{3, true, true, true}, {1, true, false, true}, {2, false, true, true}, {0, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    Preferences().ExportReportFlags = c.flags;
    CExportFileDialog dialog = RecipeDialog();
    // Initialising the controller directly makes its state readable without running a file choice.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.IsTextFileChecked(), c.text);
    EXPECT_EQ(dialog.IsClipboardChecked(), c.clipboard);
    EXPECT_EQ(dialog.IsOKEnabled(), c.ok);
    EXPECT_TRUE(dialog.GetSelectAll());
    // OK pressed as the dialog starts: refused when no destination is ticked.
    files.QueueAnswer(folder.filePath(QStringLiteral("r")));
    // A second, fresh dialog runs the queued answer through DoModal. With flags 0 it returns 2,
    // the same result as a cancel, even though a path was queued.
    EXPECT_EQ(RecipeDialog().DoModal(), c.ok ? 1 : 2);
  }
  // Ticking the clipboard enables it; unticking every section disables it again.
  Preferences().ExportReportFlags = 0;
  CExportFileDialog dialog = RecipeDialog();
  dialog.OnInitDialog();
  dialog.SetClipboardChecked(true);
  EXPECT_TRUE(dialog.IsOKEnabled());
  // OK needs both a destination and a section: the clipboard is still ticked here, yet clearing
  // the sections disables it.
  dialog.OnSelectAllClicked(false);
  EXPECT_FALSE(dialog.IsOKEnabled());
}

TEST_F(ExportFileDialogTest, TheTextFileEndsInTxtOnce) {
  // The match is case-sensitive, so report.TXT gains a second ending. In report.txt.bak the last
  // part is dropped and no second .txt is added. A .txt in a folder's name does not count, and a
  // name that is nothing but .txt still gets the ending.
  const struct {
    QString chosen, written;
  } cases[] = {{"/r/report", "/r/report.txt"},
               {"/r/report.txt", "/r/report.txt"},
               {"/r/report.TXT", "/r/report.TXT.txt"},
               {"/r/report.txt.bak", "/r/report.txt"},
               {"/r/x.txt/report", "/r/x.txt/report.txt"},
               {"/r/.txt", "/r/.txt.txt"}};
  for (const auto& c : cases) EXPECT_EQ(CExportFileDialog::TextFilePath(c.chosen), c.written) << c.chosen.toStdString();
}

TEST_F(ExportFileDialogTest, AReplacementAskedAboutTheTextFileDecidesWhatIsStored) {
  Preferences().ExportReportFlags = 1;
  // The answer queued below is the bare name report; with .txt added it meets this file, which is
  // what triggers the question.
  const QString existing = Existing(QStringLiteral("report.txt"));
  const struct {
    platform::PromptAnswer answer;
    int accepted;
    // No comes first on purpose for the check: the stored flags must still be 1 from the start.
    // After the Yes case they would already be 3, and an unwanted store could not be told apart.
    uint32_t stored;
  } cases[] = {{platform::PromptAnswer::No, 0, 1}, {platform::PromptAnswer::Yes, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    prompts.ClearShown();
    prompts.QueueAnswer(c.answer);
    files.QueueAnswer(folder.filePath(QStringLiteral("report")), {true, true});
    CExportFileDialog dialog = RecipeDialog();
    // DoModal returns 1 even when the replacement is refused. Callers have to look at IsAccepted
    // to know whether to write the file.
    ASSERT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, existing + QStringLiteral(" already exists. Do you want to replace it?"));
    EXPECT_EQ(dialog.IsAccepted(), c.accepted);
    // The dialog reports the flags chosen, 3, in both cases, while the preferences take them over
    // only after Yes.
    EXPECT_EQ(dialog.GetExportFlags(), 3);
    EXPECT_EQ(dialog.GetTextFilePath(), existing);
    EXPECT_EQ(Preferences().ExportReportFlags, c.stored);
  }
}

TEST_F(ExportFileDialogTest, ThePlainDialogStoresTheTextFileAlone) {
  // Starting from 2 makes the store visible, since the plain dialog must leave 1 behind.
  Preferences().ExportReportFlags = 2;
  files.QueueAnswer(folder.filePath(QStringLiteral("data.txt")));
  // Report type 0 gives a dialog without destination boxes or section rows, so the text file is
  // its one possible destination.
  CExportFileDialog dialog(0, QStringLiteral("Export data to File"), QStringLiteral("txt"), QString(),
                           QStringLiteral("Text Files (*.txt)|*.txt||"));
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(files.Shown().back().boxes.empty());
  EXPECT_TRUE(files.Shown().back().listRows.empty());
  EXPECT_EQ(dialog.GetExportFlags(), 1);
  EXPECT_EQ(dialog.IsAccepted(), 1);
  EXPECT_EQ(Preferences().ExportReportFlags, 1u);
}

TEST_F(ExportFileDialogTest, ACancelledChoiceWritesNothingButTheChangedSections) {
  Preferences().ExportReportFlags = 3;
  CExportFileDialog dialog = RecipeDialog();
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_EQ(Preferences().ExportReportFlags, 3u);
  // A tick changed while the dialog ran stays in the user's choice.
  const platform::FileChoiceRequest& request = files.Shown().back();
  platform::FileChoiceState state = request.InitialState();
  // Sections 46, 19 and 74 are not listed, so 35 follows 31 directly and sits at index 1, not at
  // its stored index 4.
  state.listTicks[1] = true;  // section 35
  request.onListChanged(state);
  EXPECT_EQ(Preferences().GetSelectedReportSections(2).Contains(35), true);
}

TEST_F(ExportFileDialogTest, RecipeSectionsNeedingAProfileAreCheckedWhenTicked) {
  SetRecipeSections({{31, true}, {51, false}, {56, false}});
  CExportFileDialog dialog = RecipeDialog();
  int asked = 0;
  // The first callback says that there is no profile, and the second stands for the question to
  // the user, answered with a refusal.
  dialog.SetProfileCheck({[] { return false; },
                          [&](const QString&) {
                            ++asked;
                            return false;
                          }});
  files.QueueAnswer(
      platform::FileChoiceReply{folder.filePath(QStringLiteral("r")), {{false, true}, {true, true, true}}});
  ASSERT_EQ(dialog.DoModal(), 1);
  // Only section 51 needs the profile. It is asked about once and unticked after the refusal,
  // while 56 stays ticked and the dialog is still accepted.
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(dialog.Sections().IsChecked(1));
  EXPECT_TRUE(dialog.Sections().IsChecked(2));
  EXPECT_EQ(dialog.GetExportFlags(), 2);
}

TEST(ExportDocFileDialog, StartsOnAppendWithFieldNamesAndReadsTheAnswer) {
  platform::HeadlessFileChoiceService files;
  platform::ScopedFileChoiceService installed(&files);
  CExportDocFileDialog dialog(QStringLiteral("Export Analysis"), QStringLiteral("txt"),
                              QStringLiteral("Cake Analysis.txt"), QStringLiteral("Text Files (*.txt)|*.txt||"));
  EXPECT_EQ(dialog.DoModal(), 2);
  ASSERT_EQ(files.Shown().size(), 1u);
  const platform::FileChoiceRequest& request = files.Shown()[0];
  EXPECT_EQ(request.caption, QStringLiteral("Export Analysis"));
  // The third box is Append, so the dialog starts in append mode. The cancelled run leaves that
  // mode as it was.
  EXPECT_EQ(request.InitialState().boxes, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(request.boxes[2].text, QStringLiteral("Append"));
  EXPECT_EQ(dialog.GetWriteMode(), CExportDocFileDialog::kAppend);

  // The same dialog object is run again with every box turned over, so each value read below must
  // come from this answer and not from the start state.
  files.QueueAnswer(QStringLiteral("/tmp/a.txt"), {false, true, false});
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(dialog.GetPathName(), QStringLiteral("/tmp/a.txt"));
  EXPECT_EQ(dialog.GetWriteMode(), CExportDocFileDialog::kOverwrite);
  EXPECT_EQ(dialog.GetFieldNames(), 0);
}

}  // namespace
