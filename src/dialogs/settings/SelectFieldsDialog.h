#pragma once
// "Select Fields": the fields the document's operation can use, on tabs by kind at the left, and
// the chosen fields in file order at the right. >> and a double-click on the left add, << and a
// double-click on the right remove (a creating import keeps the fields it needs), dragging
// reorders. The chosen and offered fields live in the SelectFieldsModel alone; the lists show
// them. OK leaves the chosen keys in GetSelectedKeys; the document is not touched.
#include <vector>

#include "dialogs/settings/SelectFieldsModel.h"
#include "shell/INutrientSelectionDialog.h"
#include "windowbase/TARQDialog.h"

class CFieldsReorderableListBox;
class CSelectFieldsPage;
class CTARQPropertySheet;
class CVardolinDoc;
class CVDFieldLists;
class QPushButton;

class CSelectFieldsDialog : public CTARQDialog, public INutrientSelectionDialog {
  Q_OBJECT
 public:
  // The field lists are the process-wide ones unless given.
  explicit CSelectFieldsDialog(CVardolinDoc* document, QWidget* parent = nullptr);
  CSelectFieldsDialog(CVardolinDoc* document, const CVDFieldLists& lists, QWidget* parent = nullptr);

  void AddSelected() override;
  void RemoveSelected() override;
  void accept() override;

  // The result of OK: the chosen keys in file order.
  const CLongVector& GetSelectedKeys() const { return m_selectedKeys; }

  CFieldsReorderableListBox* SelectedList() const { return m_selectedList; }
  CTARQPropertySheet* Sheet() const { return m_sheet; }
  CSelectFieldsPage* GetPage(int index) const { return m_pages[static_cast<size_t>(index)]; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  const SelectFieldsModel& Model() const { return m_model; }

 protected:
  void OnInitDialog() override;

 private:
  // The selected list shows the model's chosen fields anew.
  void ShowSelected();
  void BuildPages();

  CVardolinDoc* m_document;
  const CVDFieldLists& m_lists;
  SelectFieldsModel m_model;
  CFieldsReorderableListBox* m_selectedList;
  CTARQPropertySheet* m_sheet;
  std::vector<CSelectFieldsPage*> m_pages;
  CLongVector m_selectedKeys;
};
