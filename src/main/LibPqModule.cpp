// libvardolin_libpq.so: the module through which the data-access layer calls libpq
// (database/LibPq.h). It is all that links libpq, so that only a run that opens a PostgreSQL
// connection loads it.
#include "database/LibPq.h"

extern "C" __attribute__((visibility("default"))) const daxLayer::LibPqFunctions* vardolin_libpq_functions(
    std::size_t size) {
  static const daxLayer::LibPqFunctions functions = [] {
    daxLayer::LibPqFunctions f;
#define VARDOLIN_LIBPQ_ADDRESS(name) f.name = &::name;
    VARDOLIN_LIBPQ_FUNCTIONS(VARDOLIN_LIBPQ_ADDRESS)
#undef VARDOLIN_LIBPQ_ADDRESS
    return f;
  }();
  return size == sizeof(daxLayer::LibPqFunctions) ? &functions : nullptr;
}
