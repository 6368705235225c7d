#pragma once
// The editor form of an ingredient window: the ingredient's editor sheet (the
// EmbeddedIngredientSheet of windowbase/ItemDialogs.h, on the document's own ingredient) above
// the buttons Save, Save As, Print, Export and Close. It takes its document from the report view
// beside it and hears the document's updates through that view. Print runs the report view's
// print command; Export the document's Export Report; Close remembers the sheet's page, where the
// next ingredient window opens, and closes the window (the frame's own close leaves the page
// remembered as it was).
#include <QPointer>

#include "windowbase/DocPropertySheetView.h"

class CIngredientDoc;
class CTARQPropertySheet;
class QPushButton;

namespace reportdocuments {

class CIngredientReportView;

class CIngredientReportFormView : public CDocPropertySheetView {
  Q_OBJECT
 public:
  static constexpr int kFormId = 1563;
  // The template of the sheet's "Audits" page.
  static constexpr int kAuditsPage = 13132;

  explicit CIngredientReportFormView(QWidget* parent = nullptr);
  ~CIngredientReportFormView() override;

  // The report view beside the form (not owned).
  void SetReportView(CIngredientReportView* view);
  CIngredientReportView* GetReportView() const { return m_reportView; }
  // The report view's document when it is an ingredient document; null before the view is
  // attached or for another document.
  CIngredientDoc* GetFoodDocument() const;
  CTARQDocument* GetSheetDocument() const override;
  CTARQDocument* GetFormDocument() const override { return GetSheetDocument(); }
  CTARQPropertySheet* GetSheet() const { return m_sheet; }
  QPushButton* ExportButton() const { return m_export; }

  // Every page of the sheet refreshes itself from the ingredient.
  void RefreshPages();
  // The report view's print command.
  void PrintReport();
  // Shows the sheet's "Audits" page, when it has one.
  void ShowAuditsPage();
  // The document's Export Report.
  void OnExportButton();
  // The sheet remembers its page, then the window closes.
  void OnCloseButton() override;
  // The sheet's edit in progress (CTARQPropertySheet::TakeEditInProgress): the document's
  // saves take it through the report view.
  bool TakeEditInProgress(bool check) override;

  // The sheet on the document's ingredient (once), Save off until a change.
  void OnInitialUpdate() override;
  void PrintDocument() override { PrintReport(); }
  void OnDocumentSaved() override { RefreshPages(); }

 protected:
  // The document changed: the pages show the ingredient again.
  void OnUpdate(int hint) override;

 private:
  void CreateSheet();

  QPointer<CIngredientReportView> m_reportView;
  CTARQPropertySheet* m_sheet = nullptr;
  QPushButton* m_export = nullptr;
};

}  // namespace reportdocuments
