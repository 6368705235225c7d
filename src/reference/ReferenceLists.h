#pragma once
// The process-wide measure and nutrient lists: filled at start-up by the reference-list loaders
// (and by tests, by hand), then read through lookups that hand out copies. Both are maps by key
// in ascending key order; storing a key that is already present keeps the record stored first.
// Everything runs on the user-interface thread.
#include <QString>

#include "reference/NutrientInfo.h"
#include "util/MeasureInfo.h"

// --- Filling -----------------------------------------------------------------------------------
// True when stored, false when the key was present already (the present record stays).
bool StoreMeasureInfo(const CMeasureInfo& measure);
void ClearMeasureInfoList();
bool StoreNutrientInfo(const CNutrientInfo& nutrient);
void ClearNutrientInfoList();

// --- Measures ----------------------------------------------------------------------------------
int GetMeasureCount();
// A copy of the measure of the key; the default record (key 0, type 0, factor -1.0) when absent.
CMeasureInfo GetMeasureInfo(int measureKey);
// The measure at a position in ascending key order; GetMeasureInfo(0) beyond the end.
CMeasureInfo GetMeasureInfoAt(int index);
// The measure that a typed text names: a number text is a measure key; otherwise the first
// measure, by key, whose name, or else abbreviated name, equals the trimmed text without regard
// to case; GetMeasureInfo(0) when none does.
CMeasureInfo FindMeasureInfo(const QString& text);

// --- Nutrients ---------------------------------------------------------------------------------
int GetNutrientCount();
// A copy of the definition of the key; the default definition (key -1) when absent.
CNutrientInfo GetNutrientInfo(int nutrientKey);
// GetNutrientInfo(nutrientKey).IsCalculated() without a copy of the record: asked for every
// value an item loads.
bool IsCalculatedNutrient(int nutrientKey);
bool HasNutrientInfo(int nutrientKey);
// The definition at a position in ascending key order; the default definition beyond the end.
CNutrientInfo GetNutrientInfoAt(int index);
// The first definition, by key, whose name equals the trimmed text without regard to case; the
// default definition when none does or the text is empty.
CNutrientInfo GetNutrientInfoByName(const QString& name);
