#pragma once
// The supplement facts panel in two halves side by side: the title and serving lines in the left
// half, the heading row over both, and the element rows (blend ingredients as rows of their own)
// shared between the halves, the left taking the larger part; the footnotes close the right half.
#include "labeloptions/SupplementElementArray.h"
#include "nutritionpanel/us/USSupplement.h"

namespace nutritionpanel {

class CUSSupplementSplit : public CUSSupplement {
 public:
  void AddBodyRows(CElement* body) override;
  // While a half is built, the width of one half.
  int GetInnerWidth() const override;
  double GetDefaultFirstColPercent() const override { return 0.6; }
  double GetDefaultSpacingWidth() const override { return 5.25; }
  double GetDefaultBilingualSpacingWidth() const override { return 5.75; }
  // The elements of the half being built.
  int GetElementCount() const override;
  CSupplementElement* GetElementAt(int index) const override;
  // Ingredients are rows of the list already.
  void AddBlendItemRows(CElement* /*parent*/, CSupplementBlend& /*blend*/) override {}
  void AddClosingBar(CElement* parent, bool inOtherSection) override;
  int AddElementRows(CElement* parent) override;

  // Copies of the listed elements, each blend shown as rows followed by its ingredients.
  void FillSplitElements();
  int GetHalfCount(int half) const;
  // Null past the end of the half.
  CSupplementElement* GetHalfElement(int half, int index) const;

 private:
  int GetLeftCount() const;
  // A full-width row holding a left half, a gap of two margins and a right half.
  CElement* AddHalves(CElement* body, CElement*& left, CElement*& right);

  bool m_bFullWidth = true;
  CSupplementElementArray m_SplitElements;
  int m_nHalf = -1;
};

}  // namespace nutritionpanel
