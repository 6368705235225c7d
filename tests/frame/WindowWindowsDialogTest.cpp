// The "Windows" dialog over the windows of a multiple-document area (offscreen).
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/AppTestSupport.h"
#include "app/TARQDocument.h"
#include "frame/WindowWindowsDialog.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/TARQView.h"

namespace {

// Saving always reports success without writing anything, so a close in these tests can be held
// back by the answer to a prompt but not by a failed save.
struct Document : CTARQDocument {
  QString GetItemName() const override { return name; }
  bool OnSaveDocument(const QString&) override { return true; }
  QString name;
};

class MainView : public QLabel, public CTARQView {
 public:
  MainView() : CTARQView(QString(), 1) {}
  QString GetExportText(QChar) override { return {}; }
  void RefreshView(int) override {}
};

// Add appends one document per call, so documents[i] belongs to the i-th window added, whatever is
// hidden or closed later. The view is given only a raw pointer, which is why the documents are
// kept here.
struct Windows {
  Windows() {
    area.resize(800, 600);
    area.show();
  }
  // A document window of its own document, shown.
  CChildFrame* Add(const QString& name) {
    auto document = std::make_unique<Document>();
    document->name = name;
    auto* frame = new CChildFrame;
    auto* view = new MainView;
    view->SetViewDocument(document.get());
    frame->SetView(view);
    // The area becomes the frame's parent and so its owner, which is why the frame is created with
    // a plain new.
    area.addSubWindow(frame);
    frame->show();
    documents.push_back(std::move(document));
    return frame;
  }
  QStringList Titles(const CWindowWindowsDialog& dialog) const {
    QStringList titles;
    for (int i = 0; i < dialog.List()->count(); ++i) titles << dialog.List()->item(i)->text();
    return titles;
  }
  QMdiArea area;
  std::vector<std::unique_ptr<Document>> documents;
};

}  // namespace

TEST(WindowWindowsDialog, WithoutAWindowItEndsAtOnce) {
  QuietPrompts prompts;
  Windows windows;
  CWindowWindowsDialog dialog(&windows.area);
  // Run has to return by itself here, since nothing in the test would end a modal loop.
  EXPECT_EQ(dialog.Run(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(WindowWindowsDialog, ListsTheVisibleWindowsAndClosesTheChosenOnes) {
  QuietPrompts prompts;
  Windows windows;
  windows.Add("Soup");
  CChildFrame* hidden = windows.Add("Hidden");
  windows.Add("Bread");
  CChildFrame* cake = windows.Add("Cake");
  // The window stays in the area but must get no row, so the rows are 0 Soup, 1 Bread, 2 Cake.
  hidden->hide();

  CWindowWindowsDialog dialog(&windows.area);
  ASSERT_TRUE(dialog.FillWindowList());
  EXPECT_EQ(windows.Titles(dialog), (QStringList{"Soup", "Bread", "Cake"}));
  // A fresh list has no row selected, so neither button has anything to work on.
  EXPECT_FALSE(dialog.ActivateButton()->isEnabled());
  EXPECT_FALSE(dialog.CloseWindowsButton()->isEnabled());

  // One row: Activate brings it to the front and ends the dialog.
  dialog.List()->setCurrentRow(2);
  EXPECT_TRUE(dialog.ActivateButton()->isEnabled());
  dialog.show();
  dialog.OnActivate();
  EXPECT_EQ(windows.area.activeSubWindow(), cake);
  EXPECT_FALSE(dialog.isVisible());

  // Closing some refreshes the list with the rest.
  dialog.show();
  // The refill must also drop the earlier selection of Cake: were it still selected,
  // OnCloseWindows below would close it along with rows 0 and 1.
  dialog.FillWindowList();
  dialog.List()->item(0)->setSelected(true);
  dialog.List()->item(1)->setSelected(true);
  // Activate needs a single row, while closing takes several.
  EXPECT_FALSE(dialog.ActivateButton()->isEnabled());
  EXPECT_TRUE(dialog.CloseWindowsButton()->isEnabled());
  dialog.OnCloseWindows();
  EXPECT_EQ(windows.Titles(dialog), (QStringList{"Cake"}));
  EXPECT_TRUE(dialog.isVisible());

  // Closing the last one ends the dialog.
  dialog.List()->item(0)->setSelected(true);
  // Cake has moved up from row 2 to row 0 after the refresh.
  dialog.OnCloseWindows();
  EXPECT_EQ(dialog.List()->count(), 0);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(WindowWindowsDialog, AWindowWhoseSaveQuestionIsCancelledStaysListed) {
  QuietPrompts prompts;
  Windows windows;
  windows.Add("Soup");
  windows.Add("Bread");
  // Document 0 is Soup's, the first added; its modified flag makes closing it ask.
  windows.documents[0]->SetModifiedFlag(true);

  CWindowWindowsDialog dialog(&windows.area);
  dialog.show();
  ASSERT_TRUE(dialog.FillWindowList());
  dialog.List()->selectAll();
  // The answer is queued first because the question comes up inside OnCloseWindows.
  prompts.service.QueueAnswer(platform::PromptAnswer::Cancel);
  dialog.OnCloseWindows();
  ASSERT_EQ(prompts.Texts().size(), 1);  // the modified document asked, the other closed
  EXPECT_TRUE(prompts.Texts().at(0).startsWith("Save changes to"));
  ASSERT_EQ(windows.Titles(dialog).size(), 1);
  // Only the start is compared, so text after the name does not matter.
  EXPECT_TRUE(windows.Titles(dialog).at(0).startsWith("Soup"));
  EXPECT_TRUE(dialog.isVisible());
}
