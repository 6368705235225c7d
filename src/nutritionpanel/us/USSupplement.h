#pragma once
// The United States "Supplement Facts" panel: title, serving lines, the heading row, one row per
// supplement element of the label option (standard nutrients first, then, after a section bar,
// the other nutrients and proprietary blends with their ingredients), the closing bar and the
// footnotes of the 2,000-calorie diet and of the daily values not established. The split,
// aggregate and dual-recommendation variants replace some of the steps.
#include <QSize>

#include "nutritionpanel/us/USStandard.h"
#include "util/LongVector.h"

class CFoodlistItem;
class CLabelInterface;
class CSupplementBlend;
class CSupplementElement;

namespace nutritionpanel {

// The blend's ingredient line for a foodlist item of the blend's food, appended to the blend
// when missing (with the item's food key as its blend key when asked).
CSupplementElement* EnsureBlendIngredient(CSupplementBlend& blend, const CFoodlistItem& item, bool withFoodKey);
// The names of the blend's ingredients in the label's product, joined by ", ", each followed by
// its description; missing ingredient lines are added to the blend.
QString GetSupplementBlendIngredientList(const CLabelInterface& label, CSupplementBlend& blend);

class CUSSupplement : public CUSStandard {
 public:
  void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) override;
  bool HasFixedColumns() const override { return true; }
  void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                      double& nutrFactsAreaPercent) const override;
  void AddBodyRows(CElement* body) override;
  int GetProductColumnCount() const override { return 1; }
  // The body takes the whole inner width.
  int GetFactsAreaWidth() const override { return GetInnerWidth(); }
  int GetFactsAreaInnerWidth() const override { return GetFactsAreaWidth(); }

  virtual double GetDefaultFirstColPercent() const { return 0.55; }
  virtual double GetDefaultSpacingWidth() const { return 2.5; }
  virtual double GetDefaultBilingualSpacingWidth() const { return 3.0; }
  // The "% Daily Value" heading cell at the right of the heading row.
  virtual void AddPercentDVHeading(CElement* row, int language, int widthAllowance);
  virtual int GetPercentDVColumnCount() const { return 1; }
  virtual CElement* AddHeadingRow(CElement* parent, int count, int language, bool amountColumn);
  // Two blanks and the amount after the name, unless amounts stand in a column of their own.
  virtual void AppendAmountToName(const CSupplementElement& element, QString& name);
  // Whether an amount without a daily value gets the not-established marker.
  virtual bool GetMarkMissingDV() const { return true; }
  // One % Daily Value cell; answers the size of its text.
  virtual QSize AddPercentDVCell(CElement* valueRow, CSupplementElement& element, int productIndex,
                                 int valueColumnWidth, bool inOtherSection, int code);
  virtual void AddElementValues(CElement* parent, CElement* row, CSupplementElement& element,
                                const QString& description, bool inOtherSection, bool drawRule, bool afterBar);
  virtual void AddValueCells(CElement* row, CSupplementElement& element, int productIndex, bool inOtherSection);
  virtual int GetElementCount() const;
  virtual CSupplementElement* GetElementAt(int index) const;
  virtual void AddSectionBar(CElement* parent);
  virtual void BeginElementRow(CElement* parent, int indentLevel, bool drawRule, bool afterBar, CElement*& row,
                               CElement*& nameCell);
  virtual void AddBlendItemRows(CElement* parent, CSupplementBlend& blend);
  virtual void AddClosingBar(CElement* parent, bool inOtherSection);
  virtual int AddElementRows(CElement* parent);

  void AddTitle(CElement* body);
  // Decides whether the panel has a % Daily Value column and whether the 2,000-calorie footnote
  // is needed.
  void ScanElements();
  void FillValueRow(CElement* valueRow, CSupplementElement& element, int productIndex, bool inOtherSection);
  void AddElementRow(CElement* parent, CSupplementElement& element, bool inOtherSection, bool drawRule, bool afterBar);
  void AddNameCell(CElement* nameCell, CSupplementElement& element, const QString& description, int indentLevel);
  bool AddAmountCell(CElement* valueRow, CSupplementElement& element, int productIndex, int valueColumnWidth);
  // The % Daily Value text of a row; marker receives the footnote marker that goes with it.
  QString GetPercentDVText(const CSupplementElement& element, int productIndex, bool inOtherSection, QString& marker);
  void AddLinearBlendText(CElement* parent, CSupplementBlend& blend);
  // The names of the blend's ingredients joined by ", ", each with its description.
  QString GetBlendIngredientList(CSupplementBlend& blend);
  void AddFootnotes(CElement* parent);

  bool ShowsPercentDV() const { return m_bShowPercentDV; }

 protected:
  // Amount column (option 3009) and % Daily Value columns of one product.
  int GetValueColumnCount() const;
  int GetProductValueWidth() const;
  int GetValueColumnWidth() const;
  // The heading text: option 3033, else "Amount Per Serving" in the primary language.
  QString GetAmountHeadingText() const;
  // The text as it fits the width (word-wrapped when wider) and its width.
  int FitHeading(QString& text, int width);
  int TextWidth(const QString& text, int points, int weight);
  // The marker of the not-established footnote; notes that it is used.
  QString UseNotEstablishedMarker();
  int TitlePoints() const;

  bool m_bShowPercentDV = true;
  bool m_bInBlend = false;
  CLongVector m_BlendItemKeys;
};

}  // namespace nutritionpanel
