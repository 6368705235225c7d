#pragma once
// The window parts of the user items' import and export: the file choices and the instruction
// dialogs, and the two commands that run with them.
#include "xml/UserItemsCommands.h"

class QWidget;

// File and instruction choices shown over the parent window.
UserItemsWindows MakeUserItemsWindows(QWidget* parent);
// The commands over the application; nothing without one.
void RunImportUserItems(QWidget* parent);
void RunExportUserItems(QWidget* parent);
