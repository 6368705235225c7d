/*
 * Builds the rows of a nutrition panel from text, line and composite row elements, with names,
 * amounts and percents read from the label and its option. Rows are stacked in the parent with
 * code 11, while inside a row each child is placed against the parent's edges or the child added
 * before it, so the order of the calls decides the layout. The walks over nutrient lines share a
 * reading position kept by the label, so each one resets it first and must finish before another
 * starts. Row builders return null when they could not add a row, and callers have to check for
 * that.
 */
#include "nutritionpanel/Generator.h"

#include <QStringList>

#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// The least room between a nutrient's name or amount and its percent at the row's end.
constexpr int kNameGap = 60;
}  // namespace

// The element is not yet part of a tree. Callers either hand it to a parent or, as NameRoom and
// GetTextLineHeight do, measure it and let it go.
std::unique_ptr<CElement> CGenerator::CreateText(const QString& text, int width, int height, int textFlags, int weight,
                                                 int points) {
  ElementFormat format;
  format.Text = text;
  format.Width = width;
  format.Height = height;
  format.TextFlags = textFlags;
  format.Weight = weight;
  format.PointSize = points;
  return CreateElement(format, kText);
}

std::unique_ptr<CElement> CGenerator::CreateElementOfSize(int width, int height, int kind) {
  ElementFormat format;
  format.Width = width;
  format.Height = height;
  return CreateElement(format, kind);
}

CElement* CGenerator::AddTextChild(Canvas& dc, int width, int height, CElement* parent, int code, const QString& text,
                                   int textFlags, int weight, int points, std::optional<QPoint> offset) {
  return parent->AddChild(dc, CreateText(text, width, height, textFlags, weight, points), code, offset);
}

// An empty row with a minimum height acts as vertical blank space, because the next element placed
// with code 11 starts below it.
CElement* CGenerator::AddSpacer(Canvas& dc, CElement* parent, int height) {
  return parent->AddNewElement(dc, parent->GetFormatWidth(), height, kCompositeRow, 11);
}

// The black bar sits inside a row of its own, so a rule stacks in the parent just like a row of
// text.
CElement* CGenerator::AddRule(Canvas& dc, CElement* parent, int thickness) {
  CElement* row = parent->AddNewElement(dc, parent->GetFormatWidth(), thickness, kCompositeRow, 11);
  if (row) row->AddNewElement(dc, parent->GetFormatWidth(), thickness, kLine, 5);
  return row;
}

// The thickness is given in pixels and converted, but the gap is already in panel units and only
// loses its fraction.
void CGenerator::AddRuleWithGaps(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics, double thicknessPixels,
                                 double gap) {
  AddSpacer(dc, parent, static_cast<int>(gap));
  AddRule(dc, parent, PixelsToUnitsY(thicknessPixels, metrics));
  AddSpacer(dc, parent, static_cast<int>(gap));
}

// The fraction is cut off, not rounded: at 15 units per pixel, 0.5 pixels gives 7 units.
int CGenerator::PixelsToUnitsY(double pixels, const PrintPageMetrics& metrics) {
  return static_cast<int>(pixels * metrics.onePixel.height());
}

// Each level is 12 pixels wide: at 15 units per pixel, level 2 is indented by 360 units.
int CGenerator::IndentWidth(int indentLevel, const PrintPageMetrics& metrics) {
  return indentLevel * 12 * metrics.onePixel.width();
}

// Measures a sample text and adds 13 percent as line spacing, cut to whole units: a measured
// height of 160 gives 160 + 20 = 180.
int CGenerator::GetTextLineHeight(Canvas& dc, int weight, int points) {
  auto text = CreateText(QStringLiteral("XXX"), 0, 0, 0, weight, points);
  const int h = text->GetMeasuredHeight(dc);
  return h + static_cast<int>(h * 0.13);
}

// The row is narrowed by the same amount as it is shifted, so its right edge still meets the
// parent's. Percents aligned to the right therefore form one column whatever the indent.
CElement* CGenerator::AddIndentedRow(Canvas& dc, CElement* parent, int indentLevel, const PrintPageMetrics& metrics) {
  const int indent = IndentWidth(indentLevel, metrics);
  return parent->AddNewElement(dc, parent->GetFormatWidth() - indent, GetSmallLineHeight(dc), kCompositeRow, 11,
                               QPoint(indent, 0));
}

// The indent shortens the bar from the left only, as in AddIndentedRow. Callers pass the level of
// the line that follows, so the rule starts where the next name does.
CElement* CGenerator::AddThinRule(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics, int indentLevel) {
  const int indent = IndentWidth(indentLevel, metrics);
  const int thickness = PixelsToUnitsY(0.5, metrics);
  const int width = parent->GetFormatWidth() - indent;
  AddSpacer(dc, parent, 20);
  CElement* row = parent->AddNewElement(dc, width, thickness, kCompositeRow, 11, QPoint(indent, 0));
  if (row) row->AddNewElement(dc, width, thickness, kLine, 5);
  AddSpacer(dc, parent, 20);
  return row;
}

namespace {
// The minimum height is given to the text and not to the row, whose own minimum is 0.
CElement* AddTextRow(Canvas& dc, CElement* parent, const QString& text, int width, int height, int points, int weight,
                     int flags, int code) {
  CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (row) CGenerator::AddTextChild(dc, 0, height, row, code, text, flags, weight, points);
  return row;
}
}  // namespace

// The text is taken by value because fitting may change it, and the row must show the fitted
// version.
CElement* CGenerator::AddFittedTextRow(Canvas& dc, CElement* parent, QString text, int width, int height, int points,
                                       int weight) {
  FitTextToWidth(dc, width, text, points, weight, false, kArial);
  return AddTextRow(dc, parent, text, width, height, points, weight, platform::DT_VCENTER, 0);
}

CElement* CGenerator::AddWrappedTextRow(Canvas& dc, CElement* parent, labeloptions::BilingualText text, int width,
                                        int height, int points, int weight) {
  FitBilingualTextToWidth(dc, width, text, points, weight, kArial);
  return AddTextRow(dc, parent, text.Text(), width, height, points, weight, platform::DT_VCENTER, 0);
}

// Code 17 moves the text element to the right edge of the row, while DT_RIGHT aligns the lines
// within the element. Both are needed once fitting has broken the text into lines of different
// length.
CElement* CGenerator::AddRightFittedTextRow(Canvas& dc, CElement* parent, QString text, int width, int height,
                                            int points, int weight) {
  FitTextToWidth(dc, width, text, points, weight, false, kArial);
  return AddTextRow(dc, parent, text, width, height, points, weight, platform::DT_VCENTER | platform::DT_RIGHT, 17);
}

// The sign has to be added first: code 17 fixes it to the right edge, and code 8 then puts the
// value directly left of it. In a row 3000 wide with a sign of 100 and a value of 200, the sign
// starts at 2900 and the value at 2700.
void CGenerator::AddPercentDailyValue(Canvas& dc, CElement* row, const QString& value, bool blankBeforeSign) {
  const QString sign = blankBeforeSign ? QStringLiteral(" %") : QStringLiteral("%");
  AddTextChild(dc, 0, 0, row, 17, sign, platform::DT_RIGHT, 400, 8);
  AddTextChild(dc, 0, 0, row, 8, value, platform::DT_RIGHT, 700, 8);
}

// The leading blank separates the amount from the name, since the two elements touch. Amount 5
// with measure g gives " 5 g" or, without the inner blank, " 5g".
QString CGenerator::FormatAmountText(const LabelLineInfo& line, const QString& amount, bool blankBeforeUnit) {
  QString text = QLatin1Char(' ') + amount;
  if (blankBeforeUnit) text += QLatin1Char(' ');
  return text + line.GetMeasureText();
}

CLabelOption* CGenerator::Option() const { return m_label ? m_label->GetLabelOption() : nullptr; }

// Both results are cleared first, so without a label the caller gets empty strings and not old
// values.
void CGenerator::FormatAmount(int nutrientKey, int productIndex, QString& amount, QString& percent,
                              const QString* specialPercent) const {
  amount.clear();
  percent.clear();
  if (!m_label) return;
  // An empty special percent counts as none, so callers can pass their string on without testing
  // it.
  if (specialPercent && specialPercent->isEmpty()) specialPercent = nullptr;
  m_label->FormatNutrientAmount(nutrientKey, productIndex, amount, percent, UseAbbreviationsOption() ? 1 : 0,
                                specialPercent);
}

// Without a label or an option the answer is no, so percents are left out.
bool CGenerator::IsPercentDVShown(int nutrientKey) const {
  const CLabelOption* option = Option();
  return option && option->IsPercentDVShown(nutrientKey);
}

bool CGenerator::UseAbbreviationsOption() const {
  const CLabelOption* option = Option();
  return option && option->GetUseAbbreviations();
}

// Expects the name to be the last child of the row, because code 5 puts the amount directly after
// it. The percent is placed from the right edge and does not depend on the width of the amount.
void CGenerator::AddAmountAndDailyValue(Canvas& dc, CElement* row, const LabelLineInfo& line, const QString& amount,
                                        const QString& percent, int /*widthLeft*/) {
  AddTextChild(dc, 0, 0, row, 5, amount, 0, 400, 8);
  if (IsPercentDVShown(line.GetNutrientKey()) && !percent.isEmpty())
    AddPercentDailyValue(dc, row, percent, m_label && m_label->GetCountry() == 1);
}

// Measures throwaway texts in the fonts used for the row. The percent is measured in bold together
// with a blank and the sign, and brings the name gap with it: a row of 3000 with an amount of 300
// and a percent of 400 leaves 3000 - 300 - 400 - 60 = 2240. An empty percent takes neither width
// nor gap.
int CGenerator::NameRoom(Canvas& dc, int rowWidth, const QString& amount, const QString& percent) {
  int room = rowWidth - CreateText(amount, 0, 0, 0, 400, 8)->GetMeasuredWidth(dc);
  if (!percent.isEmpty())
    room -= CreateText(percent + QStringLiteral(" %"), 0, 0, 0, 700, 8)->GetMeasuredWidth(dc) + kNameGap;
  return room;
}

// Returns the width of the name as it was added, which after stacking is the width of the broken
// text.
int CGenerator::AddLineName(Canvas& dc, CElement* row, const LabelLineInfo& line, int room, const QString& prefix) {
  const bool bilingual = m_label && m_label->GetBilingual();
  auto name = CreateText(prefix + line.GetText(bilingual), 0, 0, 0, line.GetFontWeight(), 8);
  int width = name->GetMeasuredWidth(dc);
  // Only a bilingual name that is too wide and has a separator is stacked; a negative room turns
  // the check off. The slash stays at the end of the upper line, so "Fat / Lipides" becomes "Fat
  // /" above "Lipides".
  if (bilingual && room >= 0 && width > room && line.GetText(true).contains(QStringLiteral(" / "))) {
    QString stacked = prefix + line.GetText(true);
    stacked.replace(QStringLiteral(" / "), QStringLiteral(" /\n"));
    name = CreateText(stacked, 0, 0, 0, line.GetFontWeight(), 8);
    width = name->GetMeasuredWidth(dc);
  }
  row->AddChild(dc, std::move(name), 5);
  return width;
}

// Fills one row from left to right: name, amount, then the percent at the right edge. The amount
// is formatted before the name is added because its width decides whether the name must be
// stacked.
CElement* CGenerator::AddNutrientBlockRow(Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                          const PrintPageMetrics& metrics, int width) {
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), metrics);
  if (!row) return nullptr;
  QString amountText, percentText;
  FormatAmount(line.GetNutrientKey(), 0, amountText, percentText);
  const QString amount = FormatAmountText(line, amountText, m_label && m_label->GetCountry() == 1);
  // The room the name leaves for the amount and, at the right edge, the percent with a gap.
  const int room =
      NameRoom(dc, row->GetFormatWidth(), amount, IsPercentDVShown(line.GetNutrientKey()) ? percentText : QString());
  const int widthLeft = width - AddLineName(dc, row, line, room);
  AddAmountAndDailyValue(dc, row, line, amount, percentText, widthLeft);
  return row;
}

// Reads one line ahead, since the rule between two rows takes its indent from the lower one. When
// no further line comes, no rule is added, so the block ends with a row. Returns the last row
// added, or null if there was none.
CElement* CGenerator::AddNutrientBlockRows(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics, int width) {
  if (!m_label) return nullptr;
  CElement* last = nullptr;
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  bool more = m_label->GetNextNutrientBlockLine(line, 1);
  while (more) {
    CElement* row = AddNutrientBlockRow(dc, parent, line, metrics, width);
    if (row) last = row;
    LabelLineInfo next;
    more = m_label->GetNextNutrientBlockLine(next, 1);
    if (more && row) AddThinRule(dc, parent, metrics, next.GetIndentLevel());
    line = next;
  }
  return last;
}

// Layout 0 gives every vitamin or mineral its own row, and 1 pairs them. A bilingual label uses 0
// whatever the column option says, as does a missing option.
int CGenerator::GetVitaminMineralLayout() const {
  const CLabelOption* option = Option();
  if (!option || option->GetBilingual()) return 0;
  return option->GetVitMinPercentInColumn() ? 0 : 1;
}

// Like a nutrient row but without the amount: only the name and the percent are shown. The sign
// goes in before the value for the same reason as in AddPercentDailyValue.
CElement* CGenerator::AddVitaminMineralRow(Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                           const PrintPageMetrics& metrics, const QString& specialPercent) {
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), metrics);
  if (!row) return nullptr;
  AddLineName(dc, row, line);
  QString amountText, percentText;
  FormatAmount(line.GetNutrientKey(), 0, amountText, percentText, &specialPercent);
  if (IsPercentDVShown(line.GetNutrientKey()) && !percentText.isEmpty()) {
    AddTextChild(dc, 0, 0, row, 17, GetPercentSign(), platform::DT_RIGHT, 400, 8);
    AddTextChild(dc, 0, 0, row, 8, percentText, platform::DT_RIGHT, 400, 8);
  }
  return row;
}

// All lines are collected before any row is built, so that the list builder can look at the next
// line's indent.
CElement* CGenerator::AddVitaminMineralRows(Canvas& dc, CElement* parent, const QString& specialPercent,
                                            const PrintPageMetrics& metrics, CElement* rowToContinue) {
  if (!m_label) return nullptr;
  std::vector<LabelLineInfo> lines;
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  while (m_label->GetNextVitaminMineralLine(line, 1)) lines.push_back(line);
  return AddVitaminMineralList(dc, parent, lines, GetVitaminMineralLayout(), specialPercent, metrics, rowToContinue);
}

// A row handed in to continue already holds one entry, so counting starts at 1 and the first line
// can fill its free half in the paired layout. Layout 0 ignores that row.
CElement* CGenerator::AddVitaminMineralList(Canvas& dc, CElement* parent, const std::vector<LabelLineInfo>& lines,
                                            int layout, const QString& specialPercent, const PrintPageMetrics& metrics,
                                            CElement* rowToContinue) {
  CElement* row = rowToContinue;
  int count = rowToContinue ? 1 : 0;
  CElement* last = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CElement* added = layout == 0 ? AddVitaminMineralRow(dc, parent, lines[i], metrics, specialPercent)
                                  : AddPairedVitaminMineral(dc, parent, lines[i], row, count, specialPercent, metrics);
    if (added) last = added;
    // Rules go between lines only, so none follows the last one. The paired layout waits until the
    // row holds two entries, because a rule after the first would separate the pair.
    if (i + 1 < lines.size()) {
      const int indent = lines[i + 1].GetIndentLevel();
      if (layout == 0)
        AddThinRule(dc, parent, metrics, indent);
      else if (count == 2)
        AddSectionRule(dc, parent, metrics, indent);
    }
  }
  return last;
}

// Adds a single nutrient by key, independent of the walk over all lines. The line is looked up
// before the row is created, so an unknown key returns null and leaves the parent unchanged. Key 0
// is the calories line, with a bold name and its own amount format.
CElement* CGenerator::AddNutrientLine(Canvas& dc, CElement* parent, int nutrientKey, int width, bool bilingual,
                                      const PrintPageMetrics& metrics) {
  const CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(nutrientKey, line)) return nullptr;
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), metrics);
  if (!row) return nullptr;
  const int weight = nutrientKey == 0 ? 700 : 400;
  const int h = GetSmallLineHeight(dc);
  QString name = line.GetText(bilingual);
  QString amountText, percentText;
  FormatAmount(nutrientKey, 0, amountText, percentText);
  const QString amount = nutrientKey == 0 ? FormatCaloriesAmount(amountText) : QLatin1Char(' ') + amountText;
  // The indent is taken off the width first, because the name starts that much further right.
  const bool broken =
      FitTextToWidth(dc, width - IndentWidth(line.GetIndentLevel(), metrics), name, 8, weight, false, kArial);
  AddTextChild(dc, 0, h, row, 0, name, 0, weight, 8);
  // Code 7 aligns the amount with the bottom of the name, so it stands beside the last line of a
  // broken one. A broken name also lowers it by an eighth of a line: with a name 360 high, an
  // amount 180 high and h 180, y is 360 - 180 + 22 = 202.
  AddTextChild(dc, 0, h, row, 7, amount, 0, 400, 8, broken ? std::optional<QPoint>(QPoint(0, h / 8)) : std::nullopt);
  return row;
}

// An index from 0 up selects one product, and -1 the serving size of the label as a whole. Any
// lower index, or a product that is not found, leaves just the caption if one was asked for.
QString CGenerator::GetServingSizeText(int language, int productIndex, bool withCaption) const {
  const CLabelOption* option = Option();
  if (!option || !m_label) return QString();
  // Pieces joined by one blank; an empty household text leaves no doubled blank.
  QStringList pieces;
  if (withCaption) pieces << option->GetServingSizeCaption(language);
  if (productIndex >= 0) {
    if (const CLabelItemInterface* item = m_label->GetLabelItem(productIndex)) {
      pieces << item->GetServingSizeText(language);
      if (!option->GetHideGramWeight()) pieces << m_label->FormatItemServingValue(productIndex, true);
    }
  } else if (productIndex == -1) {
    pieces << option->GetServingSizeText(language);
  }
  // In Qt a null string equals an empty one, so this removes both kinds before joining.
  pieces.removeAll(QString());
  return pieces.join(QLatin1Char(' '));
}

// The text is fitted to the width in either case, but width and height become the element's
// minimum size only if the option stretches the title. Otherwise both stay 0 and the title keeps
// its natural size. The caller has to add the returned element to a parent.
std::unique_ptr<CElement> CGenerator::CreateTitle(Canvas& dc, const QString& text, int width, int height, int points) {
  ElementFormat format;
  format.TextFlags = platform::DT_BOTTOM;
  format.Weight = 900;
  format.PointSize = points;
  format.Text = text;
  FitTextToWidth(dc, width, format.Text, points, 900, false, kArial);
  const CLabelOption* option = Option();
  if (option && option->IsTitleStretched()) {
    format.Width = width;
    format.Height = height;
  }
  return CreateElement(format, kCenteredNutritionFacts);
}

}  // namespace nutritionpanel
