#pragma once
// The lines of a "Supplement Facts" panel: what a line stands for (CSupplementIdentifier), its
// per-language description references, and the element classes of the five kinds of line. The
// ordered list of a label's elements and its storage are in SupplementElementArray.h; the
// description texts and their table in SupplementDescription.h.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"

class CLabelOption;

// Kind of a supplement facts line; single bits so that kinds combine into masks.
enum SupplementTypeFlag : int {
  SupplementNutrientStandard = 1,
  SupplementNutrientOther = 2,
  SupplementBlend = 4,
  SupplementBlendItem = 16,
  SupplementLegacyNutrientOther = 256,
};

// The measures a line's amount may be shown in; anything else reads as grams.
constexpr int kSupplementUnitGram = 8;

// What a line stands for: its kind, a key (nutrient, blend food or foodlist item of a blend)
// and, for a blend item, the key of the item's food.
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
  // Same type and key; the blend key is not compared.
  bool SupplementIdentifiersMatch(const CSupplementIdentifier& other) const {
    return m_type == other.m_type && m_key == other.m_key;
  }

 private:
  int m_type = 0;
  int m_key = -1;
  int m_blendKey = -1;
};

// A line's reference to one description text in one language.
class CSupplementLanguageDescription {
 public:
  CSupplementLanguageDescription() = default;
  CSupplementLanguageDescription(int language, int descriptionKey, const QString& text)
      : m_language(language), m_descriptionKey(descriptionKey), m_text(text) {}
  virtual ~CSupplementLanguageDescription() = default;
  CSupplementLanguageDescription(const CSupplementLanguageDescription&) = default;
  CSupplementLanguageDescription& operator=(const CSupplementLanguageDescription&) = default;

  int GetLanguage() const { return m_language; }
  void SetLanguage(int language) { m_language = language; }
  int GetDescriptionKey() const { return m_descriptionKey; }
  void SetDescriptionKey(int key) { m_descriptionKey = key; }
  QString GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  // A language and a description key are set; the text is not examined.
  bool IsValid() const { return m_language != 0 && m_descriptionKey != -1; }

 private:
  int m_language = 0;
  int m_descriptionKey = -1;
  QString m_text;
};

// One line of a supplement panel.
class CSupplementElement {
 public:
  CSupplementElement(int type, int identifierKey, int blendKey = -1) : m_identifier(identifierKey, type, blendKey) {}
  virtual ~CSupplementElement() = default;
  CSupplementElement(const CSupplementElement&) = delete;
  CSupplementElement& operator=(const CSupplementElement&) = delete;

  virtual int GetSupplementTypeFlag() const = 0;
  // Key, identifier, order, unit override and descriptions.
  virtual void CopyFrom(const CSupplementElement& other);
  // A new element of the same class equal to this one field by field.
  virtual std::unique_ptr<CSupplementElement> Clone() const = 0;
  // Replaces the description of its language; a description with key -1 only removes it.
  virtual void SetLanguageDescription(const CSupplementLanguageDescription& description);
  // False, out untouched, when the language has none.
  virtual bool GetLanguageDescription(int language, CSupplementLanguageDescription& out) const;
  // The English description's text, or an empty text.
  virtual QString GetDescriptionText() const;
  // Whether the row carries its own amount and percent daily value.
  virtual bool ShowsRowValues(bool asked) const { return true; }
  // The identifier is set, of this class's kind, and every description is valid.
  virtual bool IsValid() const;

  int GetKey() const { return m_key; }
  void SetKey(int key) { m_key = key; }
  CSupplementIdentifier& GetIdentifier() { return m_identifier; }
  const CSupplementIdentifier& GetIdentifier() const { return m_identifier; }
  int GetIdentifierKey() const { return m_identifier.GetSupplementIdentifierKey(); }
  void SetIdentifierKey(int key) { m_identifier.SetSupplementIdentifierKey(key); }
  int GetOrder() const { return m_order; }
  void SetOrder(int order) { m_order = order; }
  bool HasSameOrder(const CSupplementElement& other) const { return m_order == other.m_order; }
  bool IsOrderedBefore(const CSupplementElement& other) const { return m_order < other.m_order; }
  // 8, 16 or 17; any other stored code reads (and is stored again) as 8.
  int GetUnitOfMeasureOverride() const;
  void SetUnitOfMeasureOverride(int unit);
  const std::vector<CSupplementLanguageDescription>& GetDescriptions() const { return m_descriptions; }

  // The descriptions through SupplementLabelItemDescriptionBridge under the element's key; 0, or
  // 1 with the failure appended to errorText (defined with the description rows).
  int LoadItemDescriptionsFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  int SaveItemDescriptionsToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) const;

 private:
  int m_key = -1;
  mutable int m_unitOverride = 0;  // normalised when read
  CSupplementIdentifier m_identifier;
  int m_order = 0;
  std::vector<CSupplementLanguageDescription> m_descriptions;
};

// A nutrient that the label option defines (it has a daily value).
class CSupplementNutrientStandard : public CSupplementElement {
 public:
  explicit CSupplementNutrientStandard(int nutrientKey) : CSupplementElement(SupplementNutrientStandard, nutrientKey) {}
  int GetSupplementTypeFlag() const override { return SupplementNutrientStandard; }
  std::unique_ptr<CSupplementElement> Clone() const override;
};

// Any other nutrient.
class CSupplementNutrientOther : public CSupplementElement {
 public:
  explicit CSupplementNutrientOther(int nutrientKey, int type = SupplementNutrientOther)
      : CSupplementElement(type, nutrientKey) {}
  int GetSupplementTypeFlag() const override { return SupplementNutrientOther; }
  void CopyFrom(const CSupplementElement& other) override;
  std::unique_ptr<CSupplementElement> Clone() const override;

  bool GetNameIsBold() const { return m_nameIsBold; }
  void SetNameIsBold(bool on) { m_nameIsBold = on; }

 private:
  bool m_nameIsBold = false;
};

// An other-nutrient line of the older form, with its own indent and hide flags.
class CSupplementLegacyNutrientOther : public CSupplementNutrientOther {
 public:
  explicit CSupplementLegacyNutrientOther(int nutrientKey)
      : CSupplementNutrientOther(nutrientKey, SupplementLegacyNutrientOther) {}
  int GetSupplementTypeFlag() const override { return SupplementLegacyNutrientOther; }
  void CopyFrom(const CSupplementElement& other) override;
  std::unique_ptr<CSupplementElement> Clone() const override;

  int GetIndentLevel() const { return m_indentLevel; }
  void SetIndentLevel(int level) { m_indentLevel = level; }
  bool GetHideAmount() const { return m_hideAmount; }
  void SetHideAmount(bool on) { m_hideAmount = on; }
  bool GetHidePercentDV() const { return m_hidePercentDV; }
  void SetHidePercentDV(bool on) { m_hidePercentDV = on; }

 private:
  int m_indentLevel = 0;
  bool m_hideAmount = true;
  bool m_hidePercentDV = true;
};

class CSupplementBlendItem;

// A proprietary blend: a food of the label's product whose ingredients are listed under one
// name. It owns its items.
class CSupplementBlend : public CSupplementNutrientOther {
 public:
  explicit CSupplementBlend(int blendFoodKey) : CSupplementNutrientOther(blendFoodKey, SupplementBlend) {}
  ~CSupplementBlend() override;
  int GetSupplementTypeFlag() const override { return SupplementBlend; }
  void CopyFrom(const CSupplementElement& other) override;
  std::unique_ptr<CSupplementElement> Clone() const override;
  // With asked set and items (or a linear display), the linear flag; otherwise true.
  bool ShowsRowValues(bool asked) const override;
  bool IsValid() const override;

  bool GetDisplayAsLinearBlend() const { return m_displayAsLinear; }
  void SetDisplayAsLinearBlend(bool on) { m_displayAsLinear = on; }
  bool GetLinearTextSpansAllColumns() const { return m_spansAllColumns; }
  void SetLinearTextSpansAllColumns(bool on) { m_spansAllColumns = on; }
  QString GetBlendNameOverride() const { return m_blendNameOverride; }
  void SetBlendNameOverride(const QString& text) { m_blendNameOverride = text; }
  QString GetLinearTextOverride() const { return m_linearTextOverride; }
  void SetLinearTextOverride(const QString& text) { m_linearTextOverride = text; }
  void ClearLinearTextOverride() { m_linearTextOverride.clear(); }

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Null outside 0 .. count - 1.
  CSupplementBlendItem* GetItem(int index) const;
  void AddItem(std::unique_ptr<CSupplementBlendItem> item);
  // An index outside 0 .. count appends.
  void InsertItem(int index, std::unique_ptr<CSupplementBlendItem> item);
  // Hands the item back to the caller (null outside the list).
  std::unique_ptr<CSupplementBlendItem> RemoveItemAt(int index);
  void RemoveAllItems();
  // The first item whose identifier key is the key, or null.
  CSupplementBlendItem* FindItemByFoodlistItemKey(int key) const;
  // The first item whose identifier key is still -1 and whose blend key is the food key.
  CSupplementBlendItem* FindItemByBaseFoodKey(int foodKey) const;

 private:
  bool m_displayAsLinear = false;
  bool m_spansAllColumns = false;
  QString m_blendNameOverride;
  QString m_linearTextOverride;
  std::vector<std::unique_ptr<CSupplementBlendItem>> m_items;
};

// One ingredient line of a blend: the foodlist item inside the blend's food, and that item's
// food, by which the line is found again when the foodlist item keys change.
class CSupplementBlendItem : public CSupplementElement {
 public:
  CSupplementBlendItem(int foodlistItemKey, int foodKey)
      : CSupplementElement(SupplementBlendItem, foodlistItemKey, foodKey) {}
  int GetSupplementTypeFlag() const override { return SupplementBlendItem; }
  void CopyFrom(const CSupplementElement& other) override;
  std::unique_ptr<CSupplementElement> Clone() const override;
  // Besides the base test: a parent blend key above 0.
  bool IsValid() const override;

  int GetParentBlendKey() const { return m_parentBlendKey; }
  void SetParentBlendKey(int key) { m_parentBlendKey = key; }
  QString GetNameOverride() const { return m_nameOverride; }
  void SetNameOverride(const QString& text) { m_nameOverride = text; }

 private:
  int m_parentBlendKey = -1;
  QString m_nameOverride;
};

// A new element of the kind (1, 2, 4, 16, 256) with the identifier key; null for another kind.
// Other and legacy lines of a nutrient whose unit is a weight show that unit.
std::unique_ptr<CSupplementElement> NewSupplementElement(int type, int identifierKey, int nutrientKey);
// The values of one stored nutrient line (kinds 2 and 256 take the unit and flags).
void FillSupplementNutrientLine(CSupplementElement& element, int itemKey, int nutrientKey, int indentLevel, int order,
                                short unit, bool nameIsBold, bool hideAmount, bool hidePercentDV);
// The values of one stored blend row; a unit of -1 becomes grams.
void FillSupplementBlend(CSupplementBlend& blend, int nutrientKey, int blendKey, short unit, bool displayAsLinear,
                         bool nameIsBold, bool spansAllColumns, const QString& blendNameOverride,
                         const QString& linearTextOverride);
// The element of one stored row without a parent; type 0 (the older form) becomes a standard
// line when the option defines the nutrient, a legacy line otherwise. Null for another kind.
std::unique_ptr<CSupplementElement> CreateSupplementElement(int itemKey, int type, int nutrientKey, int order,
                                                            int blendKey, int indentLevel, const CLabelOption& option,
                                                            short unit, bool hideAmount, bool hidePercentDV,
                                                            bool displayAsLinear, bool nameIsBold, bool spansAllColumns,
                                                            const QString& blendNameOverride,
                                                            const QString& linearTextOverride);
// The item of one stored row whose parent is the blend, inserted into the blend by order; null
// (nothing inserted) when the item is not valid.
CSupplementBlendItem* CreateSupplementBlendItem(CSupplementBlend& blend, int itemKey, int order, int nutrientKey,
                                                int blendKey, int type, const QString& nameOverride);
