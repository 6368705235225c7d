#pragma once
// The database procedures that read a base food: spRET_BaseFood (the main row with its user
// code, memo and common name) and spRET_BaseFoodProperties (cost and cooked yield per yield).

namespace basefood {
// Registers the procedures; the first call does the work.
void RegisterBaseFoodProcedures();
}  // namespace basefood
