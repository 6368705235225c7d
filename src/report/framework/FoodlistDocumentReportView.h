#pragma once
// The editable report view of a document whose item is a list of foods (the base of the recipe
// document's main view): the search commands F3 to F11 add items found for the view's search
// text, F9 appends a recipe's items at a scale, and cut, copy, paste and select all go to
// whatever has the focus: the grid, or an edit box (a search field, the notes pane).
//
// The view is the parent its grid tells about drags of its rows: it may refuse a drag before
// the data is made (OnGridDragRequest) or just before it runs (OnGridBeginDrag), and it puts the
// items of a drop on a row into the document (OnGridDrop).
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <Qt>

#include "report/framework/DocumentReportControlView.h"
#include "report/framework/ReportContextMenus.h"

class CFoodlistDocumentReportControl;
class CFoodlistDocumentReportHandler;
class CLongVector;
class QMimeData;
class QWidget;

namespace reportframework {
class ReportRecord;
}

class CFoodlistDocumentReportView : public CDocumentReportControlView {
  Q_OBJECT
 public:
  enum Command {
    CommandMoreSearch = 32942,      // F3
    CommandNameOnly = 32943,        // F4
    CommandNutrientSearch = 32944,  // F5
    CommandUserCode = 32945,        // F6
    CommandRecipeOnly = 32946,      // F7
    CommandNameCode = 32947,        // F8
    CommandUsdaCode = 32948,        // F11
    CommandScaleRecipe = 32885,     // F9
    CommandClearSort = reportframework::kCommandClearSortOrder,
    CommandCut = reportframework::kCommandCut,
    CommandCopy = reportframework::kCommandCopy,
    CommandPaste = reportframework::kCommandPaste,
    CommandSelectAll = 57642,
  };
  static constexpr int kClearSortHint = 0x10000000;

  explicit CFoodlistDocumentReportView(int leadingColumns = 0, QWidget* parent = nullptr);
  ~CFoodlistDocumentReportView() override;

  // The view's foodlist handler; null here (the recipe view answers its own).
  virtual CFoodlistDocumentReportHandler* GetFoodlistDocumentReportHandler() { return nullptr; }
  // The handler refreshes the item rows.
  virtual void RefreshItems();
  // The text typed for a search; empty here (the recipe view answers its entry field's).
  virtual QString GetSearchText() { return QString(); }

  // The foodlist grid in the centre, when there is one.
  CFoodlistDocumentReportControl* GetFoodlistControl() const;

  // Whether the F3 (more search) or F5 (nutrient search) search is running: on for the length
  // of that search only.
  static bool IsMoreSearchOn();
  static bool IsNutrientSearchOn();

  // ---- What the grid tells its view about drags of its rows
  // A drag of the rows of the keys is about to start; nonzero refuses it.
  virtual int OnGridDragRequest(const CLongVector& keys);
  // The drag's data is made and the drag about to run; -1 refuses it and nothing is dragged.
  virtual int OnGridBeginDrag(const QMimeData& data, Qt::DropActions allowed);
  // The drag returned with the effect (none when nothing took the drop).
  virtual void OnGridEndDrag(Qt::DropAction effect);
  // A drag moves over the target row (null: over no row), above its middle or below.
  virtual void OnGridDragOver(const reportframework::ReportRecord* target, bool above, Qt::DropAction effect,
                              const QPoint& viewportPos);
  // Item text dropped on the target row: the items go into the document above the row or
  // below it and the first one is selected (1), or the drop is refused and nothing changes (0).
  virtual int OnGridDrop(const QByteArray& text, const reportframework::ReportRecord* target, bool above,
                         Qt::DropAction effect);
  // A double click on a row edits its item.
  virtual void OnGridRowDoubleClicked(const reportframework::ReportRecord& row);

 private:
  void RegisterCommands();
  void Search(int command);
  void ClearSortOrder();
  // Cut, copy, paste and select all by focus.
  void EditCommand(int command);
  bool IsEditCommandEnabled(int command);
};
