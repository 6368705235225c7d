// The window program's composition root: every service, slot and hook that the program needs
// is filled once it stands, the same for each executable that starts it, and taken away again
// when it ends. The test walks the services as they registered themselves
// (platform/ServiceRegistry.h) and the slots of windowbase::ItemDialogs, so a new one that
// WindowProgram::Wire leaves empty fails here without a row of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/AppTestSupport.h"
#include "app/DocTemplate.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "frame/ReportCommands.h"
#include "frame/WindowProgram.h"
#include "platform/Prompt.h"
#include "platform/ServiceRegistry.h"
#include "shell/VardolinAppWindows.h"
#include "support/DbTest.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/NeedsConnection.h"
#include "windowbase/ReportViewMakers.h"

namespace {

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

// The registered maker of the view class makes a view of that class (its namespace aside).
bool MakesReportView(const char* viewClass) {
  const std::unique_ptr<QWidget> view(windowbase::GetReportViewMakers().Make(QString::fromLatin1(viewClass)));
  return view && QString::fromLatin1(view->metaObject()->className()).section(QStringLiteral("::"), -1) ==
                     QLatin1String(viewClass);
}

// What the program fills beyond the services and slots: the registries with their rows.
struct ProgramRegistry {
  const char* name;
  std::function<bool(frame::WindowProgram* program)> filled;
  // Registered for the rest of the process rather than taken away with the program.
  bool stays = false;
};

const ProgramRegistry kProgramRegistries[] = {
    {"Modify Database command",
     [](frame::WindowProgram* program) {
       return program && program->Windows().Commands().HandlesCommand(windowbase::kCommandModifyDatabase);
     }},
    {"report commands",
     [](frame::WindowProgram* program) {
       if (!program) return false;
       for (const frame::ReportCommand& command : frame::ReportCommandTable())
         if (!program->Windows().Commands().HandlesCommand(command.commandId)) return false;
       return program->Windows().Commands().HandlesCommand(frame::kCommandMyPlateAdditionalReport);
     }},
    // The views that the item documents' templates open in, and the window of every report
    // command.
    {"report windows",
     [](frame::WindowProgram*) {
       for (const char* view : {docview::kPersonReportView, docview::kRecipeReportView,
                                docview::kIngredientReportView, docview::kLabelReportView, docview::kLabelProxyView})
         if (!MakesReportView(view)) return false;
       for (const frame::ReportCommand& command : frame::ReportCommandTable())
         if (!MakesReportView(command.viewClass)) return false;
       return true;
     }},
    {"item sheet pages", [](frame::WindowProgram*) { return EveryItemPageHasItsFactory(); }, true},
    {"settings windows' icon",
     [](frame::WindowProgram* program) { return program && static_cast<bool>(program->Windows().WindowIcon); }},
};

// The names of what answers otherwise than expected: the registered services, the item dialog
// slots and the registries.
QStringList Unexpected(frame::WindowProgram* program, bool expectFilled) {
  QStringList names;
  for (const platform::RegisteredService& service : platform::RegisteredServices())
    if (service.installed() != expectFilled) names << QString::fromLatin1(service.name);
  windowbase::ForEachItemDialog(windowbase::GetItemDialogs(), [&](const char* name, const auto& slot) {
    if (bool(slot) != expectFilled) names << QString::fromLatin1(name);
  });
  for (const ProgramRegistry& registry : kProgramRegistries) {
    if (!expectFilled && registry.stays) continue;
    if (registry.filled(program) != expectFilled) names << QString::fromLatin1(registry.name);
  }
  return names;
}

std::string Listed(const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); }

TEST(ProgramWiring, TheWalkMeetsEverySlotAndTheProgramsServices) {
  // Every slot of the structure has its line in ForEachItemDialog: they are all functions of
  // one size.
  std::size_t slots = 0;
  windowbase::ItemDialogs dialogs;
  windowbase::ForEachItemDialog(dialogs, [&](const char*, const auto&) { ++slots; });
  EXPECT_EQ(slots * sizeof(std::function<void()>), sizeof(windowbase::ItemDialogs))
      << "a slot of windowbase::ItemDialogs is missing from ForEachItemDialog";
  // The services registered themselves before main, the lowest's among them.
  QStringList names;
  for (const platform::RegisteredService& service : platform::RegisteredServices())
    names << QString::fromLatin1(service.name);
  for (const char* name : {"prompt service", "document host", "grid printer", "error dialog", "settings editor"})
    EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
  EXPECT_EQ(names.removeDuplicates(), 0) << Listed(names);
}

// The window program as each executable starts it: vardolin-window with the program's message
// boxes, vardolin-screenshots with its messages on standard error (src/main/Screenshots.cpp).
struct ExecutableCase {
  const char* executable;
  bool headlessPrompts;
};

void PrintTo(const ExecutableCase& c, std::ostream* os) { *os << c.executable; }

class ExecutableWiring : public ::testing::TestWithParam<ExecutableCase> {};

TEST_P(ExecutableWiring, FillsEverySlotAndServiceAndTakesThemAwayAfter) {
  CVardolinApp app;
  platform::HeadlessPromptService standardError;
  ASSERT_EQ(Unexpected(nullptr, false), QStringList()) << "filled before the program";
  {
    frame::WindowProgram program(app, GetParam().headlessPrompts ? &standardError : nullptr);
    EXPECT_EQ(Unexpected(&program, true), QStringList())
        << GetParam().executable << " leaves empty: " << Listed(Unexpected(&program, true));
  }
  EXPECT_EQ(Unexpected(nullptr, false), QStringList())
      << GetParam().executable << " leaves behind: " << Listed(Unexpected(nullptr, false));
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
  frame::WindowProgram program(app, &prompts);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(Unexpected(&program, true), QStringList()) << "left empty: " << Listed(Unexpected(&program, true));
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(StartedProgramWiring);

}  // namespace
