/*
 * Builds the element tree of a nutrition panel and supplies the widths, fitted texts and rows its
 * layouts are made of. BeginBuild comes first: it sets canvas and metrics, clears the option's
 * marker flags and empties the root. The width methods derive each area from the root's width; the
 * row methods take texts from the label and its option and add elements to a parent. The marker
 * flags are read again for the footnotes, so the rows that set them must come before. Temporary
 * size and style changes return the old values, which the caller passes to the matching restore
 * method.
 */
#include "nutritionpanel/CompositeLabel.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <vector>

#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/Paragraph.h"
#include "nutritionpanel/TextFitting.h"
#include "util/DisplayTexts.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
const QString kLanguageJoin = QStringLiteral(" / ");
// The room between two product headings of a dual panel.
constexpr int kHeadingGap = 60;
}  // namespace

// ---- Build and size -------------------------------------------------------------------------

void CCompositeLabel::BeginBuild(Canvas& dc, const PrintPageMetrics& metrics) {
  // Only the address of the canvas is kept, so the canvas must live until the last element of the
  // panel has been added and measured.
  m_dc = &dc;
  m_metrics = metrics;
  if (CLabelOption* option = Option()) {
    option->SetSpecialPercentDVUsedTwice(false);
    option->SetSpecialPercentDVUsed(false);
    // A marker left from an earlier panel of the same option would add the not-established
    // footnote to a panel that uses no such marker.
    option->ClearSecondaryFootnoteUsed();
    if (option->GetProgramCalculatesLabelSize()) ApplyDefaultSize();
  }
  // The root itself stays; only its children are destroyed, so pointers to elements of an earlier
  // build are no longer valid.
  if (m_root) m_root->RemoveAll();
}

void CCompositeLabel::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                     double& nutrFactsAreaPercent) const {
  const CLabelOption* option = Option();
  spacingWidth = option && option->GetBilingual() ? 2.25 : 2.0;
  // A first column of 1.0 gives the names the whole facts area, so GetValueAreaWidth returns 0,
  // and a facts area of 1.0 makes GetSideWidth 0. These defaults describe a single column without
  // values or side text beside it.
  wrapTextPercent = 1.0;
  firstColPercent = 1.0;
  nutrFactsAreaPercent = 1.0;
}

void CCompositeLabel::ApplyDefaultSize() {
  CLabelOption* option = Option();
  if (!option) return;
  double width = 0, wrap = 0, firstColumn = 0, factsArea = 0;
  GetDefaultSize(width, wrap, firstColumn, factsArea);
  m_label->SetLayoutWidth(width);
  option->SetSpacingWidth(width);
  option->SetWrapTextPercent(wrap);
  option->SetFirstColPercent(firstColumn);
  option->SetNutrFactsAreaPercent(factsArea);
}

namespace {
// The option keys of the stored width and of the wrap, first column and facts area shares.
constexpr int kStoredSizeKeys[4] = {507, 508, 509, 510};
}  // namespace

std::optional<CCompositeLabel::StoredSize> CCompositeLabel::WidenNarrowStoredSize() {
  CLabelOption* option = Option();
  if (!option || option->GetProgramCalculatesLabelSize() || !HasFixedColumns()) return std::nullopt;
  double width = 0, wrap = 0, firstColumn = 0, factsArea = 0;
  GetDefaultSize(width, wrap, firstColumn, factsArea);
  // The stored size holds while it gives the value columns at least the room the computed one
  // does: no narrower a panel, no larger a share for the names.
  constexpr double kTolerance = 1e-6;
  const bool narrower = option->GetSpacingWidth() < width - kTolerance;
  const bool namesWider = option->GetFirstColumnShare() > firstColumn + kTolerance;
  if (!narrower && !namesWider) return std::nullopt;
  StoredSize stored;
  for (int i = 0; i < 4; ++i) stored.values[i] = option->GetDoubleOption(kStoredSizeKeys[i]);
  option->SetSpacingWidth(std::max(width, option->GetSpacingWidth()));
  option->SetWrapTextPercent(wrap);
  option->SetFirstColPercent(firstColumn);
  option->SetNutrFactsAreaPercent(factsArea);
  return stored;
}

void CCompositeLabel::RestoreStoredSize(const StoredSize& size) {
  CLabelOption* option = Option();
  if (!option) return;
  for (int i = 0; i < 4; ++i) option->SetDoubleOption(kStoredSizeKeys[i], size.values[i]);
}

namespace {
constexpr int kStyleFormatKey = 512;
constexpr int kSimplifiedStyle = 1;
}  // namespace

// Switches a stored style of 1 to 0 and returns the 1, which the caller must hand to
// RestoreStoredStyle after the layout. Any other stored style, or a panel for which
// HasSimplifiedStyle is true, is left alone and gives no value, so there is nothing to restore
// then.
std::optional<int> CCompositeLabel::UseFullStyleForLayout() {
  CLabelOption* option = Option();
  if (!option || HasSimplifiedStyle()) return std::nullopt;
  const int stored = option->GetIntegerOption(kStyleFormatKey);
  if (stored != kSimplifiedStyle) return std::nullopt;
  option->SetIntegerOption(kStyleFormatKey, 0);
  return stored;
}

void CCompositeLabel::RestoreStoredStyle(int style) {
  if (CLabelOption* option = Option()) option->SetIntegerOption(kStyleFormatKey, style);
}

void CCompositeLabel::AddBodyBetweenMargins(int bodyWidth) {
  Canvas& dc = GetDC();
  const int margin = GetMargin();
  m_root->AddNewElement(dc, margin, 0, kCompositeColumn, 5);
  if (CElement* body = m_root->AddNewElement(dc, bodyWidth, 0, kCompositeColumn, 5)) AddBodyRows(body);
  m_root->AddNewElement(dc, margin, 0, kCompositeColumn, 5);
}

// ---- Reference tables -----------------------------------------------------------------------

namespace {
// The room kept between two cells of a reference table's row, wherever their columns stand.
constexpr int kReferenceCellGap = 60;
}  // namespace

// Finds one start for each column that suits the cells of all rows. The first pass goes left to
// right and pushes a column past long cells; the second goes right to left and pulls columns back
// so that the last cells end within the width. With width 1000 and columns at 600 and 800, a last
// cell 250 wide moves its column to 750, and a cell 100 wide before it must then start at 590 at
// the latest: 750 less the gap of 60 less 100.
CCompositeLabel::ReferenceColumns CCompositeLabel::PlaceReferenceColumns(Canvas& dc,
                                                                         const std::vector<ReferenceTableRow>& rows,
                                                                         const int percents[4], int width) {
  constexpr int kColumns = 4;
  std::vector<std::array<int, kColumns>> cellWidths;
  for (const ReferenceTableRow& row : rows) {
    // Cells are measured at 6 points and weight 400, the same as AddReferenceTableRows draws them;
    // an empty cell counts as 0.
    std::array<int, kColumns> widths{};
    for (int column = 0; column < kColumns; ++column)
      if (!row.cells[column].isEmpty())
        widths[column] = CreateText(row.cells[column], 0, 0, platform::DT_LEFT, 400, 6)->GetSize(dc).width();
    cellWidths.push_back(widths);
  }
  ReferenceColumns placed;
  placed.starts.assign(kColumns, 0);
  // The first column has no shared start, since each row brings its own indent. The other starts
  // are read by reference, so each pass sees the ones found so far.
  auto left = [&](std::size_t r, int column) {
    return column == 0 ? width * rows[r].indentPercent / 100 : placed.starts[column];
  };
  // A cell only has to clear the cell drawn before it in its row: an empty qualifier lets a long
  // name run on under it.
  auto previousCell = [&](std::size_t r, int column) {
    for (int k = column - 1; k >= 0; --k)
      if (!rows[r].cells[k].isEmpty()) return k;
    return -1;
  };
  auto nextCell = [&](std::size_t r, int column) {
    for (int k = column + 1; k < kColumns; ++k)
      if (!rows[r].cells[k].isEmpty()) return k;
    return -1;
  };
  // From the left: each column at its percent, or a gap after the cells before it.
  for (int column = 1; column < kColumns; ++column) {
    int start = width * percents[column] / 100;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int k = rows[r].cells[column].isEmpty() ? -1 : previousCell(r, column);
      if (k >= 0) start = std::max(start, left(r, k) + cellWidths[r][k] + kReferenceCellGap);
    }
    placed.starts[column] = start;
  }
  // Kept aside because the second pass overwrites the starts and may still not make everything
  // fit.
  const std::vector<int> fromLeft = placed.starts;
  // From the right: the last cells end within the width, and every column before them moves
  // back as far as it must to stay a gap clear of the cells after it.
  for (int column = kColumns - 1; column >= 1; --column) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].cells[column].isEmpty()) continue;
      const int k = nextCell(r, column);
      // The columns to the right are final by now. Going the other way, a later shift of the next
      // column would bring its cell back over this one.
      const int end = k < 0 ? width : placed.starts[k] - kReferenceCellGap;
      placed.starts[column] = std::min(placed.starts[column], end - cellWidths[r][column]);
    }
  }
  placed.fits = true;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int column = 0; column < kColumns; ++column) {
      if (rows[r].cells[column].isEmpty()) continue;
      const int k = nextCell(r, column);
      const int end = k < 0 ? width : placed.starts[k] - kReferenceCellGap;
      // After the second pass the cells of the last three columns end in time, but a start may
      // have become negative. The first column cannot move, so the overlap test matters there: a
      // name 600 wide at indent 0, before a cell starting at 590, ends past the 530 it may reach.
      if (left(r, column) + cellWidths[r][column] > end || left(r, column) < 0) placed.fits = false;
    }
  // Cells that cannot all fit rather run past the width than over one another.
  if (!placed.fits) placed.starts = fromLeft;
  return placed;
}

// Adds the rows of a reference table to the parent, breaking cells step by step while they do not
// fit. The rows come by value because the breaks rewrite their cells. Returns the last row added,
// or null when there was none.
CElement* CCompositeLabel::AddReferenceTableRows(Canvas& dc, CElement* parent, std::vector<ReferenceTableRow> rows,
                                                 const int percents[4], const PrintPageMetrics& metrics) {
  const int width = parent->GetFormatWidth();
  ReferenceColumns placed = PlaceReferenceColumns(dc, rows, percents, width);
  auto textWidth = [&dc](const QString& text) {
    return CreateText(text, 0, 0, platform::DT_LEFT, 400, 6)->GetSize(dc).width();
  };
  // The room of a name or qualifier with every column at its percent: up to a gap before the
  // next cell of its row.
  auto roomOf = [&](const ReferenceTableRow& row, int column) {
    // The room follows the percents and not the starts already placed, so one crowded row does not
    // change the room of the others. With width 1000, an empty second cell and the third column at
    // 60 percent, a name without indent gets 600 - 60 = 540.
    const int left = column == 0 ? width * row.indentPercent / 100 : width * percents[column] / 100;
    for (int k = column + 1; k < 4; ++k)
      if (!row.cells[k].isEmpty()) return width * percents[k] / 100 - kReferenceCellGap - left;
    return width - left;
  };
  // Breaks the cells of the column that are wider than their room, as the break asks.
  auto breakCrowded = [&](int column, const std::function<QString(const QString&, int)>& breakCell) {
    bool changed = false;
    for (ReferenceTableRow& row : rows) {
      const int room = roomOf(row, column);
      if (row.cells[column].isEmpty() || textWidth(row.cells[column]) <= room) continue;
      const QString broken = breakCell(row.cells[column], room);
      changed |= broken != row.cells[column];
      row.cells[column] = broken;
    }
    return changed;
  };
  const QRegularExpression languageJoin(QStringLiteral(" / "));
  const QRegularExpression blank(QStringLiteral(" (?!/)"));  // a language's slash stays on its line
  auto atLanguages = [&](const QString& cell, int) {
    return QString(cell).replace(languageJoin, QStringLiteral(" /\n"));
  };
  // Greedily at the blanks, each line as long as the room allows.
  auto wrapped = [&](const QString& cell, int room) {
    QStringList out;
    for (const QString& line : cell.split(QLatin1Char('\n'))) {
      QString current;
      for (const QString& word : line.split(blank)) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // A new line starts only when the current one holds something, so a word wider than the
        // room stands alone without an empty line before it. With a room of 500, words of 200 and
        // blanks of 20, two words make 420 and the third, which would make 640, opens the next
        // line.
        if (!current.isEmpty() && textWidth(candidate) > room) {
          out << current;
          current = word;
        } else {
          current = candidate;
        }
      }
      out << current;
    }
    return out.join(QLatin1Char('\n'));
  };
  // Too narrow: a name or qualifier wider than its room puts its languages on two lines, then the
  // qualifiers and the names wrap into their room; at last every qualifier and name breaks at
  // every blank, until the table fits.
  const std::function<bool()> steps[] = {
      [&] { return breakCrowded(0, atLanguages) | breakCrowded(1, atLanguages); },
      [&] { return breakCrowded(1, wrapped); },
      [&] { return breakCrowded(0, wrapped); },
      [&] {
        bool changed = false;
        for (ReferenceTableRow& row : rows)
          for (int column : {1, 0}) {
            const QString broken = QString(row.cells[column]).replace(blank, QStringLiteral("\n"));
            changed |= broken != row.cells[column];
            row.cells[column] = broken;
          }
        return changed;
      },
  };
  // The mildest break comes first, and the table is placed again only after a step that changed a
  // cell. The first step joins its two calls with a single bar so that both columns are broken; a
  // double bar would skip the second call once the first had changed something.
  for (const auto& step : steps) {
    if (placed.fits) break;
    if (step()) placed = PlaceReferenceColumns(dc, rows, percents, width);
  }
  const std::vector<int>& starts = placed.starts;
  CElement* last = nullptr;
  for (const ReferenceTableRow& r : rows) {
    CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
    if (!row) continue;
    // A row that is not named draws only its last two cells, still at the shared starts, so its
    // values line up with those of the other rows.
    for (int column = r.named ? 0 : 2; column < 4; ++column) {
      const int x = column == 0 ? width * r.indentPercent / 100 : starts[column];
      AddTextChild(dc, 0, 0, row, 16, r.cells[column], platform::DT_LEFT, 400, 6, QPoint(x, 0));
    }
    last = row;
    if (r.nutrientKey == 0) AddRuleWithGaps(dc, parent, metrics, 0.5, 20);
  }
  return last;
}

// ---- Widths ---------------------------------------------------------------------------------

int CCompositeLabel::GetMargin() const {
  // A margin is a sixteenth of an inch in logical units: 1440 / 16 = 90. Without metrics 1440
  // units to the inch are assumed.
  const int unitsPerInch = m_metrics ? m_metrics->logUnitsPerInch.width() : 1440;
  return unitsPerInch / 16;
}

int CCompositeLabel::GetRootWidth() const { return m_root ? m_root->GetFormatWidth() : 0; }

int CCompositeLabel::GetInnerWidth() const {
  const int root = GetRootWidth();
  const int margins = 2 * GetMargin();
  // A root of 5760 with margins of 90 leaves 5580. When the margins would take the whole root, the
  // result is 0 and not negative.
  return margins < root ? root - margins : 0;
}

int CCompositeLabel::GetFactsAreaWidth() const {
  const CLabelOption* option = Option();
  const double share = option ? option->GetNutrFactsAreaShare() : 1.0;
  // The cast drops the fraction: an inner width of 5580 at a share of 0.5 gives 2790.
  const int width = static_cast<int>(GetInnerWidth() * share);
  return width < 0 ? 0 : width;
}

int CCompositeLabel::GetFactsAreaInnerWidth() const {
  const CLabelOption* option = Option();
  int width = GetFactsAreaWidth();
  // The margin keeps the facts apart from what stands beside them, so it comes off only when a
  // share below 1.0 leaves a side area: 2790 becomes 2700.
  if (option && option->GetNutrFactsAreaShare() < 1.0) width -= GetMargin();
  return width > 0 ? width : 0;
}

int CCompositeLabel::GetFirstColumnWidth() const {
  const CLabelOption* option = Option();
  return static_cast<int>(GetFactsAreaWidth() * (option ? option->GetFirstColumnShare() : 1.0));
}

int CCompositeLabel::GetFirstColumnTextWidth() const {
  const CLabelOption* option = Option();
  int width = GetFirstColumnWidth();
  // Half a margin comes off the names here and the other half off the values in
  // GetValueColumnsWidth, which makes one margin between them. A first column of 1395 leaves 1350
  // for its text. At a share of 1.0 no values stand beside it and nothing comes off.
  if (option && option->GetFirstColumnShare() < 1.0) width -= GetMargin() / 2;
  return width;
}

int CCompositeLabel::GetValueAreaWidth() const {
  const int width = GetFactsAreaWidth() - GetFirstColumnWidth();
  return width < 0 ? 0 : width;
}

int CCompositeLabel::GetValueColumnsWidth() const {
  const int area = GetValueAreaWidth();
  if (area <= 0) return area;
  const CLabelOption* option = Option();
  const bool sideBox = option && option->IsFootnoteInSideBox();
  // A side box costs a whole margin more: an area of 1395 leaves 1350, or 1260 with the box. A
  // very small area can give a negative width, which CheckGeometry refuses for panels with value
  // columns.
  return area - GetMargin() / 2 - (sideBox ? GetMargin() : 0);
}

int CCompositeLabel::GetProductColumnCount() const { return m_label ? m_label->GetProductCount() : 0; }

int CCompositeLabel::GetProductColumnWidth() const {
  // A panel without product columns has no column to size.
  const int n = GetProductColumnCount();
  if (n <= 0) return 0;
  const CLabelOption* option = Option();
  const bool sideBox = option && option->IsFootnoteInSideBox();
  const int m = GetMargin();
  // Between n columns lie n - 1 margins. An area of 1395 with two products and no side box gives
  // (1395 - 45 - 90) / 2 = 630.
  const int width = (GetValueAreaWidth() - m / 2 - (sideBox ? m : 0) - (n - 1) * m) / n;
  return width > 0 ? width : 0;
}

int CCompositeLabel::GetWrapWidth() const {
  const CLabelOption* option = Option();
  // This is a share of a share: the wrap width is taken from the width of the name text, so it
  // shrinks whenever the first column does.
  return static_cast<int>(GetFirstColumnTextWidth() * (option ? option->GetWrapTextPercent() : 1.0));
}

int CCompositeLabel::GetSideWidth() const {
  const int width = GetInnerWidth() - GetFactsAreaWidth();
  return width < 0 ? 0 : width;
}

int CCompositeLabel::GetSideTextWidth() const {
  const int side = GetSideWidth();
  if (side <= 0) return 0;
  return side - GetMargin() < 0 ? 0 : side - GetMargin();
}

bool CCompositeLabel::CheckGeometry() const {
  const int root = GetRootWidth(), m = GetMargin();
  if (root < 1 || m < 1) return false;
  // A width must be at least 1 and no larger than the one that contains it, checked from the
  // outside in. A share of 1.2 on an inner width of 5580 gives a facts area of 6696 and fails, as
  // does a share so small that its width is cut to 0. Only the value and side widths may be 0.
  auto within = [](int value, int whole) { return value >= 1 && value <= whole; };
  const int inner = GetInnerWidth(), facts = GetFactsAreaWidth(), first = GetFirstColumnWidth();
  const int firstText = GetFirstColumnTextWidth(), wrap = GetWrapWidth();
  if (!within(inner, root) || !within(facts, inner) || !within(first, facts) || !within(firstText, first) ||
      !within(wrap, firstText))
    return false;
  if (HasValueColumns()) {
    const int area = GetValueAreaWidth();
    if (area < 0 || area > facts) return false;
    const int columns = GetValueColumnsWidth(), product = GetProductColumnWidth();
    if (columns < 0 || columns > area || product < 0 || product > area) return false;
  }
  const int side = GetSideWidth(), sideText = GetSideTextWidth();
  return side >= 0 && side <= root && sideText >= 0 && sideText <= root;
}

// ---- Markers and shown nutrients --------------------------------------------------------------

QString CCompositeLabel::GetFirstFootnoteMarker() const {
  const CLabelOption* option = Option();
  return option ? option->GetFootnoteMarker(0) : QStringLiteral("*");
}

QString CCompositeLabel::GetSecondFootnoteMarker() const {
  const CLabelOption* option = Option();
  return option ? option->GetFootnoteMarker(1) : QStringLiteral("**");
}

bool CCompositeLabel::IsNutrientShown(int nutrientKey) const {
  CLabelOption* option = Option();
  if (!option) return false;
  // A mandatory nutrient is shown whatever else is set. Another one must be selected, and in style
  // 1 it also drops out when it is insignificant; in the other styles it stays.
  if (m_label->IsMandatoryNutrient(nutrientKey)) return true;
  return m_label->IsNutrientSelected(nutrientKey) &&
         (option->GetStyleFormat() != 1 || !m_label->IsNutrientInsignificant(nutrientKey));
}

// ---- Shared rows ----------------------------------------------------------------------------

CElement* CCompositeLabel::AddStretchedTitleRow(Canvas& dc, CElement* parent, int points) {
  const int width = parent->GetFormatWidth();
  CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (row) row->AddChild(dc, CreateTitle(dc, m_label->GetNutritionFactsText(), width, 0, points), 5);
  return row;
}

CElement* CCompositeLabel::AddTitleTextRow(Canvas& dc, CElement* parent, int points) {
  const int width = parent->GetFormatWidth();
  QString text = m_label->GetNutritionFactsText();
  // The fit changes the text and not the point size, so it has to use the same weight and points
  // as the row that draws it.
  FitTextToWidth(dc, width, text, points, 900, false, kArial);
  return AddFittedTextRow(dc, parent, text, width, 0, points, 900);
}

CElement* CCompositeLabel::AddServingSizeRow(Canvas& dc, CElement* parent, int width) {
  return AddWrappedTextRow(dc, parent, m_label->GetServingSizeText(0), width, 0, 8, 400);
}

CElement* CCompositeLabel::AddAmountPerServingRow(Canvas& dc, CElement* parent, int width, bool abbreviated) {
  return AddFittedTextRow(dc, parent, m_label->GetAmountPerServingText(abbreviated), width, GetSmallLineHeight(dc), 6,
                          700);
}

CElement* CCompositeLabel::AddPercentDailyValueHeaderRow(Canvas& dc, CElement* parent, int width, bool abbreviated,
                                                         bool rightAligned, const QString* suffix) {
  QString text = m_label->GetPercentDailyValueText(abbreviated);
  if (suffix) text += *suffix;
  return rightAligned ? AddRightFittedTextRow(dc, parent, text, width, 0, 6, 700)
                      : AddFittedTextRow(dc, parent, text, width, 0, 6, 700);
}

// Puts the calories name and amount at the start of a row and, when asked, the line with key 1004
// at the end. In a row of 2700 with 1400 used, a blank of 80 and a text of 1300 make 2780, so the
// text gets a row of its own. The result is the row filled last, which is then the second one;
// null means that the option has no calories line or that no row was made.
CElement* CCompositeLabel::AddCaloriesRow(Canvas& dc, CElement* parent, bool withCaloriesFromFat) {
  const CLabelOption* option = Option();
  LabelLineInfo calories;
  if (!option || !option->GetNutrientLine(0, calories)) return nullptr;
  CElement* row = parent->AddNewElement(dc, parent->GetFormatWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  const bool bilingual = m_label->GetBilingual();
  CElement* name = AddTextChild(dc, 0, 0, row, 5, calories.GetText(bilingual), 0, 700, 8);
  QString amount, percent;
  FormatAmount(0, 0, amount, percent);
  CElement* value = AddTextChild(dc, 0, 0, row, 5, FormatCaloriesAmount(amount), 0, 400, 8);
  LabelLineInfo fromFat;
  if (withCaloriesFromFat && m_label->IsNutrientLineShown(1004) && option->GetNutrientLine(1004, fromFat)) {
    FormatAmount(1004, 0, amount, percent);
    // The amount alone: the calories text of the row's start carries a blank of its own and,
    // in Canada, the kilojoules, neither of which belongs here.
    auto text = CreateText(fromFat.GetText(bilingual) + QLatin1Char(' ') + amount, 0, 0, platform::DT_RIGHT, 400, 8);
    const int used = (name ? name->GetMeasuredWidth(dc) : 0) + (value ? value->GetMeasuredWidth(dc) : 0);
    // Flush right on the calories row when both fit; else flush right on a row of its own,
    // rather than drawn over the calories (a bilingual line is wider than a 2 in panel's half).
    const int blank = text->GetMeasuredHeight(dc) / 2;
    CElement* target = row;
    if (used + blank + text->GetMeasuredWidth(dc) > row->GetFormatWidth()) {
      target = parent->AddNewElement(dc, parent->GetFormatWidth(), 0, kCompositeRow, 11);
      if (!target) return row;
      row = target;
      // Wider than the whole row (both languages on a narrow panel): the languages go on two
      // lines, each flush right.
      QString fitted = text->Format().Text;
      // The element already made holds the unbroken text, so a new one is needed when the fit
      // returns true.
      if (FitTextToWidth(dc, row->GetFormatWidth(), fitted, 8, 400, false, kArial))
        text = CreateText(fitted, 0, 0, platform::DT_RIGHT, 400, 8);
    }
    target->AddChild(dc, std::move(text), 17);
  }
  return row;
}

void CCompositeLabel::AddCaloriesBlockLines(Canvas& dc, CElement* parent, bool withCaloriesFromFat) {
  if (!m_label) return;
  // AddNutrientLine moves the label's line cursor, so the walk is finished first.
  for (const LabelLineInfo& line : GetShownLines(0x100)) {
    const int key = line.GetNutrientKey();
    // Key 1004 is the line AddCaloriesRow can write at the end of its row; it and 1005 are left
    // out together unless the caller asks for them.
    if ((key == 1004 || key == 1005) && !withCaloriesFromFat) continue;
    AddNutrientLine(dc, parent, key, GetWrapWidth(), m_label->GetBilingual(), GetMetrics());
  }
}

// ---- Running text -----------------------------------------------------------------------------

bool CCompositeLabel::DoesNotFit(CElement* row, CElement* element, int usedWidth) {
  Canvas& dc = GetDC();
  // An entry that fills the row exactly still fits. The row measures at least its own format
  // width, however little it holds.
  return row->GetMeasuredWidth(dc) < usedWidth + element->GetMeasuredWidth(dc);
}

int CCompositeLabel::DropToBottom(CElement* row, CElement* element) {
  if (row->GetCount() == 0) return 0;
  Canvas& dc = GetDC();
  const int rowHeight = row->GetMeasuredHeight(dc);
  const int height = element->GetMeasuredHeight(dc);
  // In a row 200 high, an element 160 high is lowered by 40. A taller one gets no drop and makes
  // the row grow.
  return height < rowHeight ? rowHeight - height : 0;
}

// Adds one entry of running text and opens a new row in the column when the entry and its
// separator no longer fit. The caller must pass the returned row and the same usedWidth to the
// next call. In a row of 2700 with 2500 used and a separator of 50, an entry of 200 would need
// 2750, so it starts the next row and usedWidth becomes 200; an entry of 150 just fits. An entry
// that comes without a separator is not moved to a new row.
CElement* CCompositeLabel::FlowEntry(CElement* column, CElement* row, std::unique_ptr<CElement> entry, int code,
                                     std::unique_ptr<CElement> separator, int rowWidth, int& usedWidth) {
  Canvas& dc = GetDC();
  if (separator) {
    if (DoesNotFit(row, entry.get(), usedWidth + separator->GetMeasuredWidth(dc))) {
      usedWidth = 0;
      separator.reset();
      CElement* next = column->AddNewElement(dc, rowWidth, 0, kCompositeRow, 11);
      if (!next) return row;
      row = next;
    } else if (row->GetCount() == 0) {
      // A separator stands between two entries, so it is dropped at the start of a row, whether
      // that row is new or was empty already.
      separator.reset();
    }
  }
  // Measured before anything is added, because the entry itself may raise the row. The separator
  // takes the same drop as the entry.
  const int drop = DropToBottom(row, entry.get());
  usedWidth += entry->GetMeasuredWidth(dc);
  if (separator) {
    usedWidth += separator->GetMeasuredWidth(dc);
    row->AddChild(dc, std::move(separator), code, QPoint(0, drop));
  }
  row->AddChild(dc, std::move(entry), code, QPoint(0, drop));
  return row;
}

std::vector<CCompositeLabel::PunctuatedLine> CCompositeLabel::GetPunctuatedLines(
    const std::vector<int>& skippedKeys) const {
  std::vector<PunctuatedLine> lines;
  const CLabelOption* option = Option();
  if (!option || !m_label) return lines;
  for (int i = 0; i < option->GetNutrientLineCount(); ++i) {
    LabelLineInfo line;
    if (!option->GetNutrientLineAt(i, line)) continue;
    const int key = line.GetNutrientKey();
    if (std::find(skippedKeys.begin(), skippedKeys.end(), key) != skippedKeys.end()) continue;
    // Punctuation waits until all lines are gathered, since only then is the last one known. Three
    // kept lines get a comma, a comma and a full stop; a line the option does not punctuate keeps
    // an empty text, even in last place.
    if (m_label->IsNutrientLineShown(key)) lines.push_back({line, QString()});
  }
  // The full stop goes to the last entry drawn, whether or not it is the option's last line.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (option->UsesLinearPunctuation(lines[i].line.GetNutrientKey()))
      lines[i].punctuation = i + 1 == lines.size() ? QStringLiteral(".") : QStringLiteral(",");
  return lines;
}

void CCompositeLabel::AddBlockPerLanguage(CElement* body, const std::function<void(CElement*, int)>& addBlock) {
  const CLabelOption* option = Option();
  if (!option) return;
  addBlock(body, option->GetPrimaryLanguage());
  if (option->GetBilingual()) {
    body->AddNewElement(GetDC(), GetInnerWidth(), 0, kCompositeRow, 11);
    addBlock(body, option->GetSecondaryLanguage());
  }
}

// Returns how many lines go into the first column, which is also the index of the first line of
// the second. The search starts in the middle, with the odd line in the first column, and goes
// outward, forward before backward, to a line without indent, so that indented lines stay with the
// line above them. Of seven lines it tries 4, then 5, then 3: with 4 and 5 indented and 3 not, the
// result is 3. When the forward search runs out, all lines stay in the first column.
int CCompositeLabel::FindColumnSplit(const std::vector<LabelLineInfo>& lines, int columns) {
  const int n = static_cast<int>(lines.size());
  // Without two lines there is nothing to split: all go into the first column.
  if (columns != 2 || n < 2) return n;
  const int start = n / 2 + n % 2;
  int forward = start, backward = start;
  for (;;) {
    if (lines[forward].GetIndentLevel() <= 0) return forward;
    if (++forward > n - 1) return forward;
    if (lines[backward].GetIndentLevel() <= 0) return backward;
    // The backward search ends at 1 without looking at the indent, so the first column keeps at
    // least one line.
    if (--backward == 1) return 1;
  }
}

// ---- Footnote paragraphs ----------------------------------------------------------------------

std::unique_ptr<CElement> CCompositeLabel::CreateFootnoteParagraph(CElement* parent, const QString& text) const {
  ElementFormat format;
  format.Text = text;
  format.PointSize = 6;
  format.Weight = 500;
  format.TextFlags = 0;
  format.Width = parent->GetFormatWidth();
  return CreateElement(format, kParagraph);
}

std::unique_ptr<CElement> CCompositeLabel::CreatePercentDVFootnoteParagraph(CElement* parent, bool flag, int language,
                                                                            const QString& prefix) const {
  const CLabelOption* option = Option();
  // The wording depends on the used-twice flag as the option holds it now. BeginBuild clears that
  // flag, so a paragraph made before the flag has its final value may carry the wrong text.
  const QString text =
      option ? option->GetPercentDailyValuesFootnoteText(language, option->GetSpecialPercentDVUsedTwice(), flag ? 1 : 0)
             : QString();
  return CreateFootnoteParagraph(parent, prefix + text);
}

std::unique_ptr<CElement> CCompositeLabel::CreateCalorieFootnoteParagraph(CElement* parent, bool flag, bool secondFlag,
                                                                          int language, const QString& prefix) const {
  const CLabelOption* option = Option();
  const QString text = option ? option->GetCalorieFootnoteText(language, flag, secondFlag) : QString();
  return CreateFootnoteParagraph(parent, prefix + text);
}

CElement* CCompositeLabel::AddTextParagraphRow(Canvas& dc, CElement* parent, const QString& text,
                                               const PrintPageMetrics& metrics) {
  CElement* row = AddIndentedRow(dc, parent, 0, metrics);
  if (row) row->AddChild(dc, CreateFootnoteParagraph(parent, text), 5);
  return row;
}

CElement* CCompositeLabel::AddPercentDVFootnoteParagraph(Canvas& dc, CElement* parent, bool flag, int language,
                                                         const QString& prefix, const PrintPageMetrics& metrics) {
  CElement* row = AddIndentedRow(dc, parent, 0, metrics);
  if (row) row->AddChild(dc, CreatePercentDVFootnoteParagraph(parent, flag, language, prefix), 5);
  return row;
}

CElement* CCompositeLabel::AddFootnoteParagraph(Canvas& dc, CElement* parent, bool flag, bool secondFlag, int language,
                                                const QString& prefix, const PrintPageMetrics& metrics) {
  CElement* row = AddIndentedRow(dc, parent, 0, metrics);
  if (row) row->AddChild(dc, CreateCalorieFootnoteParagraph(parent, flag, secondFlag, language, prefix), 5);
  return row;
}

CElement* CCompositeLabel::AddTextRow(CElement* parent, const QString& text) {
  // The row has no width of its own and takes its size from the paragraph, whose format has the
  // parent's width.
  CElement* row = parent->AddNewElement(GetDC(), 0, 0, kCompositeRow, 11);
  if (row) row->AddChild(GetDC(), CreateFootnoteParagraph(parent, text), 5);
  return row;
}

int CCompositeLabel::UsableFootnoteOrientation(int orientation) const {
  // Orientation 1 is the one value accepted without a side area; any other falls back to it when
  // no width is left for side text.
  return orientation != 1 && GetSideTextWidth() <= 0 ? 1 : orientation;
}

void CCompositeLabel::AddFootnoteBlock(Canvas& dc, CElement* body, CElement* target, int margin, int width,
                                       const QString& marker, int footnoteFlags, bool abbreviated, int orientation,
                                       const PrintPageMetrics& metrics, bool further) {
  std::unique_ptr<CElement> block =
      CreateTextBlock(dc, width, marker, footnoteFlags, abbreviated, orientation, metrics, further);
  if (!block) return;
  const CLabelOption* option = Option();
  if (option && option->IsFootnoteInSideBox()) {
    // The block is measured while it is still at hand, before it moves into the target. The label
    // gets the width with a margin on each side: a block 1200 wide with margins of 90 gives 1380.
    // For orientation 3 a spacer goes in first to bring the block down to the end of the body:
    // 3000 less a block of 800 makes 2200.
    const QSize size = block->GetSize(dc);
    m_label->SetSideBoxWidth(size.width() + 2 * margin);
    m_label->SetSideBoxHeight(size.height());
    if (orientation == 3) AddSpacer(dc, target, body->GetMeasuredHeight(dc) - size.height());
  } else {
    // Zeros clear the size of a side box that the label may still hold from before.
    m_label->SetSideBoxWidth(0);
    m_label->SetSideBoxHeight(0);
  }
  target->AddChild(dc, std::move(block), 11);
}

// Adds up to two footnotes and tells whether there was any. The first needs style 1 or 2 and a
// text that is not empty; the second depends only on a flag that BeginBuild clears, so the call
// belongs after the rows that set it. The ruleBefore argument governs the first one only, as the
// second brings a rule of its own.
bool CCompositeLabel::AddInsignificantFootnote(Canvas& dc, CElement* parent, const QString& prefix, int language,
                                               const PrintPageMetrics& metrics, bool ruleBefore) {
  CLabelOption* option = Option();
  if (!option) return false;
  bool added = false;
  const int style = option->GetStyleFormat();
  if ((style == 1 || style == 2) && !option->GetHideInsignificantFootnote()) {
    const QString text = option->GetInsignificantFootnoteLine(language);
    if (!text.isEmpty()) {
      if (ruleBefore) AddRuleWithGaps(dc, parent, metrics, 0.5, 20);
      AddTextParagraphRow(dc, parent, text, metrics);
      added = true;
    }
  }
  if (option->GetSpecialPercentDVUsed()) {
    AddRuleWithGaps(dc, parent, metrics, 0.5, 20);
    AddPercentDVFootnoteParagraph(dc, parent, false, language, prefix, metrics);
    added = true;
  }
  return added;
}

// ---- Serving texts ----------------------------------------------------------------------------

labeloptions::BilingualText CCompositeLabel::GetServingSizeLine(int productIndex, bool withCaption) const {
  const CLabelOption* option = Option();
  if (!option) return {};
  labeloptions::BilingualText line(GetServingSizeText(option->GetPrimaryLanguage(), productIndex, withCaption));
  if (option->GetBilingual()) {
    // The split is marked while the line holds just the first language, so the mark must come
    // before the second one is appended.
    line.MarkSplit();
    line += kLanguageJoin + GetServingSizeText(option->GetSecondaryLanguage(), productIndex, withCaption);
  }
  return line;
}

QString CCompositeLabel::GetServingsPerContainerText(int language, int productIndex) const {
  const CLabelOption* option = Option();
  if (!option || option->GetHideServingsPerContainer()) return QString();
  QString text = option->GetServingsPerContainerCaption(language) + QLatin1Char(' ');
  // A negative index asks for the option's own text instead of one product's.
  if (productIndex >= 0) {
    if (const CLabelItemInterface* item = m_label->GetLabelItem(productIndex))
      text += item->GetServingsPerContainerText(language);
  } else {
    text += option->GetServingsPerContainerText(language);
  }
  return text;
}

labeloptions::BilingualText CCompositeLabel::GetServingsPerContainerLine(int productIndex) const {
  return JoinByLanguage([&](int language) { return GetServingsPerContainerText(language, productIndex); });
}

labeloptions::BilingualText CCompositeLabel::JoinByLanguage(const std::function<QString(int)>& textOf) const {
  const CLabelOption* option = Option();
  if (!option) return {};
  labeloptions::BilingualText line(textOf(option->GetPrimaryLanguage()));
  if (option->GetBilingual()) {
    line.MarkSplit();
    line += kLanguageJoin + textOf(option->GetSecondaryLanguage());
  }
  return line;
}

QString CCompositeLabel::FormatServingSizeLineByLanguage(int language, int itemIndex, bool itemMayHideGrams) const {
  const CLabelOption* option = Option();
  if (!option) return QString();
  const QString caption = option->GetServingSizeCaption(language);
  // A negative index still falls back on the text of product 0, but gets no gram value, which
  // needs an index of 0 or more. The option's own serving text goes before the product's.
  const CLabelItemInterface* item =
      m_label->GetProductCount() > 0 ? m_label->GetLabelItem(std::max(itemIndex, 0)) : nullptr;
  QString text = option->GetServingSizeText(language);
  if (text.isEmpty() && item) text = item->GetServingSizeText(language);
  const bool gramsHidden =
      option->GetHideGramWeight() || (itemMayHideGrams && item && item->GetOwnHideServingSizeGramWeight());
  QString grams;
  if (!gramsHidden && itemIndex >= 0) grams = m_label->FormatItemServingValue(itemIndex, true);
  if (text.isEmpty() && grams.isEmpty()) return caption;
  if (text.isEmpty()) return caption + QLatin1Char(' ') + grams;
  return caption + QLatin1Char(' ') + text + QLatin1Char(' ') + grams;
}

// Walks the label from its first line and returns copies. The cursor belongs to the label, so a
// call made in the middle of another walk spoils that walk, although the method is const. Callers
// can go through the copies while other methods move the cursor.
std::vector<LabelLineInfo> CCompositeLabel::GetShownLines(std::uint32_t flags) const {
  std::vector<LabelLineInfo> lines;
  if (!m_label) return lines;
  m_label->ResetNutrientLines();
  LabelLineInfo walked;
  while (m_label->GetNextShownLine(walked, 1, flags)) lines.push_back(walked);
  return lines;
}

// Lists what a product adds to product 0, with indented lines in brackets after the line they
// follow. If 80 calories, 2 g of fat and, indented, 1 g of saturated fat are added, the list grows
// to " 80 Calories, 2 g Fat," and the indented line opens " (1 g Saturated". The end closes the
// bracket, removes the comma before it and sets the full stop: " 80 Calories, 2 g Fat (1 g
// Saturated)." Without any addition the result is empty, and the prefix is dropped too.
QString CCompositeLabel::FormatContributionList(const QString& prefix, int language, int productIndex) const {
  const CLabelOption* option = Option();
  if (!option || !m_label) return QString();
  const std::vector<LabelLineInfo> lines = GetShownLines(0);

  QString list;
  bool first = true;
  bool open = false;
  bool any = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LabelLineInfo& line = lines[i];
    const int key = line.GetNutrientKey();
    if (option->IsVitaminMineralNutrient(key)) continue;
    const double product = m_label->GetRoundedNutrientValue(key, productIndex);
    const double base = m_label->GetRoundedNutrientValue(key, 0);
    // A negative value on either side counts as no difference, and so does a product that has less
    // than product 0. The limit of 0.001 below also drops remainders of the subtraction. For
    // product 0 itself nothing is left, so its list is empty.
    double d = product >= 0 && base >= 0 ? product - base : 0.0;
    if (d < 0) d = 0;
    if (d <= 0.001) continue;
    const bool sub = line.GetIndentLevel() > 0;
    if (sub && !open && !first) {
      list += QStringLiteral(" (");
      open = true;
    } else if (!sub && open) {
      list += QStringLiteral("), ");
      open = false;
    } else if (sub && open && !first) {
      list += QStringLiteral(", ");
    } else {
      list += QLatin1Char(' ');
    }
    // The difference is printed as the label prints an amount: 75 calories read 80.
    QString amount, percent;
    m_label->FormatAmount(key, d, amount, percent);
    list += amount + QLatin1Char(' ');
    if (!option->IsCaloriesBlockNutrient(key)) list += line.GetMeasureText() + QLatin1Char(' ');
    list += line.GetLanguageText(language);
    any = true;
    // Vitamins and minerals are skipped above, so no comma is set when one comes next. Inside an
    // open bracket the following entry writes the comma itself.
    if (i + 1 < lines.size() && !option->IsVitaminMineralNutrient(lines[i + 1].GetNutrientKey())) {
      first = false;
      if (!open) list += QLatin1Char(',');
    }
  }
  if (!any) return QString();
  if (open) list += QLatin1Char(')');
  list.replace(QStringLiteral(", ("), QStringLiteral(" ("));
  // Only a comma that ends the list goes; the commas between its entries stay.
  if (list.endsWith(QLatin1Char(','))) list.chop(1);
  list += QLatin1Char('.');
  return prefix + list;
}

QString CCompositeLabel::FormatContributionText(int language, int productIndex, const QString& connector) const {
  const CLabelOption* option = Option();
  if (!option || option->GetBooleanOption(515)) return QString();
  const CLabelItemInterface* item = m_label->GetLabelItem(productIndex);
  if (!item) return QString();
  return FormatContributionList(item->GetHeadingText(language) + connector, language, productIndex);
}

// ---- Product columns ----------------------------------------------------------------------------

CCompositeLabel::ProductColumns CCompositeLabel::AddProductColumnsRow(CElement* body) {
  Canvas& dc = GetDC();
  // The tree owns the elements; these pointers hold only until the root is emptied. The products
  // are in the order of their index.
  ProductColumns columns;
  CElement* row = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return columns;
  columns.names = row->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeColumn, 5);
  // A margin goes before each product. Names of 1350 and two products of 630 take 1350 + 2 * (90 +
  // 630) = 2790, the whole facts area: the half margins taken off the names and the values make up
  // the first margin.
  for (int p = 0; p < m_label->GetProductCount(); ++p) {
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    columns.products.push_back(row->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5));
  }
  return columns;
}

void CCompositeLabel::AddProductHeadingRows(CElement* column, int productIndex, int fitPoints) {
  const CLabelOption* option = Option();
  const CLabelItemInterface* item = m_label->GetLabelItem(productIndex);
  if (!item || !option) return;
  Canvas& dc = GetDC();
  const int width = GetProductColumnWidth();
  auto addHeading = [&](int language) {
    QString heading = item->GetHeadingText(language);
    // The width is tested at fitPoints while the row below draws at 8 points, so the caller
    // decides how early a heading breaks.
    FitTextToWidth(dc, width, heading, fitPoints, 400, false, kArial);
    if (CElement* row = column->AddNewElement(dc, width, 0, kCompositeRow, 11))
      AddTextChild(dc, 0, 0, row, 5, heading, platform::DT_LEFT, 400, 8);
  };
  addHeading(option->GetPrimaryLanguage());
  if (option->GetBilingual()) addHeading(option->GetSecondaryLanguage());
}

CElement* CCompositeLabel::AddProductTextRow(CElement* column, labeloptions::BilingualText text, int textFlags) {
  Canvas& dc = GetDC();
  const int width = GetProductColumnWidth();
  // The text came by value, so the fit changes only this copy. It measures at 8 points and weight
  // 400, as the row draws.
  FitBilingualTextToWidth(dc, width, text, 8, 400, kArial);
  CElement* row = column->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (row) AddTextChild(dc, 0, 0, row, 17, text.Text(), textFlags, 400, 8);
  return row;
}

labeloptions::BilingualText CCompositeLabel::FormatProductServingSizeLine(int productIndex, bool secondAlone) const {
  const CLabelOption* option = Option();
  const CLabelItemInterface* item = m_label->GetLabelItem(productIndex);
  if (!option || !item) return {};
  labeloptions::BilingualText text(item->GetServingSizeText(option->GetPrimaryLanguage()));
  if (option->GetBilingual()) {
    const QString second = item->GetServingSizeText(option->GetSecondaryLanguage());
    // The two languages are joined only when both have a text: "1 cup" and "1 tasse" give "1 cup /
    // 1 tasse", with the gram weight after a blank. When one is missing no slash is set, and a
    // second text standing alone is used only if secondAlone allows it.
    if (!text.Text().isEmpty() && !second.isEmpty()) {
      text.MarkSplit();
      text += kLanguageJoin + second;
    } else if (secondAlone) {
      text += second;
    }
  }
  if (!item->GetHideServingSizeGramWeight()) {
    // No blank before the gram weight when it stands alone.
    if (!text.Text().isEmpty()) text += QStringLiteral(" ");
    text += m_label->FormatItemServingValue(productIndex, true);
  }
  return text;
}

labeloptions::BilingualText CCompositeLabel::FormatProductServingsLine(int productIndex) const {
  const CLabelOption* option = Option();
  const CLabelItemInterface* item = m_label->GetLabelItem(productIndex);
  if (!option || !item) return {};
  labeloptions::BilingualText text(item->GetServingsPerContainerText(option->GetPrimaryLanguage()));
  if (option->GetBilingual()) {
    const QString second = item->GetServingsPerContainerText(option->GetSecondaryLanguage());
    if (!second.isEmpty()) {
      text.MarkSplit();
      text += kLanguageJoin + second;
    }
  }
  return text;
}

// ---- Dual panels ----------------------------------------------------------------------------------

int CCompositeLabel::GetDualProductCount() const { return m_label ? m_label->GetProductCount() : 0; }

int CCompositeLabel::GetDualNameColumnWidth() const {
  const CLabelOption* option = Option();
  return static_cast<int>(GetFactsAreaInnerWidth() * (option ? option->GetFirstColumnShare() : 1.0));
}

int CCompositeLabel::GetDualColumnWidth() const {
  // Unlike GetProductColumnWidth, this takes off no margins between the columns. An inner facts
  // width of 2700 at a share of 0.5 leaves 1350, which is 675 for each of two products. Counting
  // at least one product avoids a division by zero.
  return (GetFactsAreaInnerWidth() - GetDualNameColumnWidth()) / std::max(GetDualProductCount(), 1);
}

CElement* CCompositeLabel::AddDualHeadings(CElement* parent, int language, int headingWeight,
                                           const QString& lastSuffix) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
  if (!row || !option) return row;
  AddTextChild(dc, 0, 0, row, 15, option->GetAmountPerServingText(language, false), platform::DT_LEFT, 700, 6);
  const int products = GetDualProductCount();
  const int columnWidth = GetDualColumnWidth();
  // The headings go in from the last product to the first, because a child is placed against the
  // one added before it: the last product takes the right end and each earlier one stands to the
  // left of its neighbour.
  for (int p = products - 1; p >= 0; --p) {
    const CLabelItemInterface* item = m_label->GetLabelItem(p);
    QString heading = item ? item->GetHeadingText(language) : QString();
    const bool last = p == products - 1;
    // A gap before the heading to the right, so that two headings never run into one word.
    const int gap = last ? 0 : kHeadingGap;
    FitTextToWidth(dc, columnWidth - gap, heading, 6, headingWeight, false, kArial);
    // The suffix is added after the fit, so its width is not part of what the heading was fitted
    // to.
    if (last) heading += lastSuffix;
    // The first product gets no width, as no other heading is placed against it. The others need
    // one to hold their neighbours in place: with columns of 675, the last takes 675 and a middle
    // one 675 - 60 = 615, moved left by the gap.
    row->AddChild(dc, CreateText(heading, p == 0 ? 0 : columnWidth - gap, 0, platform::DT_RIGHT, headingWeight, 6),
                  last ? 14 : 10, QPoint(-gap, 0));
  }
  return row;
}

CElement* CCompositeLabel::AddDualCaloriesLine(CElement* parent, int nutrientKey, bool fitName) {
  const CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(nutrientKey, line)) return nullptr;
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), GetMetrics());
  if (!row) return nullptr;
  QString name = line.GetText(m_label->GetBilingual());
  if (fitName)
    FitTextToWidth(dc, static_cast<int>(parent->GetFormatWidth() * option->GetNutrFactsAreaShare()), name, 8,
                   line.GetFontWeight(), false, kArial);
  AddTextChild(dc, 0, 0, row, 0, name, platform::DT_LEFT, line.GetFontWeight(), 8);
  AddDualAmountCells(row, nutrientKey);
  return row;
}

void CCompositeLabel::AddDualAmountCells(CElement* row, int nutrientKey) {
  Canvas& dc = GetDC();
  const int products = GetDualProductCount();
  const int columnWidth = GetDualColumnWidth();
  const QString marker = GetSecondFootnoteMarker();
  for (int p = products - 1; p >= 0; --p) {
    QString amount, percent;
    FormatAmount(nutrientKey, p, amount, percent, &marker);
    // A later product without an amount keeps its column empty, so the earlier ones stay in
    // their places.
    if (amount.isEmpty() && p == 0) continue;
    // Product 0 is added last, so it needs no width to hold a place and can be left out when it
    // has no amount: no other cell is placed against it.
    const int width = p == 0 ? 0 : columnWidth;
    // At the row's top like its name: placed at the bottom of a row taller than the text, the
    // amounts would stand lower than the name they belong to.
    CElement* column = row->AddNewElement(dc, width, 0, kCompositeColumn, p == products - 1 ? 17 : 8);
    CElement* cell = column ? column->AddNewElement(dc, width, 0, kCompositeRow, 11) : nullptr;
    if (cell && !amount.isEmpty()) AddTextChild(dc, 0, 0, cell, 8, amount, platform::DT_RIGHT, 400, 8);
  }
}

void CCompositeLabel::AddDualPercentCells(CElement* row, const std::function<QString(int)>& percentOf, bool bold,
                                          QPoint offset) {
  Canvas& dc = GetDC();
  const int products = GetDualProductCount();
  const int columnWidth = GetDualColumnWidth();
  for (int p = products - 1; p >= 0; --p) {
    const QString percent = percentOf(p);
    // A later product without a percent leaves an empty cell, so the earlier ones stay in
    // their places.
    if (percent.isEmpty() && p == 0) continue;
    // The cell is filled before it joins the row, so that it has its full size when AddChild
    // places it.
    std::unique_ptr<CElement> cell = CreateElementOfSize(p == 0 ? 0 : columnWidth, 0, kCompositeRow);
    if (!percent.isEmpty()) {
      // The sign goes in before the number, in the same right-to-left order as the columns, and
      // keeps weight 400 when the number is bold.
      AddTextChild(dc, 0, 0, cell.get(), 8, GetPercentSign(), platform::DT_RIGHT, 400, 8);
      AddTextChild(dc, 0, 0, cell.get(), 8, percent, platform::DT_RIGHT, bold ? 700 : 400, 8);
    }
    row->AddChild(dc, std::move(cell), p == products - 1 ? 17 : 8, offset);
  }
}

}  // namespace nutritionpanel
