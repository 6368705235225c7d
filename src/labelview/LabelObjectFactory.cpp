/*
 * Turns the object type number of a page layout into a new label object of the matching class. The
 * caller owns the result, and every object is constructed with the handler that it was created
 * for. The canvas is needed just for the two picture types.
 */
#include "labelview/LabelObjectFactory.h"

#include "labelview/GenericLabelBitmap.h"
#include "labelview/LabelAdditionalAllergenInfo.h"
#include "labelview/LabelAllergenInfo.h"
#include "labelview/LabelBarcode.h"
#include "labelview/LabelDate.h"
#include "labelview/LabelIngredientStmt.h"
#include "labelview/LabelNotes.h"
#include "labelview/LabelNutrientClaimInfo.h"
#include "labelview/LabelNutritionFacts.h"
#include "labelview/LabelTitle.h"

std::unique_ptr<CLabelViewObject> CLabelObjectFactory::CreateObject(platform::Canvas& dc, int type,
                                                                    CLabelViewBaseReportHandler* handler) {
  switch (type) {
    case 1:
      return std::make_unique<CLabelTitle>(handler);
    case 2:
      return std::make_unique<CLabelNutritionFacts>(handler);
    case 3:
      return std::make_unique<CLabelIngredientStmt>(handler);
    case 4:
      return std::make_unique<CLabelNotes>(handler);
    case 5:
      return std::make_unique<CLabelDate>(handler);
    case 6:
    // Both picture types share this branch because their image is loaded through the canvas before
    // the object is handed out.
    case 7: {
      std::unique_ptr<CGenericLabelBitmap> picture;
      if (type == 6)
        picture = std::make_unique<CLabelBitmap1>(handler);
      else
        picture = std::make_unique<CLabelBitmap2>(handler);
      picture->LoadImage(dc);
      return picture;
    }
    case 8:
      return std::make_unique<CLabelAllergenInfo>(handler);
    case 9:
      return std::make_unique<CLabelNutrientClaimInfo>(handler);
    case 10:
      return std::make_unique<CLabelBarcode>(handler);
    case 11:
      return std::make_unique<CLabelAdditionalAllergenInfo>(handler);
    // An unknown type gives null, so callers test the result before using it.
    default:
      return nullptr;
  }
}
