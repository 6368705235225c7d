#pragma once
// The Modify Database command (32865): the "Modify Database" sheet, run modally over the main
// window; enabled only while the application is connected to its database.
#include <functional>

#include "platform/CommandRouter.h"

class QWidget;

void RunModifyDatabase(QWidget* parent);
// Adds the command to the application's commands; the sheet opens over the window that
// mainWindow answers when the command runs (none without it).
void RegisterModifyDatabaseCommand(platform::CommandTarget& application, std::function<QWidget*()> mainWindow);
