#pragma once
// The read-only previews of an ingredient, a recipe and a person: the editors' pages in a tree
// sheet inside a dialog with one Close button. The previewed item stays the caller's and keeps
// its values. F1 shows the help of the page that is shown.
#include <QDialog>

class CBaseFoodInterface;
class CBaseFoodPropertySheet;
class CPerson;
class CRecipe;

class CBaseFoodPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  CBaseFoodPropertySheet& Sheet() const { return *m_sheet; }

 protected:
  explicit CBaseFoodPreviewDialog(QWidget* parent);
  // Places the sheet above the Close button (the dialog owns it from then on).
  void SetSheet(CBaseFoodPropertySheet* sheet);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPageHelp();

  CBaseFoodPropertySheet* m_sheet = nullptr;
};

// "Ingredient Preview: <name>": the ingredient editor's pages, read-only.
class CPreviewIngredientDialog : public CBaseFoodPreviewDialog {
  Q_OBJECT
 public:
  CPreviewIngredientDialog(CBaseFoodInterface& ingredient, QWidget* parent = nullptr);
};

// "Preview Recipe": the recipe and its items first, then the ingredient editor's pages after
// its first, read-only; it opens on the recipe.
class CPreviewRecipeAsIngredientDialog : public CBaseFoodPreviewDialog {
  Q_OBJECT
 public:
  CPreviewRecipeAsIngredientDialog(CRecipe& recipe, QWidget* parent = nullptr);
};

// "Person Preview": the eight person pages, read-only, the audits whatever the audit trail.
class CPersonPreviewDialog : public CBaseFoodPreviewDialog {
  Q_OBJECT
 public:
  CPersonPreviewDialog(CPerson& person, QWidget* parent = nullptr);
};

namespace editing {

// Fills the PreviewItem slot: loads the item of the key and shows its preview.
void InstallPreviews();

}  // namespace editing
