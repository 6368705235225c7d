// The windows of the started window program with the item families on, laid out for what they
// show, on both backends: an item window opens as large as its form, grid and panes ask, where
// the main window has room, every row of a recipe's items whole; the label window's status panes
// never run into each other, and its page shows a recipe's notes whole, as its PDF prints them;
// and in every report window of the example recipe and of a stored person, and in the
// selection dialogs (File > Open of each kind, with the Nutrient Search and More dialogs of
// recipes and ingredients), every column caption is drawn from its start: one that does not fit
// loses its end, never its start ("ser Code", "at Cal (kca"); the selection dialogs show the
// user codes whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "ItemProgramSupport.h"
#include "LargerFont.h"
#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "dialogs/maintenance/MoreSearchDialog.h"
#include "dialogs/maintenance/NutrientSearchDialog.h"
#include "food/Recipe.h"
#include "frame/ReportCommands.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/PersonTypes.h"
#include "platform/PrintPageMetrics.h"
#include "platform/RecordingCanvas.h"
#include "report/analysis/RecordingPainter.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportControl.h"
#include "report/labelview/LabelPageArea.h"
#include "report/labelview/LabelViewBase.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/LabelViewObject.h"
#include "report/labelview/StatusPane.h"
#include "shell/BaseFoodTreeReportControl.h"
#include "support/PdfTools.h"
#include "windowbase/ChildFrame.h"

namespace {

// The standard profile of men of 31 to 50 years.
constexpr int kMen31To50 = 900;

// The texts a header draws, each where it starts, in the header's own coordinates.
std::vector<RecordedText> DrawnTexts(QHeaderView& header) {
  RecordingPaintDevice device;
  header.render(&device);
  return device.Texts();
}

// Each caption of each header shown in the window, as it is drawn in its section: it starts
// inside the section, and it is the caption's start (the whole caption, or its start and an
// ellipsis). Sections scrolled out of sight are left alone. The captions looked at are counted.
int ExpectCaptionsDrawnFromTheirStart(QWidget& window, const QString& where) {
  int looked = 0;
  for (QHeaderView* header : window.findChildren<QHeaderView*>()) {
    if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(&window) || !header->model()) continue;
    const std::vector<RecordedText> texts = DrawnTexts(*header);
    for (int i = 0; i < header->count(); ++i) {
      const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
      const int left = header->sectionViewportPosition(i);
      if (caption.isEmpty() || header->isSectionHidden(i) || header->sectionSize(i) == 0 || left < 0 ||
          left >= header->width())
        continue;
      const int right = left + header->sectionSize(i);
      SCOPED_TRACE(testing::Message() << where.toStdString() << ", column \"" << caption.toStdString() << "\"");
      bool found = false;
      for (const RecordedText& text : texts) {
        const double width = QFontMetricsF(text.font).horizontalAdvance(text.text);
        const double middle = text.topLeft.x() + width / 2;
        if (middle < left || middle >= right) continue;
        QString start = text.text;
        if (start.endsWith(QChar(0x2026))) start.chop(1);
        if (start.isEmpty() || !caption.startsWith(start)) continue;
        found = true;
        EXPECT_GE(text.topLeft.x(), left - 0.5) << "drawn as \"" << text.text.toStdString() << "\", cut at its start";
      }
      EXPECT_TRUE(found) << "no start of the caption drawn";
      ++looked;
    }
  }
  return looked;
}

// Every text of the found rows in the columns after the name (the user codes, the products)
// shows whole in its column: none cut behind an ellipsis ("EX-BANA...").
void ExpectCodesShownWhole(CBaseFoodTreeReportControl& grid) {
  const QAbstractItemView& view = grid;
  for (QModelIndex row = grid.model()->index(0, 0); row.isValid(); row = grid.indexBelow(row))
    for (int column = 1; column < grid.model()->columnCount(); ++column) {
      const QModelIndex cell = row.siblingAtColumn(column);
      if (grid.isColumnHidden(column) || cell.data().toString().isEmpty()) continue;
      EXPECT_LE(view.sizeHintForIndex(cell).width(), grid.columnWidth(column)) << cell.data().toString().toStdString();
    }
}

class window_layout : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) { ASSERT_NO_FATAL_FAILURE(StartWindows(program, items)); }
  // File > Open of the command, the item of the name chosen: its window, in front.
  QMdiSubWindow* Open(int command, const QString& name) {
    ChooseInNextDialog(name);
    items->Frame().Execute(command);
    QApplication::processEvents();
    EXPECT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
    return items->Frame().MdiArea()->activeSubWindow();
  }
  QRect Area() const { return items->Frame().MdiArea()->viewport()->rect(); }

  frame::CTARQAppWindows* items = nullptr;
};

// The item windows of the three kinds open showing their forms and grids whole, as far as the
// main window's area allows (the task panel closed for room), and inside that area.
TEST_P(window_layout, AnItemWindowOpensAsLargeAsItsContentAsksWhereThereIsRoom) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  items->Frame().TaskPanelBar()->close();
  QApplication::processEvents();
  struct Case {
    int command;
    const char* name;
  };
  for (const Case c : {Case{framecmd::OpenRecipe, "Banana bread"}, Case{framecmd::OpenIngredient, "Honey"},
                       Case{framecmd::OpenPerson, "Maren"}}) {
    SCOPED_TRACE(c.name);
    QMdiSubWindow* window = Open(c.command, QString::fromLatin1(c.name));
    ASSERT_NE(window, nullptr);
    const QSize content = window->sizeHint();
    const QRect area = Area();
    EXPECT_GE(window->width(), std::min(content.width(), area.width())) << content.width();
    EXPECT_GE(window->height(), std::min(content.height(), area.height())) << content.height();
    EXPECT_TRUE(area.contains(window->geometry())) << window->x() << "," << window->y();
    SaveShot(items->Frame(), (QByteArray("item-window-") + c.name + ".png").constData());
  }
  // The recipe's and the ingredient's windows fit whole in this area, and so do the rows of the
  // recipe's items (two of Banana bread's eight names take two lines).
  int rows = 0;
  for (QMdiSubWindow* window : items->Frame().MdiArea()->subWindowList()) {
    if (window->windowTitle().startsWith(QLatin1String("Person"))) continue;
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_GE(window->width(), window->sizeHint().width());
    EXPECT_GE(window->height(), window->sizeHint().height());
    for (CFoodlistDocumentReportControl* grid : window->findChildren<CFoodlistDocumentReportControl*>())
      for (QModelIndex row = grid->model()->index(0, 0); row.isValid(); row = grid->indexBelow(row), ++rows)
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(row)))
            << row.data().toString().toStdString() << " cut or out of sight";
  }
  EXPECT_EQ(rows, 8);
}

// The example recipe's Label Display: its five status panes (zoom, position and size) show
// their texts whole side by side as the window opens (the task panel closed for room), and
// stand apart, their texts shortened at their ends, once the user makes the window narrow; the
// zoom's stays whole.
TEST_P(window_layout, TheLabelWindowsStatusPanesStandApartAtEveryWidth) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  items->Frame().TaskPanelBar()->close();
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  CChildFrame* window = items->ShowView(*items->ActiveDocument(), QStringLiteral("CLabelProxyView"));
  ASSERT_NE(window, nullptr) << prompts.All().toStdString();
  QApplication::processEvents();
  const QList<labelview::StatusPane*> panes = window->findChildren<labelview::StatusPane*>();
  ASSERT_EQ(panes.size(), 5);
  const auto expectApart = [&panes](bool whole) {
    QList<labelview::StatusPane*> shown = panes;
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (qsizetype i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(shown[i]->text().toStdString());
      if (i > 0) {
        EXPECT_LE(shown[i - 1]->geometry().right(), shown[i]->geometry().left());
      }
      if (whole) {
        EXPECT_GE(shown[i]->contentsRect().width(), shown[i]->fontMetrics().horizontalAdvance(shown[i]->text()));
      }
    }
  };
  expectApart(true);
  // The window opens as wide as its page, as far as the main window has room: the texts at the
  // page's right (the ingredient statement, a recipe's notes) show whole where the room is.
  auto* page = window->findChild<CLabelPageArea*>();
  ASSERT_NE(page, nullptr);
  EXPECT_GT(window->sizeHint().width(), page->sizeHint().width());
  EXPECT_GE(window->width(), std::min(window->sizeHint().width(), Area().width()));
  window->resize(260, window->height());
  QApplication::processEvents();
  expectApart(false);
  // The zoom gives way to none: it shows whole at any width, no ellipsis in place of its end.
  for (const labelview::StatusPane* pane : panes)
    if (pane->text().startsWith(QLatin1String("Zoom:"))) {
      EXPECT_TRUE(pane->ShowsWhole()) << pane->text().toStdString();
    }
}

// A recipe's notes typed in its window's Notes pane, then Reports > Label Display: the page shows
// the notes box whole, line for line as its PDF prints it, also maximised at any zoom; nothing
// drawn after the notes (the barcode box of a recipe without barcode codes) covers a line of
// them, on the screen or on the printed page.
TEST_P(window_layout, TheLabelPageShowsTheRecipesNotesWholeAsItsPdfPrintsThem) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  auto* notes = items->Frame().MdiArea()->activeSubWindow()->findChild<CFoodlistDocumentNotesFormView*>();
  ASSERT_NE(notes, nullptr);
  const QString typed = QStringLiteral("Notes typed into the recipe: bake for one hour at 175 degrees, then cool it");
  notes->GetEdit()->setFocus();
  QTest::keyClicks(notes->GetEdit(), typed);
  ASSERT_EQ(items->ActiveDocument()->GetBaseFood()->GetMemo(), typed);
  items->Frame().Execute(framecmd::LabelDisplay);
  auto* window = qobject_cast<CChildFrame*>(items->Frame().MdiArea()->activeSubWindow());
  ASSERT_NE(window, nullptr);
  auto* view = dynamic_cast<CLabelViewBase*>(window->GetActiveView());
  ASSERT_NE(view, nullptr) << prompts.All().toStdString();
  CLabelViewBaseReportHandler* page = view->GetPageHandler();
  ASSERT_NE(page, nullptr);

  // The notes lines that stay in sight: drawn in the notes box, and no fill drawn after them
  // over them.
  const auto shownNotes = [page](bool printing) {
    platform::RecordingCanvas canvas;
    CLabelViewObject* object = page->FindObject(LabelObjectNotes);
    if (!object) return QStringList();
    page->DrawPage(canvas, nullptr, printing);
    QRect box;
    object->CalcRect(canvas, box);
    const std::vector<platform::CanvasRecord>& drawn = canvas.Records();
    QStringList lines;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].kind != platform::CanvasRecord::Kind::Text || !box.contains(drawn[i].rect.center())) continue;
      const bool covered =
          std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(), [&](const auto& later) {
            return later.kind == platform::CanvasRecord::Kind::Fill && later.rect.intersects(drawn[i].rect);
          });
      if (!covered) lines << drawn[i].text;
    }
    return lines;
  };
  const QStringList screen = shownNotes(false);
  EXPECT_EQ(screen.join(QLatin1Char(' ')), typed) << "the page shows \"" << screen.join('|').toStdString() << '"';
  EXPECT_EQ(shownNotes(true), screen);
  EXPECT_GT(screen.size(), 1);  // wrapped in the box
  // Maximised, at any zoom, the page wraps the notes as the print does.
  window->showMaximized();
  for (const int percent : {50, 150, 200, 100}) {
    SCOPED_TRACE(percent);
    view->SetZoomPercent(percent);
    EXPECT_EQ(shownNotes(false), screen);
  }

  // The PDF of the page holds the same lines.
  QTemporaryDir files;
  const QString pdf = files.filePath(QStringLiteral("label.pdf"));
  QString error;
  ASSERT_TRUE(page->PrintPageToPdf(pdf, error)) << error.toStdString();
  const QString printed = testsupport::PdfPageText(pdf);
  if (printed.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  for (const QString& line : screen) EXPECT_TRUE(printed.contains(line)) << line.toStdString();
}

// Every report of the Reports menu of the example recipe and of Maren Holt, each in its window:
// its grids draw their captions from their start.
TEST_P(window_layout, EveryReportWindowDrawsItsColumnCaptionsFromTheirStart) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  struct Kind {
    int open;
    const char* name;
    int documentType;
  };
  int looked = 0;
  for (const Kind kind : {Kind{framecmd::OpenRecipe, "Banana bread", 2}, Kind{framecmd::OpenPerson, "Maren", 3}}) {
    ASSERT_NE(Open(kind.open, QString::fromLatin1(kind.name)), nullptr);
    CBaseFoodDocument* document = items->ActiveDocument();
    ASSERT_NE(document, nullptr);
    // The recipe compares with a profile, so that its bar graph and MyPlate open without asking.
    if (auto* recipe = dynamic_cast<CRecipeDoc*>(document))
      recipe->GetRecipe()->SetCompareStandardProfile(ObjectKey(kMen31To50, 1, ObjStandardProfile));
    for (const frame::ReportCommand& report : frame::ReportCommandTable()) {
      if (report.documentType != kind.documentType) continue;
      SCOPED_TRACE(report.viewClass);
      CChildFrame* window = items->ShowView(*document, QString::fromLatin1(report.viewClass));
      ASSERT_NE(window, nullptr) << prompts.All().toStdString();
      QApplication::processEvents();
      looked += ExpectCaptionsDrawnFromTheirStart(*window, QString::fromLatin1(report.viewClass));
      window->close();
      QApplication::processEvents();
    }
  }
  // The grids of the spreadsheets, bar graphs, multi-column and calories reports were there.
  EXPECT_GT(looked, 40);
}

// File > Open of each kind lists the items in its grid, and for recipes and ingredients its
// Nutrient Search and More dialogs show theirs: every caption drawn from its start, also in the
// larger font of a user who reads better so.
TEST_P(window_layout, TheSelectionDialogsDrawTheirColumnCaptionsFromTheirStart) {
  const ScopedLargerFont larger;
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  struct Case {
    int command;
    bool searches;  // the Nutrient Search and More dialogs are offered
    int captions;   // at least as many captions looked at (in sight: the recipes' user codes, whole
                    // in this font, leave their list's last column beyond the dialog's edge)
  };
  for (const Case c : {Case{framecmd::OpenRecipe, true, 5}, Case{framecmd::OpenIngredient, true, 6},
                       Case{framecmd::OpenPerson, false, 2}}) {
    SCOPED_TRACE(c.command);
    int looked = 0;
    WhenShown<CSelectBaseFoodDialog>([&looked, c](CSelectBaseFoodDialog& dialog) {
      dialog.OnSearch();
      EXPECT_GT(dialog.GetTreeControl()->GetRowCount(), 0);
      looked += ExpectCaptionsDrawnFromTheirStart(dialog, QStringLiteral("Open"));
      ExpectCodesShownWhole(*dialog.GetTreeControl());
      if (c.searches) {
        WhenModal<CNutrientSearchDialog>([&looked](CNutrientSearchDialog& search) {
          looked += ExpectCaptionsDrawnFromTheirStart(search, QStringLiteral("Nutrient Search"));
          search.reject();
        });
        dialog.OnNutrientSearch();
        WhenModal<CMoreSearchDialog>([&looked](CMoreSearchDialog& more) {
          looked += ExpectCaptionsDrawnFromTheirStart(more, QStringLiteral("More"));
          more.reject();
        });
        dialog.OnMore();
      }
      static_cast<QDialog&>(dialog).reject();
    });
    items->Frame().Execute(c.command);
    EXPECT_GE(looked, c.captions);
  }
}

VARDOLIN_DB_TEST_SUITE(window_layout);

}  // namespace
