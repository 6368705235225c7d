#pragma once
// "Selected Fields": the document's fields in file order. Edit... changes them in the field
// selection dialog; Save Default keeps them as the default fields of the document's operation.
// Leaving the page with no fields warns but is allowed.
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class QListWidget;
class QPushButton;

class CSelectedFieldsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  explicit CSelectedFieldsPage(CVardolinDoc* document, QWidget* parent = nullptr);
  CSelectedFieldsPage(CVardolinDoc* document, bool wizardMode, QWidget* parent = nullptr);

  bool ValidateData(PageValidationInfo& info) override;
  void OnInitDialog() override;
  bool OnSetActive() override;
  // Shows the document's fields, descriptions cut at 60 characters.
  void RefreshList();
  int RefreshFromData() override {
    RefreshList();
    return 1;
  }

  // Edit...: the field selection dialog; OK takes its fields.
  void OnEdit();
  void OnSaveDefault();

  QListWidget* List() const { return m_list; }
  QPushButton* EditButton() const { return m_edit; }

 private:
  CVardolinDoc* m_document;
  QListWidget* m_list;
  QPushButton* m_edit;
};
