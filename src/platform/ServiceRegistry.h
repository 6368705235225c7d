#pragma once
// The process-wide services that a program's composition root fills (frame::WindowProgram::Wire):
// each one registers itself beside its setter, with its name and a probe that tells whether a
// program has installed it. The wiring test walks this list, so a service that no program fills
// fails there without anyone listing it by hand.
//
//   VARDOLIN_REGISTER_SERVICE("prompt service", [] { return g_prompts != nullptr; });
//
// A service whose setter takes "none" (null, an empty function) as the default again answers
// false then, as before any program.
#include <vector>

namespace platform {

struct RegisteredService {
  const char* name;
  bool (*installed)();
};

// Adds the service; true, so that a file-level constant can hold the call
// (VARDOLIN_REGISTER_SERVICE).
bool RegisterService(const char* name, bool (*installed)());
// Every service registered so far, in the order of registration.
const std::vector<RegisteredService>& RegisteredServices();

}  // namespace platform

#define VARDOLIN_SERVICE_JOIN2(a, b) a##b
#define VARDOLIN_SERVICE_JOIN(a, b) VARDOLIN_SERVICE_JOIN2(a, b)
// Registers a service at start-up; __COUNTER__ keeps the constants of files compiled in one
// unit apart.
#define VARDOLIN_REGISTER_SERVICE(name, installed)                                                      \
  [[maybe_unused]] static const bool VARDOLIN_SERVICE_JOIN(vardolinServiceRegistered, __COUNTER__) = \
      ::platform::RegisterService(name, installed)
