#pragma once
// What the export writers ask of the label of a recipe: the rounded amount and %DV texts of a
// nutrient, the serving texts and the country. The label objects sit in a library above this
// one's neighbours, so they offer their label through a maker installed at start-up; an export
// that finds no maker installed works on without a label (its label fields stay empty).
#include <QString>
#include <functional>
#include <memory>

class CLabelInterface;
class CRecipe;

class IExportLabel {
 public:
  virtual ~IExportLabel() = default;
  // The rounded amount and the percent of daily value the label's option gives the nutrient
  // for the amount in the label's first item; both empty when the label shows none.
  virtual void GetNutrientTexts(int nutrientKey, QString& amountText, QString& percentDVText) const = 0;
  // The nutrient's label-rounded amount as a report lists it beside its other numbers, written
  // with these decimals and no-data text where the label prints no amount of it (a vitamin or
  // mineral; CLabelOption::GetListedAmountText); this default gives the label's amount text.
  virtual QString GetListedAmountText(int nutrientKey, int decimals, const QString& noDataText) const {
    QString amountText, percentDVText;
    GetNutrientTexts(nutrientKey, amountText, percentDVText);
    return amountText;
  }
  // The serving text of the label's first item; empty without items.
  virtual QString GetServingText() const = 0;
  // The label option's serving size and servings-per-container texts of a language (1 English,
  // 2 French, 3 Spanish).
  virtual QString GetServingSizeText(int language) const = 0;
  virtual QString GetServingsPerContainerText(int language) const = 0;
  // 0 United States, 1 Canada.
  virtual int GetCountry() const = 0;
  // The label the nutrition facts panel is drawn from; none when the label is no label object.
  virtual CLabelInterface* GetLabelInterface() const { return nullptr; }
};

// The label of a recipe as the program makes it: a label proxy around the recipe, one serving
// of it as its one product; null when the item factory makes no proxy.
std::unique_ptr<IExportLabel> MakeRecipeExportLabel(CRecipe& recipe);

// Makes the label of a recipe (the label proxy around it); null when none can be made. The
// recipe outlives the label.
using ExportLabelMaker = std::function<std::unique_ptr<IExportLabel>(CRecipe& recipe)>;

// Installs the maker (an empty one removes it).
void SetExportLabelMaker(ExportLabelMaker maker);
bool HasExportLabelMaker();
// The label of the recipe through the installed maker; null without a maker or when it made
// none.
std::unique_ptr<IExportLabel> CreateExportLabel(CRecipe& recipe);
