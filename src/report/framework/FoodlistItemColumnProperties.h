#pragma once
// The display columns of foodlist grids: the 22 columns of the primary display-columns choice
// (settings/DisplayColsInfo.h), by index 0 to 21. Columns 0 to 15 answer the name and width
// that the user's choice holds for their index each time they are asked; the language columns
// (16 to 21) have fixed captions and width 140.
#include "report/framework/FoodlistColumnProperties.h"

class CBaseFoodDocument;
class CBaseFoodInterface;

namespace reportframework {
// The name and width that the preferences' primary choice holds for a column index.
QString PrimaryColumnName(int index);
int PrimaryColumnWidth(int index);
}  // namespace reportframework

// A column of the primary choice: caption and width from the preferences, the given alignment.
template <class Cell, int Index, int Alignment>
class CFoodlistItemDisplayColumnProperties : public CFoodlistColumnProperties {
 public:
  static constexpr int kColumnIndex = Index;
  QString GetCaption() const override { return reportframework::PrimaryColumnName(Index); }
  int GetWidth() const override { return reportframework::PrimaryColumnWidth(Index); }
  int GetAlignment() const override { return Alignment; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<Cell>(row);
  }
};

#define VARDOLIN_FOODLIST_CELL(Name)                                    \
  class Name : public CFoodlistColumnItemProperties {                   \
   public:                                                              \
    using CFoodlistColumnItemProperties::CFoodlistColumnItemProperties; \
    QString GetText() const override;                                   \
  }

// The display name, the common name first when the UseCommonName preference is set.
VARDOLIN_FOODLIST_CELL(CFoodlistItemNameColumnItemProperties);
// The amount's quantity; empty for measure 99.
VARDOLIN_FOODLIST_CELL(CFoodlistItemQuantityColumnItemProperties);
// The amount's measure name; empty for measure 99.
VARDOLIN_FOODLIST_CELL(CFoodlistItemMeasureColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemCommonNameColumnItemProperties);
// The maker's code when above 0.
VARDOLIN_FOODLIST_CELL(CFoodlistItemTARQCodeColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemUserCodeColumnItemProperties);
// The weight of the row's amount (nutrient 1001) asked plain (format 1), and after net yield and
// yield adjustments (format 6): a line weighs what it holds as used either way, a recipe at its
// own yields (CFoodlistItem::GetWeight), so the two show one weight per line.
VARDOLIN_FOODLIST_CELL(CFoodlistItemTotalWeightColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemYieldWeightColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemCommentsColumnItemProperties);
// The USDA code when above 0.
VARDOLIN_FOODLIST_CELL(CFoodlistItemUSDACodeColumnItemProperties);
// The price of the row's amount when 0 or more.
VARDOLIN_FOODLIST_CELL(CFoodlistItemCostColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemProductColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemSupplierColumnItemProperties);
// The dates show only for the user's items (maker's code 0 or less), in the DateFormat
// preference.
VARDOLIN_FOODLIST_CELL(CFoodlistItemCreateDateColumnItemProperties);
VARDOLIN_FOODLIST_CELL(CFoodlistItemModifyDateColumnItemProperties);

#undef VARDOLIN_FOODLIST_CELL

using CFoodlistItemNameColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemNameColumnItemProperties, 0, 0>;
using CFoodlistItemQuantityColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemQuantityColumnItemProperties, 1, 2>;
using CFoodlistItemMeasureColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemMeasureColumnItemProperties, 2, 0>;
using CFoodlistItemCommonNameColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemCommonNameColumnItemProperties, 3, 0>;
using CFoodlistItemTARQCodeColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemTARQCodeColumnItemProperties, 4, 2>;
using CFoodlistItemUserCodeColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemUserCodeColumnItemProperties, 5, 2>;
using CFoodlistItemTotalWeightColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemTotalWeightColumnItemProperties, 7, 2>;
using CFoodlistItemYieldWeightColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemYieldWeightColumnItemProperties, 8, 2>;
using CFoodlistItemCommentsColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemCommentsColumnItemProperties, 9, 0>;
using CFoodlistItemUSDACodeColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemUSDACodeColumnItemProperties, 10, 2>;
using CFoodlistItemCostColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemCostColumnItemProperties, 11, 2>;
using CFoodlistItemProductColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemProductColumnItemProperties, 12, 0>;
using CFoodlistItemSupplierColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemSupplierColumnItemProperties, 13, 0>;
using CFoodlistItemCreateDateColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemCreateDateColumnItemProperties, 14, 0>;
using CFoodlistItemModifyDateColumnProperties =
    CFoodlistItemDisplayColumnProperties<CFoodlistItemModifyDateColumnItemProperties, 15, 0>;

// "% Weight" (index 6): the row's share of the weight of the document's foodlist.
class CFoodlistItemPercentWeightColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  // The foodlist may be null (the document holds no list): the text is then empty.
  CFoodlistItemPercentWeightColumnItemProperties(const CFoodlistItem& row, CBaseFoodInterface* foodlist)
      : CFoodlistColumnItemProperties(row), m_foodlist(foodlist) {}
  // weight x (1 - yield-adjustment loss) / whole weight x 100, both with format 6; empty when
  // the list weighs nothing or the row's weight is negative.
  QString GetText() const override;

 private:
  CBaseFoodInterface* m_foodlist;
};

class CFoodlistItemPercentWeightColumnProperties : public CFoodlistColumnProperties {
 public:
  static constexpr int kColumnIndex = 6;
  // The document is held for the column's whole life.
  explicit CFoodlistItemPercentWeightColumnProperties(const CBaseFoodDocument& document) : m_document(document) {}
  QString GetCaption() const override { return reportframework::PrimaryColumnName(kColumnIndex); }
  int GetWidth() const override { return reportframework::PrimaryColumnWidth(kColumnIndex); }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override;

 private:
  const CBaseFoodDocument& m_document;
};

// The ingredient-statement name (16, 18, 20) or text (17, 19, 21) of a language (1 alternate,
// 2 French, 3 Spanish): fixed captions, width 140, left aligned.
class CFoodlistItemLanguageNameColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  CFoodlistItemLanguageNameColumnItemProperties(const CFoodlistItem& row, int language)
      : CFoodlistColumnItemProperties(row), m_language(language) {}
  // The name without falling back to the item's name.
  QString GetText() const override;

 private:
  int m_language;
};

class CFoodlistItemLanguageTextColumnItemProperties : public CFoodlistColumnItemProperties {
 public:
  CFoodlistItemLanguageTextColumnItemProperties(const CFoodlistItem& row, int language)
      : CFoodlistColumnItemProperties(row), m_language(language) {}
  // Upper-cased when the IngredientStmtForceUpperCase preference is 1; a recipe gathers the
  // entries under 2 % when IngredientStmtLessThan2Pct is 1.
  QString GetText() const override;

 private:
  int m_language;
};

class CFoodlistItemLanguageNameColumnProperties : public CFoodlistColumnProperties {
 public:
  explicit CFoodlistItemLanguageNameColumnProperties(int language) : m_language(language) {}
  // "Alternate Name", "French Name", "Spanish Name"; "Language not supported" otherwise.
  QString GetCaption() const override;
  int GetWidth() const override { return 140; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistItemLanguageNameColumnItemProperties>(row, m_language);
  }

 private:
  int m_language;
};

class CFoodlistItemLanguageTextColumnProperties : public CFoodlistColumnProperties {
 public:
  explicit CFoodlistItemLanguageTextColumnProperties(int language) : m_language(language) {}
  // "Alternate Text", "French Text", "Spanish Text"; "Language not supported" otherwise.
  QString GetCaption() const override;
  int GetWidth() const override { return 140; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const override {
    return std::make_unique<CFoodlistItemLanguageTextColumnItemProperties>(row, m_language);
  }

 private:
  int m_language;
};
