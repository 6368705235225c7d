/*
 * Loads, copies, checks and saves a label together with its product items, each of which wraps a
 * food. A load reads the base food, then the LabelItem rows, and last refreshes the supplement
 * blends from the recipes now in memory. A row that does not become an item sets m_incomplete,
 * which Copy passes on and which makes SaveToDB refuse. A save checks the items in memory first,
 * then in one transaction writes the base food, settles the item keys, deletes the old item rows,
 * inserts the new ones and writes the keywords.
 */
#include "label/Label.h"

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/Transaction.h"
#include "food/Foodlist.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"

#include <set>

namespace {
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

// Runs the steps of a save in one transaction (a savepoint inside the caller's): a failure
// status or a failure raised rolls everything back.
template <class F>
int InTransaction(const daxLayer::ConnectionPtr& conn, QString& errorText, const char* tag, F&& work) {
  // The boundary encloses the transaction, so an exception from work() first unwinds the
  // uncommitted transaction and only then reaches RunPersist, which turns it into error text and a
  // status.
  const PersistBoundary boundary{.tag = tag, .savepoint = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    daxLayer::CTransaction transaction(conn);
    const int r = work();
    // Only status 0 commits. Any other status leaves the scope uncommitted, so a step must return
    // nonzero to have its writes undone.
    if (r == 0) transaction.Commit();
    return r;
  });
}
// The items of a product (and the ingredients of those that are foodlists) as the refresh of
// supplement blends reads them.
std::vector<SupplementProductItem> ProductItems(const CFoodlist* product) {
  // A null product, such as an item whose food is not a foodlist, gives an empty list. An
  // ingredient without a loaded food is still listed, with -1 as its food key, so positions and
  // counts match the recipe.
  std::vector<SupplementProductItem> items;
  if (!product) return items;
  for (int i = 0; i < product->GetItemCount(); ++i) {
    const CFoodlistItem* item = product->GetItem(i);
    SupplementProductItem entry;
    entry.FoodKey = item->GetKey();
    if (const CFoodlist* inner = item->GetFoodlist())
      for (int j = 0; j < inner->GetItemCount(); ++j) {
        const CFoodlistItem* ingredient = inner->GetItem(j);
        entry.Ingredients.push_back({ingredient->GetItemKey(), ingredient->GetFood() ? ingredient->GetKey() : -1});
      }
    items.push_back(std::move(entry));
  }
  return items;
}
}  // namespace

CLabel::CLabel(int key, int yieldKey, int type) : CBaseFood(key, yieldKey, type) {}

// Frees the items while the base food part, with its option and page, still exists.
CLabel::~CLabel() { DeleteAllLabelItems(); }

// The caller owns the returned pointer, since release() gives up the unique_ptr. Clone always
// builds a CLabel, so the cast finds one.
CLabelInterface* CLabel::CloneLabel() const {
  std::unique_ptr<CBaseFoodInterface> clone = Clone();
  return dynamic_cast<CLabel*>(clone.release());
}

// The copy starts with the same key, yield key and type as this label; Copy then brings over the
// base food part, the incomplete flag and clones of the items.
std::unique_ptr<CBaseFoodInterface> CLabel::Clone() const {
  const ObjectKey key = GetObjectKey();
  auto copy = std::make_unique<CLabel>(key.GetKey(), key.GetYieldKey(), key.GetType());
  copy->Initialize();
  copy->Copy(*this);
  return copy;
}

bool CLabel::Copy(const CBaseFoodInterface& source) {
  // The type is tested before the base copy, so a source that is not a label leaves this one
  // untouched.
  const auto* other = dynamic_cast<const CLabel*>(&source);
  if (!other || !CBaseFood::Copy(source)) return false;
  // A copy of a partly loaded label lacks the same products, so it must refuse to save as well.
  m_incomplete = other->m_incomplete;
  return CopyLabelItems(*other);
}

bool CLabel::IsValid() {
  if (GetLabelItemCount() == 0) {
    ErrorTextRef() += QStringLiteral("Label has no items. ");
    // Run only for the reasons it reports; without items the answer is false whatever the base
    // food says.
    CBaseFood::IsValid();
    return false;
  }
  return CBaseFood::IsValid();
}

int CLabel::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                       CIProgressDisplay* progress) {
  errorText.clear();
  try {
    // A base food that fails to load ends the call here, before LoadLabelItems replaces the
    // present items.
    if (const int status = CBaseFood::LoadFromDB(amount, conn, errorText, progress)) return status;
    const int status = LoadLabelItems(conn, errorText, progress);
    // Blends are refreshed even when status is not 0, because the items loaded before the failure
    // stay in the label. This has to follow the item load, as ProductItems reads the loaded
    // recipes.
    for (int i = 0; i < GetLabelItemCount(); ++i) {
      CLabelItemInterface* item = GetLabelItem(i);
      if (CLabelOption* option = item->GetLabelOption())
        option->GetSupplementArray().RefreshBlends(
            ProductItems(item->GetFood() ? item->GetFood()->AsFoodlist() : nullptr));
    }
    return status;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  } catch (...) {
    errorText += QStringLiteral("Unknown error in label");
  }
  return 1;
}

int CLabel::LoadLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  errorText.clear();
  DeleteAllLabelItems();
  m_incomplete = false;
  const PersistBoundary boundary{.tag = " CLabel::LoadLabelItems ", .catchAll = "Unknown error."};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs =
        daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM LabelItem WHERE LabelKey = ?"), {GetKey()});
    // No rows is a good load with status 0. The 5 is only a starting value that each row's own
    // load overwrites.
    int status = rs->RecordCount() == 0 ? 0 : 5;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      auto item = std::make_unique<CLabelItem>(-1, -1, 0);
      item->Initialize();
      int itemKey = -1, foodKey = -1, foodType = -1, measureKey = -1, displayOrder = -1;
      bool overrideRecipe = false, hideGramWeight = false;
      double quantity = -1.0;
      daxLayer::GetField(rs, QStringLiteral("LabelItemKey"), itemKey, -1);
      daxLayer::GetField(rs, QStringLiteral("BaseFoodKey"), foodKey, -1);
      daxLayer::GetField(rs, QStringLiteral("BaseFoodType"), foodType, -1);
      daxLayer::GetField(rs, QStringLiteral("OverrideRecipeSettings"), overrideRecipe, false);
      daxLayer::GetField(rs, QStringLiteral("HideServingSizeGramWeight"), hideGramWeight, false);
      daxLayer::GetField(rs, QStringLiteral("Quantity"), quantity, -1.0);
      daxLayer::GetField(rs, QStringLiteral("MeasureKey"), measureKey, -1);
      daxLayer::GetField(rs, QStringLiteral("DisplayOrder"), displayOrder, -1);
      // The key and the amount have to be set before item->LoadFromDB, which is handed
      // item->GetAmount() and has no other source here for which food to read.
      item->SetObjectKey(ObjectKey(foodKey, 1, foodType));
      item->SetItemKey(itemKey);
      item->SetOverrideRecipeSettings(overrideRecipe);
      item->SetHideServingSizeGramWeight(hideGramWeight);
      item->SetAmountQuantity(quantity);
      item->SetAmountMeasureKey(measureKey);
      item->SetDisplayOrder(displayOrder);

      QString itemError;
      status = item->LoadFromDB(item->GetAmount(), conn, itemError, progress);
      // The item load answers 0 without a food when the recipe could not be read (a key no
      // longer in the database among them): that product is lost, not loaded.
      if (status == 0 && !item->GetFood()) status = 4;
      if (status != 0) errorText += itemError;
      if (status == 4) {
        errorText += QStringLiteral("The recipe %1 of a label product could not be loaded. ").arg(foodKey);
        m_incomplete = true;
        return 4;
      }
      // A rejected row is skipped and the load goes on. The flag has to remember it, because the
      // next row overwrites status.
      if (status != 0 || !item->IsValid()) {
        m_incomplete = true;
        continue;
      }
      // An item whose stored measure is not allowed stays in the list after DeleteFood, so code
      // that walks the items must allow for a null GetFood(), as LoadFromDB and
      // CheckItemsBeforeSave do.
      if (!item->IsMeasureAllowed(item->GetAmountMeasure())) item->DeleteFood();
      // Taken before the move, which empties item; from then on the list owns the object.
      CLabelItemInterface* added = item.get();
      AddLabelItem(std::move(item));
      QString languageError;
      // A failure here ends the load with the item already in the list. The label is marked
      // incomplete, so a save cannot replace the stored serving texts with missing ones.
      if (const int s = added->LoadLanguage(conn, GetKey(), itemKey, languageError)) {
        errorText += languageError;
        m_incomplete = true;
        return s;
      }
      added->ScaleToServing();
    }
    return status;
  });
}

// One failed item does not stop the others from being reloaded; it only turns the result into 1.
// An exception does stop the loop, and the method's tag is added to the text in that case alone.
int CLabel::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  errorText.clear();
  try {
    int result = 0;
    for (int i = 0; i < GetLabelItemCount(); ++i) {
      CLabelItemInterface* item = GetLabelItem(i);
      const CQuantityMeasure serving(item->GetServingGramWeightValue(), 8);
      if (item->LoadFromDB(serving, conn, errorText, progress) != 0) {
        errorText += QStringLiteral("Refresh failed");
        result = 1;
      }
    }
    return result;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ");
  }
  errorText += QStringLiteral(" CLabel::Refresh ");
  return 1;
}

// An item key of 0 passes, since MakeItemKeysUnique replaces it later, while -1 is refused. The
// food test matters because SaveLabelItems reads the object type through GetFood() without testing
// it again.
bool CLabel::CheckItemsBeforeSave(QString& errorText) const {
  for (int i = 0; i < GetLabelItemCount(); ++i) {
    const CLabelItemInterface* item = GetLabelItem(i);
    if (item->GetItemKey() < 0 || item->GetKey() < 0) {
      errorText += QStringLiteral("Label base food item key is undefined. ");
      return false;
    }
    if (!item->GetFood() || item->GetFood()->GetObjectType() == 0) {
      errorText += QStringLiteral("Label base food item's object type is undefined. ");
      return false;
    }
  }
  return true;
}

void CLabel::MakeItemKeysUnique(const daxLayer::ConnectionPtr& conn) {
  std::set<int> taken;
  for (int i = 0; i < GetLabelItemCount(); ++i) {
    CLabelItemInterface* item = GetLabelItem(i);
    int key = item->GetItemKey();
    // With item keys 12, 12 and 0, the first keeps 12 if no other label uses it, the second finds
    // 12 in taken, and the third is not positive, so the last two get new keys.
    bool fresh = key <= 0 || taken.count(key) > 0;
    if (!fresh) {
      // This label's own rows are left out of the count. They are still stored at this point, and
      // counting them would give every item a new key on each save.
      auto rs = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT COUNT(*) FROM LabelItem WHERE LabelItemKey = ? AND LabelKey <> ?"),
          {key, GetKey()});
      fresh = rs->Value(0).toInt() > 0;
    }
    // Keys handed out in this pass are not in the table yet, so each draw is also compared with
    // taken.
    while (fresh) {
      key = CPersist::NewRandomKey(conn, QStringLiteral("LabelItem"), QStringLiteral("LabelItemKey"));
      fresh = taken.count(key) > 0;
    }
    item->SetItemKey(key);
    taken.insert(key);
  }
}

int CLabel::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  errorText.clear();
  if (!conn) {
    errorText += QStringLiteral("No database connection");
    return 1;
  }
  if (m_incomplete) {
    errorText +=
        QStringLiteral("Invalid Label One or more of its products could not be loaded; saving would delete them. ");
    return 1;
  }
  // These tests come before the transaction, so a label refused here has not touched the database.
  if (!IsValid()) {
    errorText += QStringLiteral("Invalid Label ") + GetErrorText();
    return 1;
  }
  if (!CheckItemsBeforeSave(errorText)) return 1;
  return InTransaction(conn, errorText, "CLabel::SaveToDB;", [&]() -> int {
    if (const int s = CBaseFood::SaveToDB(conn, errorText, mode)) return s;
    // Keys are settled before the delete and the insert, because the item rows and their language
    // rows must carry the same final key.
    MakeItemKeysUnique(conn);
    if (RemoveLabelItems(conn, errorText)) return 1;
    if (SaveLabelItems(conn, errorText, 0)) return 1;
    if (SaveKeywords(conn, errorText, mode)) return 1;
    return 0;
  });
}

// The language rows go first: the second delete finds them through the LabelItem rows, which must
// therefore still exist.
int CLabel::RemoveLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CLabel::RemoveLabelItems ", .adoBeforeTag = false};
  return RunPersist(conn, errorText, boundary, [&] {
    daxLayer::DeleteFromTable(conn, GetKey(), QStringLiteral("LabelItemLanguage"), QStringLiteral("LabelKey"));
    // Rows of this label's items stamped with another label's key (data of before) go too.
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("DELETE FROM LabelItemLanguage WHERE PrimaryKey IN (SELECT "
                                                 "LabelItemKey FROM LabelItem WHERE LabelKey = ?)"),
                                  {GetKey()});
    daxLayer::DeleteFromTable(conn, GetKey(), QStringLiteral("LabelItem"), QStringLiteral("LabelKey"));
  });
}

// Inserts only, so the old rows must be gone, or an item that keeps its key would meet its own
// stored row. The items are checked again because this method can also be called without SaveToDB.
int CLabel::SaveLabelItems(const daxLayer::ConnectionPtr& conn, QString& errorText, int) {
  const PersistBoundary boundary{.tag = " CLabel::SaveLabelItems", .catchAll = "Unknown error."};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    if (!CheckItemsBeforeSave(errorText)) return 1;
    for (int i = 0; i < GetLabelItemCount(); ++i) {
      CLabelItemInterface* item = GetLabelItem(i);
      const CQuantityMeasure amount = item->GetAmount();
      // The item's own hide flag is stored, not the answer of GetHideServingSizeGramWeight(),
      // which the text methods use.
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO LabelItem (LabelItemKey, LabelKey, BaseFoodKey, BaseFoodType, "
                         "OverrideRecipeSettings, HideServingSizeGramWeight, Quantity, MeasureKey, DisplayOrder) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {item->GetItemKey(), GetKey(), item->GetKey(), item->GetFood()->GetObjectType(),
           item->GetOverrideRecipeSettings() ? 1 : 0, item->GetOwnHideServingSizeGramWeight() ? 1 : 0,
           amount.GetQuantity(), amount.GetMeasureKey(), item->GetDisplayOrder()});
      // The first failure ends the loop; within SaveToDB that rolls back the rows already
      // inserted.
      if (const int s = item->SaveLanguage(conn, GetKey(), item->GetItemKey(), errorText)) return s;
    }
    return 0;
  });
}

// Adds the hide flag and the item test to FormatItemServingValue, which formats the weight whether
// hidden or not.
QString CLabel::FormatItemServingWeight(int itemIndex, bool inParentheses) const {
  const CLabelItemInterface* item = GetLabelItem(itemIndex);
  if (!item || item->GetHideServingSizeGramWeight()) return QString();
  return FormatItemServingValue(itemIndex, inParentheses);
}
