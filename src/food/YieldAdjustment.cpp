/*
 * Keeps a recipe's three yield adjustments, tests them, turns them into nutrient losses and stores
 * them as rows of RecipeYieldAdjustment. CYieldAdjustment holds one member per kind and picks it
 * by type number; new values are tried on a separate object before they reach a member, and losses
 * come only from a member that is set and valid. Testing changes state: the base test clears what
 * it rejects and leaves a status that is handed out once. CYieldFactors stands apart and answers
 * lookups in its per-nutrient fractions.
 */
#include "food/YieldAdjustment.h"

#include "database/DaxLayer.h"
#include "database/PersistError.h"
#include "reference/ReferenceLists.h"

namespace {
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

constexpr int kReferenceMeasure = 8;  // stated losses are converted through this measure's factor
}  // namespace

// ---- CYield -------------------------------------------------------------------------------------

std::unique_ptr<CYield> CYield::Create(int type) {
  switch (type) {
    case 0:
      return std::make_unique<CMoistureYield>();
    case 1:
      return std::make_unique<CFatYield>();
    case 2:
      return std::make_unique<CProcessingYield>();
    default:
      return nullptr;
  }
}

// Takes the values untested and leaves Status alone; IsSet and IsValid judge them later.
void CYield::Set(int type, int adjustmentClass, double value, int measure) {
  AdjustmentType = type;
  AdjustmentClass = adjustmentClass;
  AdjustmentValue = value;
  AdjustmentMeasure = measure;
}

// The type goes with the rest, so IsSet is false afterwards.
void CYield::Clear() { Set(-1, -1, -1.0, -1); }

int CYield::TakeStatus() {
  const int status = Status;
  Status = 0;
  return status;
}

// A new adjustment has the value -1.0 and so is not set. A measure of -1 passes here; only IsValid
// refuses it.
bool CYield::IsSet() const {
  return AdjustmentType != -1 && AdjustmentClass != -1 && AdjustmentValue > 0.0 && AdjustmentMeasure != 0;
}

// An adjustment that is not set fails without being cleared and without a new status. A value of
// 120 with kPercent is set but out of range, so it is cleared and leaves status 4; 120 with
// measure 3 passes.
bool CYield::IsValid() {
  if (!IsSet()) return false;
  const bool valid = AdjustmentType >= 0 && AdjustmentType <= 3 && AdjustmentClass >= 0 && AdjustmentClass <= 2 &&
                     (AdjustmentMeasure >= 1 || AdjustmentMeasure == kPercent) &&
                     (AdjustmentMeasure != kPercent || (AdjustmentValue >= 0.0 && AdjustmentValue <= 100.0));
  if (valid) {
    Status = 0;
  } else {
    Clear();
    Status = 4;
  }
  return valid;
}

// The base test runs first, so status 2 means values that are valid but for their class. They are
// not cleared here: class 1 at 20 percent keeps its values and still answers false.
bool CProcessingYield::IsValid() {
  if (!CYield::IsValid()) return false;
  if (GetClass() != 0) {
    Status = 2;
    return false;
  }
  return true;
}

// 30 in a real measure becomes 60 for a factor of 2, while 30 percent stays 30. A negative factor
// is ignored.
void CYield::Scale(double factor) {
  if (AdjustmentClass == 0 && AdjustmentMeasure != kPercent && factor >= 0.0) AdjustmentValue *= factor;
}

bool CMoistureYield::AffectsNutrient(int key) const { return key == 23 || key == 1001; }

double CMoistureYield::ConvertLoss(double loss, int key, double) const { return key == 23 || key == 1001 ? loss : 0.0; }

bool CFatYield::AffectsNutrient(int key) const {
  return key == 0 || (key >= 17 && key <= 22) || key == 1001 || key == 1004 || key == 1005;
}

// The first group of keys takes nine times the loss, so -2 becomes -18; the second group takes the
// loss as it is, and other keys get 0.
double CFatYield::ConvertLoss(double loss, int key, double) const {
  if (key == 0 || key == 1004 || key == 1005 || key == 1015) return 9.0 * loss;
  if ((key >= 17 && key <= 21) || key == 1001) return loss;
  return 0.0;
}

int CYield::LoadFromDB(const daxLayer::ConnectionPtr& conn, int recipeKey) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT AdjustmentClass, AdjustmentMeasure, AdjustmentValue FROM RecipeYieldAdjustment "
                     "WHERE PrimaryKey = ? AND AdjustmentType = ?"),
      {recipeKey, GetType()});
  // Fields are replaced only when exactly one row is found; with none or several they keep what
  // they held. The values go in untested, and HasYield or IsValid judges them later.
  if (rs->RecordCount() == 1) {
    short adjustmentClass = -1;
    short measure = -1;
    double value = -1.0;
    daxLayer::GetField(rs, QStringLiteral("AdjustmentClass"), adjustmentClass, short(-1));
    daxLayer::GetField(rs, QStringLiteral("AdjustmentMeasure"), measure, short(-1));
    daxLayer::GetField(rs, QStringLiteral("AdjustmentValue"), value, -1.0);
    AdjustmentClass = adjustmentClass;
    AdjustmentMeasure = measure;
    AdjustmentValue = value;
  }
  return 0;
}

// Adds a row without looking for an older one; CYieldAdjustment::SaveToDB deletes the recipe's
// rows before it calls this.
int CYield::SaveToDB(const daxLayer::ConnectionPtr& conn, int recipeKey) const {
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("INSERT INTO RecipeYieldAdjustment (PrimaryKey, AdjustmentClass, "
                     "AdjustmentType, AdjustmentMeasure, AdjustmentValue) VALUES (?, ?, ?, ?, ?)"),
      {recipeKey, AdjustmentClass, AdjustmentType, AdjustmentMeasure, AdjustmentValue});
  return 0;
}

// ---- CYieldAdjustment -------------------------------------------------------------------------------

CYield* CYieldAdjustment::GetYield(int type) {
  // The pointer leads into this object, so it must not be deleted or outlive it.
  switch (type) {
    case 0:
      return &Moisture;
    case 1:
      return &Fat;
    case 2:
      return &Processing;
    default:
      return nullptr;
  }
}

const CYield* CYieldAdjustment::GetYield(int type) const { return const_cast<CYieldAdjustment*>(this)->GetYield(type); }

int CYieldAdjustment::SetYield(int type, int adjustmentClass, double value, int measure) {
  // The test runs on a separate object because a failing test can clear what it tests. Moisture at
  // 120 percent returns 4 and the member keeps its former values.
  std::unique_ptr<CYield> candidate = CYield::Create(type);
  if (!candidate) return 4;
  candidate->Set(type, adjustmentClass, value, measure);
  CYield* member = GetYield(type);
  // Values that are not set are stored too, which is how an adjustment is removed.
  if (!candidate->IsSet() || candidate->IsValid()) {
    member->Set(type, adjustmentClass, value, measure);
    return 0;
  }
  return candidate->TakeStatus();
}

// For an unknown type the three outputs stay as the caller left them.
void CYieldAdjustment::GetYieldValues(int type, int& adjustmentClass, double& value, int& measure) const {
  if (const CYield* member = GetYield(type)) {
    adjustmentClass = member->GetClass();
    value = member->GetValue();
    measure = member->GetMeasure();
  }
}

// Asking can clear the member, since IsValid clears values out of range; that is why the members
// are mutable.
bool CYieldAdjustment::HasYield(int type) const {
  CYield* member = const_cast<CYieldAdjustment*>(this)->GetYield(type);
  return member && member->IsSet() && member->IsValid();
}

bool CYieldAdjustment::HasYieldOfClass(int type, int adjustmentClass) const {
  return HasYield(type) && GetYield(type)->GetClass() == adjustmentClass;
}

void CYieldAdjustment::ClearYield(int type) {
  if (CYield* member = GetYield(type)) member->Clear();
}

// With an amount of 200, 10 percent of class 0 gives -20. For class 1, an amount of 60 in a weight
// of 100 with a target of 50 percent gives -20: 40 of the remaining 80 is half. Other combinations
// of class and measure give 0.
double CYieldAdjustment::ComputeLoss(int type, double amount, double weight) const {
  if (!HasYield(type) || amount < 0.0) return 0.0;
  const CYield& member = *GetYield(type);
  const double value = member.GetValue();
  double loss = 0.0;
  if (member.GetClass() == 0 && member.GetMeasure() == CYield::kPercent) {
    loss = -(amount * value / 100.0);
  } else if (member.GetClass() == 0) {
    loss = -(value * GetMeasureInfo(member.GetMeasure()).GetConversionFactor() /
             GetMeasureInfo(kReferenceMeasure).GetConversionFactor());
  } else if (member.GetClass() == 1 && member.GetMeasure() == CYield::kPercent) {
    // The loss that leaves the amount at value percent of the remaining weight.
    loss = -(value * weight - amount * 100.0) / (value - 100.0);
  }
  // The loss stops at the amount itself: a stated loss of 8 from an amount of 5 becomes -5.
  if (amount + loss < 0.0) loss = -amount;
  return loss;
}

// The amount is that of the adjusted nutrient, not of key, which only selects the conversion. Fat
// of 50 with a 10 percent loss gives -5, and -45 for key 0. An unknown type gives -1.0.
double CYieldAdjustment::ComputeConvertedLoss(int type, int key, double amount, double weight) const {
  const CYield* member = GetYield(type);
  return member ? member->ConvertLoss(ComputeLoss(type, amount, weight), key, amount) : -1.0;
}

void CYieldAdjustment::Scale(double factor) {
  for (int type = 0; type <= 2; ++type)
    if (HasYield(type)) GetYield(type)->Scale(factor);
}

// Adjustments that are not set count as valid. One the base test rejects is cleared on the way, so
// a second call no longer sees it.
bool CYieldAdjustment::IsValid() const {
  for (int type = 0; type <= 2; ++type) {
    CYield* member = const_cast<CYieldAdjustment*>(this)->GetYield(type);
    if (member->IsSet() && !member->IsValid()) return false;
  }
  return true;
}

int CYieldAdjustment::LoadFromDB2(const daxLayer::ConnectionPtr& conn, int recipeKey, QString& errorText) {
  const PersistBoundary boundary{
      .tag = "CYieldAdjustment::LoadFromDB2", .catchAll = "Unknown Error.", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    for (int type = 0; type <= 2; ++type) GetYield(type)->LoadFromDB(conn, recipeKey);
  });
}

int CYieldAdjustment::SaveToDB(const daxLayer::ConnectionPtr& conn, int recipeKey, QString& errorText) const {
  const PersistBoundary boundary{.tag = "CYieldAdjustment::SaveToDB", .catchAll = "", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    // Deleting first lets a removed adjustment vanish from the table and keeps one row per type,
    // which CYield::LoadFromDB needs to accept it.
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM RecipeYieldAdjustment WHERE PrimaryKey = ?"),
                                  {recipeKey});
    for (int type = 0; type <= 2; ++type)
      if (GetYield(type)->IsSet()) GetYield(type)->SaveToDB(conn, recipeKey);
  });
}

// ---- CYieldFactors ------------------------------------------------------------------------------------

namespace {
// Uses find because operator[] would insert missing keys and cannot be called on a const map.
double Lookup(const std::map<int, double>& map, int key, double fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

double CYieldFactors::GetMoistureLoss(int key) const { return Lookup(MoistureLoss, key, 0.0); }
double CYieldFactors::GetFatLoss(int key) const { return Lookup(FatLoss, key, 0.0); }
// A nutrient without its own entry takes the default fraction, where the other two kinds give 0.
double CYieldFactors::GetProcessingLoss(int key) const { return Lookup(ProcessingLoss, key, DefaultProcessingLoss); }

// Fractions of 0.2, 0.1 and 0.05 give 0.35. A sum of 1.1 gives 0 rather than being cut to 1.
double CYieldFactors::GetTotalLoss(int key) const {
  const double total = GetMoistureLoss(key) + GetFatLoss(key) + GetProcessingLoss(key);
  return total >= 0.0 && total <= 1.0 ? total : 0.0;
}

void CYieldFactors::Clear() {
  // The default must be reset with the maps, or it would still apply to each key they no longer
  // hold.
  DefaultProcessingLoss = 0.0;
  MoistureLoss.clear();
  FatLoss.clear();
  ProcessingLoss.clear();
}
