/*
 * Keeps the ordered lines of a supplement panel and stores them with their blend items. Loading
 * reads the panel's rows, has the element functions build each line, adds the items below a blend
 * and sorts by stored order. Saving deletes the label's rows and writes the lines again, with list
 * positions as the new orders; a parent is written before its items because they need its key.
 * Merging and blend refreshing work on clones, so two lists do not share an element. Lines are
 * added only when not null, and the loops rely on that.
 */
#include "labeloptions/SupplementElementArray.h"

#include <QStringList>

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"

// ---- List operations -------------------------------------------------------------------------

CSupplementElement* CSupplementElementArray::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_elements[static_cast<size_t>(index)].get();
}

void CSupplementElementArray::Add(std::unique_ptr<CSupplementElement> element) {
  if (element) m_elements.push_back(std::move(element));
}

void CSupplementElementArray::InsertAt(int index, std::unique_ptr<CSupplementElement> element) {
  if (!element) return;
  if (index < 0 || index > GetCount()) index = GetCount();
  m_elements.insert(m_elements.begin() + index, std::move(element));
}

void CSupplementElementArray::InsertByOrder(std::unique_ptr<CSupplementElement> element) {
  if (!element) return;
  // The line goes before the first one with a greater order, after any of equal order. With orders
  // 0, 2, 2, 5 held, a new 2 lands at index 3.
  int at = 0;
  while (at < GetCount() && !element->IsOrderedBefore(*GetAt(at))) ++at;
  InsertAt(at, std::move(element));
}

void CSupplementElementArray::RemoveAt(int index) {
  if (index >= 0 && index < GetCount()) m_elements.erase(m_elements.begin() + index);
}

void CSupplementElementArray::RemoveOfType(int mask) {
  // Kinds are single bits, so mask 3 removes standard (1) and other (2) lines and leaves blends
  // (4). Mask 0 removes nothing, whereas for CopyOfType it means every kind.
  std::erase_if(m_elements, [mask](const auto& element) { return (element->GetSupplementTypeFlag() & mask) != 0; });
}

void CSupplementElementArray::AppendCopies(const CSupplementElementArray& other) {
  // Adding to the vector while looping over it would invalidate the loop's iterators, so a list is
  // not appended to itself. InsertCopiesByOrder and CopyOfType have the same guard for the same
  // reason.
  if (&other == this) return;
  for (const auto& element : other.m_elements) Add(element->Clone());
}

void CSupplementElementArray::InsertCopiesByOrder(const CSupplementElementArray& other) {
  if (&other == this) return;
  for (const auto& element : other.m_elements) InsertByOrder(element->Clone());
}

void CSupplementElementArray::CopyOfType(CSupplementElementArray& destination, int mask) const {
  if (&destination == this) return;
  // Matches are appended; what the destination already holds stays.
  for (const auto& element : m_elements)
    if (mask == 0 || (element->GetSupplementTypeFlag() & mask) != 0) destination.Add(element->Clone());
}

void CSupplementElementArray::CopyFrom(const CSupplementElementArray& other) {
  if (&other == this) return;
  RemoveAll();
  AppendCopies(other);
}

std::unique_ptr<CSupplementElementArray> CSupplementElementArray::Clone() const {
  // The copy is a plain CSupplementElementArray holding clones with the same keys. State that a
  // derived list adds does not go along.
  auto copy = std::make_unique<CSupplementElementArray>();
  copy->AppendCopies(*this);
  return copy;
}

// Replaces the kinds in the mask by lines of the source. Standard lines form the start of the
// result, taken from the source if the mask names them and from this list otherwise. For example,
// with mask 1, own other line B (order 1) and source lines S (standard, 0) and T (blend, 2) give
// S, B, T.
void CSupplementElementArray::MergeFrom(CSupplementElementArray& source, int mask) {
  if (&source == this) return;
  RemoveOfType(mask);
  // With nothing of its own left, the list takes over all lines of the source in their present
  // sequence, whatever their kind, and the source stays unchanged.
  if (m_elements.empty()) {
    AppendCopies(source);
    return;
  }
  const bool takeSourceStandard = (mask & SupplementNutrientStandard) != 0;
  CSupplementElementArray standard;
  CSupplementElementArray& standardFrom = takeSourceStandard ? source : *this;
  standardFrom.CopyOfType(standard, SupplementNutrientStandard);
  // The standard lines are taken out of the list they were copied from, or they would appear twice
  // in the result. When that list is the source, the caller's source loses them.
  standardFrom.RemoveOfType(SupplementNutrientStandard);

  CSupplementElementArray result;
  result.AppendCopies(standard);
  // Own lines are woven in by order among the standard lines, not simply put after them.
  result.InsertCopiesByOrder(*this);
  // If the standard lines are the source's, its other lines share their numbering and are placed
  // by order. Otherwise the source's lines go to the end whatever their order: own A (3) and
  // source X (0) with mask 2 give A, X.
  if (takeSourceStandard)
    result.InsertCopiesByOrder(source);
  else
    result.AppendCopies(source);
  m_elements = std::move(result.m_elements);
}

CSupplementElement* CSupplementElementArray::FindByIdentifier(int type, int key, int& index) const {
  for (int i = 0; i < GetCount(); ++i) {
    CSupplementElement* element = GetAt(i);
    const CSupplementIdentifier& id = element->GetIdentifier();
    if (id.IsSupplementNutrientLine()) {
      if (id.GetSupplementIdentifierKey() == key) {
        index = i;
        return element;
      }
    } else if (auto* blend = dynamic_cast<CSupplementBlend*>(element)) {
      if (type == SupplementBlend && id.GetSupplementIdentifierKey() == key) {
        index = i;
        return element;
      }
      if (type == SupplementBlendItem)
        if (CSupplementBlendItem* item = blend->FindItemByFoodlistItemKey(key)) {
          // For a blend item the index is that of its blend in this list, while the returned
          // element is the item inside it.
          index = i;
          return item;
        }
    }
  }
  index = -1;
  return nullptr;
}

CSupplementElement* CSupplementElementArray::FindByKey(int key) const {
  for (const auto& element : m_elements) {
    // A line is compared before its items, and its items before the next line. Unsaved elements
    // share key -1, so a search for -1 gives the first of them.
    if (element->GetKey() == key) return element.get();
    if (const auto* blend = dynamic_cast<const CSupplementBlend*>(element.get()))
      for (int j = 0; j < blend->GetItemCount(); ++j)
        if (blend->GetItem(j)->GetKey() == key) return blend->GetItem(j);
  }
  return nullptr;
}

void CSupplementElementArray::AssignNewKeys() {
  for (const auto& element : m_elements) {
    // Items get keys of their own as well, since they are stored as rows in the same table as the
    // lines. Nothing is looked up in the database here; a key already in use is dealt with when
    // the row is written.
    element->SetKey(tarq::CRandomKey::GetKey());
    if (const auto* blend = dynamic_cast<const CSupplementBlend*>(element.get()))
      for (int j = 0; j < blend->GetItemCount(); ++j) blend->GetItem(j)->SetKey(tarq::CRandomKey::GetKey());
  }
}

// Brings the items of each blend in line with the product's present ingredients, keeping what was
// set on items that can still be recognised. An ingredient is matched by its foodlist item key
// first, then by its food among items without such a key, and otherwise gets a new item.
void CSupplementElementArray::RefreshBlends(const std::vector<SupplementProductItem>& productItems) {
  CSupplementElementArray blends;
  // The loop runs over copies, so lines can be removed from or replaced in this list meanwhile,
  // and the old items stay available for matching.
  CopyOfType(blends, SupplementBlend);
  for (int b = 0; b < blends.GetCount(); ++b) {
    const auto& clone = static_cast<const CSupplementBlend&>(*blends.GetAt(b));
    const int foodKey = clone.GetIdentifierKey();
    const auto product = std::find_if(productItems.begin(), productItems.end(),
                                      [foodKey](const SupplementProductItem& item) { return item.FoodKey == foodKey; });
    int index = -1;
    FindByIdentifier(SupplementBlend, foodKey, index);
    // The product no longer contains the blend's food, so the line goes too.
    if (product == productItems.end()) {
      if (index >= 0) RemoveAt(index);
      continue;
    }
    // A product item without ingredients leaves the blend and its items as they are.
    if (product->Ingredients.empty() || index < 0) continue;

    auto refreshed = GetAt(index)->Clone();
    auto& blend = static_cast<CSupplementBlend&>(*refreshed);
    // The name, flags and descriptions of the blend are kept through the clone; only the items are
    // rebuilt, in the sequence of the ingredients. Old items without an ingredient drop out.
    blend.RemoveAllItems();
    for (const SupplementIngredient& ingredient : product->Ingredients) {
      if (ingredient.FoodKey < 0) continue;
      CSupplementBlendItem* kept = clone.FindItemByFoodlistItemKey(ingredient.ItemKey);
      if (!kept) {
        kept = clone.FindItemByBaseFoodKey(ingredient.FoodKey);
        // Setting the key marks the item in the working copy as used. If two ingredients have food
        // 7 and two old items of food 7 have key -1, the first ingredient takes the first item and
        // the second takes the other.
        if (kept) kept->SetIdentifierKey(ingredient.ItemKey);
      }
      std::unique_ptr<CSupplementBlendItem> item;
      if (kept) {
        // Clone of a blend item makes a CSupplementBlendItem, so the downcast holds; release
        // passes ownership on to the typed pointer.
        item.reset(static_cast<CSupplementBlendItem*>(kept->Clone().release()));
      } else {
        item = std::make_unique<CSupplementBlendItem>(ingredient.ItemKey, ingredient.FoodKey);
        // A new item needs the blend's food key as its parent, because its validity test asks for
        // a parent key above 0.
        item->SetParentBlendKey(foodKey);
      }
      blend.AddItem(std::move(item));
    }
    // Removing and inserting at the same index keeps the blend's place among the lines.
    RemoveAt(index);
    InsertAt(index, std::move(refreshed));
  }
}

// ---- Storage ---------------------------------------------------------------------------------

namespace {

const QString kItemTable = QStringLiteral("SupplementLabelItem");
const QString kItemKey = QStringLiteral("SupplementLabelItemKey");

// The columns of one SupplementLabelItem row, in the order written; a column a kind does not
// use is left out and stays NULL.
struct ItemRow {
  QStringList columns;
  QVariantList values;
  void Set(const char* column, const QVariant& value) {
    // Name and value are added together, so the two lists stay equally long and each placeholder
    // meets its own value.
    columns << QLatin1String(column);
    values << value;
  }
};

void InsertItemRow(const daxLayer::ConnectionPtr& conn, const ItemRow& row) {
  // The placeholders are made to the number of columns: three columns give ?,?,?. Values are
  // bound, not written into the text.
  const QString sql = QStringLiteral("INSERT INTO SupplementLabelItem (%1) VALUES (%2)")
                          .arg(row.columns.join(QLatin1Char(',')),
                               QStringList(row.columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
  daxLayer::ExecuteSQLnoResults(conn, sql, row.values);
}

// The rows under one parent (-1, or NULL as the older rows may hold it, for the panel's lines).
daxLayer::RecordsetPtr SelectChildRows(const daxLayer::ConnectionPtr& conn, int supplementLabelKey, int parentKey) {
  // In SQL an equals test does not match NULL, hence the separate condition for top lines. Neither
  // query sorts; the callers place the rows by their order value.
  if (parentKey == -1)
    return daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT * FROM SupplementLabelItem WHERE SupplementLabelKey=? AND "
                       "(SupplementLabelItemParentKey=? OR SupplementLabelItemParentKey IS NULL)"),
        {supplementLabelKey, parentKey});
  return daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT * FROM SupplementLabelItem WHERE SupplementLabelKey=? AND SupplementLabelItemParentKey=?"),
      {supplementLabelKey, parentKey});
}

// The one SupplementLabel row of a label: its key, -1 when it has none. Several rows (which the
// schema refuses) are an error, so that lines are never written under an undefined key.
int SupplementLabelKeyOf(const daxLayer::ConnectionPtr& conn, int labelKey) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT SupplementLabelKey FROM SupplementLabel WHERE PrimaryKey=?"), {labelKey});
  if (rs->RecordCount() > 1)
    throw daxLayer::CAPIException(
        QStringLiteral("%1 SupplementLabel rows for label %2. ").arg(rs->RecordCount()).arg(labelKey));
  // No row is a normal state: loading then yields no lines, and saving creates the row.
  if (rs->RecordCount() < 1) return -1;
  return daxLayer::FieldOr(rs, "SupplementLabelKey", -1);
}

}  // namespace

// Adds the stored lines to those already held, as nothing is cleared first. Returns 0 on success
// and 1 on failure; lines inserted before a failure stay in the list.
int CSupplementNutrientArray::LoadFromDB(const daxLayer::ConnectionPtr& conn, int labelKey, const CLabelOption& option,
                                         QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = "CSupplementNutrientArray::LoadFromDB;", .catchAll = "Unknown error. ", .adoErrors = false};
  if (labelKey < 0) {
    errorText += QStringLiteral("Invalid label key %1. ").arg(labelKey) + QLatin1String(kBoundary.tag);
    return 1;
  }
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&]() -> int {
    const int supplementLabelKey = SupplementLabelKeyOf(conn, labelKey);
    if (supplementLabelKey == -1) return 0;
    auto rs = SelectChildRows(conn, supplementLabelKey, -1);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      const int itemKey = daxLayer::FieldOr(rs, "SupplementLabelItemKey", -1);
      const int order = daxLayer::FieldOr(rs, "NutrientOrder", -1);
      const int nutrientKey = daxLayer::FieldOr(rs, "NutrientKey", -1);
      const int indentLevel = daxLayer::FieldOr(rs, "IndentLevel", -1);
      // The fallback -1 is resolved later by kind: a nutrient line then looks up the nutrient's
      // own unit, a blend takes grams.
      const short unit = daxLayer::FieldOr(rs, "UnitOfMeasureOverride", short(-1));
      const bool displayAsLinear = daxLayer::FieldOr(rs, "ShowLinearProprietaryBlend", false);
      const bool nameIsBold = daxLayer::FieldOr(rs, "NutrientNameIsBold", false);
      const int blendKey = daxLayer::FieldOr(rs, "BlendKey", -1);
      const short type = daxLayer::FieldOr(rs, "SupplementTypeFlag", short(-1));
      const QString blendName = daxLayer::FieldOr(rs, "BlendNameOverride", QString());
      const QString linearText = daxLayer::FieldOr(rs, "LinearTextOverride", QString());
      const bool spansAllColumns = daxLayer::FieldOr(rs, "LinearTextSpansAllColumns", false);
      // The fallback for both hide flags is false, although a newly built legacy line starts with
      // them true.
      const bool hideAmount = daxLayer::FieldOr(rs, "HideAmount", false);
      const bool hidePercentDV = daxLayer::FieldOr(rs, "HidePercentDV", false);

      auto element =
          CreateSupplementElement(itemKey, type, nutrientKey, order, blendKey, indentLevel, option, unit, hideAmount,
                                  hidePercentDV, displayAsLinear, nameIsBold, spansAllColumns, blendName, linearText);
      // A type outside the known kinds, such as the fallback -1, makes no element and the row is
      // skipped without an error. Type 0 is known and resolved by means of the option.
      if (!element) continue;
      if (auto* blend = dynamic_cast<CSupplementBlend*>(element.get()); blend && type == SupplementBlend) {
        // Items hang under the row key of the blend, not under its food key. The blend's
        // identifier is already filled, as the items need it for their parent key.
        auto items = SelectChildRows(conn, supplementLabelKey, itemKey);
        for (; !items->IsEOF(); items->MoveNext()) {
          CSupplementBlendItem* item = CreateSupplementBlendItem(
              *blend, daxLayer::FieldOr(items, "SupplementLabelItemKey", -1),
              daxLayer::FieldOr(items, "NutrientOrder", -1), daxLayer::FieldOr(items, "NutrientKey", -1),
              daxLayer::FieldOr(items, "BlendKey", -1), daxLayer::FieldOr(items, "SupplementTypeFlag", -1),
              daxLayer::FieldOr(items, "BlendNameOverride", QString()));
          // An item that is not valid comes back null and is left out; a failure to load
          // descriptions ends the whole load.
          if (item && item->LoadItemDescriptionsFromDB(conn, errorText)) return 1;
        }
      }
      // A blend is tested together with its items and the descriptions just loaded for them. The
      // line's own descriptions are read afterwards and have no part in this test.
      if (!element->IsValid()) continue;
      if (element->LoadItemDescriptionsFromDB(conn, errorText)) return 1;
      InsertByOrder(std::move(element));
    }
    return 0;
  });
}

void CSupplementNutrientArray::WriteElementRow(const daxLayer::ConnectionPtr& conn, CSupplementElement& element,
                                               int supplementLabelKey, int parentKey, int order) {
  const int kind = element.GetSupplementTypeFlag();
  const CSupplementIdentifier& id = element.GetIdentifier();
  // The row is built for a given key, because an insert under a new key learns that key only
  // inside the callback.
  auto rowFor = [&](int key) {
    ItemRow row;
    row.Set("SupplementLabelKey", supplementLabelKey);
    row.Set("SupplementLabelItemKey", key);
    row.Set("SupplementLabelItemParentKey", parentKey);
    row.Set("SupplementTypeFlag", kind);
    // The list position passed by SaveToDB is written, not the order stored in the element, so
    // gaps and equal orders vanish on saving.
    row.Set("NutrientOrder", order);
    row.Set("UnitOfMeasureOverride", element.GetUnitOfMeasureOverride());
    if (id.IsSupplementNutrientLine()) {
      row.Set("NutrientKey", id.GetSupplementIdentifierKey());
      row.Set("BlendKey", -1);
      // True for other and legacy lines; a legacy line goes on to the next block as well. A
      // standard line matches neither.
      if (const auto* other = dynamic_cast<const CSupplementNutrientOther*>(&element)) {
        row.Set("NutrientNameIsBold", other->GetNameIsBold() ? 1 : 0);
        row.Set("ShowLinearProprietaryBlend", 0);
      }
      if (const auto* legacy = dynamic_cast<const CSupplementLegacyNutrientOther*>(&element)) {
        row.Set("IndentLevel", legacy->GetIndentLevel());
        row.Set("HideAmount", legacy->GetHideAmount() ? 1 : 0);
        row.Set("HidePercentDV", legacy->GetHidePercentDV() ? 1 : 0);
      }
    } else if (const auto* blend = dynamic_cast<const CSupplementBlend*>(&element); blend && kind == SupplementBlend) {
      // Both columns receive the food key of the blend; loading takes it from BlendKey.
      row.Set("BlendKey", id.GetSupplementIdentifierKey());
      row.Set("NutrientKey", id.GetSupplementIdentifierKey());
      row.Set("ShowLinearProprietaryBlend", blend->GetDisplayAsLinearBlend() ? 1 : 0);
      row.Set("NutrientNameIsBold", blend->GetNameIsBold() ? 1 : 0);
      row.Set("BlendNameOverride", blend->GetBlendNameOverride());
      row.Set("LinearTextOverride", blend->GetLinearTextOverride());
      row.Set("LinearTextSpansAllColumns", blend->GetLinearTextSpansAllColumns() ? 1 : 0);
    } else if (const auto* item = dynamic_cast<const CSupplementBlendItem*>(&element)) {
      // For an item the same columns have another meaning: a blend of food 50 with foodlist item
      // 900 of food 12 gives a blend row 50 and 50, and an item row with NutrientKey 900 and
      // BlendKey 12. The parent blend key is not written, since loading takes it from the blend.
      row.Set("NutrientKey", id.GetSupplementIdentifierKey());
      row.Set("BlendKey", id.GetSupplementIdentifierBlendKey());
      row.Set("BlendNameOverride", item->GetNameOverride());
    }
    return row;
  };
  auto insertNew = [&] {
    // The element must learn its new key right away: its descriptions are saved under it, and a
    // blend's items use it as their parent key.
    element.SetKey(
        CPersist::InsertWithNewKey(conn, kItemTable, kItemKey, [&](int key) { InsertItemRow(conn, rowFor(key)); }));
  };
  if (element.GetKey() == -1 || GetForceNewKeys()) {
    insertNew();
    return;
  }
  // The element keeps its key unless another label's row holds it (an option copied without
  // new keys): the label's own rows are gone by now, so such a row is never this label's.
  const qsizetype errorsBefore = conn->Errors().size();
  try {
    // The savepoint encloses this one insert, and Release is reached only when the insert has
    // succeeded.
    daxLayer::CSavepoint savepoint(conn);
    InsertItemRow(conn, rowFor(element.GetKey()));
    savepoint.Release();
  } catch (const daxLayer::CAPIException&) {
    const auto& errors = conn->Errors();
    // Only a unique violation reported by this very insert leads to a new key. Comparing with the
    // earlier count keeps an older entry from being mistaken for it, and any other failure goes on
    // to the caller.
    if (errors.size() <= errorsBefore || !daxLayer::IsUniqueViolation(errors.last())) throw;
    // The collision is being handled, so its entry is taken off the connection's error list before
    // the second insert.
    conn->Errors().removeLast();
    insertNew();
  }
}

int CSupplementNutrientArray::SaveToDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = "CSupplementNutrientArray::SaveToDB; ", .catchAll = "Unknown error. ", .adoErrors = true};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&]() -> int {
    int supplementLabelKey = SupplementLabelKeyOf(conn, labelKey);
    if (supplementLabelKey == -1) {
      supplementLabelKey = CPersist::InsertWithNewKey(
          conn, QStringLiteral("SupplementLabel"), QStringLiteral("SupplementLabelKey"), [&](int key) {
            daxLayer::ExecuteSQLnoResults(
                conn, QStringLiteral("INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (?, ?)"),
                {key, labelKey});
          });
    } else {
      // The bridge rows go first, because they are found through the item rows that the next
      // statement deletes.
      daxLayer::ExecuteSQLnoResults(conn,
                                    QStringLiteral("DELETE FROM SupplementLabelItemDescriptionBridge WHERE "
                                                   "SupplementLabelItemKey IN (SELECT SupplementLabelItemKey FROM "
                                                   "SupplementLabelItem WHERE SupplementLabelKey=?)"),
                                    {supplementLabelKey});
      // Blend items carry the same SupplementLabelKey as the lines, so one statement removes both
      // levels.
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM SupplementLabelItem WHERE SupplementLabelKey=?"),
                                    {supplementLabelKey});
    }
    auto saveOne = [&](CSupplementElement& element, int parentKey, int order) {
      // The row comes before the descriptions, since writing it may give the element another key.
      WriteElementRow(conn, element, supplementLabelKey, parentKey, order);
      return element.SaveItemDescriptionsToDB(conn, errorText);
    };
    for (int i = 0; i < GetCount(); ++i) {
      CSupplementElement& element = *GetAt(i);
      if (saveOne(element, -1, i)) return 1;
      if (auto* blend = dynamic_cast<CSupplementBlend*>(&element))
        for (int j = 0; j < blend->GetItemCount(); ++j)
          if (saveOne(*blend->GetItem(j), element.GetKey(), j)) return 1;
    }
    // Cleared only after everything is written; after a failed save the flag stays set, and a
    // repeated save gives new keys again.
    SetForceNewKeys(false);
    return 0;
  });
}

bool CSupplementNutrientArray::IsValid() const {
  // An empty list is valid. A blend's test includes its items, so looking at the top lines is
  // enough.
  for (int i = 0; i < GetCount(); ++i)
    if (!GetAt(i)->IsValid()) return false;
  return true;
}
