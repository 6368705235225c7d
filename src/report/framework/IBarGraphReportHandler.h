#pragma once
// A grid handler that draws bar headers and bar cells itself: its grid's paint manager asks it
// before drawing a header or a cell (see IReportCellDrawer).
#include "report/framework/IReportCellDrawer.h"

class IBarGraphReportHandler : public reportframework::IReportCellDrawer {};
