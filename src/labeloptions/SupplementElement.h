#pragma once
// The lines of a "Supplement Facts" panel that a supplement label option holds: the element
// base (its kind and what it stands for) and the owning, ordered array of elements.
#include <memory>
#include <vector>

// Kind of a supplement facts line; single bits so that kinds combine into masks.
enum SupplementTypeFlag : int {
  SupplementNutrientStandard = 1,
  SupplementNutrientOther = 2,
  SupplementBlend = 4,
  SupplementBlendItem = 16,
  SupplementLegacyNutrientOther = 256,
};

// What a line stands for: its kind, a key (nutrient, blend food or blend item) and, for a blend
// item, the key of the item's food.
class CSupplementIdentifier {
 public:
  CSupplementIdentifier() = default;
  CSupplementIdentifier(int key, int type, int blendKey = -1) : m_type(type), m_key(key), m_blendKey(blendKey) {}

  int GetSupplementIdentifierType() const { return m_type; }
  void SetSupplementIdentifierType(int type) { m_type = type; }
  int GetSupplementIdentifierKey() const { return m_key; }
  void SetSupplementIdentifierKey(int key) { m_key = key; }
  int GetSupplementIdentifierBlendKey() const { return m_blendKey; }
  void SetSupplementIdentifierBlendKey(int key) { m_blendKey = key; }
  bool IsSupplementNutrientLine() const { return m_type == 1 || m_type == 2 || m_type == 256; }
  bool IsSupplementBlendLine() const { return m_type == 4 || m_type == 16; }
  bool IsSupplementIdentifierSet() const { return m_type != 0; }
  bool SupplementIdentifiersMatch(const CSupplementIdentifier& other) const {
    return m_type == other.m_type && m_key == other.m_key;
  }

 private:
  int m_type = 0;
  int m_key = -1;
  int m_blendKey = -1;
};

// One line of a supplement panel.
class CSupplementElement {
 public:
  CSupplementElement(int type, int identifierKey, int blendKey = -1) : m_identifier(identifierKey, type, blendKey) {}
  virtual ~CSupplementElement() = default;
  CSupplementElement(const CSupplementElement&) = delete;
  CSupplementElement& operator=(const CSupplementElement&) = delete;

  virtual std::unique_ptr<CSupplementElement> Clone() const = 0;
  virtual bool IsValid() const { return m_identifier.IsSupplementIdentifierSet(); }

  int GetSupplementTypeFlag() const { return m_identifier.GetSupplementIdentifierType(); }
  const CSupplementIdentifier& GetIdentifier() const { return m_identifier; }
  int GetIdentifierKey() const { return m_identifier.GetSupplementIdentifierKey(); }
  int GetKey() const { return m_key; }
  void SetKey(int key) { m_key = key; }
  int GetOrder() const { return m_order; }
  void SetOrder(int order) { m_order = order; }

 protected:
  void CopyBaseFrom(const CSupplementElement& other) {
    m_key = other.m_key;
    m_identifier = other.m_identifier;
    m_order = other.m_order;
  }

 private:
  int m_key = -1;
  CSupplementIdentifier m_identifier;
  int m_order = 0;
};

// A nutrient that the label option defines (it has a daily value).
class CSupplementNutrientStandardElement : public CSupplementElement {
 public:
  explicit CSupplementNutrientStandardElement(int nutrientKey) : CSupplementElement(SupplementNutrientStandard, nutrientKey) {}
  std::unique_ptr<CSupplementElement> Clone() const override;
};

// The ordered, owning list of the elements of one label.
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
  void RemoveAll() { m_elements.clear(); }
  // Replaces the elements by clones of the other's.
  void CopyFrom(const CSupplementElementArray& other);
  bool GetForceNewKeys() const { return m_forceNewKeys; }
  void SetForceNewKeys(bool on) { m_forceNewKeys = on; }

 private:
  bool m_forceNewKeys = false;
  std::vector<std::unique_ptr<CSupplementElement>> m_elements;
};

// The array a label option holds.
class CSupplementNutrientArray : public CSupplementElementArray {
 public:
  // Every element valid.
  bool IsValid() const;
};
