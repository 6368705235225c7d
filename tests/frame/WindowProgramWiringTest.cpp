// The window program's composition root: every service, slot and hook that the program needs
// is filled once it stands, the same for each executable that starts it, and taken away again
// when it ends. A window that adds a slot or a service adds its line to WindowProgram::Wire and
// its row to kProgramNeeds below; a slot left empty fails here.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/AppTestSupport.h"
#include "app/DocTemplate.h"
#include "app/DocumentChoices.h"
#include "app/ItemDataFile.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "food/IngredientStatementChecks.h"
#include "frame/ReportCommands.h"
#include "frame/WindowProgram.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportLabel.h"
#include "label/PanelImages.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "platform/WaitCursor.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/RecipeCardView.h"
#include "report/framework/AdditionalReportRegistry.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/FoodlistEntryColumnsDialog.h"
#include "report/framework/IReportGridPrinter.h"
#include "shell/SettingsEditor.h"
#include "shell/UserItemsCommands.h"
#include "shell/VardolinAppWindows.h"
#include "support/DbTest.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/Help.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/NeedsConnection.h"
#include "windowbase/ProgressDlg.h"
#include "windowbase/ReportViewMakers.h"
#include "xml/ImportPrompts.h"
#include "xml/PasteConflictChoices.h"

namespace {

// The services as a process holds them before any program installs its own.
struct BuiltInServices {
  const void* prompts = &platform::Prompts();
  const void* fileChoices = &platform::FileChoices();
  const void* pasteConflicts = &clipboard::PasteConflictChoices();
  const void* importPrompts = &ImportPrompts();
  const void* documentChoices = &DocumentChoices();
  const void* statementChoices = &IngredientStatementChoices();
  const void* documentHost = &importexport::GetDocumentHost();
};

// What a probe looks at: the application, and the program while it stands (null after).
struct WiringProbe {
  const BuiltInServices& builtIn;
  CVardolinApp& app;
  frame::WindowProgram* program;
};

struct ProgramNeed {
  const char* name;
  std::function<bool(const WiringProbe&)> filled;
  // Registered for the rest of the process rather than taken away with the program.
  bool stays = false;
};

bool ShowsProgressWindow(CVardolinApp& app) {
  CProgressDialogHolder& holder = app.GetProgressHolder();
  const bool window = dynamic_cast<CProgressDlg*>(holder.Open(QStringLiteral("Probe"))) != nullptr;
  holder.Close();
  return window;
}

// Every page of every item sheet, with every switch on, has its factory.
bool EveryItemPageHasItsFactory() {
  for (editing::ItemSheetKind kind :
       {editing::ItemSheetKind::Person, editing::ItemSheetKind::Recipe, editing::ItemSheetKind::Ingredient}) {
    for (SheetMode mode : {SheetMode::Tree, SheetMode::Wizard}) {
      editing::ItemSheetOptions options;
      options.kind = kind;
      options.mode = mode;
      options.auditTrail = options.labelProxy = options.statementSwitch = true;
      for (const editing::ItemPageSpec& spec : editing::ItemSheetPages(options))
        if (!editing::HasItemPageFactory(spec.page, kind)) return false;
    }
  }
  return true;
}

// The registered maker of the view class makes a view of that class.
bool MakesReportView(const char* viewClass) {
  const std::unique_ptr<QWidget> view(windowbase::GetReportViewMakers().Make(QString::fromLatin1(viewClass)));
  return view && QLatin1String(view->metaObject()->className()) == QLatin1String(viewClass);
}

// Every view the item documents' templates open in has its maker (today's stand-ins for the
// windows to come count).
bool EveryTemplateViewHasItsWindow() {
  for (const char* view : {docview::kPersonReportView, docview::kRecipeReportView, docview::kIngredientReportView,
                           docview::kLabelReportView, docview::kLabelProxyView})
    if (!windowbase::GetReportViewMakers().Has(QLatin1String(view))) return false;
  return true;
}

// One row per slot, service and hook of the window program. The printer's page is not here: a
// machine without a printer rightly has none.
const ProgramNeed kProgramNeeds[] = {
    {"prompt service", [](const WiringProbe& p) { return &platform::Prompts() != p.builtIn.prompts; }},
    {"file choice service", [](const WiringProbe& p) { return &platform::FileChoices() != p.builtIn.fileChoices; }},
    {"help window", [](const WiringProbe&) { return windowbase::HasHelpOpener(); }},
    {"paste-conflict choices",
     [](const WiringProbe& p) { return &clipboard::PasteConflictChoices() != p.builtIn.pasteConflicts; }},
    {"import prompts", [](const WiringProbe& p) { return &ImportPrompts() != p.builtIn.importPrompts; }},
    {"document choices", [](const WiringProbe& p) { return &DocumentChoices() != p.builtIn.documentChoices; }},
    {"ingredient statement choices",
     [](const WiringProbe& p) { return &IngredientStatementChoices() != p.builtIn.statementChoices; }},
    {"wait cursor", [](const WiringProbe&) { return platform::GetWaitCursorShow() != nullptr; }},
    {"error dialog",
     [](const WiringProbe& p) { return dynamic_cast<CWindowErrorHandler*>(&p.app.GetErrorHandler()) != nullptr; }},
    {"version dialog", [](const WiringProbe& p) { return bool(p.app.GetIncorrectVersionDialog()); }},
    {"login dialog", [](const WiringProbe& p) { return bool(p.app.GetLoginDialog()); }},
    {"busy window", [](const WiringProbe& p) { return bool(p.app.GetBusyWindow()); }},
    {"progress window", [](const WiringProbe& p) { return ShowsProgressWindow(p.app); }},
    {"person chooser", [](const WiringProbe& p) { return bool(p.app.GetPersonChooser()); }},
    {"recipe chooser", [](const WiringProbe& p) { return bool(p.app.GetRecipeChooser()); }},
    {"printer choice",
     [](const WiringProbe& p) {
       return p.app.GetPrinterChoice().defaultPrinter && p.app.GetPrinterChoice().askPrinter;
     }},
    {"document host", [](const WiringProbe& p) { return &importexport::GetDocumentHost() != p.builtIn.documentHost; }},
    {"grid printer", [](const WiringProbe&) { return reportframework::CreateReportGridPrinter() != nullptr; }},
    {"item data file", [](const WiringProbe&) { return GetItemDataFile() != nullptr; }},
    {"export label maker", [](const WiringProbe&) { return HasExportLabelMaker(); }},
    {"panel images", [](const WiringProbe&) { return label::GetPanelImages() != nullptr; }},
    {"settings editor", [](const WiringProbe&) { return bool(shell::GetSettingsEditor()); }},
    {"import user items", [](const WiringProbe&) { return bool(shell::GetImportUserItemsCommand()); }},
    {"export user items", [](const WiringProbe&) { return bool(shell::GetExportUserItemsCommand()); }},
    {"Modify Database command",
     [](const WiringProbe& p) {
       return p.program && p.program->Windows().Commands().HandlesCommand(windowbase::kCommandModifyDatabase);
     }},
    {"SelectItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().SelectItem); }},
    {"HandleSubstitution", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().HandleSubstitution); }},
    {"PreviewItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().PreviewItem); }},
    {"ModifyFoodlistItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().ModifyFoodlistItem); }},
    {"ModifyDay", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().ModifyDay); }},
    {"ModifyMeal", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().ModifyMeal); }},
    {"SelectActivity", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().SelectActivity); }},
    {"ModifyExerciseItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().ModifyExerciseItem); }},
    {"ModifyClinicalItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().ModifyClinicalItem); }},
    {"EditItem", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().EditItem); }},
    {"EmbeddedIngredientSheet",
     [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().EmbeddedIngredientSheet); }},
    {"OpenItemByKey", [](const WiringProbe&) { return bool(windowbase::GetItemDialogs().OpenItemByKey); }},
    {"new document from the Open dialogs",
     [](const WiringProbe&) { return CSelectBaseFoodDialog::HasNewDocumentHandler(); }},
    {"item document views", [](const WiringProbe&) { return EveryTemplateViewHasItsWindow(); }},
    {"item sheet pages", [](const WiringProbe&) { return EveryItemPageHasItsFactory(); }, true},
    {"nutrient columns editor",
     [](const WiringProbe&) { return CFoodlistEntryColumnsDialog::HasNutrientKeysEditor(); }},
    {"recipe pie chart window",
     [](const WiringProbe&) { return MakesReportView("CRecipeCaloriesAndFatsPieChartView"); }},
    {"person pie chart window",
     [](const WiringProbe&) { return MakesReportView("CPersonCaloriesAndFatsPieChartView"); }},
    {"recipe spreadsheet window", [](const WiringProbe&) { return MakesReportView("CRecipeSpreadsheetReportView"); }},
    {"person spreadsheet window", [](const WiringProbe&) { return MakesReportView("CPersonSpreadsheetReportView"); }},
    {"recipe label-rounded spreadsheet window",
     [](const WiringProbe&) { return MakesReportView("CRecipeSpreadsheetLabelRoundedReportView"); }},
    {"recipe single nutrient window",
     [](const WiringProbe&) { return MakesReportView("CRecipeSingleNutrientReportView"); }},
    {"person single nutrient window",
     [](const WiringProbe&) { return MakesReportView("CPersonSingleNutrientReportView"); }},
    {"recipe bar graph window", [](const WiringProbe&) { return MakesReportView("CRecipeBarGraphReportView"); }},
    {"person bar graph window", [](const WiringProbe&) { return MakesReportView("CPersonBarGraphReportView"); }},
    {"recipe MyPlate window", [](const WiringProbe&) { return MakesReportView("CRecipeMyPyramidReportView"); }},
    {"person MyPlate window", [](const WiringProbe&) { return MakesReportView("CPersonMyPyramidReportView"); }},
    {"recipe multi-column window", [](const WiringProbe&) { return MakesReportView("CRecipeMultiColumnReportView"); }},
    {"person multi-column window", [](const WiringProbe&) { return MakesReportView("CPersonMultiColumnReportView"); }},
    {"recommendations window", [](const WiringProbe&) { return MakesReportView("CRecommendationsReportView"); }},
    {"recipe calories-and-fats bar graph window",
     [](const WiringProbe&) { return MakesReportView("CRecipeCaloriesAndFatsBarGraphReportView"); }},
    {"person calories-and-fats bar graph window",
     [](const WiringProbe&) { return MakesReportView("CPersonCaloriesAndFatsBarGraphReportView"); }},
    {"person window",
     [](const WiringProbe&) {
       const std::unique_ptr<QWidget> view(windowbase::GetReportViewMakers().Make(QLatin1String(docview::kPersonReportView)));
       return dynamic_cast<reportdocuments::CPersonReportView*>(view.get()) != nullptr;
     }},
    {"analysis grid finder", [](const WiringProbe&) { return reportframework::HasAnalysisGridFinder(); }},
    {"recipe card window",
     [](const WiringProbe&) {
       const std::unique_ptr<QWidget> view(windowbase::GetReportViewMakers().Make(QStringLiteral("CRecipeCardView")));
       return dynamic_cast<reportdocuments::CRecipeCardView*>(view.get()) != nullptr;
     }},
    {"report preferences dialog", [](const WiringProbe& p) { return bool(p.app.GetReportPreferencesDialog()); }},
    {"report commands",
     [](const WiringProbe& p) {
       if (!p.program) return false;
       for (const frame::ReportCommand& command : frame::ReportCommandTable())
         if (!p.program->Windows().Commands().HandlesCommand(command.commandId)) return false;
       return p.program->Windows().Commands().HandlesCommand(frame::kCommandMyPlateAdditionalReport);
     }},
    {"a window for every report command",
     [](const WiringProbe&) {
       for (const frame::ReportCommand& command : frame::ReportCommandTable())
         if (!windowbase::GetReportViewMakers().Has(QLatin1String(command.viewClass))) return false;
       return true;
     }},
    {"single nutrient report key",
     [](const WiringProbe&) { return reportanalysis::HasSingleNutrientReportKeySource(); }},
    {"additional reports listed",
     [](const WiringProbe&) {
       return !reportframework::CAdditionalReportRegistry::Listing(QStringLiteral("AdditionalReports")).isEmpty();
     }},
};

// The rows whose probe answers otherwise than expected.
QStringList Unexpected(const WiringProbe& probe, bool expectFilled) {
  QStringList names;
  for (const ProgramNeed& need : kProgramNeeds) {
    if (!expectFilled && need.stays) continue;
    if (need.filled(probe) != expectFilled) names << QString::fromLatin1(need.name);
  }
  return names;
}

std::string Listed(const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); }

// The window program as each executable starts it: vardolin-window with the program's message
// boxes, vardolin-screenshots with its messages on standard error (src/main/Screenshots.cpp).
struct ExecutableCase {
  const char* executable;
  bool headlessPrompts;
};

void PrintTo(const ExecutableCase& c, std::ostream* os) { *os << c.executable; }

class ExecutableWiring : public ::testing::TestWithParam<ExecutableCase> {};

TEST_P(ExecutableWiring, FillsEverySlotAndServiceAndTakesThemAwayAfter) {
  const BuiltInServices builtIn;
  CVardolinApp app;
  platform::HeadlessPromptService standardError;
  ASSERT_EQ(Unexpected({builtIn, app, nullptr}, false), QStringList()) << "filled before the program";
  {
    frame::WindowProgram program(app, GetParam().headlessPrompts ? &standardError : nullptr);
    EXPECT_EQ(Unexpected({builtIn, app, &program}, true), QStringList())
        << GetParam().executable << " leaves empty: " << Listed(Unexpected({builtIn, app, &program}, true));
  }
  EXPECT_EQ(Unexpected({builtIn, app, nullptr}, false), QStringList())
      << GetParam().executable << " leaves behind: " << Listed(Unexpected({builtIn, app, nullptr}, false));
}

INSTANTIATE_TEST_SUITE_P(Executables, ExecutableWiring,
                         ::testing::Values(ExecutableCase{"vardolin-window", false},
                                           ExecutableCase{"vardolin-screenshots", true}),
                         [](const auto& info) {
                           return std::string(info.param.headlessPrompts ? "Screenshots" : "Window");
                         });

// The program started offscreen on a created database, as a user starts it.
class StartedProgramWiring : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
    app.SetProgramIniPath(folders.ProgramIni());
  }

  AppFolders folders;
  platform::HeadlessPromptService prompts{nullptr};
  CVardolinApp app;
};

TEST_P(StartedProgramWiring, EverySlotAndServiceIsFilledOnceTheProgramStands) {
  const BuiltInServices builtIn;
  frame::WindowProgram program(app, &prompts);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(Unexpected({builtIn, app, &program}, true), QStringList())
      << "left empty: " << Listed(Unexpected({builtIn, app, &program}, true));
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(StartedProgramWiring);

}  // namespace
