/*
 * Judges which nutrient content claims a recipe's amounts support, and keeps, words, loads and
 * saves the claims chosen. GetClaimId holds the rules: it returns the first claim that passes and
 * flags each claim group that passes, and IsClaimAllowed checks a chosen claim against those
 * flags. Entries holds one record per nutrient, and ReferenceValues the amounts of the recipe that
 * "reduced", "light" and "more" compare with. LoadClaims fills both; RecomputeClaims then adds the
 * nutrients without an entry, so the reference values have to be in place before it runs.
 * SaveClaims writes only entries that differ from what would be computed.
 */
#include "food/NutrientContentClaims.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/DaxLayer.h"
#include "database/PersistError.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "labeloptions/LabelOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace {

// Calories have the key 0, so "no nutrient" has to be told by a negative key and never by 0.
constexpr int kCalories = 0, kProtein = 1, kFiber = 3, kSugars = 6, kTotalFat = 17, kSaturatedFat = 18, kTransFat = 21,
              kCholesterol = 22, kSodium = 60, kCaloriesFromFat = 1004;

// The order here is the order of the lines in GetClaimsText. The array's size is fixed by the
// class: with fewer keys than that, the rest would be filled with 0, which is the key of calories.
constexpr int kClaimNutrients[CNutrientContentClaims::kClaimNutrientCount] = {kCalories,
                                                                              kTotalFat,
                                                                              kSaturatedFat,
                                                                              kCholesterol,
                                                                              kSodium,
                                                                              kSugars,
                                                                              kProtein,
                                                                              kFiber,
                                                                              58,
                                                                              25,
                                                                              37,
                                                                              38,
                                                                              41,
                                                                              30,
                                                                              31,
                                                                              32,
                                                                              34,
                                                                              43,
                                                                              35,
                                                                              36,
                                                                              45,
                                                                              47,
                                                                              57,
                                                                              50,
                                                                              52,
                                                                              53,
                                                                              54,
                                                                              61};

// The good-source level of the nutrients claimed by level; the high level is twice it.
double GoodLevel(int nutrientKey) {
  switch (nutrientKey) {
    case kProtein:
      return 5;
    case kFiber:
      return 2.5;
    case 25:
      return 500;
    case 30:
      return 0.15;
    case 31:
      return 0.17;
    case 32:
      return 2;
    case 34:
      return 0.2;
    case 35:
      return 0.6;
    case 36:
      return 30;
    case 37:
      return 6;
    case 38:
    case 43:
    case 54:
      return 40;
    case 41:
      return 3;
    case 45:
      return 1;
    case 47:
    case 57:
      return 100;
    case 50:
      return 0.2;
    case 52:
      return 15;
    case 53:
      return 1.8;
    case 58:
      return 350;
    case 61:
      return 1.5;
    default:
      // No level: GetClaimId takes the negative value as "no claim by level" and returns before it
      // tests anything.
      return -1.0;
  }
}

// A negative amount means that none is known, while 0 is a known amount. Each rule asks this
// first, because a bare "at most" would pass for an unknown amount of -1.
bool Has(double value) { return value >= 0.0; }

// The rules' limits are read as they are written: "at most" and "at least" include the limit,
// "less than" and "more than" leave it out. Amounts are sums and products of decimals that binary
// fractions hold only nearly (12.8 + 19.6 + 7.6 is a little above 40, 0.3 - 0.1 a little below
// 0.2): a difference far below any stated digit is no difference, so an amount that reaches a
// limit through a recipe's sum is at the limit, on whichever side the binary remainder falls.
double Slack(double limit) { return 1e-9 * std::max(1.0, std::abs(limit)); }
// For a limit of 40 the slack is 0.00000004, so a sum of 40.00000001 is still at most 40. For
// limits below 1 the slack stays at 0.000000001.
bool AtMost(double amount, double limit) { return amount <= limit + Slack(limit); }
bool AtLeast(double amount, double limit) { return amount >= limit - Slack(limit); }
// Defined as the opposite of AtLeast, so exactly one of the two holds for known amounts. An amount
// of 4.9999999999 counts as 5 and is not less than 5; a direct comparison would let it be both.
bool LessThan(double amount, double limit) { return !AtLeast(amount, limit); }
bool MoreThan(double amount, double limit) { return !AtMost(amount, limit); }

// One claim test: the claim it gives (0 for none), the group flag it sets and its outcome.
struct ClaimTest {
  int claimId;
  int group;
  bool passed;
};

// The light rule of calories and total fat: half the reference fat, or, for a food that takes
// less than half its calories from fat, a third fewer calories than the reference (two thirds
// of them, compared in whole multiples so that exactly two thirds passes).
bool PassesLight(double calories, double caloriesFromFat, double fat, double referenceCalories, double referenceFat) {
  // Calories from fat decide which rule applies, so without them, or without calories or fat,
  // neither can be used. The reference amounts may be missing: each only closes its own way to
  // pass.
  if (!Has(calories) || !Has(caloriesFromFat) || !Has(fat)) return false;
  const bool halfFat = Has(referenceFat) && AtMost(fat, 0.5 * referenceFat);
  // With half or more of the calories from fat, only halving the fat counts. Example for the other
  // side: 200 calories with 60 from fat give 120 against 200, so fewer calories may count too;
  // against a reference of 300, 3 x 200 = 600 is at most 2 x 300 = 600, and the food passes.
  if (AtLeast(2.0 * caloriesFromFat, calories)) return halfFat;
  return halfFat || (Has(referenceCalories) && AtMost(3.0 * calories, 2.0 * referenceCalories));
}

// Loading a reference recipe loads its claims without their own reference recipe, so that
// recipes referring to each other load once.
int referenceDepth = 0;
// The destructor lowers the count on each way out, an exception included. A count left above 0
// would keep later calls of LoadClaims from loading a reference recipe.
struct ReferenceLoadScope {
  ReferenceLoadScope() { ++referenceDepth; }
  ~ReferenceLoadScope() { --referenceDepth; }
};

}  // namespace

// The gate for both directions: LoadClaims drops a row that fails it and SaveClaims does not write
// one. A claim that is shown must name a claim, and a reference amount is either exactly -1, for
// none, or 0 and above; -0.5 fails.
bool ContentClaimEntry::IsValid() const {
  return NutrientKey >= 0 && !(ShowClaim && ContentClaimId == 0) &&
         (ReferenceAmount == -1.0 || ReferenceAmount >= 0.0) && ContentClaimId >= 0 &&
         ContentClaimId <= CNutrientContentClaims::kHighestClaimId;
}

// An index out of range gives -1 and not 0, as 0 would name calories.
int CNutrientContentClaims::GetClaimNutrientKey(int index) {
  return index >= 0 && index < kClaimNutrientCount ? kClaimNutrients[index] : -1;
}

// ---- Entries ------------------------------------------------------------------------------------

ContentClaimEntry& CNutrientContentClaims::EntryOf(int nutrientKey) {
  // Finds or makes the entry, which is why the setters work before any claims are computed. An
  // entry made here counts as present, and RecomputeClaims then leaves that nutrient alone.
  auto it = Entries.find(nutrientKey);
  if (it == Entries.end()) {
    ContentClaimEntry entry;
    // The entry names its nutrient, so that a setting made before the claims were computed
    // does not leave an entry that is never valid.
    entry.NutrientKey = nutrientKey;
    it = Entries.emplace(nutrientKey, entry).first;
  }
  return it->second;
}

void CNutrientContentClaims::SetShowClaim(int nutrientKey, bool show) { EntryOf(nutrientKey).ShowClaim = show; }
void CNutrientContentClaims::SetClaimId(int nutrientKey, int claimId) { EntryOf(nutrientKey).ContentClaimId = claimId; }
void CNutrientContentClaims::SetReferenceAmount(int nutrientKey, double amount) {
  EntryOf(nutrientKey).ReferenceAmount = amount;
}
// Not a plain read: a nutrient without an entry gets one, for the reason that EntryOf adds it.
// GetClaim looks without adding.
int CNutrientContentClaims::GetStoredClaimId(int nutrientKey) { return EntryOf(nutrientKey).ContentClaimId; }

QString CNutrientContentClaims::GetClaimIdText(int nutrientKey) const {
  ContentClaimEntry entry;
  GetClaim(nutrientKey, entry);
  return ::GetClaimText(entry.ContentClaimId);
}

// An entry's own amount goes first, even when it is -1; the reference recipe is asked only for a
// nutrient that has no entry.
double CNutrientContentClaims::GetReferenceAmount(int nutrientKey) const {
  auto it = Entries.find(nutrientKey);
  return it != Entries.end() ? it->second.ReferenceAmount : GetReferenceValue(nutrientKey);
}

// The caller's entry is overwritten in both cases: without a stored one it becomes a default
// entry, so nothing from an earlier call stays in it and callers such as IsClaimAllowed can ignore
// the answer.
bool CNutrientContentClaims::GetClaim(int nutrientKey, ContentClaimEntry& entry) const {
  auto it = Entries.find(nutrientKey);
  if (it == Entries.end()) {
    entry = ContentClaimEntry();
    return false;
  }
  entry = it->second;
  return true;
}

// Without a reference recipe the answer is -1, which Has turns down, so no claim that compares can
// pass. With one, a nutrient that is not among the values taken counts as 0, which is a known
// amount.
double CNutrientContentClaims::GetReferenceValue(int nutrientKey) const {
  if (ReferenceKey == -1) return -1.0;
  auto it = ReferenceValues.find(nutrientKey);
  return it == ReferenceValues.end() ? 0.0 : it->second;
}

// ---- Evaluation -----------------------------------------------------------------------------------

int CNutrientContentClaims::GetClaimId(const CBaseFoodInterface& recipe, int nutrientKey, ClaimFlags& flags) const {
  auto value = [&recipe](int key) {
    bool stored = false;
    return recipe.GetNutrientValue(key, 1, stored);
  };
  auto reference = [this](int key) { return GetReferenceValue(key); };
  // Special processing bars the free and low claims of calories, total fat and saturated fat.
  // Their reduced and light claims, and the rules of the other nutrients, do not ask for it.
  const bool special = HasSpecialProcessing;
  // The order of the tests matters: the first that passes gives the claim, so the stronger wording
  // stands before the weaker one. The group flags do not depend on the order.
  std::vector<ClaimTest> tests;
  switch (nutrientKey) {
    case kCalories:
    case kTotalFat: {
      const double calories = value(kCalories), fat = value(kTotalFat);
      const double amount = nutrientKey == kCalories ? calories : fat;
      const double ref = reference(nutrientKey);
      const double freeLevel = nutrientKey == kCalories ? 5.0 : 0.5;
      const double lowLevel = nutrientKey == kCalories ? 40.0 : 3.0;
      // With 30 calories the free test fails (30 is not below 5) and the low test passes (at most
      // 40), so the claim is 52. Against a reference of 200 calories, the test of claim 100 passes
      // up to 150. The light test looks at calories and fat together, so it has the same outcome
      // for both nutrients.
      tests = {
          {2, 1, !special && Has(amount) && LessThan(amount, freeLevel)},
          {52, 2, !special && Has(amount) && AtMost(amount, lowLevel)},
          {100, 3, Has(amount) && Has(ref) && AtMost(amount, 0.75 * ref)},
          {150, 4, PassesLight(calories, value(kCaloriesFromFat), fat, reference(kCalories), reference(kTotalFat))}};
      break;
    }
    case kSaturatedFat: {
      // The free claim also needs the trans fat to be known and below 0.5; an unknown amount
      // closes it. The low claim does not ask for trans fat. Example of its second part: 0.9 g of
      // saturated fat gives 60 x 0.9 = 54, so the food needs at least 54 calories to pass.
      const double saturated = value(kSaturatedFat), trans = value(kTransFat), calories = value(kCalories);
      const double ref = reference(kSaturatedFat);
      // Low: at most 1 g, and at most 15 % of the calories from saturated fat (9 kcal a gram):
      // 9 x saturated <= 0.15 x calories, that is 60 x saturated <= calories.
      tests = {
          {2, 1, !special && Has(saturated) && Has(trans) && LessThan(saturated, 0.5) && LessThan(trans, 0.5)},
          {52, 2,
           !special && Has(saturated) && Has(calories) && AtMost(saturated, 1.0) && AtMost(60.0 * saturated, calories)},
          {100, 3, Has(saturated) && Has(ref) && AtMost(saturated, 0.75 * ref)}};
      break;
    }
    case kCholesterol: {
      const double cholesterol = value(kCholesterol), saturated = value(kSaturatedFat);
      const double ref = reference(kCholesterol);
      // Each cholesterol claim hangs on this: with more than 2 of saturated fat, or an unknown
      // amount, none passes, however little cholesterol there is.
      const bool lowSaturated = Has(saturated) && AtMost(saturated, 2.0);
      tests = {{2, 1, Has(cholesterol) && LessThan(cholesterol, 2.0) && lowSaturated},
               {52, 2, Has(cholesterol) && AtMost(cholesterol, 20.0) && lowSaturated},
               {100, 3, Has(cholesterol) && Has(ref) && AtMost(cholesterol, 0.75 * ref) && lowSaturated}};
      break;
    }
    case kSodium: {
      const double sodium = value(kSodium), calories = value(kCalories), fat = value(kTotalFat);
      const double ref = reference(kSodium);
      // Half the reference amount is also within three quarters of it, so where claims 150 and 156
      // pass, 100 has passed before them. They are thus never the claim returned here and count
      // through their group flag. With 150 of sodium against 400, the limits are 200 and 300: the
      // claim is 100, and groups 3 and 4 are both set.
      const bool half = Has(sodium) && Has(ref) && AtMost(sodium, 0.5 * ref);
      tests = {{2, 1, Has(sodium) && LessThan(sodium, 5.0)},
               {50, 2, Has(sodium) && AtMost(sodium, 35.0)},
               {52, 2, Has(sodium) && AtMost(sodium, 140.0)},
               {100, 3, Has(sodium) && Has(ref) && AtMost(sodium, 0.75 * ref)},
               {150, 4, Has(calories) && AtMost(calories, 40.0) && Has(fat) && AtMost(fat, 3.0) && half},
               {156, 4, half}};
      break;
    }
    case kSugars: {
      // The sugar claims count sugars alone: sugar alcohols are no sugars (they are declared
      // apart), so a food of 0.2 g of sugars is sugar free beside any amount of them.
      const double sugars = value(kSugars);
      const double ref = reference(kSugars);
      // The last test always passes and carries the claim 0: it opens group 5 for sugars at any
      // amount, even an unknown one, and leaves the claim found as it is.
      tests = {{2, 1, Has(sugars) && LessThan(sugars, 0.5)},
               {100, 3, Has(sugars) && Has(ref) && AtMost(sugars, 0.75 * ref)},
               {0, 5, true}};
      break;
    }
    default: {
      const double good = GoodLevel(nutrientKey);
      // Returns with the caller's flags untouched, so callers that want "not allowed" have to
      // start from fresh flags, as IsClaimAllowed does.
      if (good < 0.0) return 0;
      // The good level is 10 % of the daily value, the high level 20 %: a good source holds 10
      // to 19 %, both ends included. "More" (and every wording of its group) compares with the
      // reference recipe: at least 10 % of the daily value more than it, so none without one.
      const double high = 2.0 * good;
      // Protein has the good level 5 and the high level 10: 10 gives claim 250 and 7 gives 300.
      // With 1.5 in the reference, 7 is 5.5 more and sets group 8 as well. An amount that beats
      // the reference by the good level has reached that level itself, so 350 always follows a
      // passed 250 or 300 and counts only through its group.
      const double amount = value(nutrientKey);
      const double ref = reference(nutrientKey);
      tests = {{250, 6, Has(amount) && AtLeast(amount, high)},
               {300, 7, Has(amount) && AtLeast(amount, good) && LessThan(amount, high)},
               {350, 8, Has(amount) && Has(ref) && AtLeast(amount - ref, good)}};
      break;
    }
  }
  int claimId = 0;
  ClaimFlags outcome;
  // Tests may share a group, and it passes if one of them does; a later failure must not clear it.
  // Sodium of 30 without a reference fails claim 2 and passes 50 and 52: the claim is 50, and
  // group 2 is set.
  for (const ClaimTest& test : tests) {
    if (test.passed && claimId == 0) claimId = test.claimId;
    outcome.Set(test.group, outcome.Get(test.group) || test.passed);
  }
  // Only the groups that were tested are written, false ones too; other flags keep the caller's
  // values.
  for (const ClaimTest& test : tests) flags.Set(test.group, outcome.Get(test.group));
  return claimId;
}

namespace {

// The supplement panel of two columns of daily values, each for adults and children from 4
// years, for infants, or for children under 4 years.
constexpr int kSupplementFirstAudience = 1020, kSupplementSecondAudience = 1021;
constexpr int kAudienceInfants = 1, kAudienceChildrenUnder4 = 2;

// Whether the label is one for foods that children under 2 years eat: the infants label, the
// label for children 1 to 3 years, the combined one of both, and a supplement panel with a column
// for infants or for children under 4 years.
bool IsLabelForChildrenUnder2(const CLabelOption& option) {
  switch (option.GetLabelType()) {
    case LabelTypeChildToddlers:
    case LabelTypeChildInfants:
    case LabelTypeChildCombined:
      return true;
    case LabelTypeSupplementDualRecommendation:
      // One column for young children is enough, whichever of the two it is.
      for (const int audienceKey : {kSupplementFirstAudience, kSupplementSecondAudience}) {
        const int audience = option.GetEnumOption(audienceKey);
        if (audience == kAudienceInfants || audience == kAudienceChildrenUnder4) return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

// An empty text means that nothing stands against claims, and an item without a label option gets
// that answer. The country is asked first, so a Canadian label for infants is refused for its
// rules and not for the age.
QString CNutrientContentClaims::GetClaimsRefusal(const CBaseFoodInterface& recipe) {
  const CLabelOption* option = recipe.GetLabelOption();
  if (!option) return QString();
  if (option->GetCountry() == LabelCountryCanada)
    return QStringLiteral(
        "Nutrient content claims are made by the United States rules, which a Canadian label does not follow: "
        "no claim is made for this label.");
  if (!IsLabelForChildrenUnder2(*option)) return QString();
  if (option->GetLabelType() == LabelTypeChildToddlers)
    return QStringLiteral(
        "Nutrient content claims are not allowed on foods for infants and children under 2 years of age, whom the "
        "label for children 1 to 3 years includes: no claim is made for this label.");
  if (option->GetLabelType() == LabelTypeSupplementDualRecommendation)
    return QStringLiteral(
        "Nutrient content claims are not allowed on foods for infants and children under 2 years of age, whom a "
        "column of this label is for: no claim is made for this label.");
  return QStringLiteral(
      "Nutrient content claims are not allowed on foods for infants and children under 2 years of age: no claim is "
      "made for this label.");
}

// Runs the rules again on the recipe as it is now and compares groups, not claim ids: a chosen
// wording may differ from the one GetClaimId would pick and still hold if its group passes. A
// claim that belongs to no group is never allowed.
bool CNutrientContentClaims::IsClaimAllowed(const CBaseFoodInterface& recipe, int nutrientKey) const {
  if (!GetClaimsRefusal(recipe).isEmpty()) return false;
  ContentClaimEntry entry;
  GetClaim(nutrientKey, entry);
  ClaimFlags flags;
  GetClaimId(recipe, nutrientKey, flags);
  const int group = CNutrientContentClaimGroups().GetClaimGroup(entry.ContentClaimId, nutrientKey);
  return group != 0 && flags.Get(group);
}

// Uses the same limits as the sodium case of GetClaimId, at most 35 and at most half the
// reference. The two places have to change together, or the tests told here would differ from the
// claims allowed.
SodiumClaimTests CNutrientContentClaims::GetSodiumTests(const CBaseFoodInterface& recipe) const {
  bool stored = false;
  const double sodium = recipe.GetNutrientValue(kSodium, 1, stored);
  const double ref = GetReferenceValue(kSodium);
  return SodiumClaimTests{.veryLow = Has(sodium) && AtMost(sodium, 35.0),
                          .half = Has(sodium) && Has(ref) && AtMost(sodium, 0.5 * ref)};
}

QString CNutrientContentClaims::GetClaimText(int claimId, int nutrientKey) {
  const CClaimNutrientInfo info = GetClaimNutrientInfo(nutrientKey);
  QString name = info.GetName();
  // These claims take the nutrient's name in the singular; it matters only for names the reference
  // list marks as plural.
  const bool singular = claimId == 2 || claimId == 52 || claimId == 100 || claimId == 102 || claimId == 104;
  if (info.GetNameIsPlural() && singular) name = info.GetSingularName();
  const QString claim = ::GetClaimText(claimId);
  // Three word orders: the name before the claim, the claim by itself, and for the rest the claim
  // before the name. A new claim id falls into the last unless it is listed here.
  switch (claimId) {
    case 2:
    case 102:
    case 351:
    case 352:
      return name + QLatin1Char(' ') + claim;
    case 9:
    case 10:
    case 11:
    case 59:
    case 150:
    case 153:
    case 156:
    case 201:
    case 203:
    case 204:
    case 205:
      return claim;
    case 202:
      // For claim 202 sodium is called salt; the case then goes on into the usual order of claim
      // and name.
      if (nutrientKey == kSodium) name = QStringLiteral("salt");
      [[fallthrough]];
    default:
      return claim + QLatin1Char(' ') + name;
  }
}

// Entries are looked up directly, so that writing the text adds none. A shown claim is tested
// again before it is written: the recipe may have changed since it was chosen, and a claim that no
// longer passes is left out, though its entry stays.
QString CNutrientContentClaims::GetClaimsText(const CBaseFoodInterface& recipe) const {
  QString text;
  if (!GetClaimsRefusal(recipe).isEmpty()) return text;
  for (int key : kClaimNutrients) {
    auto it = Entries.find(key);
    if (it == Entries.end() || !it->second.ShowClaim || it->second.ContentClaimId == 0) continue;
    if (!IsClaimAllowed(recipe, key)) continue;
    text += GetNutrientInfo(key).GetName() + QStringLiteral(": ") + GetClaimText(it->second.ContentClaimId, key) +
            QStringLiteral("\r\n");
  }
  return text;
}

QString CNutrientContentClaims::GetDisclosureStatement(const CBaseFoodInterface& item) {
  struct Level {
    int key;
    double above;
  };
  // The amounts must be above these levels: 13 of total fat is not named, 13.1 is. An unknown
  // amount is negative and so is not named either.
  static constexpr Level kLevels[] = {{kTotalFat, 13}, {kSaturatedFat, 4}, {kCholesterol, 60}, {kSodium, 480}};
  QStringList names;
  for (const Level& level : kLevels) {
    bool stored = false;
    if (MoreThan(item.GetNutrientValue(level.key, 1, stored), level.above))
      names.append(GetNutrientInfo(level.key).GetName().toLower());
  }
  if (names.isEmpty()) return QString();
  QString joined;
  for (int i = 0; i < names.size(); ++i) {
    // The last name is joined by "and", the others by commas: "a", "a and b", "a, b and c".
    if (i > 0) joined += i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
    joined += names[i];
  }
  return QStringLiteral(
             "A disclosure statement is required as part of the claim - i.e.\"See nutrition information "
             "for ") +
         joined + QStringLiteral(" content\".");
}

// Both texts are emptied first, so a failure does not leave those of an earlier claim. The
// connection is checked before the query, which needs one.
void CNutrientContentClaims::GetClaimOtherInfo(const daxLayer::ConnectionPtr& conn, int claimGroupKey, int nutrientKey,
                                               QString& rtfText, QString& reportText, QString& errorText) {
  rtfText.clear();
  reportText.clear();
  if (!conn) {
    errorText = QStringLiteral("Failed to open connection to database");
    return;
  }
  const daxLayer::PersistBoundary boundary{
      .tag = " CNutrientContentClaims::GetClaimOtherInfo ", .catchAll = "Unknown error.", .adoErrors = false};
  daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT RTFOtherInfo, ReportOtherInfo FROM UClaimOtherInfo WHERE ClaimGroupKey = ? AND "
                       "NutrientKey = ?"),
        {claimGroupKey, nutrientKey});
    // No row for the pair is no error: the claim has nothing further to say, and both texts stay
    // empty.
    if (rs->RecordCount() < 1) return;
    daxLayer::GetField(rs, QStringLiteral("RTFOtherInfo"), rtfText, QString());
    daxLayer::GetField(rs, QStringLiteral("ReportOtherInfo"), reportText, QString());
  });
}

// ---- Life cycle -------------------------------------------------------------------------------------

void CNutrientContentClaims::RecomputeClaims(const CBaseFoodInterface& recipe) {
  for (int key : kClaimNutrients) {
    // An entry that exists, loaded or set by the user, is kept as it is, even when the recipe has
    // changed since. Only the gaps are filled, so calling this again does no harm to choices
    // already made.
    if (Entries.count(key)) continue;
    ContentClaimEntry entry;
    entry.NutrientKey = key;
    entry.ReferenceAmount = GetReferenceValue(key);
    ClaimFlags flags;
    entry.ContentClaimId = GetClaimId(recipe, key, flags);
    Entries.emplace(key, entry);
  }
}

// Replaces amounts that were set by hand, for each claim nutrient, and adds entries where there
// are none. Without a reference recipe the amounts become -1.
void CNutrientContentClaims::ResetReferenceAmounts() {
  for (int key : kClaimNutrients) EntryOf(key).ReferenceAmount = GetReferenceValue(key);
}

// An entry that tells nothing beyond what can be computed need not be stored. One that is shown
// always tells something, as showing it is a choice.
bool CNutrientContentClaims::IsDefaultEntry(const CBaseFoodInterface& recipe, const ContentClaimEntry& entry) const {
  if (entry.ShowClaim) return false;
  ClaimFlags flags;
  const bool computedClaim =
      entry.ContentClaimId == 0 || entry.ContentClaimId == GetClaimId(recipe, entry.NutrientKey, flags);
  // An exact comparison serves here, because RecomputeClaims and ResetReferenceAmounts copy the
  // reference value unchanged.
  const bool computedReference =
      entry.ReferenceAmount == -1.0 || entry.ReferenceAmount == GetReferenceValue(entry.NutrientKey);
  return computedClaim && computedReference;
}

int CNutrientContentClaims::LoadClaims(const daxLayer::ConnectionPtr& conn, const CBaseFoodInterface& recipe,
                                       QString& errorText, CIProgressDisplay* progress) {
  // Cleared before the read, so a load that fails does not leave another recipe's claims behind.
  Entries.clear();
  const daxLayer::PersistBoundary boundary{
      .tag = " CNutrientContentClaims::LoadClaims ", .catchAll = "Unknown error.", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT NutrientKey, ShowClaim, ContentClaimId, ReferenceAmount FROM BaseFoodContentClaim "
                       "WHERE PrimaryKey = ? ORDER BY NutrientKey"),
        {recipe.GetKey()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ContentClaimEntry entry;
      int show = 0;
      // The defaults of -1 for the nutrient and the claim are values that IsValid turns down, so a
      // row read with them is dropped below.
      daxLayer::GetField(rs, QStringLiteral("NutrientKey"), entry.NutrientKey, -1);
      daxLayer::GetField(rs, QStringLiteral("ShowClaim"), show, 0);
      daxLayer::GetField(rs, QStringLiteral("ContentClaimId"), entry.ContentClaimId, -1);
      daxLayer::GetField(rs, QStringLiteral("ReferenceAmount"), entry.ReferenceAmount, -1.0);
      entry.ShowClaim = show != 0;
      // The first valid row of a nutrient wins and later ones are ignored.
      if (entry.IsValid() && !Entries.count(entry.NutrientKey)) Entries.emplace(entry.NutrientKey, entry);
    }
    // Above depth 0 this recipe is itself being loaded as a reference. When A refers to B and B to
    // A, loading A loads B at depth 1, and B stops here instead of loading A again.
    if (referenceDepth == 0) LoadReferenceRecipe(conn, errorText, progress);
  });
}

// Deletes the recipe's rows and writes back those still needed, so an entry that has returned to
// its default loses its row. What counts as default depends on the reference values held now, so
// they should belong to the current reference recipe before saving.
int CNutrientContentClaims::SaveClaims(const daxLayer::ConnectionPtr& conn, const CBaseFoodInterface& recipe,
                                       QString& errorText) const {
  const daxLayer::PersistBoundary boundary{.tag = " CNutrientContentClaims::SaveClaims ", .catchAll = "Unknown error."};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodContentClaim WHERE PrimaryKey = ?"),
                                  {recipe.GetKey()});
    for (const auto& [key, entry] : Entries) {
      if (!entry.IsValid() || IsDefaultEntry(recipe, entry)) continue;
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO BaseFoodContentClaim (PrimaryKey, NutrientKey, ShowClaim, ContentClaimId, "
                         "ReferenceAmount) VALUES (?, ?, ?, ?, ?)"),
          {recipe.GetKey(), entry.NutrientKey, entry.ShowClaim ? 1 : 0, entry.ContentClaimId, entry.ReferenceAmount});
    }
  });
}

// The reference values are replaced only at the end: each return of false leaves those held
// before. A ReferenceKey of -1 is no failure; it goes straight to the end and sets the values to
// -1.
bool CNutrientContentClaims::LoadReferenceRecipe(const daxLayer::ConnectionPtr& conn, QString& errorText,
                                                 CIProgressDisplay* progress) {
  std::unique_ptr<CBaseFoodInterface> reference;
  if (ReferenceKey != -1) {
    if (!conn) {
      errorText = QStringLiteral("Failed to open connection to database");
      return false;
    }
    // Counts only rows of the recipe type, so a key that belongs to an ingredient is reported as
    // not found.
    const int found = daxLayer::ExecuteSQLwithResults(
                          conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ? AND Type = ?"),
                          {ReferenceKey, static_cast<int>(ObjRecipe)})
                          ->Value(0)
                          .toInt();
    if (found < 1) {
      errorText = QStringLiteral("Failed to find reference recipe with key: ") + QString::number(ReferenceKey);
      return false;
    }
    if (found > 1) {
      errorText = QStringLiteral("There are multiple reference recipes with key: ") + QString::number(ReferenceKey);
      return false;
    }
    // Has to live across the factory's load below, as that is where the reference recipe's own
    // claims are loaded.
    const ReferenceLoadScope scope;
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(ReferenceKey, 1, ObjRecipe);
    int status = FactoryNotRun;
    reference = factory.AllocAndLoadFromDB(key, false, conn, &status, progress);
    if (!reference) return false;
  }
  TakeReferenceValues(reference.get());
  return true;
}

// Copies the amounts, so the reference recipe can be freed afterwards. Only the claim nutrients
// are taken: a new rule that compares with another nutrient of the reference needs its key in
// kClaimNutrients, or GetReferenceValue would answer 0 for it.
void CNutrientContentClaims::TakeReferenceValues(const CBaseFoodInterface* reference) {
  if (reference) ReferenceName = reference->GetName(NameKindName);
  ReferenceValues.clear();
  for (int key : kClaimNutrients) {
    bool stored = false;
    ReferenceValues[key] = reference ? reference->GetNutrientValue(key, 1, stored) : -1.0;
  }
}

// The reference key is either -1, for none, or above 0. A claim nutrient without an entry is fine;
// one with an entry must pass the entry's own test.
bool CNutrientContentClaims::IsValid() const {
  if (ReferenceKey != -1 && ReferenceKey <= 0) return false;
  if (GetEntryCount() > kClaimNutrientCount) return false;
  for (int key : kClaimNutrients) {
    auto it = Entries.find(key);
    if (it != Entries.end() && !it->second.IsValid()) return false;
  }
  return true;
}
