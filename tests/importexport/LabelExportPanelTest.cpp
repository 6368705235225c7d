// The label-rounded analysis against the panels it draws, on both backends: for the example
// recipes under a United States and a Canadian label, each rounded amount and % Daily Value that
// the export writes (the nutrient key + 20000 and + 30000) is the text the recipe's own nutrition
// facts panel prints on that nutrient's line.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "ExportTestSupport.h"
#include "importexport/ExportLabel.h"
#include "label/LabelInterface.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "person/PersonTypes.h"
#include "platform/RecordingCanvas.h"

class LabelExportPanel : public ExportDbTest {
 protected:
  InstalledPanelDrawing panelDrawing;
};

namespace {

// The texts a panel draws, in drawing order (the dump quotes each text element's text).
QStringList PanelTexts(nutritionpanel::CNutritionFactsPanel& panel, platform::Canvas& dc) {
  QStringList texts;
  for (const QString& line : nutritionpanel::DumpElementTree(*panel.GetRoot(), dc)) {
    const int quote = line.indexOf(QLatin1Char('"'));
    // A name whose two languages don't fit beside its numbers stands on two lines; it is
    // compared as one.
    if (quote >= 0 && line.endsWith(QLatin1Char('"')))
      texts << line.mid(quote + 1, line.size() - quote - 2).replace(QStringLiteral("\\n"), QStringLiteral(" "));
  }
  return texts;
}

// The program's label of a recipe, as the export uses it; once the export is done with it (its
// row written, its panel image drawn) the label's panel is drawn once more, on a recording
// canvas, and its texts are kept under the recipe's name.
class PanelRecordingLabel : public IExportLabel {
 public:
  PanelRecordingLabel(std::unique_ptr<IExportLabel> label, QString name, std::map<QString, QStringList>& panels)
      : m_label(std::move(label)), m_name(std::move(name)), m_panels(panels) {}
  ~PanelRecordingLabel() override {
    CLabelInterface* face = m_label->GetLabelInterface();
    if (!face) return;
    platform::RecordingCanvas dc;
    nutritionpanel::CNutritionFactsPanel panel;
    if (panel.GenerateLabel(&dc, *face, 1.0) == 1 && panel.GetRoot()) m_panels[m_name] = PanelTexts(panel, dc);
  }
  void GetNutrientTexts(int nutrientKey, QString& amountText, QString& percentDVText) const override {
    m_label->GetNutrientTexts(nutrientKey, amountText, percentDVText);
  }
  QString GetServingText() const override { return m_label->GetServingText(); }
  QString GetServingSizeText(int language) const override { return m_label->GetServingSizeText(language); }
  QString GetServingsPerContainerText(int language) const override {
    return m_label->GetServingsPerContainerText(language);
  }
  int GetCountry() const override { return m_label->GetCountry(); }
  CLabelInterface* GetLabelInterface() const override { return m_label->GetLabelInterface(); }

 private:
  std::unique_ptr<IExportLabel> m_label;
  QString m_name;
  std::map<QString, QStringList>& m_panels;
};

// Where a panel prints a nutrient: the name of its line, whether the line shows the amount, and
// whether its %DV is compared (a nutrient whose line shows no %DV must have none in the export
// either). A line of nutrient -1 only ends the line before it.
struct PanelLine {
  int nutrient;
  const char* name;
  bool amount;  // the amount follows the name (vitamins and minerals show only their %DV)
  bool percentDV = true;
};

// The panel's amount and %DV of a line: the texts after its name up to the next line's name.
// The amount is the first of them less its unit; the %DV is the text after the "%" sign. The
// United States panel writes a vitamin's line as one text, "Vitamin C 4%".
struct PanelNumbers {
  bool found = false;
  QString amount, percentDV;
};

PanelNumbers NumbersOnPanel(const QStringList& texts, const PanelLine& line, const std::vector<PanelLine>& lines) {
  PanelNumbers numbers;
  const QString name = QString::fromUtf8(line.name);
  static const QRegularExpression oneText(QStringLiteral("^(.*) (\\S*)%$"));
  for (const QString& text : texts) {
    const QRegularExpressionMatch match = oneText.match(text.trimmed());
    if (!line.amount && match.hasMatch() && match.captured(1) == name) return {true, QString(), match.captured(2)};
  }
  const qsizetype at = texts.indexOf(name);
  if (at < 0) return numbers;
  numbers.found = true;
  qsizetype end = at + 1;
  const auto isLineName = [&lines](const QString& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const PanelLine& other) { return text == QString::fromUtf8(other.name); });
  };
  while (end < texts.size() && !isLineName(texts[end])) ++end;
  static const QRegularExpression unit(QStringLiteral("\\s*(g|mg|mcg)$"));
  for (qsizetype i = at + 1; i < end; ++i) {
    const QString text = texts[i].trimmed();
    if (text == QLatin1String("%")) {
      if (i + 1 < end) numbers.percentDV = texts[i + 1].trimmed();
      break;
    }
    if (i == at + 1 && line.amount) numbers.amount = QString(text).remove(unit);
  }
  return numbers;
}

}  // namespace

// The example label export (its own fields, and the other nutrients of the standard panels) of
// the example recipes, first under their United States labels, then under Canadian ones.
TEST_P(LabelExportPanel, TheRoundedFieldsAreThePanelsNumbersInBothCountries) {
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  SaveExamples();
  std::map<QString, QStringList> panels;
  SetExportLabelMaker([&panels](CRecipe& recipe) -> std::unique_ptr<IExportLabel> {
    std::unique_ptr<IExportLabel> label = MakeRecipeExportLabel(recipe);
    if (!label) return nullptr;
    return std::make_unique<PanelRecordingLabel>(std::move(label), recipe.GetName(), panels);
  });
  struct Country {
    int country;
    const char* countryText;
    std::vector<PanelLine> lines;
  };
  const Country countries[] = {
      {0,
       "USA",
       {{0, "Calories", true},
        {17, "Total Fat", true},
        {18, "Saturated Fat", true},
        {21, "Trans Fat", true},
        {22, "Cholesterol", true},
        {60, "Sodium", true},
        {2, "Total Carbohydrate", true},
        {3, "Dietary Fiber", true},
        {6, "Sugars", true},
        {1, "Protein", true},
        {-1, "Vitamin A --%", false},
        {37, "Vitamin C", false},
        {47, "Calcium", false},
        {53, "Iron", false}}},
      // The Canadian panel prints no %DV of saturated fat or trans fat alone: the number beside
      // its trans fat line is that of the two together, which no field of the export holds. Their
      // own %DV fields are therefore not compared.
      {1,
       "Canada",
       {{0, "Calories / Calories", true},
        {17, "Fat / Lipides", true},
        {18, "Saturated Fat / Lipides saturés", true, false},
        {21, "+ Trans Fat / lipides trans", true, false},
        {22, "Cholesterol / Cholestérol", true},
        {60, "Sodium / Sodium", true},
        {2, "Carbohydrate / Glucides", true},
        {3, "Fibre / Fibres", true},
        {6, "Sugars / Sucres", true},
        {1, "Protein / Protéines", true},
        // No example ingredient has a vitamin A value: the panel shows its no-data text.
        {-1, "Vitamin A / Vitamine A", false},
        {37, "Vitamin C / Vitamine C", false},
        {47, "Calcium / Calcium", false},
        {53, "Iron / Fer", false}}},
  };
  for (const Country& country : countries) {
    SCOPED_TRACE(country.countryText);
    if (country.country == 1) {
      // The same recipes under their keys, now with Canadian labels.
      ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
      QString error;
      for (auto& recipe : data.recipes) {
        recipe->SetLabelOption(CreateLabelOption(1, 1));
        ASSERT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
      }
    }
    CVardolinDoc doc;
    QString error;
    ASSERT_TRUE(doc.OnOpenDocument(testsupport::SourcePath(QStringLiteral("examples/label-export.vdp")), error))
        << error.toStdString();
    ASSERT_EQ(doc.GetOperation(), ExportRecipeLabelRoundedAnalysis);
    CLongVector fields = doc.GetSelectedFields();
    for (const PanelLine& line : country.lines) {
      if (line.nutrient < 0) continue;
      if (line.amount && !fields.Contains(20000 + line.nutrient)) fields.Add(20000 + line.nutrient);
      if (line.percentDV && !fields.Contains(30000 + line.nutrient)) fields.Add(30000 + line.nutrient);
    }
    doc.SetSelectedFields(fields);
    doc.SetImportExportFile(OutputPath());
    doc.SetErrorLogFile(LogPath());
    doc.SetNutritionFactsFolder(dir.path());
    search.all = recipeRows;
    panels.clear();
    RunUnattended(doc);
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();

    const QStringList lines = QString::fromUtf8(Output()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << Output().toStdString();  // the heading row and the two recipes
    for (qsizetype row = 1; row < lines.size(); ++row) {
      const QStringList values = SplitExampleLine(lines[row]);
      ASSERT_EQ(values.size(), fields.GetCount()) << lines[row].toStdString();
      const QString recipe = values[fields.IndexOf(10000)];
      SCOPED_TRACE(recipe.toStdString());
      EXPECT_EQ(values[fields.IndexOf(13003)], QString::fromUtf8(country.countryText));
      EXPECT_TRUE(QFileInfo::exists(dir.filePath(recipe + QStringLiteral(".png"))));
      ASSERT_EQ(panels.count(recipe), 1u);
      const QStringList& texts = panels[recipe];
      for (const PanelLine& line : country.lines) {
        if (line.nutrient < 0) continue;
        SCOPED_TRACE(line.name);
        const PanelNumbers onPanel = NumbersOnPanel(texts, line, country.lines);
        ASSERT_TRUE(onPanel.found) << texts.join(QStringLiteral(" | ")).toStdString();
        if (line.amount) {
          const QString exported = values[fields.IndexOf(20000 + line.nutrient)];
          EXPECT_FALSE(exported.isEmpty());
          EXPECT_EQ(exported, onPanel.amount);
        }
        if (line.percentDV) {
          EXPECT_EQ(values[fields.IndexOf(30000 + line.nutrient)], onPanel.percentDV);
        }
      }
    }
  }
  SetExportLabelMaker({});
}

// The panel images of the example recipes under a bilingual United States label, written twice
// by the export: a label the program sizes is written at the panel's own size, a stored size of
// 2 x 4 in shrinks the 3.5 in wide panel into it with a warning line, and each file holds the
// same bytes on the second run, in each image format.
TEST_P(LabelExportPanel, ThePanelImagesTakeTheirSizeAndAreTheSameEveryRun) {
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  SaveExamples();
  SetExportLabelMaker(MakeRecipeExportLabel);
  struct Case {
    bool programSizes;
    const char* type;
  };
  const Case cases[] = {{true, ".png"}, {true, ".bmp"}, {false, ".png"}, {false, ".bmp"}};
  constexpr int kPixelsPerInch = 300;
  context.prefs.HorizontalExportResolution = context.prefs.VerticalExportResolution = kPixelsPerInch;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.programSizes ? "program sizes" : "stored size") << ", " << c.type);
    ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
    QString error;
    for (auto& recipe : data.recipes) {
      auto option = CreateLabelOption(0, 1);
      option->SetBilingual(true);
      option->SetProgramCalculatesLabelSize(c.programSizes);
      option->SetSpacingWidth(3.5);
      recipe->SetLabelOption(std::move(option));
      ASSERT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
    }
    const QString file = dir.filePath(QStringLiteral("Banana bread") + QLatin1String(c.type));
    QByteArray first;
    for (int run = 0; run < 2; ++run) {
      CVardolinDoc doc;
      SetUpExport(doc, ExportRecipeLabelRoundedAnalysis, {10000, 13004});
      search.all = {recipeRows[0]};  // the banana bread
      doc.SetNutritionFactsFolder(dir.path());
      doc.SetNutritionFactsFileType(QString::fromLatin1(c.type));
      QFile::remove(file);
      RunUnattended(doc);
      EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
      const QByteArray bytes = ReadAll(file);
      ASSERT_FALSE(bytes.isEmpty());
      if (run == 0)
        first = bytes;
      else
        EXPECT_TRUE(bytes == first) << "the second run wrote other bytes";
    }
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    if (c.programSizes) {
      // The computed 3.5 in, and the panel's own height, more than the 4 in of a stored size.
      EXPECT_EQ(image.width(), qRound(3.5 * kPixelsPerInch));
      EXPECT_GT(image.height(), 4 * kPixelsPerInch);
      EXPECT_EQ(Log(), QByteArray());
    } else {
      EXPECT_EQ(image.size(), QSize(2 * kPixelsPerInch, 4 * kPixelsPerInch));
      EXPECT_TRUE(
          Log().startsWith("Banana bread : Warning - Nutrition facts panel was written at 57% of its size to "
                           "fit the label size of 2 x 4 in.\r\n"))
          << Log().toStdString();
    }
  }
  SetExportLabelMaker({});
}

// The export writes its panels where it was told to: a panel folder that is missing is made,
// with the folders above it, and the row names the image written there. A folder that cannot be
// made (a file stands in its place) is the folder failure: the row stays, the log says why.
TEST_P(LabelExportPanel, AMissingPanelFolderIsMadeAndOneThatCannotBeIsLogged) {
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  SaveExamples();
  SetExportLabelMaker(MakeRecipeExportLabel);
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  struct Case {
    const char* folder;  // below the test's folder
    bool made;
  };
  for (const Case c : {Case{"panels", true}, Case{"out/new/panels", true}, Case{"file/panels", false}}) {
    SCOPED_TRACE(c.folder);
    const QString folder = dir.filePath(QLatin1String(c.folder));
    const QString image = folder + QStringLiteral("/Banana bread.png");
    CVardolinDoc doc;
    SetUpExport(doc, ExportRecipeLabelRoundedAnalysis, {10000, 13004});
    search.all = {recipeRows[0]};  // the banana bread
    doc.SetNutritionFactsFolder(folder);
    doc.SetNutritionFactsFileType(QStringLiteral(".png"));
    RunUnattended(doc);
    EXPECT_EQ(Output(), ("\"Name\",\"Nutrition Facts Image\"\r\n\"Banana bread\",\"" + image + "\"\r\n").toUtf8());
    EXPECT_EQ(QFileInfo(image).isFile(), c.made);
    EXPECT_EQ(doc.GetErrorLog().HasErrors() != 0, !c.made) << Log().toStdString();
    if (!c.made) {
      EXPECT_EQ(Log(), ("Banana bread : Failed to save nutrition facts panel. Nutrition facts folder does not exist."
                        "Nutrition facts panel was not exported to file: " +
                        image + "\r\n")
                           .toUtf8());
    }
  }
  SetExportLabelMaker({});
}

// A program that installed no panel drawing writes the row and says in the log that the panel
// was not drawn, as for a recipe without a label.
TEST_P(LabelExportPanel, WithoutThePanelDrawingTheRowStaysAndTheLogSaysSo) {
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  SaveExamples();
  SetExportLabelMaker(MakeRecipeExportLabel);
  label::SetPanelImages(nullptr);
  CVardolinDoc doc;
  SetUpExport(doc, ExportRecipeLabelRoundedAnalysis, {10000, 13004});
  search.all = {recipeRows[0]};  // the banana bread
  doc.SetNutritionFactsFolder(dir.path());
  doc.SetNutritionFactsFileType(QStringLiteral(".png"));
  RunUnattended(doc);
  const QString image = dir.filePath(QStringLiteral("Banana bread.png"));
  EXPECT_EQ(Output(), ("\"Name\",\"Nutrition Facts Image\"\r\n\"Banana bread\",\"" + image + "\"\r\n").toUtf8());
  EXPECT_FALSE(QFileInfo::exists(image));
  EXPECT_EQ(Log(), ("Banana bread : Failed to generate nutrition facts panel. Nutrition facts panel was not exported "
                    "to file: " +
                    image + "\r\n")
                       .toUtf8());
  SetExportLabelMaker({});
}

VARDOLIN_DB_TEST_SUITE(LabelExportPanel);
