#pragma once
// CRecipeHACCPPage (1702 "HACCP"): the recipe's chosen HACCP points as an indented list under
// headings of as many levels of the HACCP tree as the user picks (0 to 5, kept as the user's
// preference), and the Edit HACCP dialog to tick them. The lines fit the list's width as its
// font draws them (RecipeHACCPController.h).
#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/EditHACCPDialog.h"
#include "dialogs/editing/RecipeHACCPController.h"

class CRecipe;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class CRecipeHACCPPage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 1702, kBitmap = 1260, kLevel = 1908, kSpin = 1919, kList = 1239, kEdit = 1197;

  // The dialog the Edit button runs on a copy of the selection: true after OK with the copy
  // changed (tests script it).
  using RunEditDialog = std::function<bool(CSelectedHACCPsList& copy, bool readOnly, QWidget* parent)>;

  CRecipeHACCPPage(CRecipe& recipe, int bitmap, bool readOnly, bool wizard,
                   CRecipeHACCPController::Rebuild rebuild = {}, RunEditDialog runEdit = {});

  void OnInitDialog() override;
  bool OnSetActive() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  void RebuildHACCPText();
  // The Edit button.
  void EditHACCP();
  // A new level from the spin button (clamped to 0 to 5).
  void SetHeadingLevel(int level);

  QSpinBox* LevelSpin() const { return m_level; }
  QPlainTextEdit* ListEdit() const { return m_list; }
  QPushButton* EditButton() const { return m_edit; }

 private:
  CRecipe& m_recipe;
  bool m_readOnly;
  CRecipeHACCPController m_controller;
  RunEditDialog m_runEdit;
  QSpinBox* m_level;
  QPlainTextEdit* m_list;
  QPushButton* m_edit;
};
