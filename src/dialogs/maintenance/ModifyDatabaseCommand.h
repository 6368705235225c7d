#pragma once
// The Modify Database command (32865): the "Modify Database" sheet, run modally over the main
// window; enabled only while the application is connected to its database.
#include "platform/CommandRouter.h"

class QWidget;

void RunModifyDatabase(QWidget* parent);
// Adds the command to the application's commands.
void RegisterModifyDatabaseCommand(platform::CommandTarget& application, QWidget* parent);
