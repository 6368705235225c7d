/*
 * Shows the nutrient conditions as rows and reports edits as signals carrying a row and a value.
 * An edit runs from the cell's editor into the report model, whose edited handler turns the
 * changed caption into operatorChosen or amountTyped. The row number sent is the record's index,
 * which equals the condition's index because Fill adds the records in that order. BuildColumns
 * must run before Fill.
 */
#include "dialogs/maintenance/NutrientSearchReportCtrl.h"

#include <QComboBox>
#include <QHeaderView>

#include "platform/Prompt.h"
#include "report/framework/NutrientSearchNameColumnProperties.h"
#include "report/framework/NutrientSearchOperatorColumnProperties.h"
#include "report/framework/NutrientSearchValueColumnProperties.h"
#include "report/framework/ReportItemDelegate.h"
#include "report/framework/TARQReportPaintManager.h"

namespace {

// The operator cell edits through a drop-down list of the five operators; it paints as every
// other cell does.
class OperatorDelegate : public reportframework::ReportItemDelegate {
 public:
  using ReportItemDelegate::ReportItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* list = new QComboBox(parent);
    // Relies on the operator codes being consecutive from NutrientOpEqual to NutrientOpLessEqual,
    // as OperatorOfSymbol does.
    for (int op = NutrientOpEqual; op <= NutrientOpLessEqual; ++op) list->addItem(NutrientOperatorSymbol(op), op);
    // A pick ends the edit at once, as a drop-down list of a grid cell does.
    connect(list, &QComboBox::activated, list, [this, list] {
      // createEditor is const but the delegate's signals are not, hence the cast. The commit must
      // come before the close, or the pick would be lost with the editor. The activated signal
      // fires for the user's picks only, so setEditorData does not end the edit.
      auto* self = const_cast<OperatorDelegate*>(this);
      Q_EMIT self->commitData(list);
      Q_EMIT self->closeEditor(list);
    });
    return list;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* list = static_cast<QComboBox*>(editor);
    // findText gives -1 for a text that is not in the list; the maximum turns that into row 0, the
    // equal operator.
    list->setCurrentIndex(std::max(0, list->findText(index.data(Qt::EditRole).toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // The cell stores the symbol, not the code. A pick of ">=" travels as that text, and the
    // edited handler translates it back to its code.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }
};

int OperatorOfSymbol(const QString& symbol) {
  for (int op = NutrientOpEqual; op <= NutrientOpLessEqual; ++op)
    if (NutrientOperatorSymbol(op) == symbol) return op;
  return NutrientOpEqual;
}

}  // namespace

CNutrientSearchReportCtrl::CNutrientSearchReportCtrl(QWidget* parent) : CReportControl(nullptr, parent) {
  // A Qt view does not own its delegate, so the control is made its parent to have it deleted.
  setItemDelegateForColumn(kOperatorColumn, new OperatorDelegate(GetItemModel(), &GetPaintManager(), this));
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setRootIsDecorated(false);
  GetPaintManager().SetGridLines(true, true);
  header()->setStretchLastSection(false);
  GetModel().SetItemEditedHandler([this](reportframework::ReportRecordItem& item, int column) {
    // The index is -1 when the item belongs to no record; receivers must accept that.
    const int row = item.GetRecord() ? item.GetRecord()->GetIndex() : -1;
    if (column == kOperatorColumn) Q_EMIT operatorChosen(row, OperatorOfSymbol(item.GetCaption()));
    if (column == kValueColumn) Q_EMIT amountTyped(row, item.GetCaption());
  });
}

// The handler captures this control, so it is removed before the members and the base class are
// torn down.
CNutrientSearchReportCtrl::~CNutrientSearchReportCtrl() { GetModel().SetItemEditedHandler(nullptr); }

bool CNutrientSearchReportCtrl::BuildColumns() {
  reportframework::ReportModel& grid = GetModel();
  // Both the model's columns and the handler's list are emptied, so a repeated call does not add
  // the columns twice.
  grid.ClearColumns();
  m_columns.ClearColumns();
  // The order must match kNameColumn, kOperatorColumn and kValueColumn, since the loop index
  // serves as the column number.
  std::unique_ptr<IColumnProperties> columns[] = {std::make_unique<CNutrientSearchNameColumnProperties>(),
                                                  std::make_unique<CNutrientSearchOperatorColumnProperties>(),
                                                  std::make_unique<CNutrientSearchValueColumnProperties>()};
  for (int i = 0; i < 3; ++i) {
    if (m_columns.AddColumn(grid, std::move(columns[i]), i == kNameColumn, false, i != kNameColumn, false) < 0) {
      platform::ShowMessage(QStringLiteral("Failed to update report columns because memory allocation failed."),
                            platform::PromptIcon::Error);
      return false;
    }
  }
  // The resize modes below are set by section number, which Qt accepts only for sections that
  // exist, so they follow the columns.
  grid.Populate();
  // The name column takes what the fixed operator and value columns leave.
  header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  header()->setSectionResizeMode(kOperatorColumn, QHeaderView::Fixed);
  header()->setSectionResizeMode(kValueColumn, QHeaderView::Fixed);
  return true;
}

void CNutrientSearchReportCtrl::Fill(const CNutrientSearchCriteria& criteria) {
  reportframework::ReportModel& grid = GetModel();
  // Old records go first, so that the indexes start at 0 again and stay in step with the
  // conditions.
  grid.RemoveAllRecords();
  for (int i = 0; i < criteria.GetCount(); ++i) {
    const CNutrientSearchCriterion& criterion = *criteria.GetAt(i);
    reportframework::ReportRecord* record = grid.AddRecord();
    for (int column = 0; column < m_columns.GetColumnCount(); ++column) {
      reportframework::ReportRecordItem* item = record->AddItem();
      // A column with properties of another type still gets its cell, only left unfilled, which
      // keeps the later cells in their columns.
      if (auto* properties = dynamic_cast<CNutrientSearchColumnProperties*>(m_columns.GetColumnProperties(column)))
        properties->FillRecordItem(criterion, *item, false);
      if (column == kOperatorColumn) item->SetEditable(true);
    }
  }
  grid.Populate();
}
