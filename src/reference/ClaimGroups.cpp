/*
 * Maps claim keys to claim groups and groups back to the claim keys they offer, both depending on
 * the nutrient. GetClaimGroup classifies a key by ranges, while GetGroupClaimIds appends explicit
 * lists to the caller's key list, some of them only when a sodium test passed. The two tables are
 * written out separately, so a change in one does not reach the other. Neither keeps any state.
 */
#include "reference/ClaimGroups.h"

#include <initializer_list>

#include "util/LongVector.h"

namespace {

// These are nutrient keys, numbered apart from the claim keys: 6 as a nutrient is sugars, while 6
// as a claim key falls in group 1 for calories.
constexpr int kCalories = 0, kTotalFat = 17, kSaturatedFat = 18, kCholesterol = 22, kSodium = 60, kSugars = 6;

// A claim key is in a set of single keys and inclusive ranges.
struct Range {
  int first, last;
};
bool In(int key, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (key >= r.first && key <= r.last) return true;
  return false;
}

void AddAll(CLongVector& keys, std::initializer_list<int> claimKeys) {
  for (int k : claimKeys) keys.AddUnique(k);
}

}  // namespace

// The nutrient is chosen first because the same claim key can count for one nutrient and not for
// another: key 53 is in group 2 for calories (52 to 56) but gives 0 for total fat, whose ranges
// skip it.
int CNutrientContentClaimGroups::GetClaimGroup(int claimKey, int nutrientKey) const {
  const int k = claimKey;
  switch (nutrientKey) {
    case kCalories:
      if (In(k, {{1, 8}})) return 1;
      if (In(k, {{52, 56}})) return 2;
      if (In(k, {{100, 105}})) return 3;
      if (In(k, {{150, 150}, {153, 153}})) return 4;
      return 0;
    case kTotalFat:
      if (In(k, {{1, 5}, {7, 10}})) return 1;
      if (In(k, {{52, 52}, {54, 57}, {59, 59}})) return 2;
      if (In(k, {{100, 102}, {104, 106}})) return 3;
      if (In(k, {{150, 150}, {153, 153}})) return 4;
      return 0;
    case kSaturatedFat:
    case kCholesterol:
      if (In(k, {{1, 8}})) return 1;
      if (In(k, {{52, 52}, {54, 57}})) return 2;
      if (In(k, {{100, 102}, {104, 106}})) return 3;
      return 0;
    case kSodium:
      if (In(k, {{1, 8}, {11, 11}})) return 1;
      if (In(k, {{50, 52}, {54, 55}, {57, 57}})) return 2;
      if (In(k, {{100, 102}, {104, 106}})) return 3;
      if (In(k, {{151, 151}, {154, 154}, {156, 156}})) return 4;
      if (In(k, {{201, 203}})) return 5;
      return 0;
    case kSugars:
      if (In(k, {{1, 8}, {12, 12}})) return 1;
      if (In(k, {{100, 102}, {104, 106}})) return 3;
      if (In(k, {{202, 202}, {204, 205}})) return 5;
      return 0;
    // Any nutrient without a case of its own gets the full ranges, whether or not
    // IsOtherClaimNutrient knows it. Groups 6 to 8 come only from here: key 251 gives 6 for
    // nutrient 25 but 0 for sodium.
    default:
      if (In(k, {{1, 12}})) return 1;
      if (In(k, {{50, 59}})) return 2;
      if (In(k, {{100, 106}})) return 3;
      if (In(k, {{150, 156}})) return 4;
      if (In(k, {{200, 205}})) return 5;
      if (In(k, {{250, 252}})) return 6;
      if (In(k, {{300, 302}})) return 7;
      if (In(k, {{350, 355}})) return 8;
      return 0;
  }
}

namespace {
// The 22 claim nutrients besides calories, fats, cholesterol, sodium and sugars.
bool IsOtherClaimNutrient(int key) {
  switch (key) {
    case 1:
    case 3:
    case 58:
    case 25:
    case 37:
    case 38:
    case 41:
    case 30:
    case 31:
    case 32:
    case 34:
    case 43:
    case 35:
    case 36:
    case 45:
    case 47:
    case 57:
    case 50:
    case 52:
    case 53:
    case 54:
    case 61:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool CNutrientContentClaimGroups::GetGroupClaimIds(const SodiumClaimTests& sodium, int group, int nutrientKey,
                                                   CLongVector& keys) const {
  const int n = nutrientKey;
  switch (group) {
    case 1:
      // The written order is the order in which the keys are added, so 2 comes ahead of 1 on
      // purpose of the list; sorting it would change what the caller receives.
      if (n == kCalories || n == kSaturatedFat || n == kCholesterol)
        AddAll(keys, {2, 1, 3, 4, 5, 6, 7, 8});
      else if (n == kSugars)
        AddAll(keys, {2, 1, 3, 4, 5, 6, 7, 8, 12});
      else if (n == kTotalFat)
        AddAll(keys, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10});
      else if (n == kSodium)
        AddAll(keys, {2, 1, 3, 4, 5, 6, 7, 8, 11});
      break;
    case 2:
      if (n == kCalories)
        AddAll(keys, {52, 53, 54, 55, 56});
      else if (n == kTotalFat)
        AddAll(keys, {52, 56, 57, 54, 55, 59});
      else if (n == kSaturatedFat || n == kCholesterol)
        AddAll(keys, {52, 56, 57, 54, 55});
      else if (n == kSodium) {
        AddAll(keys, {52, 57, 54, 55});
        // Keys 50 and 51 are offered only after the very-low test, though GetClaimGroup puts them
        // in group 2 without looking at it.
        if (sodium.veryLow) AddAll(keys, {50, 51});
      }
      break;
    case 3:
      if (n == kCalories)
        AddAll(keys, {100, 101, 102, 103, 104, 105});
      else if (n == kSugars || n == kTotalFat || n == kSaturatedFat || n == kCholesterol || n == kSodium)
        AddAll(keys, {100, 101, 102, 106, 104, 105});
      break;
    case 4:
      if (n == kCalories || n == kTotalFat)
        AddAll(keys, {150, 153});
      else if (n == kSodium) {
        AddAll(keys, {151, 154});
        if (sodium.half) AddAll(keys, {156});
      }
      break;
    case 5:
      if (n == kSugars)
        AddAll(keys, {202, 204, 205});
      else if (n == kSodium) {
        AddAll(keys, {152, 155});
        // The position matters: with the test passed an empty list becomes 152, 155, 156, 201,
        // 202, 203, and without it 156 is left out.
        if (sodium.half) AddAll(keys, {156});
        AddAll(keys, {201, 202, 203});
      }
      break;
    case 6:
      if (IsOtherClaimNutrient(n)) AddAll(keys, {250, 251, 252});
      break;
    case 7:
      if (IsOtherClaimNutrient(n)) AddAll(keys, {300, 301, 302});
      break;
    case 8:
      if (IsOtherClaimNutrient(n)) AddAll(keys, {350, 351, 352, 353, 354, 355});
      break;
    default:
      break;
  }
  // Keys that were in the list before the call count too, so pass an empty list to learn whether
  // the group offers anything.
  return keys.GetCount() > 0;
}
