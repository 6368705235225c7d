#pragma once
// The report view of a person window: on screen the grid of the current tab (the diet log,
// section 5; the exercise log, 6; the clinical entries, 7), the three kept side by side and
// shown one at a time; for printing, preview, PDF and the plain text the person sections the
// user chose in the preferences. Every update of the document refreshes the form's vital data,
// the notes and the grids, applies ShowPersonDays and ShowPersonMeals, and opens or closes the
// Notes and Function Keys panes as the preferences say.
//
// The row operations by tab (what the frame's commands and the grid's clicks run) are the
// view's: each changes the person through the handler or the row commands (PersonRowCommands.h),
// marks the document modified and updates its views.
//
// Each tab grid keeps its own column layout in "ReportControls.xml", under the view's class name
// and the tab's name (CPersonReportView_Diet, _Exercises, _Clinical).
#include <QPointer>

#include "report/documents/PersonReportHandler.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonWindowController.h"
#include "report/framework/FoodlistDocumentReportView.h"

class QStackedWidget;

namespace reportdocuments {

class CPersonReportChildFrame;
class CPersonReportFormView;

class CPersonReportView : public CFoodlistDocumentReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Person: %1";
  // The report preferences' page of the chosen sections.
  static constexpr int kSectionsPage = 2;
  // The update hints of the exercise and the clinical grid.
  static constexpr int kExercisesHint = 2;
  static constexpr int kClinicalHint = 4;

  // Empty services take the application's.
  explicit CPersonReportView(reportframework::FoodlistEditServices services = {}, QWidget* parent = nullptr);
  ~CPersonReportView() override;

  CPersonReportHandler& GetHandler() { return m_handler; }
  // The form above the grid (not owned; null until the frame attaches it).
  void SetFormView(CPersonReportFormView* form);
  CPersonReportFormView* GetFormView() const;
  CPersonReportChildFrame* GetPersonFrame() const;
  CPerson* GetPerson() const { return m_handler.GetPerson(); }

  CFoodlistDocumentReportHandler* GetFoodlistDocumentReportHandler() override { return &m_handler; }
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  QWidget* GetDocumentReportFormView() override;
  int GetObjectType() override { return kPersonReportKind; }
  QString GetSearchText() override;

  // ---- The tabs ----
  // The grid of the section (5, 6 or 7) becomes the one shown (when show is set).
  void SetCurrentSection(int id, bool show = true);
  int GetCurrentSection() const { return m_currentSection; }
  PersonTab GetTab() const;
  // The grid of a tab section; null before the first update.
  CReportControl* GetSectionGrid(int id) const;
  // The current grid's rows built again, the selected row kept.
  void RefreshCurrentSection();

  // ---- The row operations, by tab ----
  // Add Item: the diet's search and add, Add Exercise, Add Clinical Entry.
  void AddRow(const QString& searchText);
  // Modify Item: the foodlist handler's modify, Modify Exercise Row, Modify Clinical Entry.
  void ModifyRow();
  // Delete Item and the Delete key: the foodlist delete, Delete Exercise Row, Delete Clinical
  // Entry; then the search field is emptied and focused.
  void DeleteRows();
  // Add Day: a new diet day or exercise day, its row selected.
  void AddDay();
  // What the row commands' states depend on now.
  PersonCommandFacts GetCommandFacts();

  // ---- Days in the analysis ----
  // The check box of a diet day's row changed to the state.
  void SetDayIncluded(int itemKey, bool include);
  // The check-box column's header clicked: every day counts, unless every day counted already,
  // and then none does.
  void ToggleAllDays();

  // Section 5, 6 and 7 and their grids, then the base's first update.
  void OnInitialUpdate() override;
  // The search field takes the focus.
  void OnFrameActivated() override;
  // The base look on every tab grid, then the grids' own: their headers, several rows selected,
  // drags and drops of diet rows, the two leading columns of the Diet grid frozen.
  void SetupReportControl() override;
  // Without a chosen person section: the message, the report preferences' sections page, and
  // no preview.
  void ShowPrintPreview() override;
  void OnGridRowDoubleClicked(const reportframework::ReportRecord& row) override;
  // The Notes pane follows ShowNotes, the Function Keys pane ShowFunctionKeysLegend.
  void ApplyPanePreferences();
  // Runs a command of the window (the view's, else the frame's) when it is enabled; whether it
  // ran.
  bool RunWindowCommand(int id);
  QString GetPlacementSection() const override { return QStringLiteral("CPersonReportView"); }
  // The tab grids' layouts, each under its tab's name; the load stops at the first tab the file
  // lacks.
  void SaveLayout() override;
  void LoadLayout() override;
  // The layout element of a section: "CPersonReportView_" and the tab's name ("_" alone for
  // another section).
  static QString LayoutElementName(int sectionId);

 protected:
  // Remembers the selected row; the base update, the form's vital data, the notes, the show
  // flags, the grids, the panes; then the row selected again.
  void OnUpdate(int hint) override;

 private:
  // The document modified and its views updated with the hint.
  void DocumentChanged(int hint);
  // The item key of the first selected row of the current grid (-1 for none).
  int SelectedRowKey() const;
  void SelectRow(int key);
  void ResetSearchField();

  CPersonReportHandler m_handler;
  QPointer<CPersonReportFormView> m_form;
  QStackedWidget* m_stack;
  int m_currentSection = 0;
};

}  // namespace reportdocuments
