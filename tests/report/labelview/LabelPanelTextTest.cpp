// The facts-panel object on a label page: its text in the standard (and tabular), linear and
// supplement layouts against golden files, and the panel laid out at the object's width.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "LabelPageFixture.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/PanelFixture.h"
#include "platform/PainterCanvas.h"
#include "platform/Prompt.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "support/TestPaths.h"

namespace {
constexpr int kSodium = 60;
constexpr int kCaffeine = 112;

// The golden file's text; with VARDOLIN_UPDATE_GOLDEN set the file is written from the actual
// text first.
QString Golden(const QString& name, const QString& actual) {
  // In update mode the file is written before it is read back, so the comparison then matches
  // whatever the text is. Only a run without the variable checks anything.
  const QString path = testsupport::SourcePath(QStringLiteral("tests/report/labelview/golden/") + name);
  if (qEnvironmentVariableIsSet("VARDOLIN_UPDATE_GOLDEN")) {
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
  }
  // The placeholder makes the comparison fail with the path in its message, which an empty string
  // would not do for an empty actual text.
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QStringLiteral("<missing %1>").arg(path);
}

// Rows end in CR LF. Splitting on the pair keeps a stray carriage return out of the cells, and a
// blank row becomes an empty string.
QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }
// The index of the first line starting with the text; -1 when none does.
int LineStarting(const QStringList& lines, const QString& start) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(start)) return i;
  return -1;
}
}  // namespace

// Fixture that opens a recipe-mode page on the muffin label and hands out its facts-panel object.
// Page() may be called several times in one test; each call replaces the handler, so a panel
// pointer from an earlier call must not be used again.
class LabelPanelTextDb : public PanelDb {
 protected:
  void SetUp() override {
    PanelDb::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before the display rules are loaded.
    if (IsSkipped() || HasFatalFailure()) return;
    LoadDisplayRules();
  }
  void TearDown() override {
    // The handler goes first because it works through display, whose label points at the proxy
    // that the base class may release.
    handler.reset();
    PanelDb::TearDown();
  }

  // The panel object of a page showing the muffin's label (with 1 g of the energy blend and its
  // blend element when asked).
  CLabelNutritionFacts* Page(std::unique_ptr<CLabelOption> option, const std::vector<std::pair<int, double>>& changes,
                             bool withBlend = false) {
    std::unique_ptr<CBaseFoodInterface> blend;
    if (withBlend) {
      blend = MakeEnergyBlend();
      auto element = std::make_unique<CSupplementBlend>(blend->GetKey());
      const CFoodlist* list = blend->AsFoodlist();
      // The element repeats the blend's own ingredient list. When the blend has no food list the
      // loop does not run and the element stays without ingredients.
      for (int i = 0; list && i < list->GetItemCount(); ++i) {
        const CFoodlistItem* item = list->GetItem(i);
        auto ingredient = std::make_unique<CSupplementBlendItem>(item->GetItemKey(), item->GetFood()->GetKey());
        // Each ingredient carries the key of the blend it belongs to, the same key the element was
        // created with.
        ingredient->SetParentBlendKey(blend->GetKey());
        element->AddItem(std::move(ingredient));
      }
      // This has to come before MakeLabel, which takes ownership of the option. The blend lands
      // after any elements the caller added, and the supplement test relies on that order.
      option->AddSupplementElement(std::move(element));
    }
    // The old page is dropped before the label it shows is replaced.
    handler.reset();
    MakeLabel(std::move(option), MakeMuffinMix(changes), std::move(blend), withBlend ? 1 : 0);
    // Tests check the returned pointer with ASSERT_NE, so a label that could not be made ends the
    // test instead of crashing it.
    if (!proxy || !recipe) return nullptr;
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(0);
    // The layouts are set on the recipe, since the page is opened in recipe mode, and before
    // Initialize, after which the panel object is looked up.
    recipe->SetPageLayouts(std::move(layouts));
    display.label = proxy.get();
    handler = std::make_unique<CLabelViewBaseReportHandler>();
    handler->Initialize(canvas, &display, LabelPageModeRecipe);
    // The handler owns the object. The result is null when there is no object of this type or it
    // is of another class.
    return dynamic_cast<CLabelNutritionFacts*>(handler->FindObject(LabelObjectLabel));
  }
  // Element type 0 gives the standard layout, 1 the tabular and 2 the linear one.
  static std::unique_ptr<CLabelOption> Option(int labelType, int elementType) {
    auto option = CreateLabelOption(0, labelType);
    option->SetLabelFormat(elementType, 0);
    return option;
  }

  // display and canvas are declared before the handler that uses them, so they are also destroyed
  // after it.
  FakeLabelDisplay display;
  platform::RecordingCanvas canvas{96};
  std::unique_ptr<CLabelViewBaseReportHandler> handler;
};

TEST_P(LabelPanelTextDb, TheStandardTextHasTabbedRowsAndEmptyCells) {
  auto option = Option(1, 0);
  // Without its percentage the protein row must still keep the empty cells, which the second
  // expectation below looks for.
  option->SetShowProteinPercentDV(false);
  CLabelNutritionFacts* panel = Page(std::move(option), {{kSodium, 100}});
  ASSERT_NE(panel, nullptr);
  const QString text = panel->GetText();
  EXPECT_EQ(text, Golden(QStringLiteral("standard.txt"), text));
  const QStringList lines = Lines(text);
  // A row always has the same five tabs here: name, amount, unit, percent and percent sign.
  // Protein fills only the first three cells and keeps the remaining tabs.
  EXPECT_TRUE(lines.contains(QStringLiteral("Sodium\t100\tmg\t4\t%\t"))) << text.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Protein\t7\tg\t\t\t"))) << text.toStdString();
  // Three tabs straight after the name mean that amount and unit are empty; exactly one such row
  // may exist.
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Vitamin A\\t\\t\\t"))).size(), 1) << text.toStdString();
}

TEST_P(LabelPanelTextDb, ATabularLabelSharesTheStandardText) {
  CLabelNutritionFacts* panel = Page(Option(1, 1), {{kSodium, 100}});
  ASSERT_NE(panel, nullptr);
  const QString text = panel->GetText();
  EXPECT_EQ(text, Golden(QStringLiteral("tabular.txt"), text));
  // Confirms that the tabular format reached the label, since the text alone would not tell it
  // from the standard one.
  EXPECT_EQ(proxy->GetLabelElementType(), 1);
}

TEST_P(LabelPanelTextDb, ALinearTextEndsWithoutAComma) {
  CLabelNutritionFacts* panel = Page(Option(1, 2), {{kSodium, 100}});
  ASSERT_NE(panel, nullptr);
  const QString text = panel->GetText();
  EXPECT_EQ(text, Golden(QStringLiteral("linear.txt"), text));
  // Entries are separated by commas, as the sodium entry shows, but the last one must not leave
  // its comma behind.
  EXPECT_FALSE(text.endsWith(QLatin1Char(','))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Sodium 100mg(4% DV),"))) << text.toStdString();
}

TEST_P(LabelPanelTextDb, ASupplementsFirstBlendHasNoBlankLineBeforeIt) {
  // No elements are added here, so the blend that Page() appends is the first one.
  auto first = CreateLabelOption(0, 7);
  CLabelNutritionFacts* panel = Page(std::move(first), {{kCaffeine, 80}}, true);
  ASSERT_NE(panel, nullptr);
  const QString blendFirst = panel->GetText();
  EXPECT_EQ(blendFirst, Golden(QStringLiteral("supplement-blend-first.txt"), blendFirst));
  const QStringList lines = Lines(blendFirst);
  const int at = LineStarting(lines, QStringLiteral("Energy blend\t"));
  // Greater than 0 covers both "not found" (-1) and a match on the first line, either of which
  // would make the index at - 1 invalid.
  ASSERT_GT(at, 0) << blendFirst.toStdString();
  EXPECT_FALSE(lines[at - 1].isEmpty()) << blendFirst.toStdString();

  auto later = CreateLabelOption(0, 7);
  // Two elements ahead of the blend make it a later one, which is set off by a blank line.
  later->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(0));
  later->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(kSodium));
  panel = Page(std::move(later), {{kCaffeine, 80}, {kSodium, 100}}, true);
  ASSERT_NE(panel, nullptr);
  const QString blendLater = panel->GetText();
  EXPECT_EQ(blendLater, Golden(QStringLiteral("supplement.txt"), blendLater));
  const QStringList later_lines = Lines(blendLater);
  const int blendAt = LineStarting(later_lines, QStringLiteral("Energy blend\t"));
  ASSERT_GT(blendAt, 0) << blendLater.toStdString();
  EXPECT_TRUE(later_lines[blendAt - 1].isEmpty()) << blendLater.toStdString();
}

TEST_P(LabelPanelTextDb, APageDrawnOnceShowsThePanelAtTheObjectsWidth) {
  auto option = Option(1, 0);
  option->SetProgramCalculatesLabelSize(false);
  // The spacing width differs from the object's 2.5 on purpose: the panel has to come out at 2.5,
  // not 3.
  option->SetSpacingWidth(3.0);
  CLabelNutritionFacts* panel = Page(std::move(option), {});
  ASSERT_NE(panel, nullptr);
  panel->SetWidth(2.5);
  // Records prompts instead of showing them, so the test can prove that drawing and refreshing ask
  // the user nothing.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  handler->UpdateFactsPanel(nullptr);
  EXPECT_TRUE(prompts.Shown().empty());
  // Logical units are 1440 to the inch, giving 2.5 * 1440 = 3600, while the bitmap has 720 pixels
  // to the inch, giving 1800.
  EXPECT_EQ(panel->GetPanel().GetExtentWidth(), 2.5 * 1440);
  EXPECT_EQ(panel->GetPanel().GetBitmapSize().width(), 2.5 * 720);
  platform::PainterCanvas screen(QSize(900, 1100), 96);
  handler->DrawPage(screen, nullptr);
  QRect rect;
  panel->CalcRect(screen, rect);
  EXPECT_EQ(rect.width(), 2.5 * 1440);
  // Dragging a side handle stores the height of the panel generated at the new width.
  const double storedHeight = handler->GetFactsPanelHeight();
  handler->RefreshGeneratedObjects(screen, nullptr, 5);
  EXPECT_EQ(handler->GetFactsPanelHeight(), panel->GetPanel().GetExtent(screen).Height() / 1440.0);
  EXPECT_NE(handler->GetFactsPanelHeight(), storedHeight);
  // The earlier height is put back so that it differs from the generated panel's; otherwise the
  // move below would pass even if it stored a new height.
  handler->SetFactsPanelHeight(storedHeight);
  handler->RefreshGeneratedObjects(screen, nullptr, 8);  // a move keeps the stored height
  EXPECT_EQ(handler->GetFactsPanelHeight(), storedHeight);
  // Sized by the program, the panel takes its format's width and the object follows it.
  proxy->GetLabelOption()->SetProgramCalculatesLabelSize(true);
  handler->RefreshGeneratedObjects(screen, nullptr);
  EXPECT_TRUE(prompts.Shown().empty());
  // The width has gone from 2.5 back to about 2 inches, so the object's own width no longer
  // counts.
  EXPECT_NEAR(panel->GetWidth(), 2.0, 0.01);
  EXPECT_NEAR(handler->GetFactsPanelHeight(), panel->GetHeight(), 1e-9);
}
VARDOLIN_DB_TEST_SUITE(LabelPanelTextDb);
