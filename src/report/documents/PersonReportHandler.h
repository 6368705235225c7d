#pragma once
// The report handler of a person window: the person's sections (2 to 21) for printing, preview,
// PDF and text, and the person's rules for the Diet grid (section 5): where a new or changed
// food goes by the day and meal of the row it was asked from, what a new food takes from the
// selected row, and a delete that takes an emptied meal with it. Its document adaptor hands every
// section the person; its list is the person's diet log.
//
// The grids by section id: 5, 6 and 7 the window's tab grids, 8, 14, 16, 18, 19 and 20 the
// nutrient list's, 13 the spreadsheet's, 15 the single nutrient's, any other a plain report grid.
//
// ShowPersonDays and ShowPersonMeals (SetShowFlags, from the preferences at every update) decide
// whether rows carry their day and meal to new foods; the day and meal keys of the row an insert
// began on (NoteInsertRow) decide whether a food that comes back from its dialog keeps its
// place (the same day and meal) or goes to the end of the day and meal it now names.
#include <memory>

#include "food/ItemFactory.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPerson;

namespace reportdocuments {

class CPersonReportHandler : public CFoodlistDocumentReportHandler {
 public:
  // The view that owns the handler (may be null); empty services take the application's.
  explicit CPersonReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services = {});
  ~CPersonReportHandler() override;

  static constexpr const char* kAppendPromptText = "Enter day and meal in which to append recipe items.";

  void Initialize(CTARQDocument* document) override { m_adaptor.SetDocument(document); }
  // The document (kept when one is held already), the report's column handler (once) and the
  // tab sections 5, 6 and 7 with their grids.
  void AttachView(CTARQDocument* document);
  CPerson* GetPerson() const;

  int GetReportKind() override;
  // The section of a person id; null (the reason shown) for another id.
  std::unique_ptr<CReportSection> CreateSection(int id) override;
  // A new grid for the section id, bound to this handler; null when it cannot be made.
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) override;
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &m_adaptor; }
  CTARQDocument* GetDocument() override { return m_adaptor.GetDocument(); }

  // IFoodlistDocumentReportHandler: the diet log, its foods made as meal items.
  CFoodlist* GetFoodlist() override { return m_adaptor.GetFoodlist(); }
  CReportFoodlistDocumentHandler* GetFoodlistDocumentHandler() override { return &m_adaptor; }
  CFoodlistItemFactory* GetItemFactory() override { return &m_factory; }
  // The food dialog offers the diet log's days and meals.
  const CFoodlist* GetDialogFoodlist() override { return GetFoodlist(); }

  // ---- The Diet grid's rules ----
  void SetShowFlags(bool showDays, bool showMeals);
  bool GetShowDays() const { return m_showDays; }
  bool GetShowMeals() const { return m_showMeals; }
  // Notes the day key and the meal key (each -1 while its flag is off) of the row an insert
  // begins on; null notes none.
  void NoteInsertRow(const CFoodlistItem* row);
  int GetNotedDayKey() const { return m_notedDay; }
  int GetNotedMealKey() const { return m_notedMeal; }
  // A food of the log that kept the noted day and meal is replaced in place (mode 2); one whose
  // day or meal changed goes to the end of its new day and meal (mode 0). Other items as the
  // foodlist handler places them. The position becomes -1 for foods of the log.
  void GetInsertMode(const CFoodlistItem& item, int& position, int& mode) override;
  // A new food takes the selected row's day and meal (as the flags allow).
  void PrepareNewItem(reportframework::ReportModel& grid, CFoodlistItem& item) override;
  // A found food takes the target row's day and meal (as the flags allow).
  void TakeRowPlace(CFoodlistItem& item, const CFoodlistItem* row) const;
  // By the row's kind: a diet day in the day dialog (its date kept free of the other days'), a
  // meal in the meal dialog on a copy that goes back in place, or to the end of the day it now
  // names; a food in the food dialog, having noted its own day and meal first, so that a food
  // edited without a move keeps its place, and one moved goes to the end of its new day and meal.
  bool ModifyItem(reportframework::ReportModel& grid, CFoodlistItem& item) override;
  // Insert Item on the selected row: its day and meal noted, then the food dialog.
  void InsertFood(reportframework::ReportModel& grid, const QString& searchText);
  // The scale prompt asks for the day and meal too.
  void AppendScalePrompt(QString& prompt) override;

  // ---- Days in the analysis (the Diet grid's check boxes) ----
  // The diet day of the item key, or null for any other row.
  CFoodlistItem* FindDietDay(int itemKey);
  // Whether every diet day counts in the analysis (false without days).
  bool AreAllDaysIncluded();
  // Every diet day counts, or none; whether a day changed.
  bool IncludeAllDays(bool include);
  // Removes the item of the key from the diet log; a meal left without foods goes too.
  bool RemoveItemByKey(reportframework::ReportModel& grid, int itemKey) override;

 private:
  // The meal dialog on a copy of the meal; true when the copy went into the log.
  bool ModifyMeal(CFoodlist& log, const CFoodlistItem& meal);

  CPersonMealItemFactory m_factory;
  CReportPersonDocumentHandler m_adaptor;
  bool m_showDays = true;
  bool m_showMeals = true;
  int m_notedDay = -1;
  int m_notedMeal = -1;
  bool m_columnsAttached = false;
};

}  // namespace reportdocuments
