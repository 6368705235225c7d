/*
 * Loads the module's function table on first use and keeps the outcome for the life of the
 * process, so both public functions answer from a single attempt.
 */
#include "database/LibPq.h"

#include "database/DaxException.h"
#include "platform/Module.h"

namespace daxLayer {
namespace {

struct LoadedLibPq {
  const LibPqFunctions* functions = nullptr;
  QString why;
};

// The static local makes threads arriving together wait for one load, and a failure is remembered,
// not retried.
const LoadedLibPq& Loaded() {
  static const LoadedLibPq loaded = [] {
    LoadedLibPq result;
    result.functions = platform::LoadModuleTable<LibPqFunctions>(kLibPqModule, kLibPqEntry, result.why);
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
