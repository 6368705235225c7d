#pragma once
// A generator that builds a whole panel: the build entry point, the common start of every
// build, the default panel size, the widths every format lays out with, and the rows the United
// States and Canada formats share (title, serving lines, captions, calories, footnote
// paragraphs, the footnote block with its side box, the statement of insignificant nutrients
// and the list of the amounts a second product adds).
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "labeloptions/BilingualText.h"
#include "nutritionpanel/Generator.h"
#include "platform/PrintPageMetrics.h"
#include "util/LabelLineInfo.h"

class CSupplementElement;

namespace nutritionpanel {

// One row of a reference table under a footnote: the nutrient's name and qualifier in English
// and in the country's other language, and its amounts for 2,000 and 2,500 calories, each cell
// placed at a percent of the table's width.
struct DailyValueReferenceRow {
  int nutrientKey;  // negative ends the table
  int namePercent;
  int qualifierPercent;
  int percent2000;
  int percent2500;
  const char* englishName;
  const char* englishQualifier;
  const char* otherName;  // Spanish in the United States, French in Canada
  const char* otherQualifier;
  const char* amount2000;
  const char* amount2500;
};

// The footnote request of a format: bit 1 draw it, bit 2 short form, bit 4 with the reference
// table (bits 2 and 4 count only with bit 1).
inline bool FootnoteDrawn(int flags) { return (flags & 1) != 0; }
inline bool FootnoteShort(int flags) { return (flags & 3) == 3; }
inline bool FootnoteWithTable(int flags) { return (flags & 5) == 5; }

class CCompositeLabel : public CGenerator {
 public:
  // Builds the whole panel into the root.
  virtual void Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) {}
  // Stores the format's default size in the label.
  virtual void ApplyDefaultSize();
  // Whether the format sets its columns side by side at fixed shares of the panel, so that a
  // width narrower than the one it computes draws their texts over one another and past the
  // panel's edge, where a format of rows wraps its texts instead.
  virtual bool HasFixedColumns() const { return false; }
  // The option's stored width and shares, as stored.
  struct StoredSize {
    double values[4] = {};
  };
  // For a format of fixed columns whose stored width is narrower than the one it computes, or
  // whose stored names share is larger, puts the computed shares and the wider of the two
  // widths in the option for the layout and answers the stored size to put back after the
  // build; none when the stored size holds. The page layout's own size is left alone: the panel
  // is fitted into it.
  std::optional<StoredSize> WidenNarrowStoredSize();
  void RestoreStoredSize(const StoredSize& size);
  // Whether the format has a simplified style of its own. The child formats have none: a child
  // label stored with the simplified style is drawn in full, insignificant vitamins included.
  virtual bool HasSimplifiedStyle() const { return true; }
  // For a format without a simplified style on an option stored with it, sets the full style for
  // the layout and answers the stored style to put back after the build; none otherwise.
  std::optional<int> UseFullStyleForLayout();
  void RestoreStoredStyle(int style);
  virtual bool HasValueColumns() const { return false; }
  virtual bool UseAbbreviations() const { return false; }
  virtual bool UseAbbreviatedFootnote() const { return false; }
  // The panel width in inches and the three shares.
  virtual void GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                              double& nutrFactsAreaPercent) const;
  virtual void ReservedHook() {}
  virtual void AddBodyRows(CElement* body) {}
  virtual int GetProductColumnCount() const;
  virtual int GetInnerWidth() const;
  virtual int GetFactsAreaWidth() const;
  virtual int GetFactsAreaInnerWidth() const;
  virtual int GetValueAreaWidth() const;
  // Whether every width lies within the one it is part of.
  virtual bool CheckGeometry() const;

  // The common start: stores the canvas and a copy of the metrics, clears the label's run-time
  // footnote flags, applies the default size when the program calculates it, empties the root.
  void BeginBuild(platform::Canvas& dc, const platform::PrintPageMetrics& metrics);
  // The canvas is the builder's: it is forgotten once the panel is built. The widths stay
  // readable after, from the kept metrics.
  void EndBuild() { m_dc = nullptr; }
  // To the root: a margin column, the body column of the width filled by AddBodyRows, a
  // margin column.
  void AddBodyBetweenMargins(int bodyWidth);
  platform::Canvas& GetDC() const { return *m_dc; }
  const platform::PrintPageMetrics& GetMetrics() const { return *m_metrics; }

  // Widths in panel units.
  int GetMargin() const;
  int GetRootWidth() const;
  int GetFirstColumnWidth() const;
  int GetFirstColumnTextWidth() const;
  int GetValueColumnsWidth() const;
  int GetProductColumnWidth() const;
  int GetWrapWidth() const;
  int GetSideWidth() const;
  int GetSideTextWidth() const;

  QString GetFirstFootnoteMarker() const;
  QString GetSecondFootnoteMarker() const;
  // Mandatory, or selected and not left out of a simplified panel as insignificant.
  bool IsNutrientShown(int nutrientKey) const;

  // Rows the formats share; each goes below the parent's last child.
  CElement* AddStretchedTitleRow(platform::Canvas& dc, CElement* parent, int points);
  CElement* AddTitleTextRow(platform::Canvas& dc, CElement* parent, int points);
  CElement* AddServingSizeRow(platform::Canvas& dc, CElement* parent, int width);
  CElement* AddAmountPerServingRow(platform::Canvas& dc, CElement* parent, int width, bool abbreviated);
  CElement* AddPercentDailyValueHeaderRow(platform::Canvas& dc, CElement* parent, int width, bool abbreviated,
                                          bool rightAligned, const QString* suffix);
  CElement* AddCaloriesRow(platform::Canvas& dc, CElement* parent, bool withCaloriesFromFat);
  // One name-and-amount row per drawn calories-block line, at the wrap width.
  void AddCaloriesBlockLines(platform::Canvas& dc, CElement* parent, bool withCaloriesFromFat = true);

  // Running text, entry by entry.
  // Whether the element no longer fits into the row after the used width.
  bool DoesNotFit(CElement* row, CElement* element, int usedWidth);
  // How far down an element goes to sit on the bottom line of a row that already holds text.
  int DropToBottom(CElement* row, CElement* element);
  // Adds the entry to the current row at the code. With a separator, an entry that does not fit
  // with it starts a new row of the width in the column, and the separator goes in only between
  // entries of one row; without one, the entry always joins the current row. A lower entry sits
  // on the bottom line of the row. Answers the row that now holds the entry.
  CElement* FlowEntry(CElement* column, CElement* row, std::unique_ptr<CElement> entry, int code,
                      std::unique_ptr<CElement> separator, int rowWidth, int& usedWidth);

  // The option's nutrient lines the label draws, but those of the skipped keys, in order, each
  // with its punctuation in running text: "," and, after the last one drawn, "."; none for a
  // key the option sets without it.
  struct PunctuatedLine {
    LabelLineInfo line;
    QString punctuation;
  };
  std::vector<PunctuatedLine> GetPunctuatedLines(const std::vector<int>& skippedKeys = {}) const;
  // The block of the primary language into the body; when bilingual, an empty row and the
  // block of the secondary language below it.
  void AddBlockPerLanguage(CElement* body, const std::function<void(CElement*, int)>& addBlock);

  // How many of the nutrient lines go into the first of two columns: from the upper half, look
  // alternately further down and further up for a top-level line to start the second column,
  // so that a nutrient never leaves its sub-lines. Other column counts keep every line together.
  static int FindColumnSplit(const std::vector<LabelLineInfo>& lines, int columns);

  // A reference table's row as drawn: the name's indent in percent of the table's width and the
  // texts of its four cells (name, qualifier, the amounts for 2,000 and 2,500 calories).
  struct ReferenceTableRow {
    int nutrientKey = 0;
    int indentPercent = 0;
    QString cells[4];
    bool named = true;  // false: the row has no name and qualifier cells in this language
  };
  // Where the table's four columns start, and whether every cell (6 points) then stands a gap
  // clear of the next cell of its row and the last cells end within the width.
  struct ReferenceColumns {
    std::vector<int> starts;
    bool fits = false;
  };
  // The columns start at their percents of the width; a column whose cells would come closer
  // than a gap to the cells before them in their rows starts a gap after those, and one whose
  // cells would run into the cells after them, or past the width, moves back before them.
  static ReferenceColumns PlaceReferenceColumns(platform::Canvas& dc, const std::vector<ReferenceTableRow>& rows,
                                                const int percents[4], int width);
  // The rows into the parent, each cell at its column; a rule under the calories row. A table
  // whose cells do not fit the width stacks each name and qualifier over two lines at their
  // " / ", then breaks the qualifiers and at last the names at their blanks. Answers the last
  // row.
  CElement* AddReferenceTableRows(platform::Canvas& dc, CElement* parent, std::vector<ReferenceTableRow> rows,
                                  const int percents[4], const platform::PrintPageMetrics& metrics);

  // Footnote paragraphs: 6 points, weight 500, as wide as the parent.
  std::unique_ptr<CElement> CreateFootnoteParagraph(CElement* parent, const QString& text) const;
  std::unique_ptr<CElement> CreatePercentDVFootnoteParagraph(CElement* parent, bool flag, int language,
                                                             const QString& prefix) const;
  std::unique_ptr<CElement> CreateCalorieFootnoteParagraph(CElement* parent, bool flag, bool secondFlag, int language,
                                                           const QString& prefix) const;
  CElement* AddTextParagraphRow(platform::Canvas& dc, CElement* parent, const QString& text,
                                const platform::PrintPageMetrics& metrics);
  CElement* AddPercentDVFootnoteParagraph(platform::Canvas& dc, CElement* parent, bool flag, int language,
                                          const QString& prefix, const platform::PrintPageMetrics& metrics);
  CElement* AddFootnoteParagraph(platform::Canvas& dc, CElement* parent, bool flag, bool secondFlag, int language,
                                 const QString& prefix, const platform::PrintPageMetrics& metrics);
  CElement* AddTextRow(CElement* parent, const QString& text);
  // The orientation a footnote is placed with: a side column (2 or 3) without room would break
  // the footnote after every word, so it goes below the panel (1) instead.
  int UsableFootnoteOrientation(int orientation) const;
  // The footnote block into the target column; in a side box its size goes to the label.
  void AddFootnoteBlock(platform::Canvas& dc, CElement* body, CElement* target, int margin, int width,
                        const QString& marker, int footnoteFlags, bool abbreviated, int orientation,
                        const platform::PrintPageMetrics& metrics, bool further);
  // The "not a significant source of" statement of simplified panels and the footnote of the
  // special percent daily value; true when either was added.
  bool AddInsignificantFootnote(platform::Canvas& dc, CElement* parent, const QString& prefix, int language,
                                const platform::PrintPageMetrics& metrics, bool ruleBefore);

  // Serving texts.
  labeloptions::BilingualText GetServingSizeLine(int productIndex, bool withCaption) const;
  QString GetServingsPerContainerText(int language, int productIndex) const;
  labeloptions::BilingualText GetServingsPerContainerLine(int productIndex) const;
  // The text of the primary language; when bilingual, a split mark (where fitting may break),
  // " / " and the text of the secondary language.
  labeloptions::BilingualText JoinByLanguage(const std::function<QString(int)>& textOf) const;
  // The caption, the serving size text (the label's own, else the product's) and the product's
  // gram weight, unless the option hides it or, when asked, the product hides its own.
  QString FormatServingSizeLineByLanguage(int language, int itemIndex, bool itemMayHideGrams = true) const;
  // The shown lines of the label with any of the definition flags (0 for every line), in order;
  // restarts the label's line walk.
  std::vector<LabelLineInfo> GetShownLines(std::uint32_t flags) const;
  // The nutrients the product holds more of than product 0, with the differences, after the
  // prefix; empty when there are none.
  QString FormatContributionList(const QString& prefix, int language, int productIndex) const;
  // The sentence of a dual label's product: its heading, the connecting words and the list of
  // what it adds; empty when the option hides it, without the product or when it adds nothing.
  QString FormatContributionText(int language, int productIndex, const QString& connector) const;

  // Panels with one value column per product.
  // A row of the body holding the names column and, per product, a margin and its column.
  struct ProductColumns {
    CElement* names = nullptr;
    std::vector<CElement*> products;
  };
  ProductColumns AddProductColumnsRow(CElement* body);
  // The product's headings, one row per language drawn, fitted as for the points given.
  void AddProductHeadingRows(CElement* column, int productIndex, int fitPoints);
  // A row as wide as a product column holding the text fitted to it, 8 points, at its right
  // edge.
  CElement* AddProductTextRow(CElement* column, labeloptions::BilingualText text, int textFlags);
  // The product's serving size in each language and, unless hidden, its gram weight. With
  // secondAlone the second language's text stands alone when the first is empty.
  labeloptions::BilingualText FormatProductServingSizeLine(int productIndex, bool secondAlone) const;
  // The product's servings per container; the second language's text after " / " when it has one.
  labeloptions::BilingualText FormatProductServingsLine(int productIndex) const;

  // The dual panels: the products' cells go from the right edge leftwards, the last product's
  // first; product 0's takes its natural width, the others the dual column width.
  int GetDualProductCount() const;
  int GetDualNameColumnWidth() const;
  int GetDualColumnWidth() const;
  // The "Amount" caption at the left and the products' headings; the last heading gets the
  // suffix after fitting.
  CElement* AddDualHeadings(CElement* parent, int language, int headingWeight, const QString& lastSuffix);
  // A calories-block row: the line's name (fitted to the facts area when asked) and the
  // products' amounts; none when the label has no line for the key.
  CElement* AddDualCaloriesLine(CElement* parent, int nutrientKey, bool fitName);
  // The products' amounts of the nutrient, right-aligned in their cells.
  void AddDualAmountCells(CElement* row, int nutrientKey);
  // The products' percents (percentOf answers a product's) with the percent sign, moved by the
  // offset.
  void AddDualPercentCells(CElement* row, const std::function<QString(int)>& percentOf, bool bold, QPoint offset);

  // Supplement amounts of one element for one product (SupplementAmounts.cpp).
  // The product's serving as a share of its whole item; 1 when either weight is unknown.
  double GetSupplementServingFraction(int productIndex) const;
  // Grams of the blend's food in one serving of the product; negative when the product holds none.
  double GetBlendWeight(int blendKey, int productIndex) const;
  QString FormatBlendAmount(const CSupplementElement& blend, int productIndex, bool blankBeforeUnit) const;
  // Other and legacy nutrient lines: the amount in the line's own unit.
  QString FormatSupplementNutrientAmount(const CSupplementElement& element, int productIndex) const;
  bool HasSupplementAmount(const CSupplementElement& element, int productIndex) const;
  // A decimal amount of a vitamin, a mineral or a nutrient the table does not define, rounded again by
  // the option and written with the supplement precision.
  void RoundSupplementDecimalAmount(const CSupplementElement& element, int productIndex, QString& amount) const;
  void FormatSupplementStandardAmount(const CSupplementElement& element, int productIndex, QString& amount,
                                      QString& percent) const;
  // The amount text of a row of any kind; a standard nutrient gets the unit text after it.
  QString FormatSupplementElementAmount(const CSupplementElement& element, int productIndex, const QString& unitText,
                                        bool blankBeforeUnit) const;

 private:
  platform::Canvas* m_dc = nullptr;
  std::optional<platform::PrintPageMetrics> m_metrics;
};

}  // namespace nutritionpanel
