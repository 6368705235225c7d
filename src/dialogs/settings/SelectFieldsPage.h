#pragma once
// One tab of the field selection dialog: the fields of its class types that are still on offer,
// sorted. A double-click adds the field to the selection. The rows are the dialog model's page
// (which fields a page hides is FieldPageRules'); the list only shows them.
#include <vector>

#include "windowbase/TARQPropertyPage.h"

class INutrientSelectionDialog;
class QListView;
class SelectFieldsModel;
class SelectFieldsPageModel;

class CSelectFieldsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  // The page shows the model's page of that index; the owner is asked to add on a double-click.
  CSelectFieldsPage(SelectFieldsModel& model, int pageIndex, INutrientSelectionDialog* owner,
                    QWidget* parent = nullptr);

  bool ValidateData(PageValidationInfo&) override { return true; }
  void OnInitDialog() override;

  // Refills the model's page, then the list.
  void FillAvailable();
  // Shows the model's rows of the page anew.
  void RefreshList();
  // Moves the highlighted fields to the selection.
  void AddSelected();

  QListView* AvailableList() const { return m_list; }
  int GetPageIndex() const { return m_pageIndex; }

 private:
  SelectFieldsModel& m_model;
  int m_pageIndex;
  SelectFieldsPageModel* m_rows;
  QListView* m_list;
};
