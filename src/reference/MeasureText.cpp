#include "reference/MeasureText.h"

#include "reference/ReferenceLists.h"

QString GetMeasureName(int measureKey) { return GetMeasureInfo(measureKey).GetName(); }
