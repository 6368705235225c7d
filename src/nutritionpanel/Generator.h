#pragma once
// The base of every panel format: the root of the element tree and the label it is built for,
// the operations a format inherits or replaces, and the building blocks all formats share
// (text, rule and row elements, spacers, line heights and fitted text rows).
//
// The operations that read the label (nutrient lines, amounts, serving texts, the title) reach
// it through the label interface and its option.
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "labeloptions/BilingualText.h"
#include "nutritionpanel/CompositeElement.h"
#include "platform/Canvas.h"
#include "platform/PrintPageMetrics.h"

class CLabelInterface;
class CLabelOption;
class LabelLineInfo;

namespace nutritionpanel {

class CGenerator {
 public:
  CGenerator() = default;
  virtual ~CGenerator() = default;
  CGenerator(const CGenerator&) = delete;
  CGenerator& operator=(const CGenerator&) = delete;

  void SetRoot(CCompositeElement* root) { m_root = root; }
  CCompositeElement* GetRoot() const { return m_root; }
  void SetLabel(CLabelInterface* label) { m_label = label; }
  CLabelInterface* GetLabel() const { return m_label; }

  // The operations a format may replace.
  // The calories-per-gram footnote rows; the base adds none.
  virtual CElement* AddCaloriesPerGramFootnote(platform::Canvas& dc, CElement* parent, int language) { return nullptr; }
  virtual QString GetPercentSign() const { return QStringLiteral("%"); }
  virtual QString FormatCaloriesAmount(const QString& amount) const { return QLatin1Char(' ') + amount; }
  virtual CElement* AddSectionRule(platform::Canvas& dc, CElement* parent, const platform::PrintPageMetrics& metrics,
                                   int indentLevel) {
    return AddThinRule(dc, parent, metrics, indentLevel);
  }
  // A row of the parent's width less the indent, one small line high, indented.
  virtual CElement* AddIndentedRow(platform::Canvas& dc, CElement* parent, int indentLevel,
                                   const platform::PrintPageMetrics& metrics);
  // The amount at the left after the name, the percent daily value flush right when shown.
  virtual void AddAmountAndDailyValue(platform::Canvas& dc, CElement* row, const LabelLineInfo& line,
                                      const QString& amount, const QString& percent, int widthLeft);
  // One row per nutrient-block line, thin rules between them indented like the row below.
  virtual CElement* AddNutrientBlockRows(platform::Canvas& dc, CElement* parent,
                                         const platform::PrintPageMetrics& metrics, int width);
  // One vitamin or mineral of the two-per-row layout; row and count describe the open row.
  virtual CElement* AddPairedVitaminMineral(platform::Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                            CElement*& row, int& count, const QString& specialPercent,
                                            const platform::PrintPageMetrics& metrics) {
    return nullptr;
  }
  // The vitamin and mineral lines, one or two per row; rowToContinue already holds one entry.
  virtual CElement* AddVitaminMineralRows(platform::Canvas& dc, CElement* parent, const QString& specialPercent,
                                          const platform::PrintPageMetrics& metrics, CElement* rowToContinue);
  // The given vitamin and mineral lines in the layout (0 one per row, 1 two per row), with thin
  // rules between rows or section rules after each pair.
  CElement* AddVitaminMineralList(platform::Canvas& dc, CElement* parent, const std::vector<LabelLineInfo>& lines,
                                  int layout, const QString& specialPercent, const platform::PrintPageMetrics& metrics,
                                  CElement* rowToContinue);
  // A hairline rule (half a device pixel) between 20-unit spacers, starting at the indent.
  virtual CElement* AddThinRule(platform::Canvas& dc, CElement* parent, const platform::PrintPageMetrics& metrics,
                                int indentLevel);
  // The free-standing footnote block; the base makes none.
  virtual std::unique_ptr<CElement> CreateTextBlock(platform::Canvas& dc, int width, const QString& marker,
                                                    int footnoteFlags, bool abbreviated, int orientation,
                                                    const platform::PrintPageMetrics& metrics, bool further) {
    return nullptr;
  }
  // The serving size caption (when asked) and the serving size of a product, or of the label
  // itself for index -1, in one language.
  virtual QString GetServingSizeText(int language, int productIndex, bool withCaption) const;

  // Nutrient lines of the label.
  // The name and amount of one line in an indented row; none when the label has no such line.
  CElement* AddNutrientLine(platform::Canvas& dc, CElement* parent, int nutrientKey, int width, bool bilingual,
                            const platform::PrintPageMetrics& metrics);
  // The line's name (after the prefix) at the row's start; a bilingual name wider than the room
  // goes on two lines, one per language. Answers the name's width.
  int AddLineName(platform::Canvas& dc, CElement* row, const LabelLineInfo& line, int room = -1,
                  const QString& prefix = QString());
  // The room a row of the width leaves its name beside the amount text and, when there is one,
  // the bold percent with its sign and a gap before it.
  static int NameRoom(platform::Canvas& dc, int rowWidth, const QString& amount, const QString& percent);
  CElement* AddNutrientBlockRow(platform::Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                const platform::PrintPageMetrics& metrics, int width);
  CElement* AddVitaminMineralRow(platform::Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                 const platform::PrintPageMetrics& metrics, const QString& specialPercent);
  // 0 one vitamin or mineral per row, 1 two per row.
  int GetVitaminMineralLayout() const;
  // The panel title fitted to the width; stretched over the width when the option asks.
  std::unique_ptr<CElement> CreateTitle(platform::Canvas& dc, const QString& text, int width, int height, int points);

  // Element creation.
  static std::unique_ptr<CElement> CreateText(const QString& text, int width, int height, int textFlags, int weight,
                                              int points);
  static std::unique_ptr<CElement> CreateElementOfSize(int width, int height, int kind);
  static std::unique_ptr<CElement> CreateLine(int width, int thickness) {
    return CreateElementOfSize(width, thickness, kLine);
  }
  static CElement* AddTextChild(platform::Canvas& dc, int width, int height, CElement* parent, int code,
                                const QString& text, int textFlags, int weight, int points,
                                std::optional<QPoint> offset = std::nullopt);

  // Rows, spacers and rules below the parent's last child.
  static CElement* AddSpacer(platform::Canvas& dc, CElement* parent, int height);
  static CElement* AddRule(platform::Canvas& dc, CElement* parent, int thickness);
  static void AddRuleWithGaps(platform::Canvas& dc, CElement* parent, const platform::PrintPageMetrics& metrics,
                              double thicknessPixels, double gap);
  static int PixelsToUnitsY(double pixels, const platform::PrintPageMetrics& metrics);
  static int IndentWidth(int indentLevel, const platform::PrintPageMetrics& metrics);
  // The height of one line of text of the weight and size with 13 percent leading.
  static int GetTextLineHeight(platform::Canvas& dc, int weight, int points);
  static int GetSmallLineHeight(platform::Canvas& dc) { return GetTextLineHeight(dc, 400, 8); }

  // Fitted text rows: a row of the width holding the text broken to the width.
  static CElement* AddFittedTextRow(platform::Canvas& dc, CElement* parent, QString text, int width, int height,
                                    int points, int weight);
  static CElement* AddWrappedTextRow(platform::Canvas& dc, CElement* parent, labeloptions::BilingualText text,
                                     int width, int height, int points, int weight);
  static CElement* AddRightFittedTextRow(platform::Canvas& dc, CElement* parent, QString text, int width, int height,
                                         int points, int weight);

  // The percent daily value at the right of a row: the sign flush right, the value in bold
  // just left of it.
  static void AddPercentDailyValue(platform::Canvas& dc, CElement* row, const QString& value, bool blankBeforeSign);
  // One blank, the amount, one more blank when asked, then the line's unit text.
  static QString FormatAmountText(const LabelLineInfo& line, const QString& amount, bool blankBeforeUnit);

 protected:
  CLabelOption* Option() const;
  // The label's amount and percent texts of a nutrient for a product.
  void FormatAmount(int nutrientKey, int productIndex, QString& amount, QString& percent,
                    const QString* specialPercent = nullptr) const;
  bool IsPercentDVShown(int nutrientKey) const;
  bool UseAbbreviationsOption() const;

  CCompositeElement* m_root = nullptr;
  CLabelInterface* m_label = nullptr;
};

}  // namespace nutritionpanel
