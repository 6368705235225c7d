#include "database/LibPq.h"

#include "database/DaxException.h"
#include "platform/Module.h"

namespace daxLayer {
namespace {

struct LoadedLibPq {
  const LibPqFunctions* functions = nullptr;
  QString why;
};

const LoadedLibPq& Loaded() {
  static const LoadedLibPq loaded = [] {
    LoadedLibPq result;
    void* module = platform::LoadModule(kLibPqModule, result.why);
    if (!module) return result;
    const auto entry = reinterpret_cast<LibPqEntry>(platform::ModuleSymbol(module, kLibPqEntry, result.why));
    if (!entry) return result;
    result.functions = entry(sizeof(LibPqFunctions));
    // A module of another build would hand out a table of another shape.
    if (!result.functions)
      result.why = QStringLiteral("The module %1 belongs to another build of the program.").arg(kLibPqModule);
    return result;
  }();
  return loaded;
}

}  // namespace

bool LoadLibPq(QString& why) {
  const LoadedLibPq& loaded = Loaded();
  if (!loaded.functions) why = loaded.why;
  return loaded.functions != nullptr;
}

const LibPqFunctions& LibPq() {
  const LoadedLibPq& loaded = Loaded();
  if (!loaded.functions) throw CAPIException(MessageText(QStringLiteral("LibPq")), loaded.why);
  return *loaded.functions;
}

}  // namespace daxLayer
