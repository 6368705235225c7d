/*
 * Counts the scopes alive on each thread, so an inner scope's end leaves the outer in force.
 */
#include "food/NewItemsExpected.h"

namespace basefood {

namespace {
thread_local int t_newItemsExpected = 0;
}  // namespace

NewItemsExpected::NewItemsExpected() { ++t_newItemsExpected; }
NewItemsExpected::~NewItemsExpected() { --t_newItemsExpected; }
bool NewItemsExpected::Now() { return t_newItemsExpected > 0; }

}  // namespace basefood
