#include "dialogs/maintenance/ModifyDatabaseCommand.h"

#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "windowbase/NeedsConnection.h"
#include "windowbase/WindowState.h"

namespace {
// The program keeps no user-defined nutrients: the sheet shows no Nutrients page.
constexpr int kUserNutrientLimit = 0;
}  // namespace

void RunModifyDatabase(QWidget* parent) {
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), kUserNutrientLimit, parent, 0);
  sheet.exec();
  // The open item windows show the groups, allergens and statements as the database holds them
  // now: their pages read the trees afresh and their reports are made again.
  windowbase::WindowState().UpdateAllItemDocuments(0);
}

void RegisterModifyDatabaseCommand(platform::CommandTarget& application, std::function<QWidget*()> mainWindow) {
  application.On(
      windowbase::kCommandModifyDatabase,
      [mainWindow = std::move(mainWindow)] { RunModifyDatabase(mainWindow ? mainWindow() : nullptr); },
      windowbase::UpdateNeedsConnection);
}
