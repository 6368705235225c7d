#pragma once
// What the "Select all Records" search of an export needs to know of the selected fields: with
// blanks allowed every item is found; otherwise only items that have a value for the user code,
// cost, ingredient statement or notes fields the export writes. The item search takes them as
// they are.
#include "food/ExportSearchFlags.h"

using SearchFieldFlags = ExportSearchFlags;
