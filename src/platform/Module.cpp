#include "platform/Module.h"

#include <dlfcn.h>

namespace platform {

void* LoadModule(const char* fileName, QString& why) {
  // dlopen searches the run path of the object that calls it: this file is linked into the
  // program, whose run path names the program's folder.
  void* module = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    why =
        QStringLiteral("The module %1 cannot be loaded: %2")
            .arg(QString::fromUtf8(fileName), error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error"));
  }
  return module;
}

void* ModuleSymbol(void* module, const char* name, QString& why) {
  dlerror();
  void* symbol = module ? dlsym(module, name) : nullptr;
  if (!symbol) why = QStringLiteral("The module has no entry %1.").arg(QString::fromUtf8(name));
  return symbol;
}

}  // namespace platform
