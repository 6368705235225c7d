// A view's report as plain text: the text itself (caption, header and footer texts, the report),
// the file and clipboard commands, the Export Report of a document's sections, and the analysis
// of an item as one comma-separated row. File choices are queued, prompts recorded.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "app/TARQDocument.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/ReportSectionInfo.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"
#include "support/ReferenceFixtures.h"
#include "util/DisplayTexts.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ReportTextExport.h"
#include "windowbase/TARQView.h"

namespace {

// Keys the fixture and the item builder share. SetUp stores a nutrient under kCaloriesKey and
// kSodiumKey, so a key used in an item or in the nutrient selection must be stored there too.
enum : int { kServingMeasure = 31, kCaloriesKey = 0, kSodiumKey = 60 };

// A recipe document: its name is the item's.
struct RecipeDocument : CTARQDocument {
  // The export dialog takes its suggested file name from here, while the exported text takes its
  // first line from the view's window title.
  QString GetItemName() const override { return QStringLiteral("Apple Pie"); }
  int GetDocumentType() const override { return type; }
  // Reports success without writing, so a save in these tests leaves no file behind.
  bool OnSaveDocument(const QString&) override { return true; }
  // Selects the report sections the export offers: 2 matches the list ChooseRecipeSections stores,
  // and a test sets 18 to get a document without report text.
  int type = 2;
};

// A report view whose report is a fixed text; it stands for a recipe's report view.
class TextView : public QLabel, public CTARQView {
 public:
  // The view acts as its own frame, so the title a test sets with setWindowTitle is the caption
  // that heads the exported text.
  explicit TextView(int viewKind = 1) : CTARQView(QStringLiteral("Recipe: %1"), viewKind) { SetFrameWnd(this); }
  // The bar in the fixed report marks where the delimiter goes: with a tab, "Apple|1 Cup" becomes
  // "Apple\t1 Cup". The replacement works on a copy, so the report stays usable for the next
  // export.
  QString GetExportText(QChar delimiter) override { return QString(report).replace(QLatin1Char('|'), delimiter); }
  void RefreshView(int) override {}
  QString GetPlacementSection() const override { return QStringLiteral("CRecipeReportView"); }
  int GetReportSectionKind() override { return kind; }
  CBaseFoodInterface* GetExportAnalysisItem() override { return item; }

  QString report = QStringLiteral("Apple|1 Cup\r\n");
  // With 0 an export goes straight to its dialog. With 2 it first needs a chosen section in the
  // list stored for 2.
  int kind = 0;
  // Not owned: the test that sets it keeps the item alive while the commands run.
  CBaseFoodInterface* item = nullptr;
};

// The display texts over the preferences and the measure list.
class Display : public util::IDisplayServices {
 public:
  // Reads the preferences at each call, so they must be installed before a text is asked for;
  // SetUp does that first.
  int GetDisplayMeasureKey() const override { return util::Preferences().GetDisplayMeasure(); }
  CMeasureInfo GetMeasureInfo(int measureKey) const override { return ::GetMeasureInfo(measureKey); }
};

// Builds a small program around one recipe and its report view. The preferences, the display
// services and the reference lists are shared state, so SetUp fills them and TearDown empties or
// detaches them. The commands run on the view and their effects are read from the file, the
// clipboard, the queued file service and the recorded prompts.
class report_text_view : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetPreferences(std::make_unique<CVDPreferences>());
    util::SetDisplayServices(&display);
    testReference::StoreCommonMeasures();
    // The nutrient list is shared, so it starts empty here and holds just the two nutrients stored
    // next.
    ClearNutrientInfoList();
    testReference::StoreNutrient(kCaloriesKey, QStringLiteral("Calories"), QStringLiteral("kcal"));
    testReference::StoreNutrient(kSodiumKey, QStringLiteral("Sodium"), QStringLiteral("mg"));
    view.setWindowTitle(QStringLiteral("Recipe: Apple Pie"));
    // This link is what lets the section export find the report: it starts from the document and
    // reaches the view attached to it.
    view.SetViewDocument(&document);
  }
  void TearDown() override {
    // Runs while all the members still exist. The display services in particular hold a pointer to
    // display, which must be withdrawn before the fixture is destroyed.
    view.SetViewDocument(nullptr);
    util::SetDisplayServices(nullptr);
    ClearNutrientInfoList();
    ClearMeasureInfoList();
  }

  CPreferences& Prefs() { return *app.GetPreferences(); }
  QString Path(const QString& name) const { return folder.filePath(name); }
  static QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion needs a function returning void, and it leaves this helper, not the
    // calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
  // The texts of the prompts shown since the last call.
  QStringList Shown() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    // Emptying the record makes each check cover just the prompts since the previous one, so an
    // unexpected extra prompt fails the comparison.
    prompts.ClearShown();
    return texts;
  }
  // The recipe's sections for the export dialog, the first ticked.
  void ChooseRecipeSections() {
    // The list is made for document type 2, the type of RecipeDocument; a document of another type
    // would not use it.
    CReportSectionChoiceList list(2);
    list.AddReportSectionChoice({31, true, ReportSectionId2Text(31, 2)});
    list.AddReportSectionChoice({36, false, ReportSectionId2Text(36, 2)});
    Prefs().SetReportInfoList(2, true, list);
  }
  // The export dialog's answer: the path, the sections' ticks and the two destinations.
  void QueueExport(const QString& path, bool toFile, bool toClipboard) {
    // The second pair repeats the ticks of ChooseRecipeSections in the order the sections were
    // added: 31 on, 36 off.
    files.QueueAnswer(platform::FileChoiceReply{path, platform::FileChoiceState{{toFile, toClipboard}, {true, false}}});
  }

  // Declared first and so destroyed last, after the members that use it. For the same reason the
  // two scoped installers below follow the services they point to.
  CVardolinApp app;  // the libraries reach it through the context it installs
  Display display;
  QTemporaryDir folder;
  RecipeDocument document;
  TextView view;
  platform::HeadlessFileChoiceService files;
  platform::ScopedFileChoiceService filesInstalled{&files};
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptsInstalled{&prompts};
};

}  // namespace

// The header is followed by an empty line and the footer is preceded by one. The tab is the field
// delimiter, so a header holding one is put in quotes, while a quote character alone changes
// nothing. An empty header or footer adds no line at all.
TEST_F(report_text_view, TheTextIsTheCaptionTheHeaderTheReportAndTheFooter) {
  const struct {
    const char* name;
    QString header, footer, target;
    QString expected;
  } cases[] = {
      {"the caption and the report", {}, {}, {}, "Recipe: Apple Pie\r\nApple\t1 Cup\r\n"},
      {"a header holding a tab is quoted, a footer with only a quote is not",
       QStringLiteral("Kitchen\tA"),
       QStringLiteral("Say \"when\""),
       {},
       "Recipe: Apple Pie\r\n\"Kitchen\tA\"\r\n\r\nApple\t1 Cup\r\n\r\nSay \"when\"\r\n"},
      {"appended after CR LF", {}, {}, QStringLiteral("Before"), "Before\r\nRecipe: Apple Pie\r\nApple\t1 Cup\r\n"},
  };
  for (const auto& c : cases) {
    Prefs().HeaderText = c.header;
    Prefs().FooterText = c.footer;
    // AppendExportText adds to what its argument already holds. "Before" has no line end of its
    // own, so CR LF comes between it and the caption.
    QString text = c.target;
    view.AppendExportText(text);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(report_text_view, TheReportGoesToAFileOrTheClipboard) {
  // The slash and the colons cannot stand in a suggested file name and become underscores there;
  // the dialog's caption and the text keep them.
  view.setWindowTitle(QStringLiteral("Recipe: A/B: C"));
  // Chosen without an extension, so the text is looked for in pie.txt.
  files.QueueAnswer(Path(QStringLiteral("pie")));
  EXPECT_TRUE(view.Commands().OnCommand(windowbase::kCommandExportReportToFile));
  ASSERT_EQ(files.Shown().size(), 1u);
  EXPECT_EQ(files.Shown()[0].fileName, QStringLiteral("Recipe_ A_B_ C"));
  EXPECT_EQ(files.Shown()[0].caption, QStringLiteral("Export data to File - Recipe: A/B: C"));
  EXPECT_EQ(Read(Path(QStringLiteral("pie.txt"))), QStringLiteral("Recipe: A/B: C\r\nApple\t1 Cup\r\n"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Export completed successfully")});

  // The clipboard export shows no prompt and no file dialog: the next Shown() holds just the
  // failure, and the dialogs at the end still number two.
  view.Commands().OnCommand(windowbase::kCommandExportReportToClipboard);
  EXPECT_EQ(Clipboard(), QStringLiteral("Recipe: A/B: C\r\nApple\t1 Cup\r\n"));

  // A file that cannot be made: the failure, and no success.
  const QString lost = Path(QStringLiteral("missing/pie"));
  // The folder "missing" was never made, so the file cannot be opened; the message names the path
  // with the added extension.
  files.QueueAnswer(lost);
  view.Commands().OnCommand(windowbase::kCommandExportReportToFile);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Could not write data to %1.txt.").arg(lost)});

  // A report of a kind needs a chosen section of it before any dialog.
  view.kind = 2;
  Prefs().SetReportInfoList(2, true, CReportSectionChoiceList(2));
  view.Commands().OnCommand(windowbase::kCommandExportReportToFile);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("There are no report sections selected to print.")});
  // Still the two dialogs of "pie" and "missing/pie": the empty section list ended the command
  // before a third.
  EXPECT_EQ(files.Shown().size(), 2u);
}

TEST_F(report_text_view, ExportReportWritesTheDocumentsReportView) {
  ChooseRecipeSections();
  // The section export ends with one more CR LF than the view's own export, which leaves an empty
  // line after the report.
  const QString text = QStringLiteral("Recipe: Apple Pie\r\nApple\t1 Cup\r\n\r\n");
  const struct {
    const char* name;
    QString chosen, written;
    bool toFile, toClipboard;
  } cases[] = {
      {"both: the same text", Path(QStringLiteral("pie")), Path(QStringLiteral("pie.txt")), true, true},
      {"another extension is replaced", Path(QStringLiteral("pie.csv")), Path(QStringLiteral("pie.txt")), true, false},
  };
  for (const auto& c : cases) {
    // A known text shows whether the export touched the clipboard; the second case expects it
    // unchanged.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Both cases write pie.txt, so the first one's file must go or the second could pass on it.
    QFile::remove(c.written);
    QueueExport(c.chosen, c.toFile, c.toClipboard);
    EXPECT_TRUE(view.Commands().OnCommand(windowbase::kCommandExportReportSections)) << c.name;
    EXPECT_EQ(Read(c.written), text) << c.name;
    EXPECT_EQ(Clipboard(), c.toClipboard ? text : QStringLiteral("before")) << c.name;
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Export completed successfully")}) << c.name;
  }
  EXPECT_EQ(files.Shown().back().caption, QStringLiteral("Export Report Sections"));
  EXPECT_EQ(files.Shown().back().fileName, QStringLiteral("Apple Pie"));

  // Without its report view a document exports an empty text.
  view.SetViewDocument(nullptr);
  // Called on the document directly, since the view no longer has one to pass the command to. The
  // file is still created and the clipboard overwritten, both with an empty text.
  QueueExport(Path(QStringLiteral("empty")), true, true);
  windowbase::ExportReportSections(document);
  EXPECT_EQ(Read(Path(QStringLiteral("empty.txt"))), QString());
  EXPECT_EQ(Clipboard(), QString());

  // A label document has no report text: no dialog.
  document.type = 18;
  // No answer is queued for the label document; the unchanged count proves that nothing was asked.
  const size_t dialogs = files.Shown().size();
  windowbase::ExportReportSections(document);
  EXPECT_EQ(files.Shown().size(), dialogs);
}

TEST_F(report_text_view, TheAnalysisIsOneCommaSeparatedRow) {
  std::unique_ptr<CIngredient> apple = IngredientBuilder()
                                           .Name(QStringLiteral("Apple"))
                                           .UserCode(QStringLiteral("APL"))
                                           .Basis(100)
                                           .Nutrient(kCaloriesKey, 52)
                                           .Measure(1, kServingMeasure, 50)
                                           .With([](CIngredient& item) {
                                             // Starts from zeros, so the fields not set below are
                                             // defined. The row shows the day as 05/14/2011 and
                                             // nothing of the hour.
                                             SYSTEMTIME date{};
                                             date.wYear = 2011;
                                             date.wMonth = 5;
                                             date.wDay = 14;
                                             date.wHour = 12;
                                             item.SetCreateDate(date);
                                             item.SetModifyDate(date);
                                           })
                                           .Build();
  // Texts stand between bars and numbers stand bare. The weight has two decimals, and the 50 given
  // to Measure comes out as the serving size.
  const QString row = QStringLiteral("|Apple|,100.00,|APL|,50,|Gram|,|05/14/2011|,|05/14/2011|,");
  const QString header = QStringLiteral(
      "|Name|,|Total Weight|,|User Code String|,|Serving Size|,|Serving Measure|,|Creation Date|,|Modify Date|");
  // Without nutrients to view: no comma after the header's last field, one after the row's.
  EXPECT_EQ(CTARQView::BuildAnalysisText(*apple, true, false), header + QStringLiteral("\r\n") + row);
  // Calories print as 52.00, the amount for the whole basis of 100; scaled to the serving of 50 it
  // would be 26.00. Sodium is selected but the item has no value for it, so its field stays empty
  // after the last comma.
  app.GetNutrientSelection().AddNutrient(kCaloriesKey);
  app.GetNutrientSelection().AddNutrient(kSodiumKey);
  EXPECT_EQ(CTARQView::BuildAnalysisText(*apple, true, false),
            header + QStringLiteral(",|Calories (kcal)|,|Sodium (mg)|\r\n") + row + QStringLiteral("52.00,"));

  // Export Analysis: named after the item, appended after CR LF without the field names.
  view.item = apple.get();
  const QString existing = Path(QStringLiteral("Apple Analysis.txt"));
  // Written without a line end, so the CR LF found before the row must come from the export.
  Write(existing, "earlier");
  files.QueueAnswer(existing, {false, false, true});
  EXPECT_TRUE(view.Commands().OnCommand(windowbase::kCommandExportAnalysis));
  EXPECT_EQ(files.Shown().back().fileName, QStringLiteral("Apple Analysis.txt"));
  EXPECT_EQ(Read(existing), QStringLiteral("earlier\r\n") + row + QStringLiteral("52.00,"));
  // Overwritten with the field names; a name without an extension gets ".txt".
  files.QueueAnswer(Path(QStringLiteral("apple")), {true, true, false});
  view.Commands().OnCommand(windowbase::kCommandExportAnalysis);
  EXPECT_EQ(Read(Path(QStringLiteral("apple.txt"))), CTARQView::BuildAnalysisText(*apple, true, false));
  // Neither analysis export announces success, unlike the report exports; this covers the whole
  // test, as the record was not emptied before.
  EXPECT_TRUE(Shown().isEmpty());
}
