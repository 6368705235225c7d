/*
 * Turns a layout type number into a newly allocated page object that already knows its handler.
 * Types 6 and 7 need one step more than the rest: their picture is loaded before the object is
 * handed out, which is what the canvas argument is for. The caller owns the result and has to test
 * it, since a number outside 1 to 11 gives null.
 */
#include "report/labelview/LabelObjectFactory.h"

#include "report/labelview/GenericLabelBitmap.h"
#include "report/labelview/LabelAdditionalAllergenInfo.h"
#include "report/labelview/LabelAllergenInfo.h"
#include "report/labelview/LabelBarcode.h"
#include "report/labelview/LabelDate.h"
#include "report/labelview/LabelIngredientStmt.h"
#include "report/labelview/LabelNotes.h"
#include "report/labelview/LabelNutrientClaimInfo.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "report/labelview/LabelTitle.h"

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
    case 7: {
      std::unique_ptr<CGenericLabelBitmap> picture;
      if (type == 6)
        picture = std::make_unique<CLabelBitmap1>(handler);
      else
        picture = std::make_unique<CLabelBitmap2>(handler);
      // Both picture classes convert to this base, so one load serves either: type 7 builds a
      // CLabelBitmap2 and loads it here.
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
    default:
      return nullptr;
  }
}
