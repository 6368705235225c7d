#pragma once
// What a label page shows: the item document and the label data, reached through the window
// or document that holds the page.
class CBaseFoodDocument;
class CLabelInterface;

// 1: a label document (the products of a label); 2: the label of one recipe.
enum LabelPageMode : int { LabelPageModeNone = 0, LabelPageModeLabel = 1, LabelPageModeRecipe = 2 };

class ILabelDisplayObj {
 public:
  virtual ~ILabelDisplayObj() = default;
  // The document whose label is shown, or null.
  virtual CBaseFoodDocument* GetDisplayDocument() = 0;
  // The label shown, or null.
  virtual CLabelInterface* GetLabelData() = 0;
};
