#pragma once
// Modules: shared libraries of the program's own that hold what only some runs need (libpq's
// calls, the drawing of panels), so that a run which needs none of it never loads the libraries
// behind them. A module stands beside the program, where the program looks first; the other
// executables of a build find it in the build's program folder, which their run path names.
#include <QString>
#include <cstddef>

namespace platform {

// Loads the module file (a file name without a folder: beside the program, else where the
// dynamic linker finds it through the program's run path) with all its symbols bound at once; null with the reason when it cannot
// be loaded. A module is loaded once and stays loaded for the rest of the process.
void* LoadModule(const char* fileName, QString& why);

// The address of a symbol the module exports; null with the reason when it has none.
void* ModuleSymbol(void* module, const char* name, QString& why);

// The module's table of functions, which its entry point hands out for the caller's table size;
// null with the reason when the module cannot be loaded, has no such entry, or belongs to
// another build (whose table would have another shape, so its entry refuses the size).
template <class Table>
const Table* LoadModuleTable(const char* fileName, const char* entryName, QString& why) {
  using Entry = const Table* (*)(std::size_t size);
  void* module = LoadModule(fileName, why);
  if (!module) return nullptr;
  const auto entry = reinterpret_cast<Entry>(ModuleSymbol(module, entryName, why));
  if (!entry) return nullptr;
  const Table* table = entry(sizeof(Table));
  if (!table)
    why = QStringLiteral("The module %1 belongs to another build of the program.").arg(QLatin1String(fileName));
  return table;
}

}  // namespace platform
