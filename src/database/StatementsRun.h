#pragma once
// How many statements the connections of the process have run so far; the statements of a run
// are the difference (the benchmarks report them per item).
#include <QtGlobal>

namespace daxLayer {

qint64 StatementsRun();

}  // namespace daxLayer
