/*
 * Ties the recipe report's text-line sections to their handlers, for the printed grid and for the
 * plain text. A constructor looks up its section's spec by number and hands the owner to the base
 * and, where the section exports text, to its exporter. Prepare refills the handler's lines for a
 * build, while GetExportText replaces the caller's string with the exporter's block and ignores
 * its flag. The two paths are separate: the export does not read the prepared rows, so a change to
 * one leaves the other as it was.
 */
#include "report/documents/RecipeTextReportSections.h"

#include "reference/ReferenceLoaders.h"
#include "report/documents/RecipeReportSections.h"
#include "settings/Product.h"

using reportdocuments::kRecipeReportKind;
using reportdocuments::RecipeSectionSpec;

namespace {
// Each number must be one that RecipeSectionSpec finds, because the constructors dereference its
// result directly.
constexpr int kRecipeInfo = 31;
constexpr int kYieldsMeasures = 35;
constexpr int kGroups = 36;
constexpr int kPreparationInstructions = 38;
constexpr int kNotes = 39;
constexpr int kHACCP = 40;
constexpr int kAudit = 41;
constexpr int kIngredientStatement = 42;
constexpr int kAllergenStatement = 43;
constexpr int kNutrientContentClaims = 44;
// The yields part of the yields, measures and costs sections.
constexpr int kYieldsPart = 1;
}  // namespace

// ---- 31 Recipe Info ----

CRecipeInfoReportSection::CRecipeInfoReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kRecipeInfo), owner), m_export(owner) {}

void CRecipeInfoReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CHandlerGridSection::Prepare(document, pageWidth);
  // The base only prepares the grid section for the page; the handler's lines are built here, so
  // that each build starts from the recipe as it is now.
  GetHandler().BuildLines();
}

void CRecipeInfoReportSection::GetExportText(QString& text, int) { text = m_export.ExportRecipeInfo(); }

// ---- 35 Yields and Measures ----

CRecipeYieldsMeasuresReportSection::CRecipeYieldsMeasuresReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kYieldsMeasures), owner), m_export(owner) {}

// The part goes to the handler unchanged, so the part numbers must keep the same meaning on both
// sides.
bool CRecipeYieldsMeasuresReportSection::IsSelected(int part) { return GetHandler().IsShown(part); }

void CRecipeYieldsMeasuresReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CHandlerGridSection::Prepare(document, pageWidth);
  // BuildText takes no width, unlike the paragraph sections, whose text is laid out at the printed
  // width.
  GetHandler().BuildText();
}

void CRecipeYieldsMeasuresReportSection::GetExportText(QString& text, int) {
  // The arguments are the yields switch and the costs switch. With the yields shown the call is
  // (1, 0), otherwise (0, 0); the costs stay 0 because a recipe never shows them.
  text = m_export.ExportYieldsMeasuresCosts(GetHandler().IsShown(kYieldsPart) ? 1 : 0, 0);
}

// ---- 36 Groups ----

CRecipeGroupsReportSection::CRecipeGroupsReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kGroups), owner), m_export(owner) {}

void CRecipeGroupsReportSection::GetExportText(QString& text, int) { text = m_export.ExportGroups(); }

// ---- 38 Preparation Method Instructions ----

CRecipePreparationMethodInstructionsReportSection::CRecipePreparationMethodInstructionsReportSection(
    CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kPreparationInstructions), owner) {}

// ---- 39 Notes ----

CRecipeNotesReportSection::CRecipeNotesReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kNotes), owner), m_export(owner) {}

void CRecipeNotesReportSection::GetExportText(QString& text, int) { text = m_export.ExportNotes(); }

// ---- 40 HACCP ----

CRecipeHACCPReportSection::CRecipeHACCPReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kHACCP), owner), m_export(owner) {}

void CRecipeHACCPReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CHandlerGridSection::Prepare(document, pageWidth);
  GetHandler().BuildLines();
}

void CRecipeHACCPReportSection::GetExportText(QString& text, int) { text = m_export.ExportHACCPs(); }

// ---- 41 Audit ----

CRecipeAuditReportSection::CRecipeAuditReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kAudit), owner), m_export(owner) {}

// Both tests must pass: the handler's own condition and the user's choice of section 41. Choosing
// the section does not print it while the handler reports it as not shown.
bool CRecipeAuditReportSection::IsSelected(int) { return GetHandler().IsShown() && IsChosen(kAudit); }

void CRecipeAuditReportSection::GetExportText(QString& text, int) { text = m_export.ExportAudit(); }

// ---- 42 Ingredient Statement ----

CRecipeIngredientStatementReportSection::CRecipeIngredientStatementReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kIngredientStatement), owner),
      m_export(owner) {}

void CRecipeIngredientStatementReportSection::GetExportText(QString& text, int) {
  text = m_export.ExportIngredientStatement();
}

// ---- 43 Allergen Statement ----

CRecipeAllergenStatementReportSection::CRecipeAllergenStatementReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kAllergenStatement), owner), m_export(owner) {}

void CRecipeAllergenStatementReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  // The groups must be reloaded before the base prepares the section, since the statement laid out
  // there is made from them; in the other order a build would print the groups of the previous
  // load.
  ReloadAllergenGroups();
  CParagraphGridSection::Prepare(document, pageWidth);
}

void CRecipeAllergenStatementReportSection::GetExportText(QString& text, int) {
  text = m_export.ExportAllergenStatement();
}

// ---- 44 Nutrient Content Claims ----

CRecipeNutrientContentClaimsReportSection::CRecipeNutrientContentClaimsReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kRecipeReportKind, *RecipeSectionSpec(kNutrientContentClaims), owner),
      m_export(owner) {}

bool CRecipeNutrientContentClaimsReportSection::IsSelected(int) {
  // The feature is tested first, so a choice of section 44 kept in the preferences has no effect
  // where the application does not offer claims.
  return util::IsFeatureAvailable(CNutrientContentClaimsReportHandler::kClaimsFeature) &&
         IsChosen(kNutrientContentClaims);
}

void CRecipeNutrientContentClaimsReportSection::GetExportText(QString& text, int) {
  text = m_export.ExportNutrientContentClaims();
}
