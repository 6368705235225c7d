#pragma once
// Running a call that may hang (a reader handed a FIFO waits for a writer for ever) so that the
// test fails instead of hanging: the call runs on a thread of its own, and the test waits for
// its result up to a bound. A call that has not ended by then is left behind on its thread,
// which the test process takes down when it ends.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "support/EventWait.h"

namespace testsupport {

// The bound: the tests' one wait for an event (support/EventWait.h), far above what a refusal
// takes on a loaded machine.
inline constexpr std::chrono::seconds kHangBound{kEventWaitMs / 1000};

// The call's result, or nothing when it has not ended within the bound.
template <class Result>
std::optional<Result> EndsWithin(std::function<Result()> call, std::chrono::seconds bound = kHangBound) {
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(call));
  std::future<Result> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(bound) != std::future_status::ready) return std::nullopt;
  return result.get();
}

}  // namespace testsupport
