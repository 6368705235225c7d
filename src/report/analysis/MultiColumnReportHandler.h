#pragma once
// The multi-column report: the chosen nutrients of one item (an ingredient, a recipe or a
// person's diet log) as rows of name and values, laid out in column groups side by side so that
// a long list fits a wide page. The nutrients run down the first group and go on at the top of
// the next; the last group may be shorter, its empty rows have no cells for it.
//
// The family: an ingredient (Nutrients, Value), a recipe (Nutrients, Per Serving, Per 100g and,
// with a profile, Rcmd and % Rcmd), the recipe report's Nutrients section (Per Serving only), a
// person (Value and the recommendation columns) and the person's recommendations (Rcmd only,
// without the weight and cost pseudo-nutrients). Each subclass embeds its document adaptor,
// answers the values (INutrientListRecommendationReport) and adds its group's columns.
//
// Which value columns show: with the column flags kPreferenceColumns the preferences
// ShowPerServingCol, ShowPer100gCol, ShowRecommendationCol and ShowPercentRecommendationCol
// decide; any other flags are the bits below.
#include <QString>

#include "report/framework/INutrientListRecommendationReport.h"
#include "report/framework/ReportControlHandler.h"
#include "util/LongVector.h"

class CBaseFoodInterface;
class CFoodlist;
class CReportDocumentHandler;
class CTARQDocument;

class CMultiColumnReportHandler : public CReportControlHandler, public INutrientListRecommendationReport {
 public:
  // Column flags.
  static constexpr int kPreferenceColumns = 0x10000000;
  static constexpr int kPerServingColumn = 1;
  static constexpr int kPer100gColumn = 2;
  static constexpr int kRecommendationColumn = 4;
  static constexpr int kPercentRecommendationColumn = 8;

  explicit CMultiColumnReportHandler(int columnFlags);
  ~CMultiColumnReportHandler() override;

  // ---- What the family answers
  // The adaptor of the report's document.
  virtual CReportDocumentHandler& GetReportDocumentHandler() = 0;
  // The document's list (recipe or diet log); null here and for an ingredient.
  virtual CFoodlist* GetFoodlist() { return nullptr; }
  // Keys left out of the nutrients to view; null for none.
  virtual const CLongVector* GetExcludedNutrients() const { return nullptr; }
  // The grid columns of one group (the separator before a later group not counted).
  virtual int GetColumnsPerGroup();
  // Adds one group's columns; false when a column could not be added (the build ends).
  virtual bool AddColumnGroup(reportframework::ReportModel& grid);
  // Whether there is a profile to compare with (recommendation columns).
  virtual int HasProfile() = 0;
  // Whether a column that needs a profile (what names it) may be added: 1 when there is one, or
  // after the user chose one when asked.
  virtual int ConfirmProfile(const QString& what) = 0;
  // The name of the profile the values are compared with.
  virtual QString GetProfileName() = 0;
  // 1 when the values are per serving (a recipe: Per Serving and Per 100g apply).
  virtual int IsServingBasis() { return 0; }
  // Whether the options offer the recommendation columns.
  virtual int ShowsRecommendationOptions() { return HasProfile(); }
  // The title of the plain text.
  virtual QString GetExportTitle() const { return QStringLiteral("Multi-Column"); }

  // ---- The column tests
  bool ShowsPerServing() const;
  bool ShowsPer100g() const;
  bool ShowsRecommendation() const;
  bool ShowsPercentRecommendation() const;
  int GetColumnFlags() const { return m_columnFlags; }
  // The grid columns of the first group, set when a second group is built (0 before): the grid
  // printer keeps groups of columns together on a page.
  int GetFirstGroupWidth() const { return m_firstGroupWidth; }

  // ---- Building
  // The base attach, then the document for the adaptor unless it has one.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // The nutrients to view (with category headings under ShowNutrientCategories) less the
  // excluded keys.
  CLongVector GetNutrientKeys() const;
  // ReportColCount, at most the number of keys.
  static int GetGroupCount(int keyCount);
  // The groups' columns, a separator before each later group.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // ceil(n / groups) rows; the keys run down each group in turn.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The title, the header line, the rows and an empty line.
  QString GetExportText(QChar separator);

 protected:
  // The Nutrients column (names with their units), auto-sized.
  bool AddNameColumn(reportframework::ReportModel& grid);
  // Rcmd and % Rcmd as their tests say.
  bool AddRecommendationColumns(reportframework::ReportModel& grid);
  // A value column, not auto-sized unless asked.
  bool AddGroupColumn(reportframework::ReportModel& grid, std::unique_ptr<IColumnProperties> column,
                      bool autoSize = false);

  // The item's value for one serving (1.0 of measure 31, net yield and yield adjustments applied,
  // stored values first), with the request's flags; -1 without an item or a value.
  static double GetServingValue(const CBaseFoodInterface* item, int nutrientKey, bool& stored, bool& missing);
  // The item's value for 1.0 of its default measure (a recipe: one serving), stored values
  // first; -1 without an item or a value.
  static double GetDefaultAmountValue(const CBaseFoodInterface* item, int nutrientKey, bool& stored);

 private:
  bool TestColumn(int preference, int bit) const;

  const int m_columnFlags;
  int m_firstGroupWidth = 0;
};
