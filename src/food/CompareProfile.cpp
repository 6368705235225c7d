/*
 * Keeps one shared, mutex-guarded maker and falls back to the empty profile when it yields none.
 */
#include "food/CompareProfile.h"

#include <mutex>

namespace {
std::mutex g_makerLock;
CompareProfileMaker& Maker() {
  static CompareProfileMaker maker;
  return maker;
}
}  // namespace

void SetCompareProfileMaker(CompareProfileMaker maker) {
  std::lock_guard<std::mutex> guard(g_makerLock);
  Maker() = std::move(maker);
}

std::unique_ptr<ICompareProfile> NewCompareProfile() {
  CompareProfileMaker maker;
  {
    std::lock_guard<std::mutex> guard(g_makerLock);
    // Copied so the maker runs unlocked; one that calls back here would otherwise deadlock.
    maker = Maker();
  }
  std::unique_ptr<ICompareProfile> profile = maker ? maker() : nullptr;
  return profile ? std::move(profile) : std::make_unique<CEmptyCompareProfile>();
}
