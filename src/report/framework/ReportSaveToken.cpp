/*
 * Counts with a compare-and-swap loop, so threads asking at once still take different values.
 */
#include "report/framework/ReportSaveToken.h"

#include <atomic>
#include <climits>

namespace reportframework {

int NextSaveToken() {
  static std::atomic<int> last{0};
  int current = last.load();
  int next = 0;
  do {
    // After INT_MAX the count restarts at 1.
    next = current == INT_MAX ? 1 : current + 1;
  } while (!last.compare_exchange_weak(current, next));
  return next;
}

}  // namespace reportframework
