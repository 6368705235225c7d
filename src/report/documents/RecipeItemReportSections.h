#pragma once
// The recipe report's sections of item rows and of one-row tables: the recipe's items as a tree
// grid (32, "Recipe", the grid of the recipe window), the columnless "Recipe Items" (33), the
// Preparation Method table (37) and the Ingredients by Percent Weight table (45).
#include "report/documents/DocumentGridSection.h"
#include "report/documents/IngredientsByPercentWeightReportHandler.h"
#include "report/documents/PreparationMethodReportHandler.h"
#include "report/documents/RecipeFoodlistReportHandler.h"
#include "report/output/ExportRecipeReport.h"

class CRecipeFoodlistReportSection : public CHandlerGridSection<CRecipeFoodlistReportHandler> {
 public:
  explicit CRecipeFoodlistReportSection(CDocumentReportHandler* owner);
  // The grid's rows as shown, under the header line of its columns.
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

// Built only when the stored choice names it (the print and export dialogs never offer it). It
// has content once a print build readied it (SetColumnChoice), and no columns, so it never
// prints.
class CRecipeItemsReportSection : public CHandlerGridSection<CRecipeItemsReportHandler> {
 public:
  explicit CRecipeItemsReportSection(CDocumentReportHandler* owner);
  // Readied by a print build.
  bool IsSelected(int) override { return GetCanStart() != 0; }
  // The section list's recipe items columns (not owned).
  void SetColumnChoice(const CLongVector& ids) override { GetHandler().SetColumnIds(&ids); }
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipePreparationMethodReportSection : public CHandlerGridSection<CPreparationMethodReportHandler> {
 public:
  explicit CRecipePreparationMethodReportSection(CDocumentReportHandler* owner);
  bool IsSelected(int) override { return CPreparationMethodReportHandler::IsShown(); }
  // The preparation texts and the instructions.
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeIngredientsByPercentWeightReportSection
    : public CHandlerGridSection<CIngredientsByPercentWeightReportHandler> {
 public:
  explicit CRecipeIngredientsByPercentWeightReportSection(CDocumentReportHandler* owner);
  // The application offers the table (feature 4) and the section is chosen.
  bool IsSelected(int) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};
