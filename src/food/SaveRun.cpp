#include "food/SaveRun.h"

#include <utility>

namespace basefood {

CSaveRun::CSaveRun(daxLayer::ConnectionPtr conn) : Conn(std::move(conn)), Gathered(Conn) {}

void CSaveRun::DropSince(const daxLayer::CDeferredRows::Mark& mark) {
  Gathered.DropSince(mark);
  RunWords = {};
  Keys.clear();
}

// Flush is defined beside the check it sends (BaseFoodSave.cpp).

}  // namespace basefood
