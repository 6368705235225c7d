#pragma once
// The products of a label. A label item is a list item whose food is a recipe, with the amount
// that makes one serving on the panel. CLabelItem (type 20) is the product of a stored label:
// it owns its recipe and keeps its own serving texts per language (table LabelItemLanguage)
// and two flags. CLabelItemProxy (type 21) stands for a food somebody else owns and answers
// every text from that food's label option.
#include <QString>
#include <memory>

#include "food/FoodlistItem.h"
#include "labeloptions/BilingualText.h"
#include "labeloptions/MultiLingual.h"

class CLabelItemInterface : public CFoodlistItem {
 public:
  // Stands for the object of the key; the amount starts as 1.0 of measure 31 (one serving).
  CLabelItemInterface(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr);

  // The food's label option when the food is loaded, else null.
  CLabelOption* GetLabelOption() const override;
  std::unique_ptr<CBaseFoodInterface> Clone() const override { return CloneItem(); }
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;

  // A new item of the same class, holding a clone of this item's food.
  virtual std::unique_ptr<CLabelItemInterface> CloneItem() const = 0;
  bool CopyFrom(const CLabelItemInterface& other) { return Copy(other); }

  // The item's language rows (CLabelItem); a proxy answers 1 and touches nothing.
  virtual int SaveLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) = 0;
  virtual int LoadLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) = 0;

  virtual void SetOverrideRecipeSettings(bool) {}
  virtual bool GetOverrideRecipeSettings() const { return false; }
  // The item's own text of the language, else the option's; a heading falls back to the
  // food's name.
  virtual QString GetHeadingText(int language) const;
  virtual QString GetServingSizeText(int language) const;
  virtual QString GetServingsPerContainerText(int language) const;
  // The item's own flag, else the option's HideGramWeight (501).
  virtual bool GetHideServingSizeGramWeight() const;
  virtual void SetAlternateHeading(const QString&, int) {}
  virtual QString GetOwnAlternateHeading(int language) const;
  virtual void SetOwnServingSizeText(const QString&, int) {}
  virtual QString GetOwnServingSizeText(int language) const;
  virtual void SetOwnServingsPerContainerText(const QString&, int) {}
  virtual QString GetOwnServingsPerContainerText(int language) const;
  virtual void SetHideServingSizeGramWeight(bool) {}
  virtual bool GetOwnHideServingSizeGramWeight() const;

  // Grams of one serving of the product: the item's own amount with OverrideRecipeSettings,
  // else the recipe's serving; -1 when it cannot be worked out.
  long double GetServingGramWeight() const;
  double GetServingGramWeightValue() const { return static_cast<double>(GetServingGramWeight()); }
  // Scales the item (and its food) to its serving: its own amount, or the recipe's serving in
  // grams (0 g when the recipe has no known serving weight).
  void ScaleToServing();
  // Saturated plus trans fat (18 + 21) and their calories (1005 + 1015): the sum of the known
  // parts, -1 when neither is known.
  double GetItemSatTransFat() const;
  double GetItemSatTransFatCalories() const;
  labeloptions::BilingualText GetJoinedHeadingText(int firstLanguage, int secondLanguage) const;

 protected:
  CLabelOption* FoodOption() const;

 private:
  double SumOfKnown(int first, int second) const;
};

class CLabelItem : public CLabelItemInterface {
 public:
  CLabelItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr);

  int GetObjectType() const override { return ObjLabelItem; }
  bool Copy(const CBaseFoodInterface& source) override;
  // The list item's test and the language records' test.
  bool IsValid() override;
  std::unique_ptr<CLabelItemInterface> CloneItem() const override;

  // Replaces the item's rows of (label key, item key); a language whose texts are all empty
  // gets no row. 0, or 1 with the reason appended.
  int SaveLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) override;
  // Reads the item's rows, whatever label key they carry (data of before may carry another
  // label's); writes nothing: a load holds no lock of the label.
  int LoadLanguage(const daxLayer::ConnectionPtr& conn, int labelKey, int itemKey, QString& errorText) override;

  void SetOverrideRecipeSettings(bool on) override { m_overrideRecipeSettings = on; }
  bool GetOverrideRecipeSettings() const override { return m_overrideRecipeSettings; }
  QString GetHeadingText(int language) const override;
  QString GetServingSizeText(int language) const override;
  QString GetServingsPerContainerText(int language) const override;
  bool GetHideServingSizeGramWeight() const override;
  void SetAlternateHeading(const QString& text, int language) override {
    m_languages.SetAlternateHeading(text, language);
  }
  QString GetOwnAlternateHeading(int language) const override { return m_languages.GetAlternateHeading(language); }
  void SetOwnServingSizeText(const QString& text, int language) override { m_languages.SetServingSize(text, language); }
  QString GetOwnServingSizeText(int language) const override { return m_languages.GetServingSize(language); }
  void SetOwnServingsPerContainerText(const QString& text, int language) override {
    m_languages.SetServingsPerContainer(text, language);
  }
  QString GetOwnServingsPerContainerText(int language) const override {
    return m_languages.GetServingsPerContainer(language);
  }
  void SetHideServingSizeGramWeight(bool on) override { m_hideServingSizeGramWeight = on; }
  bool GetOwnHideServingSizeGramWeight() const override { return m_hideServingSizeGramWeight; }

  const CMultiLingual& GetLanguages() const { return m_languages; }

 private:
  CMultiLingual m_languages;
  bool m_hideServingSizeGramWeight = false;
  bool m_overrideRecipeSettings = false;
};

class CLabelItemProxy : public CLabelItemInterface {
 public:
  // Never deletes the food it is given.
  CLabelItemProxy(int key, int yieldKey, int type, CBaseFoodInterface* food = nullptr);

  int GetObjectType() const override { return ObjLabelItemProxy; }
  std::unique_ptr<CLabelItemInterface> CloneItem() const override;
  int SaveLanguage(const daxLayer::ConnectionPtr&, int, int, QString&) override { return 1; }
  int LoadLanguage(const daxLayer::ConnectionPtr&, int, int, QString&) override { return 1; }
};
