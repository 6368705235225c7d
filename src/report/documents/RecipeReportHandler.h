#pragma once
// The report handler of a recipe window: the recipe's sections (31 to 56) for printing, preview,
// PDF and text, and the editing of the recipe's items in section 32's grid, which is the
// window's grid. Its section list is the recipe report's, its document adaptor hands every
// section the recipe, and new lines of the recipe come from its recipe item factory.
//
// The grids by section id: 32 and 33 the recipe's item grid (CRecipeReportControl), 47 and 48
// the spreadsheet's, 49, 51, 53, 54 and 55 the nutrient list's, 50 the single nutrient's, any
// other a plain report grid.
#include <memory>

#include "food/ItemFactory.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

namespace reportdocuments {

class CRecipeReportHandler : public CFoodlistDocumentReportHandler {
 public:
  static constexpr int kFoodlistSection = 32;

  // The view that owns the handler (may be null); empty services take the application's.
  explicit CRecipeReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services = {});
  ~CRecipeReportHandler() override;

  // The document (kept when one is held already), the report's column handler (once) and
  // section 32 with its grid.
  void AttachView(CTARQDocument* document);
  void Initialize(CTARQDocument* document) override { AttachView(document); }

  // Every grid section refreshed with the flags; section 32 current: its grid shows its rows
  // as a tree.
  int Populate(reportframework::IReportGrid* grid, int flags) override;

  int GetReportKind() override { return 2; }
  // The section of a recipe id; null (the reason shown) for another id.
  std::unique_ptr<CReportSection> CreateSection(int id) override;
  // A new grid for the section id, bound to this handler; null when it cannot be made.
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) override;
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &m_adaptor; }
  CTARQDocument* GetDocument() override { return m_adaptor.GetDocument(); }

  // IFoodlistDocumentReportHandler: the recipe.
  CFoodlist* GetFoodlist() override { return m_adaptor.GetFoodlist(); }
  CReportFoodlistDocumentHandler* GetFoodlistDocumentHandler() override { return &m_adaptor; }
  CFoodlistItemFactory* GetItemFactory() override { return &m_factory; }
  CReportRecipeDocumentHandler& GetAdaptor() { return m_adaptor; }

 private:
  CRecipeItemFactory m_factory;
  CReportRecipeDocumentHandler m_adaptor;
  bool m_columnsAttached = false;
};

}  // namespace reportdocuments
