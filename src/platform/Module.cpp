#include "platform/Module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QFile>

#include "platform/Paths.h"

namespace platform {

void* LoadModule(const char* fileName, QString& why) {
  // Beside the program first, where the run path's $ORIGIN would find it: the programs of a run
  // have no run path, with which the dynamic linker looked for each of their libraries in the
  // program's folder before the system's. Else dlopen searches the run path of the object that
  // calls it: this file is linked into the program, and the other executables of the build
  // name the build's program folder there.
  const QByteArray beside = QFile::encodeName(ProgramFolder()) + fileName;
  void* module = dlopen(::access(beside.constData(), F_OK) == 0 ? beside.constData() : fileName, RTLD_NOW | RTLD_LOCAL);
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
