/*
 * Gives the ingredient sections their common behaviour: a constant table supplies the title, print
 * values and header setting, and the section's embedded handler supplies columns and rows. The
 * constructor looks its row up by id and passes the values to the grid section base. BuildColumns
 * and FillRows then only forward to the handler, and do nothing while the handler or the grid is
 * missing.
 */
#include "report/documents/IngredientReportSection.h"

#include "report/framework/IReportGrid.h"
#include "report/framework/ReportControlHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportdocuments {

namespace {

// The ingredient report's sections: id, title, repeated columns, headers and frame as printed,
// and whether the grid shows its column header.
constexpr IngredientSectionLayout kIngredientSections[] = {
    {71, " ", 0, 0, 0, false},
    {72, "Nutrients", 1, 1, 1, true},
    {73, "Yields, Measures and Costs", 0, 0, 1, false},
    {75, "Groups", 0, 0, 1, false},
    {76, "Notes", 0, 0, 1, false},
    {77, "Ingredient Statement", 0, 0, 1, false},
    {78, "Allergen Statement", 0, 0, 1, false},
    {79, "Audit", 0, 0, 1, false},
};

constexpr int kCostRows = 74;
constexpr int kYieldsMeasuresCosts = 73;

}  // namespace

const IngredientSectionLayout* FindIngredientSectionLayout(int id) {
  // The table has no row for 74, so it is looked up as 73. For example, 74 finds "Yields, Measures
  // and Costs", while 70 matches no row and gives null.
  if (id == kCostRows) id = kYieldsMeasuresCosts;
  for (const IngredientSectionLayout& layout : kIngredientSections)
    if (layout.id == id) return &layout;
  return nullptr;
}

// The row is used without a null test, so the id must be one the table knows. The base receives
// the row's id, not the argument, so 74 arrives there as 73. The reference in m_layout stays valid
// because the table is static.
CIngredientReportSection::CIngredientReportSection(CDocumentReportHandler* owner, int id)
    : CReportControlSection(owner, FindIngredientSectionLayout(id)->id,
                            QString::fromLatin1(FindIngredientSectionLayout(id)->title),
                            FindIngredientSectionLayout(id)->repeatedColumns, FindIngredientSectionLayout(id)->drawHeaders,
                            FindIngredientSectionLayout(id)->drawFrame),
      m_layout(*FindIngredientSectionLayout(id)),
      m_exporter(owner) {}

CIngredientReportSection::~CIngredientReportSection() = default;

bool CIngredientReportSection::IsChosen(int id) {
  // The 1 is the kind CIngredientReportHandler::GetReportKind returns. The id is compared as
  // given, so 73 and 74 count here as separate choices.
  return util::Preferences().GetSelectedReportSections(1).Contains(id);
}

void CIngredientReportSection::SetupReportControl() {
  // The base look is applied first so that the two settings below have the last word.
  CReportControlSection::SetupReportControl();
  reportframework::IReportGrid* grid = GetReportControl();
  if (!grid) return;
  grid->GetModel().SetAutoColumnSizing(true);
  grid->GetModel().SetHeaderVisible(m_layout.headerShown);
}

void CIngredientReportSection::BuildColumns() {
  CReportControlHandler* handler = GetReportControlHandler();
  if (handler && GetReportControl()) handler->BuildColumns(*GetReportControl());
}

void CIngredientReportSection::FillRows() {
  CReportControlHandler* handler = GetReportControlHandler();
  if (handler && GetReportControl()) handler->FillRows(*GetReportControl());
}

}  // namespace reportdocuments
