#pragma once
// What the recipe window shows and enables, without widgets: the form's recipe texts and the
// sizes of its yield lines, the state of the item commands, and
// whether the Notes and Function Keys panes are wanted. The form, the view and the frame feed
// it the recipe's texts, the grid's selection and the preferences, and apply what it answers.
//
//   RecipeWindowController controller;
//   controller.RefreshHeader(ReadRecipeHeader(recipe), showCost, hasLabels);
//   label->setText(controller.GetServingsText());
//   yieldsLabel->setFixedSize(controller.GetYieldTextSize());
#include <QSize>
#include <QString>
#include <optional>

class CRecipe;

namespace reportdocuments {

// The recipe's texts as the form shows them.
struct RecipeHeaderTexts {
  QString name;
  QString servings;
  QString weight;
  QString cost;
  // One adjustment a line, the lines cut at "\n".
  QString yieldAdjustments;
};

// The texts of the recipe, formatted by the user's display preferences (the name as the
// recipe's own).
RecipeHeaderTexts ReadRecipeHeader(const CRecipe& recipe);

// What the item commands' states depend on.
struct ItemCommandFacts {
  bool inPrintPreview = false;
  // Rows of the grid, and lines of the recipe.
  int rowCount = 0;
  int itemCount = 0;
  int selectedRows = 0;
  // The first selected row stands for a line of the recipe, and that line's food is loaded.
  bool itemSelected = false;
  bool itemLoaded = false;
  // The foodlist handler accepts the selection for Modify.
  bool modifyAccepted = false;
  // The preview and open dialogs are there (their slots are filled).
  bool previewAvailable = false;
  bool openAvailable = false;
};

// What a pane needs at an update.
enum class PaneStep { None, Show, Create, Close };

class RecipeWindowController {
 public:
  // The item commands whose state the window decides.
  enum Command {
    kCommandPreviewItem = 32852,
    kCommandOpenItem = 32853,
    kCommandInsertItem = 32855,
    kCommandDeleteItem = 32856,
    kCommandModifyItem = 32929,
    kCommandAddItem = 32930,
  };
  // The yield lines: each line 13 pixels high in a text 287 wide; the "Recipe Info" box 303 wide,
  // 78 higher than the lines.
  static constexpr int kYieldLineHeight = 13;
  static constexpr int kYieldTextWidth = 287;
  static constexpr int kInfoBoxWidth = 303;
  static constexpr int kInfoBoxBaseHeight = 78;
  // The heights the panes are made with.
  static constexpr int kNotesPaneHeight = 100;
  static constexpr int kFKeysPaneHeight = 70;
  static constexpr const char* kNamePrefix = "Name: ";

  // ---- The form's texts ----
  // The texts of the recipe; the cost only while the cost is shown (cleared otherwise, so the
  // cost shown last never stays behind), the yield lines only with labels. The pane caption
  // becomes the name.
  void RefreshHeader(const RecipeHeaderTexts& texts, bool showCost, bool hasLabels);
  // After the form's first refresh: "Name: " and the name.
  void SetInitialCaption(const QString& name) { m_caption = QLatin1String(kNamePrefix) + name; }
  const QString& GetPaneCaption() const { return m_caption; }
  const QString& GetServingsText() const { return m_servings; }
  const QString& GetWeightText() const { return m_weight; }
  const QString& GetCostText() const { return m_cost; }
  // The non-empty yield lines, each ending with "\n".
  const QString& GetYieldText() const { return m_yields; }
  int GetYieldLineCount() const { return m_yieldLines; }
  QSize GetYieldTextSize() const { return {kYieldTextWidth, kYieldLineHeight * m_yieldLines}; }
  QSize GetInfoBoxSize() const { return {kInfoBoxWidth, kYieldLineHeight * m_yieldLines + kInfoBoxBaseHeight}; }

  // ---- The item commands ----
  // The command's state: disabled in print preview; nullopt where the rule leaves the state as
  // it was (Modify without an item it accepts, and commands the window does not decide).
  static std::optional<bool> GetItemCommandState(int command, const ItemCommandFacts& facts);

  // ---- The panes ----
  // ShowNotes 0 closes the Notes pane; otherwise it is shown, or made at the bottom.
  static PaneStep GetNotesPaneStep(int showNotes, bool exists);
  // The Function Keys pane follows ShowFunctionKeysLegend the same way.
  static PaneStep GetFKeysPaneStep(int showLegend, bool exists);

 private:
  QString m_caption;
  QString m_servings;
  QString m_weight;
  QString m_cost;
  QString m_yields;
  int m_yieldLines = 0;
};

}  // namespace reportdocuments
