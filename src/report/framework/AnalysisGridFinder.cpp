/*
 * Holds one process-wide finder function, through which report sections reach the grids of open
 * analysis windows without depending on those windows.
 */
#include "report/framework/AnalysisGridFinder.h"

#include "platform/ServiceRegistry.h"

namespace reportframework {
namespace {
AnalysisGridFinder& Finder() {
  static AnalysisGridFinder finder;
  return finder;
}
}  // namespace

void SetAnalysisGridFinder(AnalysisGridFinder finder) { Finder() = std::move(finder); }

bool HasAnalysisGridFinder() { return static_cast<bool>(Finder()); }
VARDOLIN_REGISTER_SERVICE("analysis grid finder", &HasAnalysisGridFinder);

IReportGrid* FindAnalysisGrid(CTARQDocument* document, int sectionId) {
  // An empty std::function throws when called, hence the test first.
  return Finder() ? Finder()(document, sectionId) : nullptr;
}

}  // namespace reportframework
