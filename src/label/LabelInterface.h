#pragma once
// The one face of a label that everything drawing, printing or exporting a nutrition facts
// panel sees: the stored label (CLabel) and the label proxy around a recipe or ingredient
// (CLabelProxy) implement it. It owns the label's products (label items) in display order,
// reaches the label's option for every setting, computes the nutrient amounts of a product and
// joins the texts of the first and second label language of a bilingual label.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "labeloptions/BilingualText.h"
#include "labeloptions/LabelOption.h"
#include "settings/LabelPageLayout.h"
#include "util/LabelLineInfo.h"

class CAuditHandler;
class CBarcodeData;
class CBaseFoodInterface;
class CFoodlist;
class CFoodlistItem;
class CLabelItemInterface;
class CLabelOption;

class CLabelInterface {
 public:
  CLabelInterface() = default;
  virtual ~CLabelInterface();
  CLabelInterface(const CLabelInterface&) = delete;
  CLabelInterface& operator=(const CLabelInterface&) = delete;

  // ---- What the implementing class answers ---------------------------------------------------
  // Appends a new item standing for the food (which the item does not own).
  virtual bool AddFoodItem(CBaseFoodInterface* food);
  virtual CBaseFoodInterface* GetBaseFood() = 0;
  // A deep copy of the implementing object (the caller owns it); null when it fails.
  virtual CLabelInterface* CloneLabel() const = 0;
  virtual CLabelOption* GetLabelOption() const = 0;
  virtual void SetLabelOption(std::unique_ptr<CLabelOption> option) = 0;
  // Draws a new random item key for every item.
  virtual void AssignNewItemKeys();
  virtual CLabelItemInterface* GetLabelItem(int index) const;
  virtual void RemoveLabelItem(int index);
  virtual QString GetLabelName() const = 0;
  virtual void SetLabelName(const QString& name) = 0;
  // The size of the nutrition facts panel on the label page (the first object of type 2);
  // 2 by 4 inches without one, and the setters then do nothing.
  virtual void SetLayoutWidth(double inches);
  virtual double GetLayoutWidth() const;
  virtual void SetLayoutHeight(double inches);
  virtual double GetLayoutHeight() const;
  virtual bool IsStoredLabel() const = 0;
  virtual bool IsLabelProxy() const = 0;
  virtual CLabelPageLayoutList* GetPageLayoutList() const = 0;
  virtual bool IsNutrientHidden(int nutrientKey) const;
  virtual CAuditHandler& GetAuditHandler() = 0;
  virtual void SetBarcodeData(const CBarcodeData& barcode) = 0;
  virtual CBarcodeData GetBarcodeData() const = 0;

  CLabelOption* GetLabelOptionPtr() const { return GetLabelOption(); }

  // ---- Items and products -----------------------------------------------------------------
  int GetLabelItemCount() const { return static_cast<int>(m_items.size()); }
  // Columns the panel draws: 0 without items; every item for the aggregates (types 5 and 9);
  // at most 2 for the dual label (6); else 1.
  int GetProductCount() const;
  // Takes the item; a negative display order becomes the new item count.
  bool AddLabelItem(std::unique_ptr<CLabelItemInterface> item);
  void DeleteAllLabelItems();
  // Replaces the items by clones of the other label's items.
  bool CopyLabelItems(const CLabelInterface& other);
  bool IsBaseFoodValid();
  int FindFoodlistItemsInProduct(int foodKey, std::vector<CFoodlistItem*>& found, int itemIndex, bool firstOnly) const;
  int FindFoodlistItems(int foodKey, std::vector<CFoodlistItem*>& found, int itemIndex, bool firstOnly) const;
  CFoodlistItem* FindFoodlistItem(int foodKey, CFoodlist** foodlist = nullptr) const;
  CFoodlistItem* FindFoodlistItemByItemKey(int itemKey) const;

  // ---- Country, type, format and languages ------------------------------------------------
  int GetCountry() const;
  int GetLabelType() const;
  // A new option of the country and type copying the old settings, unless both are current.
  void SetCountryAndLabelType(int country, int labelType);
  int GetLabelElementType() const;
  // Negative values and values from 4 up store 0; 3 keeps the stored value.
  void SetLabelElementType(int value);
  int GetStyleFormat() const;
  void SetStyleFormat(int value);
  void SetLabelFormat(int elementType, int style);
  int GetPrimaryLanguage() const;
  int GetSecondaryLanguage() const;
  bool GetBilingual() const;
  void SetBilingual(bool on);
  static QString GetAbbreviatedDVText(int language);

  // ---- Joined texts --------------------------------------------------------------------------
  QString GetNutritionFactsText() const;
  QString GetSupplementFactsText() const;
  QString GetAmountPerServingText(bool shortText) const;
  QString GetPercentDailyValueText(bool shortText) const;
  QString GetNotSignificantProteinLine() const;
  labeloptions::BilingualText GetItemHeadingText(int itemIndex) const;
  labeloptions::BilingualText GetLabelServingSizeLine() const;
  labeloptions::BilingualText GetItemServingSizeLine(int itemIndex) const;
  labeloptions::BilingualText GetLabelServingsPerContainerLine() const;
  labeloptions::BilingualText GetItemServingsPerContainerText(int itemIndex) const;
  // The item's serving gram weight as the option writes it.
  QString FormatItemServingValue(int itemIndex, bool inParentheses) const;
  // The panel's serving size line of a product (a negative index means product 0); empty for
  // a label without items.
  labeloptions::BilingualText GetServingSizeText(int itemIndex) const;
  // The panel's servings-per-container line; a negative index takes the label's own text.
  QString GetServingsPerContainerText(int itemIndex) const;

  // ---- Nutrient amounts ----------------------------------------------------------------------
  // The product's amount per serving; -1.0 without the product.
  double GetNutrientValue(int nutrientKey, int itemIndex) const;
  // The amount the panel declares before rounding: the amount per serving, except that calories
  // from fat (and in the United States calories from saturated fat) are 0 where their fat is
  // declared 0 g. The rounded values, the amount texts and the insignificance test take it.
  double GetDeclaredValue(int nutrientKey, int itemIndex) const;
  // Rounded by the option's country rules; -1.0 when no rule applies or there is no product.
  double GetRoundedNutrientValue(int nutrientKey, int itemIndex) const;
  int FormatNutrientAmount(int nutrientKey, int itemIndex, QString& amountText, QString& percentText, int flag = 0,
                           const QString* specialPercentText = nullptr) const;
  // The option's texts of a given amount of the nutrient, rounded as the label prints it.
  void FormatAmount(int nutrientKey, double value, QString& amountText, QString& percentText) const;
  double GetSatTransFatSum(int itemIndex) const;
  // The one %DV of saturated and trans fat together: from the unrounded sum when the option
  // computes percents from raw amounts, else from the sum of the two rounded amounts (a
  // missing one counting as 0; empty when both are missing).
  void FormatSatTransFatPercentDV(int itemIndex, QString& percentText) const;
  double GetSatTransFatCaloriesSum(int itemIndex) const;
  bool IsNutrientInsignificant(int nutrientKey) const;
  void CollectInsignificantNutrients();
  bool IsNutrientLineShown(int nutrientKey) const;
  bool IsMandatoryNutrient(int nutrientKey) const;
  bool IsNutrientSelected(int nutrientKey) const;

  // ---- Line walks over the option's one cursor -------------------------------------------------
  void ResetNutrientLines();
  bool GetNextShownLine(LabelLineInfo& line, int mode, std::uint32_t flags);
  bool GetNextCaloriesLine(LabelLineInfo& line, int mode) { return GetNextShownLine(line, mode, 0x100); }
  bool GetNextNutrientBlockLine(LabelLineInfo& line, int mode) { return GetNextShownLine(line, mode, 0x200); }
  bool GetNextVitaminMineralLine(LabelLineInfo& line, int mode) { return GetNextShownLine(line, mode, 0x400); }
  // The nutrient block's lines in one column (below 7) or two, the first grown past indented
  // lines that would start the second.
  void SplitNutrientBlockLines(std::vector<LabelLineInfo>& lines, int& columns, int& firstColumnCount);

  // ---- Side box, stored by a panel build --------------------------------------------------------
  void SetSideBoxWidth(int width) { m_sideBoxWidth = width; }
  int GetSideBoxWidth() const { return m_sideBoxWidth; }
  void SetSideBoxHeight(int height) { m_sideBoxHeight = height; }
  int GetSideBoxHeight() const { return m_sideBoxHeight; }

 protected:
  CLabelPageLayout* PanelObject() const;

 private:
  template <class F>
  labeloptions::BilingualText JoinLanguages(F part, bool onlyWhenSecondNotEmpty) const;

  std::vector<std::unique_ptr<CLabelItemInterface>> m_items;
  int m_sideBoxWidth = 0;
  int m_sideBoxHeight = 0;
};
