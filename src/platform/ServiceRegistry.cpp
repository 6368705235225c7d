#include "platform/ServiceRegistry.h"

namespace platform {

namespace {
// Filled during static initialisation, before main: a function-level list is made on first use.
std::vector<RegisteredService>& ServiceList() {
  static std::vector<RegisteredService> services;
  return services;
}
}  // namespace

bool RegisterService(const char* name, bool (*installed)()) {
  ServiceList().push_back({name, installed});
  return true;
}

const std::vector<RegisteredService>& RegisteredServices() { return ServiceList(); }

}  // namespace platform
