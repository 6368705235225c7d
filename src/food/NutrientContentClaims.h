#pragma once
// The nutrient content claims of a recipe (free, low, reduced, light, high, good source,
// more) for the 28 claim nutrients: which claim each nutrient qualifies for, from the recipe's
// values per serving and, for comparative claims, a reference recipe's values; which claim is
// chosen and shown per nutrient; the claim texts and the disclosure statement. Entries that
// differ from the computed defaults are stored in BaseFoodContentClaim under the recipe's key.
//
// The recipe is passed in wherever its values are read; every database look-up runs on the
// caller's connection, so that it sees the caller's transaction.
#include <QString>
#include <map>

#include "database/DaxConnectionFwd.h"
#include "reference/ClaimGroups.h"

class CBaseFoodInterface;
class CIProgressDisplay;

// The claim settings of one nutrient: one row of BaseFoodContentClaim.
struct ContentClaimEntry {
  int NutrientKey = -1;
  bool ShowClaim = false;
  int ContentClaimId = 0;         // 0: no claim; otherwise a key of the claim list
  double ReferenceAmount = -1.0;  // -1: none

  // A nutrient key, no shown entry without a claim, a reference amount of -1 or at least 0,
  // and a claim id the claim groups know (0 to 355).
  bool IsValid() const;
  bool operator==(const ContentClaimEntry&) const = default;
};

// The outcome of a nutrient's claim tests by claim group (1 free, 2 low, 3 reduced, 4 light,
// 5 the sugar and sodium group, 6 high, 7 good source, 8 more); all false to begin with.
// Positions outside 1 to 8 are ignored and read false.
class ClaimFlags {
 public:
  void Set(int group, bool value) {
    if (group >= 1 && group <= 8) Flags[group] = value;
  }
  bool Get(int group) const { return group >= 1 && group <= 8 && Flags[group]; }

 private:
  bool Flags[9] = {};
};

class CNutrientContentClaims {
 public:
  static constexpr int kClaimNutrientCount = 28;
  // The highest claim id of the claim groups (the last "more" wording).
  static constexpr int kHighestClaimId = 355;

  CNutrientContentClaims() = default;
  CNutrientContentClaims(const CNutrientContentClaims&) = default;
  CNutrientContentClaims& operator=(const CNutrientContentClaims&) = default;
  virtual ~CNutrientContentClaims() = default;

  // The claim nutrient at a place (0 to 27) of the fixed list; -1 outside it.
  static int GetClaimNutrientKey(int index);

  // ---- Entries (the setters make the nutrient's entry when it has none) ------------------------
  void SetShowClaim(int nutrientKey, bool show);
  void SetClaimId(int nutrientKey, int claimId);
  void SetReferenceAmount(int nutrientKey, double amount);
  // The entry's claim id (making the entry when there is none).
  int GetStoredClaimId(int nutrientKey);
  // The claim list's wording of the entry's claim id.
  QString GetClaimIdText(int nutrientKey) const;
  // The entry's reference amount; without an entry the reference recipe's value.
  double GetReferenceAmount(int nutrientKey) const;
  // True and a copy of the entry; false and a default entry when the nutrient has none.
  bool GetClaim(int nutrientKey, ContentClaimEntry& entry) const;
  int GetEntryCount() const { return static_cast<int>(Entries.size()); }
  void ClearEntries() { Entries.clear(); }

  bool GetHasSpecialProcessing() const { return HasSpecialProcessing; }
  void SetHasSpecialProcessing(bool special) { HasSpecialProcessing = special; }
  int GetReferenceRecipeKey() const { return ReferenceKey; }
  void SetReferenceRecipeKey(int key) { ReferenceKey = key; }
  QString GetReferenceRecipeName() const { return ReferenceName; }
  // -1 without a reference recipe; otherwise its value of the nutrient (0 for one it lacks).
  double GetReferenceValue(int nutrientKey) const;

  // ---- Evaluation ------------------------------------------------------------------------------
  // The claim id of the first of the nutrient's tests that the recipe passes (0 for none, and
  // for a nutrient outside the 28), with the flags of every test of the nutrient set to its
  // outcome. The caller starts with cleared flags.
  int GetClaimId(const CBaseFoodInterface& recipe, int nutrientKey, ClaimFlags& flags) const;
  // Whether the recipe still meets the claim group of the nutrient's stored claim, on a label
  // that takes claims (GetClaimsRefusal).
  bool IsClaimAllowed(const CBaseFoodInterface& recipe, int nutrientKey) const;
  // Why the recipe's label takes no nutrient content claim, or empty when it takes them. The
  // claims are the United States rules: they allow none on foods for infants and children under
  // 2 years (the infants label, and the combined child label with its infants column), and a
  // Canadian label does not follow them. A recipe without a label option takes them.
  static QString GetClaimsRefusal(const CBaseFoodInterface& recipe);
  // The answers of the sodium tests that the sodium claim lists depend on.
  SodiumClaimTests GetSodiumTests(const CBaseFoodInterface& recipe) const;
  // The wording of a claim for a nutrient ("sodium free", "low sodium", "good source of iron"...).
  static QString GetClaimText(int claimId, int nutrientKey);
  // One line "<nutrient>: <claim>\r\n" per shown, allowed claim in list order (none on a label
  // that takes no claims).
  QString GetClaimsText(const CBaseFoodInterface& recipe) const;
  // The disclosure that a claim must carry when fat, saturated fat, cholesterol or sodium
  // exceed their levels; empty when none does.
  static QString GetDisclosureStatement(const CBaseFoodInterface& item);
  // The texts of UClaimOtherInfo for a claim group and nutrient (both emptied first).
  static void GetClaimOtherInfo(const daxLayer::ConnectionPtr& conn, int claimGroupKey, int nutrientKey,
                                QString& rtfText, QString& reportText, QString& errorText);

  // ---- Life cycle ------------------------------------------------------------------------------
  // Adds an entry with the computed claim for each claim nutrient that has none.
  void RecomputeClaims(const CBaseFoodInterface& recipe);
  // Sets every claim nutrient's reference amount to the reference recipe's value.
  void ResetReferenceAmounts();
  // The recipe's stored entries, then the reference recipe's values (a failure there leaves
  // its text in the error text; the load still succeeds). 0, or 1.
  int LoadClaims(const daxLayer::ConnectionPtr& conn, const CBaseFoodInterface& recipe, QString& errorText,
                 CIProgressDisplay* progress);
  // Rewrites the recipe's rows: one per valid entry that differs from its computed default.
  int SaveClaims(const daxLayer::ConnectionPtr& conn, const CBaseFoodInterface& recipe, QString& errorText) const;
  // Loads the reference recipe on the connection and takes its name and values; false with a
  // reason when it cannot be found or loaded. Without a reference recipe every value is -1.
  bool LoadReferenceRecipe(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress);
  // Takes the name and claim nutrients' values of a reference recipe already at hand (the key
  // is the caller's to set); null sets every value to -1.
  void TakeReferenceValues(const CBaseFoodInterface* reference);
  // A reference key of -1 or above 0, at most 28 entries, and valid entries for the claim
  // nutrients.
  bool IsValid() const;

 private:
  ContentClaimEntry& EntryOf(int nutrientKey);
  bool IsDefaultEntry(const CBaseFoodInterface& recipe, const ContentClaimEntry& entry) const;

  bool HasSpecialProcessing = false;
  std::map<int, ContentClaimEntry> Entries;
  QString ReferenceName;
  int ReferenceKey = -1;
  std::map<int, double> ReferenceValues;
};
