#include "dialogs/maintenance/ModifyDatabaseCommand.h"

#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "windowbase/NeedsConnection.h"

namespace {
// The program keeps no user-defined nutrients: the sheet shows no Nutrients page.
constexpr int kUserNutrientLimit = 0;
}  // namespace

void RunModifyDatabase(QWidget* parent) {
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), kUserNutrientLimit, parent, 0);
  sheet.exec();
}

void RegisterModifyDatabaseCommand(platform::CommandTarget& application, std::function<QWidget*()> mainWindow) {
  application.On(
      windowbase::kCommandModifyDatabase,
      [mainWindow = std::move(mainWindow)] { RunModifyDatabase(mainWindow ? mainWindow() : nullptr); },
      windowbase::UpdateNeedsConnection);
}
