#pragma once
// The item document of a recipe (object type 2, paths ending ".rec"). It keeps a label proxy
// around its recipe, so that the recipe's nutrition label can be shown and reported.
#include "app/BaseFoodDocument.h"

class CCompareToProfile;
class CLabelInterface;
class CLabelProxy;
class CMeasureInfo;
class CRecipe;

class CRecipeDoc : public CBaseFoodDocument {
 public:
  CRecipeDoc();
  explicit CRecipeDoc(std::unique_ptr<CBaseFoodInterface> item);
  ~CRecipeDoc() override;

  int GetDocumentType() const override { return 2; }
  QString GetTypeName() const override { return QStringLiteral("Recipe"); }
  QString GetExtension() const override { return QStringLiteral(".rec"); }
  QString GetSaveQuestionName() const override;
  std::unique_ptr<CBaseFoodInterface> LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create,
                                               bool checkGroups, int& status) override;
  bool InitNewItem(bool isNew) override;
  // The base, then a new label proxy around the new recipe.
  void SetBaseFood(std::unique_ptr<CBaseFoodInterface> item) override;
  // Gives the recipe's items and supplement lines new keys, then the base Save As; a failure
  // brings the recipe back as it was (its item keys included).
  bool SaveAs() override;
  void DeleteContents() override;
  // The base; then message 10039 when some foods of the recipe were not found.
  bool OnOpenDocument(const QString& path) override;

  CRecipe* GetRecipe() const;
  CLabelProxy* GetLabelProxy() const { return m_labelProxy.get(); }
  // The label data of the recipe's label proxy; null without one.
  CLabelInterface* GetLabelData() const;
  // The weight of the whole recipe in the measure (grams divided by the measure's factor when
  // the weight is above 0, else the weight itself).
  double GetMeasureCount(const CMeasureInfo& measure) const;

 private:
  std::unique_ptr<CLabelProxy> m_labelProxy;
};

// The text shown when a recipe or label opened without some of the foods it uses.
extern const char* const kItemsNotFoundText;
// Whether every food the item uses was found (a recipe's items, a label's products).
bool IsCompletelyLoaded(CBaseFoodInterface* item);
// A completely loaded recipe or label just opened: its label option is brought up to date when
// the application does not accept it as it is.
void CheckItemLabelOption(CBaseFoodInterface* item);
