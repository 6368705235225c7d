/*
 * Classifies group keys by fixed ranges and picks export field keys by language. The results
 * depend on the arguments alone, and the three field key functions share one language switch, so
 * its fallback holds for them all.
 */
#include "util/GroupKeys.h"

#include "util/LabelLineInfo.h"

bool IsReservedGroupKey(int key) { return (key >= 1 && key <= 9) || key == 11 || (key >= 14 && key <= 199); }

bool IsAllergenGroup(int groupKey) { return (groupKey >= 401 && groupKey <= 408) || groupKey == kSesameGroupKey; }

bool IsAllergenNamedBySource(int groupKey) {
  return groupKey == kFishGroupKey || groupKey == kCrustaceanShellfishGroupKey || groupKey == kTreeNutsGroupKey;
}

namespace {
int ByLanguage(int language, int english, int french, int spanish) {
  switch (language) {
    case LanguageEnglish:
      return english;
    case LanguageFrench:
      return french;
    case LanguageSpanish:
      return spanish;
    default:
      return 10090;
  }
}
}  // namespace

// Arguments go English, French, Spanish; here the French key, 10077, is above the Spanish 10076,
// unlike in the two functions below.
int GetIngredientStatementFieldKey(int language) { return ByLanguage(language, 10075, 10077, 10076); }
int GetAllergenStatementFieldKey(int language) { return ByLanguage(language, 11004, 11005, 11006); }
int GetNutrientContentClaimFieldKey(int language) { return ByLanguage(language, 11020, 11021, 11022); }
