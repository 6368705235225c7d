#pragma once
// The report view of an ingredient window: it shows nothing itself (its grid has no header and
// no rows) and is the window's end for printing, print preview, PDF files and the plain text of
// the ingredient report, made of the sections the user chose in the preferences, in the chosen
// order. The editor form above it (CIngredientReportFormView) hears every update of the
// document through it.
#include <QPointer>
#include <QSize>

#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportHandler.h"
#include "report/framework/DocumentReportControlView.h"

namespace reportdocuments {

class CIngredientReportView : public CDocumentReportControlView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Ingredient: %1";

  explicit CIngredientReportView(QWidget* parent = nullptr);
  ~CIngredientReportView() override;

  CIngredientReportHandler& GetHandler() { return m_handler; }
  // The editor form beside the view (not owned; null until the frame attaches it).
  void SetFormView(CIngredientReportFormView* form);
  CIngredientReportFormView* GetFormView() const { return m_form; }

  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  QWidget* GetDocumentReportFormView() override;
  int GetObjectType() override { return 1; }

  // The document goes to the handler (once), then the base's first update.
  void OnInitialUpdate() override;
  // The base look; the view's own grid shows no header.
  void SetupReportControl() override;
  // Without a chosen ingredient section: the message, and no preview.
  void ShowPrintPreview() override;
  // The document knows this view, not the form beside it: the form's edit in progress.
  bool TakeEditInProgress(bool check) override;
  // The class's own name, without the library's namespace: it names the view's placement and
  // layout and is how Export Report finds an ingredient document's report view.
  QString GetPlacementSection() const override { return QStringLiteral("CIngredientReportView"); }

 protected:
  // The base update, then the same update for the form.
  void OnUpdate(int hint) override;

 private:
  CIngredientReportHandler m_handler;
  QPointer<CIngredientReportFormView> m_form;
};

}  // namespace reportdocuments
