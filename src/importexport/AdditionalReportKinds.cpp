/*
 * Turns a report's numeric data type into a newly made transfer object that the caller owns and
 * then runs through TransferData.
 */
#include "importexport/AdditionalReportKinds.h"

#include "importexport/AnalysisAdditionalReportDataXfer.h"
#include "importexport/BarGraphAdditionalReportDataXfer.h"
#include "importexport/DairyDensityAdditionalReportDataXfer.h"
#include "importexport/MyPyramidRcmdAdditionalReportDataXfer.h"
#include "importexport/ProteinQualityAdditionalReportDataXfer.h"
#include "importexport/RecipeCardAdditionalReportDataXfer.h"
#include "importexport/SingleNutrientAdditionalReportDataXfer.h"
#include "importexport/SpreadsheetAdditionalReportDataXfer.h"

// The base class keeps docXfer as a bare pointer, so the document's transfer must outlive the
// returned object. Type 6, for example, gives a class with its own Transfer steps, while 2 and 5
// give classes that inherit the base's steps unchanged.
std::unique_ptr<CAdditionalReportDataXfer> CreateAdditionalReportDataXfer(int dataType, CDocReportDataXfer* docXfer) {
  switch (dataType) {
    case 1:
      return std::make_unique<CSpreadsheetAdditionalReportDataXfer>(docXfer);
    case 2:
      return std::make_unique<CAnalysisAdditionalReportDataXfer>(docXfer);
    case 3:
      return std::make_unique<CSingleNutrientAdditionalReportDataXfer>(docXfer);
    case 4:
      return std::make_unique<CRecipeCardAdditionalReportDataXfer>(docXfer);
    case 5:
      return std::make_unique<CBarGraphAdditionalReportDataXfer>(docXfer);
    case 6:
      return std::make_unique<CDairyDensityAdditionalReportDataXfer>(docXfer);
    case 7:
      return std::make_unique<CMyPyramidRcmdAdditionalReportDataXfer>(docXfer, false);
    case 8:
      return std::make_unique<CProteinQualityAdditionalReportDataXfer>(docXfer);
    // Zero, negative numbers and 9 upwards end here, so the pointer must be tested before use.
    default:
      return nullptr;
  }
}
