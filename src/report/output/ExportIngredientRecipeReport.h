#pragma once
// The plain text of the sections that ingredient and recipe reports share. A section that is
// exported as text owns an exporter made with its report's handler and calls the one operation
// that writes its block; the exporter reads the report document's item at that moment.
//
// Each operation gives one block: its title line, the section's data as lines (a label and a
// value joined by the caller's separator where a line has both) and the closing line ends (see
// ReportTextBlocks.h). Without an item a block is its title and closing line ends.
#include <QChar>
#include <QString>

class CBaseFoodInterface;
class CDocumentReportHandler;

class CExportIngredientRecipeReport {
 public:
  // The owner is the report's handler (not owned).
  explicit CExportIngredientRecipeReport(CDocumentReportHandler* owner);
  CExportIngredientRecipeReport(const CExportIngredientRecipeReport&) = delete;
  CExportIngredientRecipeReport& operator=(const CExportIngredientRecipeReport&) = delete;
  virtual ~CExportIngredientRecipeReport();

  // "Nutrients": per nutrient chosen for viewing its name, the item's value for its default
  // amount and the unit, joined by the separator.
  QString ExportNutrients(QChar separator);
  // "Ingredient Statement": the alternate name and the statement (with its heading) in English,
  // then in French and Spanish when those are shown.
  QString ExportIngredientStatement();
  // "Allergen Statement": the allergen groups read again (the error shown without a
  // connection), then the statement in English and in the languages shown, and after an empty
  // line "Additional Allergen Statement" with the may-contain statements when there are any.
  virtual QString ExportAllergenStatement();
  // The yields part ("Total Yield", "Cooked Yield", "% Refuse", the measures) of each yield of
  // the item when yields is 1, its "Cost" line when costs is 1; the title says which ("Yields
  // And Measures", "Yields, Measures and Costs", "Costs"). Both 0: the empty text.
  QString ExportYieldsMeasuresCosts(int yields, int costs);
  // "Groups": a line per group of the item (see reportoutput::GroupsBlock).
  QString ExportGroups();
  // "Notes": the item's notes as stored.
  QString ExportNotes();
  // "Audit": the texts of the item's audit entries.
  QString ExportAudit();
  // "MyPlate": name and value of each MyPlate nutrient there is (keys 510 to 526).
  QString ExportMyPlate(QChar separator);
  // "Exchanges": name and value of each of the 13 exchange nutrients.
  QString ExportExchanges(QChar separator);

 protected:
  CDocumentReportHandler* GetOwner() const { return m_owner; }
  // The item of the report's document; null without one.
  CBaseFoodInterface* GetItem() const;

 private:
  CDocumentReportHandler* m_owner;
};
