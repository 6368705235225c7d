// The heading and the advice around the MyPlate grid, drawn on any painter: the panes of the
// MyPlate window (origin (10, 0), pixels) and a printed page (logical units of the print
// mapping) place the same texts at the same offsets.
#include <QPainter>

#include "food/Recipe.h"
#include "person/MyPyramidInfo.h"
#include "person/PersonProfile.h"
#include "reference/ActivityInfo.h"
#include "reference/ReferenceLookups.h"
#include "report/analysis/MyPyramidReportHandler.h"
#include "report/framework/ReportFonts.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

namespace {

// A text's box reaches this far right and down from its position; nothing clips it, so a line
// low on a printed page is drawn whole.
constexpr int kMyPlateTextExtent = 1000;

constexpr int kBoldWeight = 700;
// A negative LOGFONT height asks for a character height of 20 units; a positive one would count
// the internal leading too.
constexpr int kLargeHeight = -20;

void DrawMyPlateText(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(QRect(x, y, kMyPlateTextExtent, kMyPlateTextExtent),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Returns a copy, so the functions below can change weight and height without touching the user's
// preferences. Each draw reads the record again, so a changed font shows at the next paint.
LOGFONT ReportFontRecord() { return util::Preferences().ReportFont; }

QFont BoldReportFont() {
  LOGFONT font = ReportFontRecord();
  font.lfWeight = kBoldWeight;
  return reportframework::FontFromLogFont(font);
}

QFont LargeReportFont() {
  LOGFONT font = ReportFontRecord();
  font.lfWeight = kBoldWeight;
  font.lfHeight = kLargeHeight;
  return reportframework::FontFromLogFont(font);
}

// The profile line: each text and where it starts right of the block's left edge.
struct ProfileColumn {
  int x;
  const char* label;
};
// The entries pair by index with the lines BuildHeaderLines appends: gender, age, height, weight,
// activity level, BMI. An empty label means the line is drawn as it stands; the BMI line brings
// its own prefix. Adding or reordering a line means changing both places.
constexpr ProfileColumn kProfileColumns[] = {{0, ""},           {90, "Age: "}, {180, "Height: "},
                                             {315, "Weight: "}, {460, ""},     {640, ""}};

struct VegetableLine {
  CMyPyramidInfo::VegetableSubgroup subgroup;
  const char* label;
};
constexpr VegetableLine kVegetableLines[] = {
    {CMyPyramidInfo::kDarkGreen, "Dark Green Vegetables = "},
    {CMyPyramidInfo::kRedAndOrange, "Red & Orange Vegetables = "},
    {CMyPyramidInfo::kBeansAndPeas, "Beans and Peas = "},
    {CMyPyramidInfo::kStarchy, "Starchy Vegetables = "},
    {CMyPyramidInfo::kOtherVegetables, "Other Vegetables = "},
};

QColor GroupColor(int group) { return platform::ColorFromColorRef(CMyPyramidReportHandler::GetGroupInfo(group).color); }

}  // namespace

// Appends six lines to whatever the list already holds, so the list must come in empty: DrawHeader
// draws the profile line only when the count matches kProfileColumns.
void CMyPyramidReportHandler::BuildHeaderLines(const CPersonProfile& profile, QStringList& lines) {
  const CPreferences& prefs = util::Preferences();
  const bool metric = prefs.GetStandardOfMeasure() == 1;
  const int unit = metric ? profileunit::kKilogramsCentimetres : profileunit::kPoundsInches;

  lines << GetGenderInfo(profile.GetGender()).GetName();
  QString age;
  profile.GetAge().FormatYears(age);
  lines << age + QStringLiteral(" Yrs.");
  QString first, second;
  profile.GetHeight().FormatParts(first, second, unit);
  // The metric text uses only the second part filled in by FormatParts; the other system takes its
  // text straight from the height and ignores both parts.
  lines << (metric ? second + QStringLiteral(" cm") : profile.GetHeight().FeetAndInchesText());
  lines << FormatNumberText(profile.GetCurrentWeight().GetWeight(unit), -1, false) +
               (metric ? QStringLiteral(" kg") : QStringLiteral(" lb."));
  lines << GetActivityLevelInfo(profile.GetActivityLevel()).GetName();
  lines << QStringLiteral("BMI: ") + FormatNumberText(profile.GetBMI(), -1, false);
}

// "MyPlate: Stew: Beef" gives "Stew: Beef", since only the first ": " counts and the + 2 skips its
// two characters; a caption without one is kept whole. When the document's object is not a recipe,
// the cast gives null and no compared name is added.
QString CMyPyramidReportHandler::GetTitle(const QString& caption) const {
  const int colon = caption.indexOf(QStringLiteral(": "));
  QString title = colon < 0 ? caption : caption.mid(colon + 2);
  if (const auto* recipe = dynamic_cast<const CRecipe*>(GetReportDocumentHandler().GetDocumentObject())) {
    int kind = 0;
    const QString name = recipe->GetCompareKind(kind) ? recipe->GetCompareName() : QString();
    if (!name.isEmpty()) title += QStringLiteral(" Compared to ") + name;
  }
  return title;
}

QRect CMyPyramidReportHandler::GetPlateRect(int x, int y) { return {x, y + 65, 110, 100}; }

void CMyPyramidReportHandler::DrawPlate(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The plate fills the left of the picture down to its bottom; the cup stands at its top right.
  const int side = std::min(rect.width() - 22, rect.height() - 12);
  // With the 110 by 100 rectangle from GetPlateRect, side is min(88, 88) = 88, so the plate starts
  // 12 below the top and the cup takes the 22 columns to its right. QRect's right() and bottom()
  // name the last pixel inside, hence the + 1 in both rectangles.
  const QRect plate(rect.left(), rect.bottom() + 1 - side, side, side);
  const QRect cup(rect.right() + 1 - 22, rect.top() + 2, 22, 22);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.setBrush(QColor(235, 235, 235));
  painter.drawEllipse(plate.adjusted(0, 0, -1, -1));
  // Quarters counterclockwise from the top right: grains, fruits, vegetables, protein.
  const QRect food = plate.adjusted(6, 6, -7, -7);
  painter.setPen(QPen(Qt::white, 2));
  const int quarters[] = {1, 3, 2, 5};
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(GroupColor(quarters[i]));
    // Angles count in sixteenths of a degree, counterclockwise from three o'clock: i = 1 covers 90
    // to 180 degrees, the top left, in the color of group 3.
    painter.drawPie(food, i * 90 * 16, 90 * 16);
  }
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  // The cup takes group 4, the one number from 1 to 5 that the quarters leave out.
  painter.setBrush(GroupColor(4));
  painter.drawEllipse(cup.adjusted(0, 0, -1, -1));
  painter.restore();
}

// The picture reaches lowest, from y + 65 to y + 165, which stays inside the 175 that the panes
// and the printed section reserve for the heading. An item placed lower could be cut off in the
// pane or run into the printed grid.
void CMyPyramidReportHandler::DrawHeader(QPainter& painter, const QString& title, int x, int y) const {
  painter.save();
  DrawPlate(painter, GetPlateRect(x, y));
  painter.setPen(Qt::black);
  painter.setFont(BoldReportFont());
  // Any other count, such as an empty list, leaves out the whole profile line instead of pairing
  // texts with the wrong labels; the title and the pattern are still drawn.
  if (m_headerLines.size() == static_cast<int>(std::size(kProfileColumns))) {
    for (size_t i = 0; i < std::size(kProfileColumns); ++i)
      DrawMyPlateText(painter, x + kProfileColumns[i].x, y + 42,
                      QString::fromLatin1(kProfileColumns[i].label) + m_headerLines[static_cast<int>(i)]);
  }
  painter.setFont(LargeReportFont());
  DrawMyPlateText(painter, x, y + 20, title);
  DrawMyPlateText(painter, x + 135, y + 75, kHeadingCaption);
  DrawMyPlateText(painter, x + 135, y + 110, m_patternName);
  painter.restore();
}

void CMyPyramidReportHandler::DrawAdvice(QPainter& painter, int x, int y) const {
  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(BoldReportFont());
  DrawMyPlateText(painter, x, y + 20, QStringLiteral("Make at least half your grains whole grains."));
  DrawMyPlateText(painter, x, y + 50, QStringLiteral("Vary the vegetables that you eat:"));
  painter.setFont(reportframework::FontFromLogFont(ReportFontRecord()));
  int lineY = y + 67;
  for (const VegetableLine& line : kVegetableLines) {
    // The amount depends only on the subgroup and the current pattern, so these lines show the
    // pattern's weekly goals and not what the recipe or diet log contains.
    const double cups = CMyPyramidInfo::GetVegetableAmount(line.subgroup, m_patternIndex);
    DrawMyPlateText(
        painter, x + 20, lineY,
        QString::fromLatin1(line.label) + FormatNumberText(cups, -1, false) + QStringLiteral(" cups weekly"));
    lineY += 16;
  }
  painter.restore();
}
