#pragma once
// The MyPlate report: what a recipe (one serving) or a person's diet log (the average of the
// included days) supplies of the five MyPlate food groups, against the daily amounts of the food
// pattern of an energy level (CMyPyramidInfo).
//
// The energy level is the energy recommendation of the compared profile (a recipe's compare-to
// profile, a person's own), as the export's analysis writers give it; a profile without one is
// compared with 2000 kcal when it is one of the adult label profiles (100, 4700), else with the
// first pattern. A recipe is analysed on a copy, so the document never changes.
//
// The grid (BuildColumns, FillRows) has ten rows, an intake and a recommendation row per group,
// and four columns: the label, the percent of the recommendation, a bar of the group's colour on
// a scale of 0 to 100 in 5 divisions (both bars of a group measured against the largest of the
// ten amounts), and the amount. A line closes each group under its recommendation row. Above
// the grid stands a heading (title, the profile, the pattern, a plate), below it advice on the
// vegetable subgroups; both draw on any QPainter (DrawHeader, DrawAdvice), the screen's panes or
// a printed page.
//
// Typical use (a window or a report section):
//   handler.AttachReportControl(&grid, document);          // computes
//   handler.Populate(&grid, IReportHandler::kRebuildColumns);
//   handler.DrawHeader(painter, handler.GetTitle(caption), x, y);
//   QString text = handler.ExportText(QLatin1Char('\t'));
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "report/analysis/BarColumnsReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CPersonProfile;
class QPainter;
struct MyPlateAnalysis;

// One food group of the comparison.
struct MyPlateGroupRecord {
  // The intake and its percentage say that there is no data (the NoDataString preference) when
  // no food of the item carries the group's value: a 0 would read as a food without any.
  QString percentText;      // "%d %% ": the whole percent, a blank, "%" and a blank
  QString intakeText;       // " " + the amount + the unit
  QString recommendedText;  // " " + the pattern's amount + the unit
  bool hasIntake = false;
  double intake = 0.0;  // 0 without data
  double recommended = 0.0;
  // Percent of the largest of the ten amounts, + 0.5, at most 100; no bar without data.
  double intakeBar = 0.0;
  double recommendedBar = 0.0;
};

class CMyPyramidReportHandler : public CBarColumnsReportHandler {
 public:
  static const QString kExportTitle;
  static const QString kUnknownDocumentText;
  static const QString kHeadingCaption;
  // The height of the heading block (the grid starts this far below its top on paper).
  static constexpr int kHeadingHeight = 175;
  // The scale of the Comparison bars.
  static constexpr double kScaleMaximum = 100.0;
  static constexpr int kDivisions = 5;
  // The energy level of an adult label profile without an energy recommendation.
  static constexpr double kLabelProfileEnergy = 2000.0;

  enum RowKind { kIntakeRow = 0, kRecommendationRow = 1 };

  // A group's nutrient, its unit text and its colour; key 0, "Invalid MyPlate Nutrient" and
  // white for a number that is no group.
  struct GroupInfo {
    int nutrientKey = 0;
    QString unit;
    COLORREF color = 0xFFFFFF;
  };
  static GroupInfo GetGroupInfo(int group);

  CMyPyramidReportHandler();
  ~CMyPyramidReportHandler() override;

  // The adaptor of the report's document.
  virtual CReportDocumentHandler& GetReportDocumentHandler() = 0;
  const CReportDocumentHandler& GetReportDocumentHandler() const {
    return const_cast<CMyPyramidReportHandler*>(this)->GetReportDocumentHandler();
  }

  // ---- Grid
  // The base attach (grid, paint manager, document), then the scale and Calculate.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Gives the adaptor the document, unless it has one; 0.
  int SetDocument(CTARQDocument* document) override;
  // The MyPlate paint manager, asking this handler for the bars.
  std::unique_ptr<CTARQReportPaintManager> CreateBarPaintManager() override;
  // Group, Percent of Rec., Comparison, Amount (Daily).
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // Per group an intake and a recommendation row.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The last column but one (never the first) is the Comparison column.
  CBarGraphReportColItemBarDrawer* GetColumnBarDrawer(int position) override;
  // The Comparison header shows its caption only: the ticks are laid out, no labels drawn.
  bool DrawColumnHeader(QPainter& painter, const reportframework::ReportColumn& column, const QRect& rect) override;
  CBarGraphReportColItemBarDrawer& GetBarDrawer() { return m_drawer; }

  // ---- Comparison
  // The energy level (kcal) of the report's item; -1 when it has none, and after "Unknown
  // document type" for a document that is neither a recipe nor a person. With headerLines,
  // the compared profile's lines (BuildHeaderLines) are appended; with analysis, the analysis
  // the level came from is handed out.
  double GetCalorieLevel(QStringList* headerLines, std::unique_ptr<MyPlateAnalysis>* analysis) const;
  // The level of a profile's energy recommendation: 2000 for the adult label profiles
  // without one.
  static double EnergyLevelOf(double recommendation, int profileKey);
  // Rebuilds the group records, the heading lines, the pattern index and the pattern name.
  void Calculate();
  // The record of group 1 to 5 (an empty record for another number).
  const MyPlateGroupRecord& GetGroupRecord(int group) const;
  // The group nutrient's name without its first ten characters (CMyPyramidInfo::GetGroupName).
  static QString GetGroupName(int group);
  // " " + the group name + " Intake" / " Recommended": the Group column's texts.
  static QString GetIntakeLabel(int group);
  static QString GetRecommendedLabel(int group);
  int GetPatternIndex() const { return m_patternIndex; }
  const QString& GetPatternName() const { return m_patternName; }
  const QStringList& GetHeaderLines() const { return m_headerLines; }
  // "MyPlate Report", the header line, the rows, an empty line.
  QString ExportText(QChar separator);

  // ---- Heading and advice
  // Six lines of the profile: gender, age, height and weight (in the StandardOfMeasure
  // preference's units), activity level and body-mass index.
  static void BuildHeaderLines(const CPersonProfile& profile, QStringList& lines);
  // The report's title from its window's caption: the part after the first ": " ("MyPlate:
  // Soup" gives "Soup"), else the whole caption; for a recipe compared with a named profile,
  // " Compared to " and the profile's name follow.
  QString GetTitle(const QString& caption) const;
  // Where the plate picture stands in the heading block at (x, y): 110 by 100, below the
  // profile line and left of the texts at x + 135.
  static QRect GetPlateRect(int x, int y);
  // A plate of four quarters (grains, vegetables, fruits, protein) and a cup of dairy beside
  // it, in the groups' colours.
  static void DrawPlate(QPainter& painter, const QRect& rect);
  // The heading block at (x, y), in the ReportFont preference made bold, and bold at height 20:
  // the title at y + 20; the six profile lines at y + 42 (none unless there are six); the caption
  // and the pattern name at x + 135 on y + 75 and y + 110; the plate.
  void DrawHeader(QPainter& painter, const QString& title, int x, int y) const;
  // The advice at (x, y): the grains line at y + 20 and the vegetables line at y + 50 in bold,
  // then the weekly cups of the five vegetable subgroups of the pattern at x + 20, from y + 67
  // every 16 units.
  void DrawAdvice(QPainter& painter, int x, int y) const;

 private:
  std::array<MyPlateGroupRecord, 5> m_records;
  QStringList m_headerLines;
  int m_patternIndex = 0;
  QString m_patternName;
  CBarGraphReportColItemBarDrawer m_drawer;
};

// The MyPlate report of a recipe (window and section 56).
class CRecipeMyPyramidReportHandler final : public CMyPyramidReportHandler {
 public:
  static constexpr int kSectionId = 56;
  CReportDocumentHandler& GetReportDocumentHandler() override { return m_document; }

 private:
  CReportRecipeDocumentHandler m_document;
};

// The MyPlate report of a person (window and section 21).
class CPersonMyPyramidReportHandler final : public CMyPyramidReportHandler {
 public:
  static constexpr int kSectionId = 21;
  CReportDocumentHandler& GetReportDocumentHandler() override { return m_document; }

 private:
  CReportPersonDocumentHandler m_document;
};
