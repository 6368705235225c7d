/*
 * Turns the stored rows of an additional report into pages of positioned boxes, measured in twips.
 * LayOutAdditionalReport picks the page size, then sends the document block and the body of the
 * data type through one Flow, which holds the cursor and opens pages as they fill. The bodies
 * mostly go through Table or place name, value and bar on a shared line; both ask for room first
 * and move the cursor afterwards. Footers come last because their text needs the final number of
 * pages.
 */
#include "report/output/AdditionalReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

#include "reference/ReferenceLists.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "settings/Preferences.h"

namespace reportoutput {

using CPersist::ReportTable;
using importexport::AdditionalReportRows;

namespace {

constexpr int kMargin = 720;  // half an inch all round
// Letter paper in twips, 1440 to the inch: 8.5 inches are 12240 and 11 inches are 15840.
constexpr int kLetterWidth = 12240;
constexpr int kLetterHeight = 15840;
constexpr int kFooterHeight = 300;
constexpr int kGap = 120;
constexpr double kBodyPoints = 8.5;
constexpr int kBarHeight = 160;
const QColor kRuleColor(0x80, 0x80, 0x80);
const QColor kIntakeColor(0x2e, 0x7d, 0x32);
const QColor kRecommendedColor(0x90, 0xa4, 0xae);

// The height of a text in twips: fonts are sized in twips (a point is 20), so metrics come out in
// twips whatever the device.
int TextHeight(const QString& text, double points, bool bold, int width, bool wrap) {
  QFont font(QStringLiteral("Arial"));
  // Body text of 8.5 points becomes 170 twips. The lower limit of 1 is there because QFont does
  // not accept a pixel size of 0 or less.
  font.setPixelSize(std::max(1, qRound(points * 20)));
  font.setBold(bold);
  const QFontMetricsF metrics(font);
  // Without wrapping neither the text nor the width matters, which is why callers pass an empty
  // text and a width of 0 to learn the line height.
  if (!wrap) return qCeil(metrics.height());
  // The rectangle is practically endless downwards, so only the width limits the text and the
  // result is the full wrapped height.
  return qCeil(metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height());
}

QString Cell(const AdditionalReportRows& rows, ReportTable table, int row, const QString& column) {
  return rows.Value(table, row, column).toString();
}

// Lays the body out from top to bottom, opening pages as it fills them; each new page gets the
// header boxes, and the repeat (a table's caption row) when one is set.
class Flow {
 public:
  // The layout and the setup are held by reference and must outlive the flow. The first page is
  // opened here because the drawing methods write to the last page of the layout and need one to
  // exist.
  Flow(ReportLayout& layout, const ReportPageSetup& setup, QByteArray headerImage)
      : m_headerImage(std::move(headerImage)), m_layout(layout), m_setup(setup) {
    const QSize page = layout.pageSize;
    m_left = kMargin;
    m_width = page.width() - 2 * kMargin;
    // The body ends one gap above the footer: on an upright page at 15840 - 720 - 300 - 120 =
    // 14700, across at 11100.
    m_bottom = page.height() - kMargin - kFooterHeight - kGap;
    NewPage();
  }

  int Left() const { return m_left; }
  int Width() const { return m_width; }

  // Room for the height below the cursor, on a new page when this one is full.
  void Need(int height) {
    // At the top of a page the cursor stays even when the height does not fit, since a new page
    // would offer no more room and leave this one blank. The same test ends the recursion when the
    // repeated caption row asks for room itself: the cursor is then at the top of the new page.
    if (m_y + height <= m_bottom || m_y == m_top) return;
    NewPage();
    if (m_repeat) m_repeat();
  }
  void SetRepeat(std::function<void()> repeat) { m_repeat = std::move(repeat); }
  void Skip(int height) { m_y += height; }

  // A line of text at the cursor; wrapped texts take the height they need. Moves the cursor
  // down unless stay is set.
  int Text(int x, int width, const QString& text, double points, bool bold = false, int alignment = Qt::AlignLeft,
           bool wrap = false, bool stay = false) {
    const int height = TextHeight(text, points, bold, width, wrap);
    // With stay set, neither is room requested nor the cursor moved, so that several texts can
    // share a line. The caller has to call Need before the first of them and Skip with the tallest
    // height after the last.
    if (!stay) Need(height);
    ReportBox box;
    box.rect = QRect(x, m_y, width, height);
    box.text = text;
    box.pointSize = points;
    box.bold = bold;
    box.alignment = alignment | (wrap ? Qt::AlignTop : Qt::AlignVCenter);
    box.wrap = wrap;
    Page().boxes.append(box);
    if (!stay) m_y += height;
    return height;
  }
  void Rule() {
    ReportBox box;
    box.kind = ReportBox::Kind::Rule;
    box.rect = QRect(m_left, m_y, m_width, 0);
    box.color = kRuleColor;
    Page().boxes.append(box);
    // The rule's box has no height; these 40 twips keep the next line clear of it.
    m_y += 40;
  }
  // A bar at the cursor's line, its length the share (0 to 1) of the width.
  void Bar(int x, int width, double share, const QColor& color, int lineHeight) {
    ReportBox box;
    box.kind = ReportBox::Kind::Bar;
    // Clamping keeps a share such as 1.25 inside the column as a full bar, and a negative one at
    // length 0.
    const int length = qRound(std::clamp(share, 0.0, 1.0) * width);
    // Centres the bar in the line: a line of 260 twips puts the bar of 160 at 50 below the cursor.
    // The cursor itself does not move.
    box.rect = QRect(x, m_y + (lineHeight - kBarHeight) / 2, length, kBarHeight);
    box.color = color;
    Page().boxes.append(box);
  }
  void Image(const QString& name, const QByteArray& image, const importexport::ReportHeaderSize& size) {
    Need(size.height);
    ReportBox box;
    box.kind = ReportBox::Kind::Image;
    box.name = name;
    box.rect = QRect(m_left, m_y, size.width, size.height);
    box.image = image;
    Page().boxes.append(box);
    m_y += size.height;
  }

 private:
  ReportPage& Page() { return m_layout.pages.last(); }

  void NewPage() {
    // The page has to be appended before HeaderBand runs, because that method adds its boxes to
    // the last page. The body then starts below the band it returns.
    m_layout.pages.append(ReportPage());
    m_top = kMargin + HeaderBand();
    m_y = m_top;
  }

  // The header slots of the page; the height of the band they take (0 when both are off).
  int HeaderBand() {
    if (!m_setup.showBitmap && !m_setup.showText) return 0;
    int band = 0;
    const importexport::ReportHeaderSize& size = m_setup.headerSize;
    if (m_setup.showBitmap && size.width > 0 && size.height > 0) {
      ReportBox box;
      box.kind = ReportBox::Kind::Image;
      box.name = QStringLiteral("HeaderBitmap");
      box.rect = QRect(kMargin + Twips(m_setup.bitmapInchLeft), kMargin + Twips(m_setup.bitmapInchTop), size.width,
                       size.height);
      box.image = m_headerImage;
      Page().boxes.append(box);
      // The band is counted from the margin and reaches down to the lowest header box. QRect's
      // bottom is the last row inside, hence the 1: a picture 720 below the margin and 1440 high
      // gives 2160. If the text reaches less far down, the picture decides, and the body starts
      // 2160 + 120 below the margin.
      band = std::max(band, box.rect.bottom() + 1 - kMargin);
    }
    if (m_setup.showText) {
      ReportBox box;
      box.name = QStringLiteral("HeaderText");
      box.rect = QRect(kMargin + Twips(m_setup.textInchLeft), kMargin + Twips(m_setup.textInchTop),
                       Twips(m_setup.textInchWidth), Twips(m_setup.textInchHeight));
      box.text = m_setup.text;
      box.pointSize = 10;
      box.alignment = Qt::AlignLeft | Qt::AlignTop;
      box.wrap = true;
      Page().boxes.append(box);
      band = std::max(band, box.rect.bottom() + 1 - kMargin);
    }
    return band + kGap;
  }

  QByteArray m_headerImage;
  ReportLayout& m_layout;
  const ReportPageSetup& m_setup;
  // Runs after a page break that Need makes, while a table is being laid out; empty otherwise.
  std::function<void()> m_repeat;
  // m_y is the cursor, m_top its start below the header of the current page, and m_bottom the
  // limit that Need checks.
  int m_left = 0, m_width = 0, m_top = 0, m_y = 0, m_bottom = 0;
};

// ---- The bodies ----

// The document block: the recipe's name, servings and weight, or the person's name and
// profile; a recipe's MyPlate report adds the profile it is compared with.
void DocumentBlock(Flow& flow, const AdditionalReportDefinition& definition, const AdditionalReportRows& rows) {
  flow.Text(flow.Left(), flow.Width(), definition.name, 14, true);
  flow.Skip(60);
  const bool recipe = rows.keys.documentType == CPersist::kRecipeDocument;
  // The recipe and person tables are tested separately, so a recipe report that also carries a
  // person's row gets both parts, with the person as the profile of comparison.
  if (recipe && !rows.Table(ReportTable::DocumentRecipe).rows.isEmpty()) {
    flow.Text(flow.Left(), flow.Width(), Cell(rows, ReportTable::DocumentRecipe, 0, QStringLiteral("Name")), 12, true);
    flow.Text(flow.Left(), flow.Width(), Cell(rows, ReportTable::DocumentRecipe, 0, QStringLiteral("ServingSize")),
              kBodyPoints);
    flow.Text(flow.Left(), flow.Width(), Cell(rows, ReportTable::DocumentRecipe, 0, QStringLiteral("Weight")),
              kBodyPoints);
  }
  if (!rows.Table(ReportTable::DocumentPerson).rows.isEmpty()) {
    const auto person = [&](const char* column) {
      return Cell(rows, ReportTable::DocumentPerson, 0, QLatin1String(column));
    };
    if (recipe)
      flow.Text(flow.Left(), flow.Width(), QStringLiteral("Compared with: ") + person("Name"), kBodyPoints, true);
    else
      flow.Text(flow.Left(), flow.Width(), person("Name"), 12, true);
    flow.Text(flow.Left(), flow.Width(),
              QStringLiteral("Age: %1    Height: %2    Weight: %3    BMI: %4")
                  .arg(person("Age"), person("Height"), person("Weight"), person("BMI")),
              kBodyPoints);
  }
  flow.Skip(kGap);
  flow.Rule();
}

// A table of columns over the width: a caption row (repeated on every page) and a row per entry.
struct Column {
  QString caption;
  double share;  // of the width
  int alignment;
};
// Columns take their shares of the flow's width, and their left edges are summed from the rounded
// widths so that they adjoin without gaps. A share of 0.34 on an upright page of 10800 is 3672
// twips, of which 40 stay free on the right to separate neighbouring texts.
void Table(Flow& flow, const QVector<Column>& columns, const QVector<QStringList>& cells) {
  QVector<int> xs, widths;
  int x = flow.Left();
  for (const Column& column : columns) {
    const int width = qRound(column.share * flow.Width());
    xs << x;
    widths << width;
    x += width;
  }
  const auto captions = [&] {
    // Asks for two lines, so that the caption row does not end up alone at the foot of a page.
    flow.Need(2 * TextHeight(QString(), kBodyPoints, true, 0, false));
    int height = 0;
    for (int i = 0; i < columns.size(); ++i)
      height = std::max(height, flow.Text(xs[i], widths[i] - 40, columns[i].caption, kBodyPoints, true,
                                          columns[i].alignment, true, true));
    flow.Skip(height);
    flow.Rule();
  };
  captions();
  // Set only after the first caption row is drawn. If it were set earlier, a page break inside
  // that first call would draw the captions through the repeat and then once more.
  flow.SetRepeat(captions);
  for (const QStringList& row : cells) {
    // The tallest cell is found before anything is placed, so the row moves to the next page as a
    // whole. A row with fewer cells than columns gets empty texts for the rest.
    int height = 0;
    for (int i = 0; i < columns.size(); ++i)
      height = std::max(height, TextHeight(row.value(i), kBodyPoints, false, widths[i] - 40, true));
    flow.Need(height);
    for (int i = 0; i < columns.size(); ++i)
      flow.Text(xs[i], widths[i] - 40, row.value(i), kBodyPoints, false, columns[i].alignment, true, true);
    flow.Skip(height + 20);
  }
  // The caption lambda refers to locals of this function, so the flow must drop it before the
  // function returns.
  flow.SetRepeat({});
  flow.Skip(kGap);
}

// The detail rows of the foods in the order a person's report groups them (by person, day and
// meal, then in the order of the foods), and the name of each: its day, meal, item and
// component joined.
struct DetailRows {
  QVector<int> order;
  // Runs parallel to order: entry i names the row order[i], not row i. Each entry is a list of one
  // text, ready to be extended with the other cells of its table line.
  QVector<QStringList> names;
};
DetailRows OrderedDetailRows(const AdditionalReportRows& rows) {
  const CPersist::ReportRows& details = rows.Table(ReportTable::Details);
  DetailRows out;
  out.order.resize(details.rows.size());
  std::iota(out.order.begin(), out.order.end(), 0);
  const auto key = [&](int row) {
    const auto text = [&](const char* column) { return Cell(rows, ReportTable::Details, row, QLatin1String(column)); };
    // Person, day and meal compare as text, while the row order compares as a number, so that 10
    // follows 9. Rows with equal keys keep their stored order through the stable sort.
    return std::make_tuple(text("Person"), text("DayName"), text("Meal"),
                           rows.Value(ReportTable::Details, row, QStringLiteral("RowOrder")).toInt());
  };
  std::stable_sort(out.order.begin(), out.order.end(), [&](int a, int b) { return key(a) < key(b); });
  for (int row : out.order) {
    QStringList parts;
    for (const char* column : {"DayName", "Meal", "Item", "Component"}) {
      const QString part = Cell(rows, ReportTable::Details, row, QLatin1String(column));
      // Empty parts are dropped together with their separator: a day "Day 1" and an item "Rice"
      // without meal or component give "Day 1 - Rice".
      if (!part.isEmpty()) parts << part;
    }
    out.names << QStringList{parts.join(QStringLiteral(" - "))};
  }
  return out;
}

// The spreadsheet: the header row's captions over the detail rows, as many columns to a band as
// fit; the rest follow in further bands, each led by the row's name.
void SpreadsheetBody(Flow& flow, const AdditionalReportRows& rows) {
  const int count =
      std::min(rows.Value(ReportTable::Header, 0, QStringLiteral("ColumnCount")).toInt(), CPersist::kReportCellColumns);
  QStringList captions;
  for (int c = 1; c <= count; ++c) captions << Cell(rows, ReportTable::Header, 0, QStringLiteral("Col%1").arg(c));
  const auto [order, names] = OrderedDetailRows(rows);
  constexpr int kPerBand = 10;
  // With 23 columns the bands hold 10, 10 and 3. The minimum of 1 gives a report without columns a
  // single band that shows just the row names.
  for (int first = 0; first < std::max(count, 1); first += kPerBand) {
    const int last = std::min(count, first + kPerBand);
    QVector<Column> columns{{QStringLiteral("Item"), 0.22, Qt::AlignLeft}};
    // The share is that of a full band even when fewer columns are left, so the columns of a short
    // last band line up with those above it.
    const double share = 0.78 / kPerBand;
    for (int c = first; c < last; ++c) columns << Column{captions[c], share, Qt::AlignRight};
    QVector<QStringList> cells;
    for (int i = 0; i < order.size(); ++i) {
      QStringList line = names[i];
      for (int c = first; c < last; ++c)
        line << Cell(rows, ReportTable::Details, order[i], QStringLiteral("Col%1").arg(c + 1));
      cells << line;
    }
    Table(flow, columns, cells);
  }
}

// A description stored with the row wins over the name from the reference list. A negative key
// yields an empty name, which makes AnalysisRows leave the row out.
QString NutrientName(const AdditionalReportRows& rows, int row) {
  const QString description = Cell(rows, ReportTable::Analysis, row, QStringLiteral("Description"));
  if (!description.isEmpty()) return description;
  const int key = rows.Value(ReportTable::Analysis, row, QStringLiteral("NutrientKey")).toInt();
  return key >= 0 ? GetNutrientInfo(key).GetName() : QString();
}

// The analysis rows that name a nutrient.
QVector<int> AnalysisRows(const AdditionalReportRows& rows) {
  QVector<int> out;
  for (int row = 0; row < rows.Table(ReportTable::Analysis).rows.size(); ++row)
    if (!NutrientName(rows, row).isEmpty()) out << row;
  return out;
}

void AnalysisBody(Flow& flow, const AdditionalReportRows& rows, bool withLabelValues) {
  QVector<Column> columns{{QStringLiteral("Nutrient"), 0.34, Qt::AlignLeft},
                          {QStringLiteral("Amount"), 0.13, Qt::AlignRight},
                          {QStringLiteral("Per 100 g"), 0.13, Qt::AlignRight}};
  // The names must follow the order of the columns after the first, since cells are matched to
  // captions by position alone. With the label columns the shares add up to the full width;
  // without them the table ends at 80 % of it.
  QStringList names{QStringLiteral("DisplayValue"), QStringLiteral("Per100gValue")};
  if (withLabelValues) {
    columns << Column{QStringLiteral("Label"), 0.10, Qt::AlignRight}
            << Column{QStringLiteral("% DV"), 0.10, Qt::AlignRight};
    names << QStringLiteral("LabelValue") << QStringLiteral("LabelPercent");
  }
  columns << Column{QStringLiteral("Recommended"), 0.12, Qt::AlignRight}
          << Column{QStringLiteral("% Rec."), 0.08, Qt::AlignRight};
  names << QStringLiteral("RDI") << QStringLiteral("PercentRDI");
  QVector<QStringList> cells;
  for (int row : AnalysisRows(rows)) {
    QStringList line{NutrientName(rows, row)};
    for (const QString& name : names) line << Cell(rows, ReportTable::Analysis, row, name);
    cells << line;
  }
  Table(flow, columns, cells);
}

// The label's texts that are not empty, each under its caption.
void LabelTexts(Flow& flow, const AdditionalReportRows& rows) {
  if (rows.Table(ReportTable::Label).rows.isEmpty()) return;
  const struct {
    const char* column;
    const char* caption;
  } texts[] = {{"IngredientStatement", "Ingredients"},
               {"AllergenStatement", "Allergens"},
               {"NutrientContentClaim", "Claims"},
               {"Notes", "Notes"}};
  for (const auto& text : texts) {
    // Trimming makes a text of nothing but blanks count as empty, so its caption is left out too.
    const QString value = Cell(rows, ReportTable::Label, 0, QLatin1String(text.column)).trimmed();
    if (value.isEmpty()) continue;
    flow.Text(flow.Left(), flow.Width(), QLatin1String(text.caption), kBodyPoints, true);
    // The text goes into one wrapped box, so it moves to a new page as a whole when the room runs
    // out.
    flow.Text(flow.Left(), flow.Width(), value, kBodyPoints, false, Qt::AlignLeft, true);
    flow.Skip(60);
  }
}

// Each nutrient's share of its recommendation as a bar (a full bar at 100 % and above).
void BarGraphBody(Flow& flow, const AdditionalReportRows& rows) {
  const int line = TextHeight(QString(), kBodyPoints, false, 0, false) + 60;
  // On an upright page of 10800 the name takes 3240 and the value 1080; after a space of 120 the
  // bar begins at 5160 and may be 6360 long, so 75 % draws 4770.
  const int nameWidth = flow.Width() * 3 / 10;
  const int valueWidth = flow.Width() / 10;
  const int barLeft = flow.Left() + nameWidth + valueWidth + 120;
  const int barWidth = flow.Width() - nameWidth - valueWidth - 120;
  flow.Text(flow.Left(), flow.Width(), QStringLiteral("Percent of recommendation"), kBodyPoints, true);
  for (int row : AnalysisRows(rows)) {
    flow.Need(line);
    const QString percent = Cell(rows, ReportTable::Analysis, row, QStringLiteral("PercentRDI"));
    bool number = false;
    // The conversion decides how the row is shown: a number gets the percent sign and a bar, while
    // another text, such as the one for missing data, is printed as it stands without either.
    const double value = percent.toDouble(&number);
    flow.Text(flow.Left(), nameWidth, NutrientName(rows, row), kBodyPoints, false, Qt::AlignLeft, false, true);
    flow.Text(flow.Left() + nameWidth, valueWidth, number ? percent + QStringLiteral(" %") : percent, kBodyPoints,
              false, Qt::AlignRight, false, true);
    if (number) flow.Bar(barLeft, barWidth, value / 100.0, kIntakeColor, line);
    flow.Skip(line);
  }
}

// The report's one nutrient: each food's amount of it and share of the whole, and the yield rows
// of a recipe, as the transfer wrote them (the single nutrient window's cells), with the window's
// Total after them when it says that the recipe's own yield adjustments are left out; then the
// item's value: per serving and per 100 g of a recipe, the average of a person's days. Missing
// values show as the transfer wrote them (the no-data text).
void SingleNutrientBody(Flow& flow, const AdditionalReportRows& rows) {
  const QVector<int> analysis = AnalysisRows(rows);
  // Without a named nutrient there is nothing to relate the foods to, so the report ends with this
  // message and has no table.
  if (analysis.isEmpty()) {
    flow.Text(flow.Left(), flow.Width(), QStringLiteral("No nutrient is chosen to view."), kBodyPoints);
    return;
  }
  // This is a row number of the analysis table, not a nutrient key; the heading and the values
  // below the table are read from that row.
  const int nutrient = analysis.first();
  flow.Text(flow.Left(), flow.Width(), NutrientName(rows, nutrient), 11, true);
  flow.Skip(60);
  // The detail rows' cells: Quantity, Measure, the amount, the share.
  const auto [order, names] = OrderedDetailRows(rows);
  QVector<QStringList> cells;
  for (int i = 0; i < order.size(); ++i) {
    QStringList line = names[i];
    for (const char* column : {"Col1", "Col2", "Col3", "Col4"})
      line << Cell(rows, ReportTable::Details, order[i], QLatin1String(column));
    cells << line;
  }
  Table(flow,
        {{QStringLiteral("Item"), 0.40, Qt::AlignLeft},
         {QStringLiteral("Quantity"), 0.12, Qt::AlignRight},
         {QStringLiteral("Measure"), 0.12, Qt::AlignLeft},
         {QStringLiteral("Amount"), 0.18, Qt::AlignRight},
         {QStringLiteral("Percent"), 0.18, Qt::AlignRight}},
        cells);
  const auto value = [&](const char* column) {
    return Cell(rows, ReportTable::Analysis, nutrient, QLatin1String(column));
  };
  if (rows.keys.documentType == CPersist::kRecipeDocument) {
    flow.Text(flow.Left(), flow.Width(), QStringLiteral("Per Serving: ") + value("DisplayValue"), kBodyPoints, true);
    flow.Text(flow.Left(), flow.Width(), QStringLiteral("Per 100 g: ") + value("Per100gValue"), kBodyPoints);
  } else {
    flow.Text(flow.Left(), flow.Width(), QStringLiteral("Average per Day: ") + value("DisplayValue"), kBodyPoints,
              true);
  }
}

void DairyDensityBody(Flow& flow, const AdditionalReportRows& rows) {
  QVector<QStringList> cells;
  // The rows are shown in their stored order, without the sorting by person, day and meal. The
  // component's name leads the line, under an empty caption.
  for (int row = 0; row < rows.Table(ReportTable::Details).rows.size(); ++row)
    cells << QStringList{Cell(rows, ReportTable::Details, row, QStringLiteral("Component")),
                         Cell(rows, ReportTable::Details, row, QStringLiteral("Col1")),
                         Cell(rows, ReportTable::Details, row, QStringLiteral("Col2")),
                         Cell(rows, ReportTable::Details, row, QStringLiteral("Col3"))};
  Table(flow,
        {{QString(), 0.4, Qt::AlignLeft},
         {QStringLiteral("Fat (g)"), 0.2, Qt::AlignRight},
         {QStringLiteral("Moisture (g)"), 0.2, Qt::AlignRight},
         {QStringLiteral("Weight (g)"), 0.2, Qt::AlignRight}},
        cells);
}

// Each food group's intake and recommendation as two bars, with their texts.
void MyPlateBody(Flow& flow, const AdditionalReportRows& rows) {
  const int line = TextHeight(QString(), kBodyPoints, false, 0, false) + 60;
  const int nameWidth = flow.Width() * 3 / 10;
  const int textWidth = flow.Width() * 2 / 10;
  const int barLeft = flow.Left() + nameWidth + textWidth + 120;
  const int barWidth = flow.Width() - nameWidth - textWidth - 120;
  for (int row = 0; row < rows.Table(ReportTable::Details).rows.size(); ++row) {
    const auto col = [&](int c) { return Cell(rows, ReportTable::Details, row, QStringLiteral("Col%1").arg(c)); };
    // Room for both bars and the space after them is requested at once, so a group's intake and
    // recommendation stay on the same page.
    flow.Need(2 * line + 60);
    const struct {
      int name, bar, text;
      QColor color;
    } bars[] = {{1, 3, 4, kIntakeColor}, {5, 6, 7, kRecommendedColor}};
    for (const auto& bar : bars) {
      QString name = col(bar.name);
      if (bar.name == 1) {
        // A group without data has the no-data text for its percentage, and no sign.
        bool percent = false;
        // Only the success flag is of interest here. A Col2 of "85" adds " (85 %)" to the name, a
        // text that is no whole number appears in parentheses without the sign, and an empty one
        // adds nothing.
        col(2).toInt(&percent);
        if (percent || !col(2).isEmpty())
          name += QStringLiteral(" (") + col(2) + (percent ? QStringLiteral(" %)") : QStringLiteral(")"));
      }
      flow.Text(flow.Left(), nameWidth, name, kBodyPoints, bar.name == 1, Qt::AlignLeft, false, true);
      flow.Text(flow.Left() + nameWidth, textWidth, col(bar.text), kBodyPoints, false, Qt::AlignRight, false, true);
      // A text that is no number converts to 0 and gives a bar without length, so the line keeps
      // its name and text.
      flow.Bar(barLeft, barWidth, col(bar.bar).toDouble() / 100.0, bar.color, line);
      flow.Skip(line);
    }
    flow.Skip(60);
  }
}

void ProteinQualityBody(Flow& flow, const AdditionalReportRows& rows) {
  QVector<QStringList> cells;
  // The label columns carry the reference values in this report, so the captions below differ from
  // those AnalysisBody gives the same columns.
  for (int row : AnalysisRows(rows))
    cells << QStringList{NutrientName(rows, row),
                         Cell(rows, ReportTable::Analysis, row, QStringLiteral("DisplayValue")),
                         Cell(rows, ReportTable::Analysis, row, QStringLiteral("LabelValue")),
                         Cell(rows, ReportTable::Analysis, row, QStringLiteral("LabelPercent"))};
  Table(flow,
        {{QStringLiteral("Amino acid"), 0.4, Qt::AlignLeft},
         {QStringLiteral("mg per g protein"), 0.2, Qt::AlignRight},
         {QStringLiteral("Reference"), 0.2, Qt::AlignRight},
         {QStringLiteral("% of reference"), 0.2, Qt::AlignRight}},
        cells);
}

// The footer slots of every page, once the pages are counted.
void Footers(ReportLayout& layout, const ReportPageSetup& setup) {
  const int top = layout.pageSize.height() - kMargin - kFooterHeight;
  // Each field has a fixed third of the width, 3600 on an upright page, so hiding one does not
  // shift the others: date at 720, time at 4320, page number at 7920.
  const int third = (layout.pageSize.width() - 2 * kMargin) / 3;
  const QLocale locale;
  const int count = layout.pages.size();
  for (int page = 0; page < count; ++page) {
    const struct {
      bool shown;
      const char* name;
      QString text;
      int alignment;
    } fields[] = {
        {setup.showDate, "DataDate", locale.toString(setup.printed.date(), QLocale::ShortFormat), Qt::AlignLeft},
        {setup.showTime, "DataTime", locale.toString(setup.printed.time(), QLocale::ShortFormat), Qt::AlignHCenter},
        {setup.showPageNumber, "PageNofM", QStringLiteral("Page %1 of %2").arg(page + 1).arg(count), Qt::AlignRight},
    };
    for (int i = 0; i < 3; ++i) {
      if (!fields[i].shown) continue;
      ReportBox box;
      box.name = QLatin1String(fields[i].name);
      box.rect = QRect(kMargin + i * third, top, third, kFooterHeight);
      box.text = fields[i].text;
      box.pointSize = 8;
      box.alignment = fields[i].alignment | Qt::AlignVCenter;
      layout.pages[page].boxes.append(box);
    }
  }
}

}  // namespace

// Fractions of a twip are cut off, not rounded; half an inch gives 720.
int Twips(double inches) { return static_cast<int>(inches * kTwipsPerInch); }

// Returns the first box of that name, or null. The pointer leads into the page's own list and must
// not be kept once boxes are added to it.
const ReportBox* ReportPage::Find(const QString& name) const {
  for (const ReportBox& box : boxes)
    if (box.name == name) return &box;
  return nullptr;
}

QString ReportPage::Text() const {
  QStringList lines;
  for (const ReportBox& box : boxes)
    if (box.kind == ReportBox::Kind::Text) lines << box.text;
  return lines.join(QLatin1Char('\n'));
}

ReportPageSetup ReportPageSetup::FromPreferences(const CPreferences& prefs,
                                                 const importexport::ReportHeaderSize& headerSize,
                                                 const QDateTime& printed) {
  ReportPageSetup setup;
  // The switches are stored as numbers and only 1 turns a slot on; another value leaves it off.
  setup.showBitmap = prefs.AdditionalRptsHdrShowBitmap == 1;
  setup.bitmapInchTop = prefs.AdditionalRptsHdrBitmapInchTop;
  setup.bitmapInchLeft = prefs.AdditionalRptsHdrBitmapInchLeft;
  setup.headerSize = headerSize;
  setup.showText = prefs.AdditionalRptsHdrShowText == 1;
  setup.text = prefs.AdditionalRptsHdrText;
  setup.textInchTop = prefs.AdditionalRptsHdrTextInchTop;
  setup.textInchLeft = prefs.AdditionalRptsHdrTextInchLeft;
  setup.textInchWidth = prefs.AdditionalRptsHdrTextInchWidth;
  setup.textInchHeight = prefs.AdditionalRptsHdrTextInchHeight;
  setup.showDate = prefs.AdditionalRptsFooterShowDate == 1;
  setup.showTime = prefs.AdditionalRptsFooterShowTime == 1;
  setup.showPageNumber = prefs.AdditionalRptsFooterShowPageNum == 1;
  setup.printed = printed;
  return setup;
}

ReportLayout LayOutAdditionalReport(const AdditionalReportDefinition& definition, const AdditionalReportRows& rows,
                                    const ReportPageSetup& setup, bool printerLandscape) {
  ReportLayout layout;
  layout.landscape = definition.landscape || printerLandscape;
  // Turning the page swaps the two sides. Flow and Footers take their measures from this size, so
  // it must be set before either runs.
  layout.pageSize = layout.landscape ? QSize(kLetterHeight, kLetterWidth) : QSize(kLetterWidth, kLetterHeight);
  // The header picture is drawn only when it was stored for this report.
  ReportPageSetup pageSetup = setup;
  const QByteArray header = rows.Image(1);
  // An empty size makes HeaderBand leave the picture out, so no space is reserved for one that
  // does not exist. The change is made on a copy because the caller's setup is constant.
  if (header.isEmpty()) pageSetup.headerSize = {};
  Flow flow(layout, pageSetup, header);
  DocumentBlock(flow, definition, rows);
  switch (definition.dataType) {
    case 1:
      SpreadsheetBody(flow, rows);
      break;
    case 2:
      // The label columns appear for recipes only; a person's analysis goes without them.
      AnalysisBody(flow, rows, rows.keys.documentType == CPersist::kRecipeDocument);
      LabelTexts(flow, rows);
      break;
    case 3:
      SingleNutrientBody(flow, rows);
      break;
    case 4: {
      importexport::ReportHeaderSize panel;
      const QByteArray image = rows.Image(2);
      // The panel is placed only when its picture can be measured, as its size comes from the
      // picture itself. The texts and the analysis follow in either case.
      if (importexport::MeasureReportBitmap(image, panel))
        flow.Image(QStringLiteral("NutritionFactsBlob"), image, panel);
      flow.Skip(kGap);
      LabelTexts(flow, rows);
      AnalysisBody(flow, rows, true);
      break;
    }
    case 5:
      BarGraphBody(flow, rows);
      break;
    case 6:
      DairyDensityBody(flow, rows);
      break;
    case 7:
      MyPlateBody(flow, rows);
      break;
    case 8:
      ProteinQualityBody(flow, rows);
      break;
    default:
      break;
  }
  // Runs after the body because "Page 1 of 3" needs the final count. It writes below the flow's
  // lower limit, so the boxes already placed need not move.
  Footers(layout, pageSetup);
  return layout;
}

}  // namespace reportoutput
