#pragma once
// The recipe report's sections whose grid is a column of text lines: Recipe Info (31), Yields
// and Measures (35), Groups (36), Preparation Method Instructions (38), Notes (39), HACCP (40),
// Audit (41, a grid of the audit entries), Ingredient Statement (42), Allergen Statement (43)
// and Nutrient Content Claims (44). Each rebuilds its lines when a build prepares it (the
// paragraphs laid out at the printed width) and writes its block of the report's plain text
// through the recipe exporter.
#include "report/documents/DocumentGridSection.h"
#include "report/documents/NutrientContentClaimsReportHandler.h"
#include "report/documents/PreparationMethodReportHandler.h"
#include "report/documents/RecipeHACCPReportHandler.h"
#include "report/documents/RecipeInfoReportHandler.h"
#include "report/framework/AllergenStatementReportHandler.h"
#include "report/framework/AuditReportHandler.h"
#include "report/framework/GroupsReportHandler.h"
#include "report/framework/IngredientStatementReportHandler.h"
#include "report/framework/NotesReportHandler.h"
#include "report/framework/YieldsMeasuresCostsReportHandler.h"
#include "report/output/ExportRecipeReport.h"

class CRecipeInfoReportSection : public CHandlerGridSection<CRecipeInfoReportHandler> {
 public:
  explicit CRecipeInfoReportSection(CDocumentReportHandler* owner);
  void Prepare(CTARQDocument* document, int pageWidth) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeYieldsMeasuresReportSection : public CHandlerGridSection<CYieldsMeasuresCostsReportHandler> {
 public:
  explicit CRecipeYieldsMeasuresReportSection(CDocumentReportHandler* owner);
  // The yields handler's test of the part asked (0 or 3 either, 1 the yields, 2 the costs,
  // which a recipe never shows).
  bool IsSelected(int part) override;
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // The yields and measures: the yields part when it is shown, never the costs.
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeGroupsReportSection : public CParagraphGridSection<CGroupsReportHandler> {
 public:
  explicit CRecipeGroupsReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipePreparationMethodInstructionsReportSection
    : public CParagraphGridSection<CPreparationMethodInstructionsReportHandler> {
 public:
  explicit CRecipePreparationMethodInstructionsReportSection(CDocumentReportHandler* owner);
  // With the Preparation Method (37), whether or not 38 was chosen.
  bool IsSelected(int) override { return CPreparationMethodReportHandler::IsShown(); }
  // No text of its own: the Preparation Method's block holds the instructions.
};

class CRecipeNotesReportSection : public CParagraphGridSection<CNotesReportHandler> {
 public:
  explicit CRecipeNotesReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeHACCPReportSection : public CHandlerGridSection<CRecipeHACCPReportHandler> {
 public:
  explicit CRecipeHACCPReportSection(CDocumentReportHandler* owner);
  void Prepare(CTARQDocument* document, int pageWidth) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeAuditReportSection : public CHandlerGridSection<CAuditReportHandler> {
 public:
  explicit CRecipeAuditReportSection(CDocumentReportHandler* owner);
  // The audit trail is on and the section chosen.
  bool IsSelected(int) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeIngredientStatementReportSection : public CParagraphGridSection<CIngredientStatementReportHandler> {
 public:
  explicit CRecipeIngredientStatementReportSection(CDocumentReportHandler* owner);
  bool IsSelected(int) override { return GetHandler().IsShown(); }
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeAllergenStatementReportSection : public CParagraphGridSection<CAllergenStatementReportHandler> {
 public:
  explicit CRecipeAllergenStatementReportSection(CDocumentReportHandler* owner);
  bool IsSelected(int) override { return GetHandler().IsShown(); }
  // The allergen groups as the database holds them now, then the statement.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

class CRecipeNutrientContentClaimsReportSection : public CParagraphGridSection<CNutrientContentClaimsReportHandler> {
 public:
  explicit CRecipeNutrientContentClaimsReportSection(CDocumentReportHandler* owner);
  // The application offers claims (feature 6) and the section is chosen.
  bool IsSelected(int) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};
