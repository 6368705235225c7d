#pragma once
// The nutrients-to-view files that View > Nutrients to View offers: the ".nut" files of the
// folder that the NutrientFilesFolderPath setting names (when it names one), then those of the
// user's own nutrient files folder, each folder's by name. They answer the commands 56232 and
// on, in that order; a folder that cannot be read lists nothing.
#include <vector>

#include "frame/ReportMenuEntries.h"

class CTARQApp;

namespace frame {

std::vector<NutrientFileEntry> ListNutrientFiles(const CTARQApp& app);

}  // namespace frame
