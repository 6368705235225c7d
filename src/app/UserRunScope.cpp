/*
 * Counts the open scopes and keeps one shared memo, handed out only while the count is positive.
 */
#include "app/UserRunScope.h"

namespace {

int g_depth = 0;

UserRunMemo& Memo() {
  static UserRunMemo memo;
  return memo;
}

}  // namespace

CUserRunScope::CUserRunScope() { ++g_depth; }

CUserRunScope::~CUserRunScope() {
  if (--g_depth == 0) Memo() = UserRunMemo();
}

UserRunMemo* CUserRunScope::Current() { return g_depth > 0 ? &Memo() : nullptr; }
