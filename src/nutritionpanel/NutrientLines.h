#pragma once
// The nutrient keys and line flags of the nutrient lines that panels lay out apart from the rest.
#include <cstdint>

namespace nutritionpanel {

inline constexpr int kTotalFat = 17;
inline constexpr int kSaturatedFat = 18;
inline constexpr int kTransFat = 21;
inline constexpr int kKilojoules = 129;

// Flags of a line (LabelLineInfo::GetFlags): it belongs to the calories block, or to the
// nutrient block.
inline constexpr std::uint32_t kCaloriesBlock = 0x100;
inline constexpr std::uint32_t kNutrientBlock = 0x200;

}  // namespace nutritionpanel
