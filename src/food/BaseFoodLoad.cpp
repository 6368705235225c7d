// Loading a base food: the main row through spRET_BaseFood, then every child table in a fixed
// order. A failing step ends the load with 1, its own text already in the error text.
#include "database/DaxLayer.h"
#include "database/PersistLabelRules.h"
#include "database/PersistReference.h"
#include "food/BaseFood.h"
#include "food/BaseFoodProcedures.h"
#include "food/BaseFoodReadAhead.h"
#include "labeloptions/LabelOption.h"

namespace {
using daxLayer::GetField;
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

// The item's property of the yield, or a new one (held in fresh until the caller adds it).
CBaseFoodProperty* PropertyToFill(const CBaseFood& item, int yieldKey, std::unique_ptr<CBaseFoodProperty>& fresh) {
  // A yield can turn up both in the properties rows and in several measures rows, so an existing
  // property is filled further instead of being doubled. In that case fresh stays empty, which
  // tells the caller that there is nothing to add.
  if (CBaseFoodProperty* property = item.GetProperty(yieldKey)) return property;
  fresh = std::make_unique<CBaseFoodProperty>();
  fresh->SetYieldKey(yieldKey);
  return fresh.get();
}
}  // namespace

// The key must be set beforehand, as it picks the rows. The main row comes first because the
// nutrient and glycemic index steps search by the nutrient reference number it brings. Nothing
// here undoes finished steps: after a 1 the item may hold a new main row beside older child data.
int CBaseFood::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay*) {
  if (!conn) {
    errorText = QStringLiteral("No database connection");
    return 1;
  }
  // Key 0 passes this test; whether it has a row is settled by LoadMainRow.
  if (GetKey() < 0) {
    errorText += QStringLiteral("Object key is invalid.");
    return 1;
  }
  // The two spRET_ names must be registered before the first GetSPCommand asks for them. Repeated
  // loads may call this again, since the registration runs once per process.
  basefood::RegisterBaseFoodProcedures();
  const PersistBoundary boundary{.tag = " CBaseFood::LoadFromDB ", .catchAll = "Unknown error in LoadFromDB"};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    if (LoadMainRow(conn, errorText) != 0) return 1;
    // The || chain stops at the first step that answers non-zero, so the order counts.
    // LoadMeasures adds to the yields that LoadProperties made, and LoadPageLayouts takes its
    // element type from the option that LoadLabelOption stored.
    if (LoadNutrientValues(conn, errorText) || LoadProperties(conn, errorText) || LoadMeasures(conn, errorText) ||
        LoadGroups(conn, errorText) || LoadGlycemicIndex(conn, errorText) || LoadLabelOption(conn, errorText) ||
        LoadPageLayouts(conn, errorText))
      return 1;
    if (AuditHandler.LoadAudits(conn, GetKey(), errorText) != 0) return 1;
    if (Barcode.Load(conn, GetKey(), errorText) != 0) return 1;
    // This can be tested only now, because both LoadProperties and LoadMeasures may create yields.
    if (!GetCurrentProperty()) {
      errorText += QStringLiteral("The item has no yield %1.").arg(GetYieldKey());
      return 1;
    }
    // The caller's amount is applied once every step has succeeded; a load that fails earlier
    // returns without applying it.
    SetAmount(amount);
    NoteNamedAsRead();
    return 0;
  });
}

int CBaseFood::LoadMainRow(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  auto command = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_BaseFood"));
  command->AppendParameter(QStringLiteral("@intPK"), GetKey());
  auto rs = command->Execute();
  if (rs->IsEOF()) {
    errorText += QStringLiteral("PrimaryKey not found");
    return 1;
  }
  // These starting values equal the defaults passed to GetField below. The two dates start from
  // the item's own dates instead, because their reads pass no default.
  QString name, userCode, memo, commonName;
  int refNum = -1, product = -1, supplier = -1, tarqCode = -1, usdaCode = -1, owner = -1, statementKey = -1;
  short type = -1;
  SYSTEMTIME created = CreateDate, modified = ModifyDate;
  // A value of the row that does not read is said with the item's name, read before it.
  const daxLayer::CUnreadValuesOfItem unread([&] {
    // The lambda holds name by reference, so its text follows what has been read so far: key 12
    // gives "the item 12" before the name is read and "the item 12 (Bread)" after it. The name
    // goes in with the last arg call, so a "%1" inside a name is left as it is.
    return name.isEmpty() ? QStringLiteral("the item %1").arg(GetKey())
                          : QStringLiteral("the item %1 (%2)").arg(GetKey()).arg(name);
  });
  GetField(rs, QStringLiteral("Name"), name, QString());
  GetField(rs, QStringLiteral("NutrientRefNum"), refNum, -1);
  GetField(rs, QStringLiteral("ProductKey"), product, -1);
  GetField(rs, QStringLiteral("SupplierKey"), supplier, -1);
  GetField(rs, QStringLiteral("BaseFoodType"), type, short(-1));
  GetField(rs, QStringLiteral("TarqCode"), tarqCode, -1);
  GetField(rs, QStringLiteral("USDACode"), usdaCode, -1);
  GetField(rs, QStringLiteral("UserCode"), userCode, QString());
  GetField(rs, QStringLiteral("Memo"), memo, QString());
  GetField(rs, QStringLiteral("CreateDate"), created);
  GetField(rs, QStringLiteral("ModifyDate"), modified);
  GetField(rs, QStringLiteral("OwnerId"), owner, -1);
  GetField(rs, QStringLiteral("CommonName"), commonName, QString());
  GetField(rs, QStringLiteral("IngStmtKey"), statementKey, -1);
  // The item is changed only after all columns have been read into locals, so an exception from
  // one of the reads leaves its old values in place instead of a mixture of two rows.
  SetKey(GetKey());
  SetName(name);
  SetNutrientRefNum(refNum);
  SetProductKey(product);
  SetSupplierKey(supplier);
  SetKeyType(type);
  SetTarqCode(tarqCode);
  SetUSDACode(usdaCode);
  SetUserCode(userCode);
  SetMemo(memo);
  SetCreateDate(created);
  SetModifyDate(modified);
  SetOwnerId(owner);
  SetCommonName(commonName);
  // The statement key is not a plain field of the item: it is handed on to load the statement
  // itself, and any non-zero result of that becomes 1.
  return LoadIngredientStatementInfo(conn, statementKey, errorText) == 0 ? 0 : 1;
}

int CBaseFood::LoadIngredientStatementInfo(const daxLayer::ConnectionPtr& conn, int statementKey, QString& errorText) {
  // A missing key was read as -1, so an item without a statement counts as loaded and no query is
  // made.
  if (statementKey < 1) return 0;
  IngredientStatement.SetIngStmtKey(statementKey);
  // The statement's load empties the text it is given; the caller's text stays.
  QString statementError;
  const int result = IngredientStatement.LoadFromDB(conn, statementError);
  // The text is added whatever the result is, so a remark from a load that succeeded reaches the
  // caller too.
  errorText += statementError;
  return result;
}

// Nutrients are found by the nutrient reference number, not by the item's key, so LoadMainRow must
// have set it before.
int CBaseFood::LoadNutrientValues(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (!NutrientList) return 1;
  return CPersist::LoadNutrients(conn, errorText, *NutrientList, GetNutrientRefNum(), IsTarqItem());
}

// Each row fills one yield: its cooked yield, then its price. One bad row ends the load, while the
// yields added from earlier rows stay in the item.
int CBaseFood::LoadProperties(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CBaseFood::LoadProperties ", .catchAll = "Unknown error", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto command = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_BaseFoodProperties"));
    command->AppendParameter(QStringLiteral("@intPK"), GetKey());
    auto rs = command->Execute();
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int yieldKey = -1;
      GetField(rs, QStringLiteral("YieldKey"), yieldKey, -1);
      // Yield keys start at 1, and a missing key, read as -1, is refused here as well. The message
      // replaces the text gathered so far.
      if (yieldKey < 1) {
        errorText = QStringLiteral("YieldKey less than 1 not allowed");
        return 1;
      }
      std::unique_ptr<CBaseFoodProperty> fresh;
      CBaseFoodProperty* property = PropertyToFill(*this, yieldKey, fresh);
      // Yield 1 takes no percentages from the row. For the others mind the order: refuse is read
      // first, but CCookedYield takes cooked first, so 80 cooked and 10 refuse become
      // CCookedYield(80, 10).
      if (yieldKey != 1) {
        short refuse = -1, cooked = -1;
        GetField(rs, QStringLiteral("PercentRefuse"), refuse, short(-1));
        GetField(rs, QStringLiteral("CookedYield"), cooked, short(-1));
        const CCookedYield cookedYield(cooked, refuse);
        if (!cookedYield.IsValid()) {
          errorText = QStringLiteral("Percent Yield is not valid. Database possibly invalid.");
          return 1;
        }
        property->SetCookedYield(cookedYield);
      }
      // A price needs all three columns. Cost 2.5, quantity 100 and measure key 5 give CCost(100,
      // 5, 2.5, true); a missing cost stays -1 and gives an empty CCost. SetCost runs in both
      // cases, so a property that already existed loses its former price.
      double cost = -1.0, quantity = -1.0;
      int measureKey = -1;
      GetField(rs, QStringLiteral("Cost"), cost, -1.0);
      GetField(rs, QStringLiteral("Quantity"), quantity, -1.0);
      GetField(rs, QStringLiteral("MeasureKey"), measureKey, -1);
      // A price of 0 is a price (the item costs nothing), as the user entered and the save stored it.
      property->SetCost(cost >= 0.0 && quantity > 0.0 && measureKey > 0 ? CCost(quantity, measureKey, cost, true)
                                                                        : CCost());
      // A new property joins the item only when completely filled; the error returns above drop it
      // together with fresh.
      if (fresh) AddProperty(fresh);
    }
    return 0;
  });
}

int CBaseFood::LoadMeasures(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::LoadMeasures ", .catchAll = "Unknown error in BaseFood", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::MeasuresStatement().each, {GetKey()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int yieldKey = -1, measureKey = -1;
      double quantity = -1.0, weight = -1.0;
      bool userAdded = false;
      GetField(rs, QStringLiteral("YieldKey"), yieldKey, -1);
      GetField(rs, QStringLiteral("Quantity"), quantity, -1.0);
      GetField(rs, QStringLiteral("MeasureKey"), measureKey, -1);
      GetField(rs, QStringLiteral("Weight"), weight, -1.0);
      GetField(rs, QStringLiteral("UserAdded"), userAdded, false);
      std::unique_ptr<CBaseFoodProperty> fresh;
      // A yield without a properties row is created here by its first measure; its next row finds
      // that property and adds to it.
      CBaseFoodProperty* property = PropertyToFill(*this, yieldKey, fresh);
      // A row without a usable amount adds no measure, yet its yield is still created below. The
      // weight is not tested, since a stand-alone unit may have none (-1.0).
      if (quantity > 0.0 && measureKey > 0) property->AddMeasure(quantity, measureKey, weight, userAdded);
      if (fresh && !AddProperty(fresh)) {
        errorText += QStringLiteral("PutBaseFoodProperty failed. ");
        return 1;
      }
    }
    return 0;
  });
}

int CBaseFood::LoadGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::LoadGroups ", .catchAll = "Unknown error in LoadGroups", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    // Emptied first, so that a membership deleted from the database does not survive a reload.
    Groups.Clear();
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::GroupsStatement().each, {GetKey()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int groupKey = -1;
      GetField(rs, QStringLiteral("GroupKey"), groupKey, -1);
      SetGroupMembership(groupKey, true);
    }
  });
}

// Brings a single membership up to date and leaves the other groups alone, unlike LoadGroups,
// which rebuilds them all.
int CBaseFood::LoadGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::LoadGroupsOne ", .catchAll = "Unknown error in LoadGroupsOne", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"),
        {GetKey(), groupKey});
    // COUNT(*) without grouping yields one row even when nothing matches, so no IsEOF test is
    // needed. A count of 0 takes the item out of the group.
    SetGroupMembership(groupKey, rs->Value(0).toInt() > 0);
  });
}

int CBaseFood::LoadGlycemicIndex(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::LoadGlycemicIndex ", .catchAll = "Unknown error in LoadGlycemicIndex", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::GlycemicIndexStatement().each, {GetNutrientRefNum()});
    // Without a row the item keeps the index it had; a row with an empty value sets -1.0.
    if (rs->IsEOF()) return;
    double index = -1.0;
    GetField(rs, QStringLiteral("GlycemicIndex"), index, -1.0);
    SetGlycemicIndex(index);
  });
}

int CBaseFood::LoadLabelOption(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  // Other kinds of item have no label option, which counts as success.
  if (GetObjectType() != ObjRecipe && GetObjectType() != ObjLabel) return 0;
  if (GetKey() < 0) return 1;
  const PersistBoundary boundary{.tag = "CLabelOption::LoadFromDB",
                                 .catchAll = "Unknown error in LoadFromDB",
                                 .replacing = true,
                                 .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    int country = 0, labelType = 1;
    // Country and label type decide which option object is created, so they must be read before
    // the option can load its own rows.
    if (CPersist::LoadLabelOptionRules(conn, GetKey(), country, labelType, errorText) != 0) return 1;
    std::unique_ptr<CLabelOption> option = CreateLabelOption(country, labelType);
    // The option reads its own rows; until they are stored it keeps its defaults.
    if (!option || option->LoadFromDB(conn, GetKey(), errorText) != 0) return 1;
    // Handed over only after its load succeeded; on failure the item keeps the option it had.
    SetLabelOption(std::move(option));
    return 0;
  });
}

int CBaseFood::LoadPageLayouts(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.catchAll = "Unknown error in BaseFood", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::PageLayoutCountStatement().each, {GetKey()});
    // No stored rows means no layout list at all, not a default page.
    if (rs->Value(0).toInt() == 0) {
      SetPageLayouts(nullptr);
      return 0;
    }
    // The stored rows update a full default page of the option's element type.
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    // An item without a label option uses element type 0. The defaults must exist before
    // LoadFromDB, which works on them.
    layouts->CreateDefaultObjects(LabelOption ? LabelOption->GetLabelElementType() : 0);
    if (layouts->LoadFromDB(conn, GetKey(), errorText) != 0) return 1;
    // As with the label option, a failed load discards the new list and leaves the item's former
    // layouts.
    SetPageLayouts(std::move(layouts));
    return 0;
  });
}
