#pragma once
// The ordered, owning list of the supplement elements of one label (the lines of its
// "Supplement Facts" panel in panel order), and the array a label option holds, which stores
// the list in SupplementLabel and SupplementLabelItem.
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "labeloptions/SupplementElement.h"

class CLabelOption;

// One ingredient of a product's food, as the refresh of blends needs it.
struct SupplementIngredient {
  int ItemKey = -1;  // the foodlist item's key
  int FoodKey = -1;  // the key of the item's food; -1 when the item has none
};

// One item of a label's product (a foodlist) as the refresh of blends needs it: the key of its
// food and, when that food is a foodlist, its ingredients in list order.
struct SupplementProductItem {
  int FoodKey = -1;
  std::vector<SupplementIngredient> Ingredients;
};

class CSupplementElementArray {
 public:
  CSupplementElementArray() = default;
  virtual ~CSupplementElementArray() = default;
  CSupplementElementArray(const CSupplementElementArray&) = delete;
  CSupplementElementArray& operator=(const CSupplementElementArray&) = delete;

  int GetCount() const { return static_cast<int>(m_elements.size()); }
  // Null outside 0 .. count - 1.
  CSupplementElement* GetAt(int index) const;
  void Add(std::unique_ptr<CSupplementElement> element);
  // An index outside 0 .. count appends.
  void InsertAt(int index, std::unique_ptr<CSupplementElement> element);
  // Before the first element of a greater order, so equal orders keep their arrival order.
  void InsertByOrder(std::unique_ptr<CSupplementElement> element);
  void RemoveAt(int index);
  void RemoveAll() { m_elements.clear(); }
  // Removes every element whose kind has a bit of the mask.
  void RemoveOfType(int mask);
  void AppendCopies(const CSupplementElementArray& other);
  void InsertCopiesByOrder(const CSupplementElementArray& other);
  // Appends to the destination clones of the elements whose kind has a bit of the mask (0: all).
  void CopyOfType(CSupplementElementArray& destination, int mask) const;
  // Replaces the elements by clones of the other's; the force-new-keys flag stays.
  void CopyFrom(const CSupplementElementArray& other);
  std::unique_ptr<CSupplementElementArray> Clone() const;
  // Replaces the elements of the mask by the source's, keeping the standard lines first.
  void MergeFrom(CSupplementElementArray& source, int mask);
  // A nutrient line by its key (whatever type is asked), a blend by its food key (type 4) or a
  // blend item by its foodlist item key (type 16, with its blend's index); null and -1 when
  // nothing matches.
  CSupplementElement* FindByIdentifier(int type, int key, int& index) const;
  // The first element, or blend item, whose own key is the key.
  CSupplementElement* FindByKey(int key) const;
  // A new random key for every element and blend item.
  void AssignNewKeys();
  // Keeps the blends in step with the ingredients of their foods, after the product's items
  // are loaded: a blend whose food left the product goes, items of ingredients that left go,
  // new ingredients come as new items in the food's order.
  void RefreshBlends(const std::vector<SupplementProductItem>& productItems);

  bool GetForceNewKeys() const { return m_forceNewKeys; }
  void SetForceNewKeys(bool on) { m_forceNewKeys = on; }

 private:
  bool m_forceNewKeys = false;
  std::vector<std::unique_ptr<CSupplementElement>> m_elements;
};

// The array a label option holds, with its storage.
class CSupplementNutrientArray : public CSupplementElementArray {
 public:
  // Adds the stored lines of the label to the array (by their stored order); a label without
  // supplement rows adds nothing. 0, or 1 with the failure appended to errorText.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int labelKey, const CLabelOption& option, QString& errorText);
  // Replaces the stored lines of the label by the array's: every line and blend item under its
  // key (a new one, or every one when new keys are forced), orders 0, 1, ... among siblings,
  // and the description references. 0, or 1 with the failure appended to errorText.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText);
  // Inserts one SupplementLabelItem row of the element (giving it a key when it needs one).
  void WriteElementRow(const daxLayer::ConnectionPtr& conn, CSupplementElement& element, int supplementLabelKey,
                       int parentKey, int order);
  // Every element valid.
  bool IsValid() const;
};
