#pragma once
// Modules: shared libraries of the program's own that hold what only some runs need (libpq's
// calls, the drawing of panels), so that a run which needs none of it never loads the libraries
// behind them. A module stands beside the program; the executables of a build find it in the
// build's program folder, which their run path names.
#include <QString>

namespace platform {

// Loads the module file (a file name without a folder: the dynamic linker finds it through the
// program's run path) with all its symbols bound at once; null with the reason when it cannot
// be loaded. A module is loaded once and stays loaded for the rest of the process.
void* LoadModule(const char* fileName, QString& why);

// The address of a symbol the module exports; null with the reason when it has none.
void* ModuleSymbol(void* module, const char* name, QString& why);

}  // namespace platform
