#include "report/framework/FoodlistReportControl.h"

// The grid is all in its header; this file gives it its meta-object.
