/*
 * Keeps the list of objects on a label page and supplies their texts, sizes and coordinates.
 * Initialize comes first: it stores the display and page mode, builds the objects from the page
 * layouts once and measures the page. Without a display the getters fall back to null, empty text
 * or default sizes. Texts are composed anew on each call from what the display holds; all but the
 * title depend on the page mode, and the ingredient and allergen texts are built in two languages
 * and then combined by Join.
 */
#include "labelview/LabelViewBaseReportHandler.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "food/IngredientStatement.h"
#include "food/Recipe.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "labeloptions/LabelOption.h"
#include "labelview/LabelBarcode.h"
#include "labelview/LabelObjectFactory.h"
#include "platform/Canvas.h"
#include "settings/AppContext.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"

namespace {
// The scale InchesToLogical uses until the page has been measured.
constexpr int kUnitsPerInch = 1440;
// Option 517 puts each product's statement name before its allergen statement, 518 before its
// additional allergen text.
constexpr int kNameBeforeAllergenOption = 517;
constexpr int kNameBeforeAdditionalAllergenOption = 518;

const CPreferences& Prefs() { return util::GetAppContext().GetPreferences(); }

// The part of a stored allergen statement before the first "|" (all of it without one), or
// after it (empty without one).
QString StatementPart(const QString& text, bool additional) {
  // Only the first bar divides the text: "A|B|C" gives "A" as the allergen part and "B|C" as the
  // additional one.
  const int bar = text.indexOf(QLatin1Char('|'));
  if (additional) return bar < 0 ? QString() : text.mid(bar + 1);
  return bar < 0 ? text : text.left(bar);
}
// The ingredient statement of a product or item; a recipe (also behind a label item or a
// recipe's label) may leave out the ingredients under 2 percent.
QString IngredientStatementOf(const CBaseFoodInterface& item, int language, bool upper, bool lessThanTwoPercent) {
  // The wrappers come off in this order, so a label item that holds a recipe's label is followed
  // through both down to the recipe. A wrapper without a food leaves null here, which the later
  // casts pass on as null.
  const CBaseFoodInterface* food = &item;
  if (const auto* product = dynamic_cast<const CLabelItemInterface*>(food)) food = product->GetFood();
  if (const auto* proxy = dynamic_cast<const CLabelProxy*>(food)) food = proxy->GetFood();
  if (const auto* recipe = dynamic_cast<const CRecipe*>(food))
    return recipe->GetIngredientStatementText(language, upper, lessThanTwoPercent);
  // Anything that isn't a recipe answers through the original item, not the unwrapped food, so a
  // label item or proxy keeps its own statement and a null food does no harm.
  return item.GetIngredientStatementText(language, upper);
}
}  // namespace

CLabelViewBaseReportHandler::CLabelViewBaseReportHandler() = default;
CLabelViewBaseReportHandler::~CLabelViewBaseReportHandler() = default;

void CLabelViewBaseReportHandler::Initialize(platform::Canvas& dc, ILabelDisplayObj* display, int pageMode) {
  // The display must be stored before the objects are built, because BuildObjects finds the page
  // layouts through it.
  m_display = display;
  m_pageMode = pageMode;
  // A later call keeps the existing objects, even with another display or page mode; BuildObjects
  // or RebuildObjects has to be called to renew them.
  if (!m_objects) {
    m_objects = std::make_unique<CLabelViewObjectList>();
    BuildObjects(dc);
  }
  if (!m_metrics) m_metrics = std::make_unique<platform::PrintPageMetrics>();
  // Zoom returns to 1.0 and the metrics are computed again on every call, so they match the canvas
  // passed last.
  m_zoom = 1.0;
  platform::ComputePrintPageMetrics(dc, m_zoom, *m_metrics);
}

// Starts the list over with one object for each layout whose type the factory knows, empty objects
// included. The old objects are deleted before the layouts are looked up, so a display without
// layouts ends with an empty list.
void CLabelViewBaseReportHandler::BuildObjects(platform::Canvas& dc) {
  if (!m_objects) m_objects = std::make_unique<CLabelViewObjectList>();
  m_objects->DeleteAll();
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  if (!layouts) return;
  CLabelObjectFactory factory;
  for (int i = 0; i < layouts->GetCount(); ++i) {
    const CLabelPageLayout* layout = layouts->GetAt(i);
    std::unique_ptr<CLabelViewObject> object = factory.CreateObject(dc, layout->GetObjectType(), this);
    if (!object) continue;
    object->SetHidden(layout->GetHideLabelObject() ? 1 : 0);
    object->SetFrameHidden(layout->GetHideLabelObjectFrame() ? 1 : 0);
    m_objects->Add(std::move(object));
  }
}

// Replaces the objects type by type and leaves the facts panel's entry alone. Unlike BuildObjects
// it changes nothing when there are no layouts, and it leaves out objects that turn out empty.
void CLabelViewBaseReportHandler::RebuildObjects(platform::Canvas& dc) {
  if (!m_objects) m_objects = std::make_unique<CLabelViewObjectList>();
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  if (!layouts) return;
  CLabelObjectFactory factory;
  for (int i = 0; i < layouts->GetCount(); ++i) {
    const CLabelPageLayout* layout = layouts->GetAt(i);
    const int type = layout->GetObjectType();
    if (type == LabelObjectLabel) continue;
    // The old object goes before the new one is created, so a type is not listed twice; if the new
    // one is then skipped, the page has no object of that type.
    m_objects->RemoveByType(type);
    std::unique_ptr<CLabelViewObject> object = factory.CreateObject(dc, type, this);
    if (!object || object->IsEmpty() || object->IsHidden()) continue;
    object->SetHidden(layout->GetHideLabelObject() ? 1 : 0);
    object->SetFrameHidden(layout->GetHideLabelObjectFrame() ? 1 : 0);
    m_objects->Add(std::move(object));
  }
}

// Returns 0 when the page has no barcode object, otherwise the result of the barcode's own call.
int CLabelViewBaseReportHandler::UpdateBarcode(QWidget* window) {
  auto* barcode = dynamic_cast<CLabelBarcode*>(FindObject(LabelObjectBarcode));
  if (!barcode) return 0;
  return barcode->CreateBarcodeHandler(window);
}

// Converts a rectangle in inches to logical units, offset by the corner of the printable area.
// Fractions of a unit are cut off, not rounded. With the fallback scale and origin 0, left 0.5 and
// width 2.0 give 720 and 2880.
QRect CLabelViewBaseReportHandler::InchesToLogical(double left, double top, double width, double height) const {
  QPoint origin(0, 0);
  QSize perInch(kUnitsPerInch, kUnitsPerInch);
  // Covers calls made before Initialize has computed the metrics, such as from objects under
  // construction, and metrics without a usable width.
  if (m_metrics && m_metrics->logUnitsPerInch.width() > 0) {
    origin = m_metrics->logPrintableRect.topLeft();
    perInch = m_metrics->logUnitsPerInch;
  }
  const int l = origin.x() + static_cast<int>(left * perInch.width());
  const int t = origin.y() + static_cast<int>(top * perInch.height());
  return QRect(l, t, static_cast<int>(width * perInch.width()), static_cast<int>(height * perInch.height()));
}

// ---- The label shown ----------------------------------------------------------------------------

CBaseFoodInterface* CLabelViewBaseReportHandler::GetDocumentItem() const {
  // The document's own food takes precedence; the label's base food is used when there is no
  // document or it has no food.
  if (!m_display) return nullptr;
  if (CBaseFoodDocument* document = m_display->GetDisplayDocument())
    if (CBaseFoodInterface* item = document->GetBaseFood()) return item;
  CLabelInterface* label = m_display->GetLabelData();
  return label ? label->GetBaseFood() : nullptr;
}

CLabelInterface* CLabelViewBaseReportHandler::GetLabelData() const {
  return m_display ? m_display->GetLabelData() : nullptr;
}

CLabelOption* CLabelViewBaseReportHandler::GetLabelOption() const {
  CLabelInterface* label = GetLabelData();
  return label ? label->GetLabelOption() : nullptr;
}

// Looks in the same order as GetDocumentItem: the document's layouts first, then the label's. The
// list belongs to them, and changes made through the pointer reach their data.
CLabelPageLayoutList* CLabelViewBaseReportHandler::GetPageLayoutList() const {
  if (!m_display) return nullptr;
  if (CBaseFoodDocument* document = m_display->GetDisplayDocument())
    if (CLabelPageLayoutList* layouts = document->GetPageLayouts()) return layouts;
  CLabelInterface* label = m_display->GetLabelData();
  return label ? label->GetPageLayoutList() : nullptr;
}

// The panel counts as 2.0 inches wide when no layout describes it; the height below falls back to
// 4.0 in the same way.
double CLabelViewBaseReportHandler::GetFactsPanelWidth() const {
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  const CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr;
  return panel ? panel->GetWidth() : 2.0;
}

double CLabelViewBaseReportHandler::GetFactsPanelHeight() const {
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  const CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr;
  return panel ? panel->GetHeight() : 4.0;
}

// Writes into the layout itself, so GetFactsPanelHeight returns the new value afterwards. Without
// a panel layout the height is dropped and the default of 4.0 stays in force.
void CLabelViewBaseReportHandler::SetFactsPanelHeight(double inches) {
  CLabelPageLayoutList* layouts = GetPageLayoutList();
  if (CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr)
    panel->SetHeight(inches);
}

// ---- Texts --------------------------------------------------------------------------------------

QString CLabelViewBaseReportHandler::Join(const QString& primary, const QString& secondary) const {
  // Callers build both languages regardless; the secondary text is discarded here unless the label
  // is bilingual.
  const CLabelInterface* label = GetLabelData();
  if (label && label->GetBilingual()) return primary + QStringLiteral("\n\n") + secondary;
  return primary;
}

QString CLabelViewBaseReportHandler::GetTitleText() const {
  const CBaseFoodInterface* item = GetDocumentItem();
  if (!item) return QString();
  return item->GetName(Prefs().GetUseCommonName() == 1 ? NameKindCommonOrName : NameKindName);
}

// In label mode the memos of the products are run together in product order; in recipe mode the
// memo of the base food is used. Any other mode gives an empty text.
QString CLabelViewBaseReportHandler::GetNotesText() const {
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  QString text;
  if (m_pageMode == LabelPageModeLabel) {
    for (int i = 0; i < label->GetProductCount(); ++i)
      if (const CLabelItemInterface* product = label->GetLabelItem(i)) text += product->GetMemo();
  } else if (m_pageMode == LabelPageModeRecipe) {
    if (const CBaseFoodInterface* item = label->GetBaseFood()) text = item->GetMemo();
  }
  return text;
}

QString CLabelViewBaseReportHandler::GetIngredientStatementText() const {
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  const int p = label->GetPrimaryLanguage();
  const int s = label->GetSecondaryLanguage();
  const bool upper = Prefs().GetIngredientStmtForceUpperCase() == 1;
  const bool lessThanTwo = Prefs().GetIngredientStmtLessThan2Pct() == 1;
  // Each language starts with its heading, so the heading remains even when there is no product or
  // food to follow it.
  QString primary = GetIngredientStatementHeading(p);
  QString secondary = GetIngredientStatementHeading(s);
  if (m_pageMode == LabelPageModeLabel) {
    const int count = label->GetProductCount();
    for (int i = 0; i < count; ++i) {
      if (const CLabelItemInterface* product = label->GetLabelItem(i)) {
        primary += IngredientStatementOf(*product, p, upper, lessThanTwo);
        secondary += IngredientStatementOf(*product, s, upper, lessThanTwo);
      }
      // The blank line goes between products and not after the last: two products give heading,
      // first statement, blank line, second statement.
      if (i < count - 1) {
        primary += QStringLiteral("\n\n");
        secondary += QStringLiteral("\n\n");
      }
    }
  } else if (m_pageMode == LabelPageModeRecipe) {
    if (const CBaseFoodInterface* item = label->GetBaseFood()) {
      primary += IngredientStatementOf(*item, p, upper, lessThanTwo);
      secondary += IngredientStatementOf(*item, s, upper, lessThanTwo);
    }
  }
  return Join(primary, secondary);
}

// Builds either half of the stored allergen statements, in both languages. The flag selects the
// part of the text, the upper case preference, the option for names and the spacing between
// products.
QString CLabelViewBaseReportHandler::AllergenPart(bool additional) const {
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  // Index 0 is the primary language and 1 the secondary, matching the texts that are joined at the
  // end.
  const int languages[2] = {label->GetPrimaryLanguage(), label->GetSecondaryLanguage()};
  const bool upper = additional ? Prefs().GetAdditionalAllergenStmtForceUpperCase() == 1
                                : Prefs().GetAllergenStmtForceUpperCase() == 1;
  const CLabelOption* option = label->GetLabelOption();
  // A label without options shows no names.
  const bool withName =
      option && option->GetBooleanOption(additional ? kNameBeforeAdditionalAllergenOption : kNameBeforeAllergenOption);
  QString texts[2];
  // The space is added only after a name, so "Bread" and "Contains wheat" give "Bread Contains
  // wheat", while a text without a name starts directly.
  const auto append = [](QString& out, const QString& name, const QString& text) {
    out += name.isEmpty() ? text : name + QLatin1Char(' ') + text;
  };
  if (m_pageMode == LabelPageModeLabel) {
    for (int i = 0; i < label->GetProductCount(); ++i) {
      const CLabelItemInterface* product = label->GetLabelItem(i);
      if (!product) continue;
      for (int l = 0; l < 2; ++l) {
        const QString name = withName ? product->GetIngredientStatementName(true, languages[l]) : QString();
        const QString part = StatementPart(product->GetAllergenStatementText(languages[l], upper), additional);
        // A product with nothing to say in this part adds neither its name nor a separator.
        if (part.isEmpty()) continue;
        if (i > 0) texts[l] += additional ? QStringLiteral("\n\n") : QStringLiteral("\n");
        append(texts[l], name, part);
      }
    }
  } else if (m_pageMode == LabelPageModeRecipe) {
    const CBaseFoodInterface* item = label->GetBaseFood();
    // The statement name is asked of a label item, so in recipe mode it comes from the label's
    // first item while the statement comes from the base food.
    const CLabelItemInterface* first = label->GetLabelItem(0);
    for (int l = 0; item && l < 2; ++l) {
      const QString name = withName && first ? first->GetIngredientStatementName(true, languages[l]) : QString();
      const QString stored = item->GetAllergenStatementText(languages[l], upper);
      // The allergen part is always written, so a name with an empty statement still shows.
      if (additional && !stored.contains(QLatin1Char('|'))) continue;
      append(texts[l], name, StatementPart(stored, additional));
    }
  }
  return Join(texts[0], texts[1]);
}

QString CLabelViewBaseReportHandler::GetAllergenText() const { return AllergenPart(false); }

QString CLabelViewBaseReportHandler::GetAdditionalAllergenText() const { return AllergenPart(true); }

// Claims appear in recipe mode alone and come as one text from the base food, without a second
// language.
QString CLabelViewBaseReportHandler::GetNutrientClaimsText() const {
  CLabelInterface* label = GetLabelData();
  if (!label || m_pageMode != LabelPageModeRecipe) return QString();
  const CBaseFoodInterface* item = label->GetBaseFood();
  return item ? item->GetClaimsText() : QString();
}
