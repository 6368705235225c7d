/*
 * Shows the facts panel of a label in two forms: a drawing, delegated to m_panel, and a plain text
 * built from the label data. GeneratePanel has to run before the drawing, and before the sizes
 * when the program calculates them from the panel. BuildPanelText picks the linear, supplement or
 * standard builder, and these append rows whose parts RowOf collects. The walks over nutrient
 * lines keep their position in the label, so each one starts with a reset.
 */
#include "report/labelview/LabelNutritionFacts.h"

#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "label/LabelInterface.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "platform/Canvas.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');
constexpr int kPanelPixelsPerInch = nutritionpanel::CLabelBitmapDisplayObject::kPixelsPerInch;
// Bits of a line's flags. The first marks rows that show neither unit nor %DV, the second rows
// whose amount is left out.
constexpr std::uint32_t kCaloriesBlock = 0x100;
constexpr std::uint32_t kVitaminMineral = 0x400;
constexpr int kCalories = 0;
constexpr int kCaloriesFromFat = 1004;
constexpr int kProtein = 1;
constexpr int kSugars = 6;
constexpr int kTransFat = 21;
constexpr int kLinearElements = 2;

// False without a label or an option, in which case the size comes from the page instead of the
// panel.
bool ProgramSizesLabel(const CLabelInterface* label) {
  const CLabelOption* option = label ? label->GetLabelOption() : nullptr;
  return option && option->GetProgramCalculatesLabelSize();
}

// What a row shows of a line: its flags decide the amount and %DV cells.
struct RowParts {
  QString name;
  QString amount;
  QString unit;
  QString percent;
  bool vitamin = false;
  bool caloriesBlock = false;
  bool percentCell = false;  // the row has a %DV cell (written only when its text is not empty)
};

// Collects the texts of one nutrient for both row writers. It returns false when the label has no
// option or the option has no line for the key, and the writers then append nothing.
bool RowOf(const CLabelInterface& label, int key, int itemIndex, RowParts& row) {
  const CLabelOption* option = label.GetLabelOption();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(key, line)) return false;
  row.name = line.GetText(label.GetBilingual());
  // Amount and percent are both formatted here, even for rows that will leave one out; the flags
  // below tell the writers which to use.
  label.FormatNutrientAmount(key, itemIndex, row.amount, row.percent, option->GetUseAbbreviations() ? 1 : 0);
  row.unit = line.GetMeasureText();
  const std::uint32_t flags = line.GetFlags();
  row.vitamin = (flags & kVitaminMineral) != 0;
  row.caloriesBlock = (flags & kCaloriesBlock) != 0;
  // Sugars (key 6) get no %DV cell, and protein (key 1) gets one only when the option shows it. A
  // key without a special case gets one unless its line is in the calories block.
  const bool noPercent = row.caloriesBlock || key == kSugars || key == kTransFat ||
                         (key == kProtein && !option->GetShowProteinPercentDV());
  row.percentCell = !noPercent;
  return true;
}

// Hidden servings give an empty text, and the callers still add their line ends, so the standard
// and supplement texts keep the same number of lines.
QString ServingsPerContainer(const CLabelInterface& label) {
  const CLabelOption* option = label.GetLabelOption();
  if (option && option->GetHideServingsPerContainer()) return QString();
  return label.GetServingsPerContainerText(0);
}

bool ServingsHidden(const CLabelInterface& label) {
  const CLabelOption* option = label.GetLabelOption();
  return option && option->GetHideServingsPerContainer();
}
}  // namespace

CLabelInterface* CLabelNutritionFacts::Label() const {
  return GetPageHandler() ? GetPageHandler()->GetLabelData() : nullptr;
}

double CLabelNutritionFacts::GetWidth() const {
  // Each panel pixel counts as two units of 1/1440 inch, so a bitmap 720 pixels wide gives a width
  // of 1 inch.
  if (ProgramSizesLabel(Label())) return m_panel.GetBitmapSize().width() * 2.0 / 1440.0;
  // Without a page the panel measures 2 by 4 inches, the height coming from GetHeight.
  return GetPageHandler() ? GetPageHandler()->GetFactsPanelWidth() : 2.0;
}

double CLabelNutritionFacts::GetHeight() const {
  if (ProgramSizesLabel(Label())) return m_panel.GetBitmapSize().height() * 2.0 / 1440.0;
  return GetPageHandler() ? GetPageHandler()->GetFactsPanelHeight() : 4.0;
}

void CLabelNutritionFacts::CalcRect(platform::Canvas& dc, QRect& rect) {
  CLabelViewObject::CalcRect(dc, rect);
  // The base rectangle is kept unless the panel draws directly. Then the panel's extent on this
  // canvas replaces the size, while the top left corner stays.
  if (!m_panel.GetDrawDirectly()) return;
  const nutritionpanel::ElementRect extent = m_panel.GetExtent(dc);
  rect.setWidth(extent.Width());
  rect.setHeight(extent.Height());
}

void CLabelNutritionFacts::Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool) {
  m_panel.DisplayInRect(dc, QRect(left, top, right - left, bottom - top));
}

bool CLabelNutritionFacts::GeneratePanel(QWidget*, CLabelInterface& label, double zoom) {
  CLabelOption* option = label.GetLabelOption();
  // The panel takes its root width from the option's spacing width before the format sizes
  // itself, so the object's width goes there first.
  if (option && !option->GetProgramCalculatesLabelSize()) option->SetSpacingWidth(GetWidth());
  return m_panel.GenerateLabel(nullptr, label, zoom) == 1;
}

QImage CLabelNutritionFacts::RenderPanelBitmap() const {
  const CPreferences& prefs = util::Preferences();
  // Inches times dots per inch give the pixels: a panel 2 inches wide at 300 dots per inch becomes
  // 600 pixels.
  QImage image =
      m_panel.CopyToBitmap(GetWidth() * prefs.HorizontalExportResolution, GetHeight() * prefs.VerticalExportResolution);
  // Qt keeps an image's resolution in dots per metre, and a metre has about 39.37 inches, so 300
  // dots per inch becomes 11811. Without this the image would not carry the physical size it was
  // rendered for.
  image.setDotsPerMeterX(qRound(prefs.HorizontalExportResolution * 39.3700787));
  image.setDotsPerMeterY(qRound(prefs.VerticalExportResolution * 39.3700787));
  return image;
}

// ---- Text -----------------------------------------------------------------------------------

QString CLabelNutritionFacts::BuildPanelText() const {
  CLabelInterface* label = Label();
  if (!label) return QString();
  // The element type is tested before the label type, so a supplement label (types 7 to 11) with
  // linear elements gets the linear text.
  if (label->GetLabelElementType() == kLinearElements) return BuildLinearText(*label);
  const int type = label->GetLabelType();
  if (type >= 7 && type <= 11) return BuildSupplementText(*label);
  return BuildStandardText(*label);
}

// Appends tab-ended cells without a line end, which the callers add. A row with amount 5, unit g
// and percent 8 becomes name, 5, g, 8 and %, each followed by a tab.
void CLabelNutritionFacts::AppendNutrientRow(const CLabelInterface& label, QString& text, int key, int itemIndex,
                                             bool withName, bool withAmount) {
  RowParts row;
  if (!RowOf(label, key, itemIndex, row)) return;
  if (withName) text += row.name + kTab;
  // The vitamin flag wins over withAmount: two empty cells stand where amount and unit would be,
  // the first of them only together with the name.
  if (row.vitamin) {
    if (withName) text += kTab;
    text += kTab;
  } else if (withAmount) {
    text += row.amount + kTab;
    if (!row.caloriesBlock) text += row.unit + kTab;
  } else {
    text += kTab;
  }
  // A row that has no %DV cell gets two tabs in place of the number and the sign. A row that has
  // the cell but an empty percent text gets neither.
  if (!row.percentCell)
    text += QString(2, kTab);
  else if (!row.percent.isEmpty())
    text += row.percent + kTab + QLatin1Char('%') + kTab;
}

// The running-text form of a row: amount 5, unit g and percent 8 give the name, a blank and then
// "5g(8% DV)". Separating commas are left to the caller.
void CLabelNutritionFacts::AppendLinearNutrientRow(const CLabelInterface& label, QString& text, int key, int itemIndex,
                                                   bool withName, bool withAmount) {
  RowParts row;
  if (!RowOf(label, key, itemIndex, row)) return;
  if (withName) text += row.name + QLatin1Char(' ');
  if (!row.vitamin && withAmount) {
    text += row.amount;
    if (!row.caloriesBlock) text += row.unit;
  }
  if (row.percentCell && !row.percent.isEmpty()) text += QLatin1Char('(') + row.percent + QStringLiteral("% DV)");
}

QString CLabelNutritionFacts::BuildStandardText(CLabelInterface& label) const {
  QString text = label.GetLabelName() + kCrLf + kCrLf;
  text += label.GetNutritionFactsText() + kCrLf;
  text += label.GetServingSizeText(0).Text() + kCrLf;
  text += ServingsPerContainer(label) + kCrLf + kCrLf;
  text += label.GetAmountPerServingText(false) + kCrLf;
  AppendNutrientRow(label, text, kCalories, 0, true, true);
  // The line end is added even when the option has no calories line, which then leaves an empty
  // line.
  text += kCrLf;
  AppendNutrientRow(label, text, kCaloriesFromFat, 0, true, true);
  text += kCrLf;
  text += label.GetPercentDailyValueText(false) + kCrLf;
  LabelLineInfo line;
  // The walk's position lives in the label, so without this reset the loop could go on from where
  // an earlier walk stopped.
  label.ResetNutrientLines();
  while (label.GetNextNutrientBlockLine(line, 0)) {
    AppendNutrientRow(label, text, line.GetNutrientKey(), 0, true, true);
    text += kCrLf;
  }
  text += kCrLf;
  label.ResetNutrientLines();
  while (label.GetNextVitaminMineralLine(line, 0)) {
    // Passing false for the amount keeps it out of this group even for a line that lacks the
    // vitamin flag.
    AppendNutrientRow(label, text, line.GetNutrientKey(), 0, true, false);
    text += kCrLf;
  }
  return text;
}

QString CLabelNutritionFacts::BuildLinearText(CLabelInterface& label) const {
  QString text = label.GetLabelName() + kCrLf + kCrLf;
  text += label.GetNutritionFactsText() + kCrLf;
  text += label.GetServingSizeText(0).Text();
  // The servings text shares the line with the serving size, so when it is hidden its comma has to
  // go too.
  if (!ServingsHidden(label)) text += QLatin1Char(',') + label.GetServingsPerContainerText(0);
  text += kCrLf;
  text += label.GetAmountPerServingText(false) + QStringLiteral(": ");
  const CLabelOption* option = label.GetLabelOption();
  LabelLineInfo line;
  for (int key : {kCalories, kCaloriesFromFat}) {
    AppendLinearNutrientRow(label, text, key, 0, true, true);
    // This repeats the condition under which the row was written, so an absent calories line does
    // not leave a stray comma.
    if (option && option->GetNutrientLine(key, line)) text += QLatin1Char(',');
  }
  label.ResetNutrientLines();
  while (label.GetNextNutrientBlockLine(line, 0)) {
    AppendLinearNutrientRow(label, text, line.GetNutrientKey(), 0, true, true);
    text += QLatin1Char(',');
  }
  label.ResetNutrientLines();
  while (label.GetNextVitaminMineralLine(line, 0)) {
    AppendLinearNutrientRow(label, text, line.GetNutrientKey(), 0, true, false);
    // Each entry ends in a comma, and the loop that follows cuts the ones left at the end of the
    // text.
    text += QLatin1Char(',');
  }
  while (text.endsWith(QLatin1Char(','))) text.chop(1);
  return text;
}

QString CLabelNutritionFacts::BuildSupplementText(CLabelInterface& label) const {
  QString text = label.GetLabelName() + kCrLf + kCrLf;
  text += label.GetSupplementFactsText() + kCrLf;
  text += label.GetServingSizeText(0).Text() + kCrLf;
  text += ServingsPerContainer(label) + kCrLf + kCrLf;
  text += label.GetAmountPerServingText(false) + kCrLf;
  const CLabelOption* option = label.GetLabelOptionPtr();
  bool otherSeen = false;
  // A null option ends the loop at once and leaves just the heading lines.
  for (int i = 0; option && i < option->GetSupplementElementCount(); ++i) {
    const CSupplementElement* element = option->GetSupplementElement(i);
    if (!element) continue;
    if (element->GetSupplementTypeFlag() == SupplementNutrientStandard) {
      AppendNutrientRow(label, text, element->GetIdentifierKey(), 0, true, true);
    } else {
      // One blank line sets the first non-standard element apart from what precedes it. For
      // standard, standard, blend, blend item it comes before the third; if the first element is
      // already non-standard, none is added.
      if (!otherSeen && i > 0) text += kCrLf;
      otherSeen = true;
      AppendSupplementRow(label, text, *element);
    }
    text += kCrLf;
  }
  return text;
}

// Appends one row for a blend, a blend item or another non-standard element. Each kind finds its
// name and unit in its own way, and the amount is then formatted by the same key.
void CLabelNutritionFacts::AppendSupplementRow(const CLabelInterface& label, QString& text,
                                               const CSupplementElement& element) {
  const int key = element.GetIdentifierKey();
  const int kind = element.GetSupplementTypeFlag();
  // Blends and their items name themselves; their line has the English text and no unit.
  LabelLineInfo line;
  line.SetMeasureText(QString());
  QString blendName;
  if (kind == SupplementBlend) {
    blendName = static_cast<const CSupplementBlend&>(element).GetBlendNameOverride();
    // An override name wins over the name of the foodlist item with this key. If neither exists,
    // the name stays empty and the row is still written.
    if (blendName.isEmpty())
      if (const CFoodlistItem* blend = label.FindFoodlistItem(key)) blendName = blend->GetName(NameKindCommonOrName);
    line.SetLanguageText(LanguageEnglish, blendName);
  } else if (kind == SupplementBlendItem) {
    const auto& ingredient = static_cast<const CSupplementBlendItem&>(element);
    CFoodlist* blendFood = nullptr;
    // A blend item is looked up inside its parent: the parent's key yields the blend's food, whose
    // items are searched for this key. An override name is used only once the item has been found.
    if (label.FindFoodlistItem(ingredient.GetParentBlendKey(), &blendFood) && blendFood) {
      for (int i = 0; i < blendFood->GetItemCount(); ++i) {
        const CFoodlistItem* item = blendFood->GetItem(i);
        if (item && item->GetItemKey() == key) {
          blendName = ingredient.GetNameOverride().isEmpty() ? item->GetName(NameKindCommonOrName)
                                                             : ingredient.GetNameOverride();
          break;
        }
      }
    }
    line.SetLanguageText(LanguageEnglish, blendName);
  } else {
    const CLabelOption* option = label.GetLabelOption();
    // The option's own line comes first. A nutrient it does not list takes its name and unit from
    // the nutrient reference, so the row is not left without them.
    if (!option || !option->GetNutrientLine(key, line)) {
      const CNutrientInfo nutrient = GetNutrientInfo(key);
      line.SetLanguageText(LanguageEnglish, nutrient.GetName());
      line.SetMeasureText(nutrient.GetUnitOfMeasure());
    }
  }
  const QString name = line.GetText(label.GetBilingual());
  const QString unit = line.GetMeasureText();
  QString amount, percent;
  const CLabelOption* option = label.GetLabelOption();
  // The && binds tighter than the ?:, so a missing option gives 0, no abbreviations.
  label.FormatNutrientAmount(key, 0, amount, percent, option && option->GetUseAbbreviations() ? 1 : 0);
  // Unlike AppendNutrientRow, this writes name, amount and unit cells whatever the line's flags,
  // and an empty percent adds no tabs.
  text += name + kTab + amount + kTab + unit + kTab;
  if (!percent.isEmpty()) text += percent + kTab + QLatin1Char('%') + kTab;
}
