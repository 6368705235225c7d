#pragma once
// CIngredientIngrStmtPage (435 / 13103 "Ingredient Statement"): the alternate name and statement
// text of an ingredient per language, with Edit, Select and Clear
// (IngredientStatementPageController.h). The dialogs save the statement themselves; the page
// gives the item the result.
#include <functional>

#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/IngredientStatementPageController.h"

class CBaseFoodInterface;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

class CIngredientIngrStmtPage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 435, kWizardTemplate = 13103, kBitmap = 377;

  // The dialogs the buttons run; tests script them. Edit: the statement (changed on OK) for
  // the item's key from the first tab; Select: the chosen key for the preselected one.
  struct Dialogs {
    std::function<bool(CIngredientStatementInfo& statement, int itemKey, int firstTab, QWidget* parent)> edit;
    std::function<bool(int preselect, int& chosen, QWidget* parent)> select;
  };

  CIngredientIngrStmtPage(CBaseFoodInterface& item, bool readOnly, bool wizard, bool french, bool spanish,
                          bool upperCase, Dialogs dialogs = {});

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;

  void ShowStatement();
  bool EditStatement();
  bool SelectStatement();
  void OnClear();

  QTabBar* Tabs() const { return m_tabs; }
  QLineEdit* AltNameEdit() const { return m_altName; }
  QPlainTextEdit* TextEdit() const { return m_text; }
  QPushButton* EditButton() const { return m_edit; }
  QPushButton* SelectButton() const { return m_select; }
  QPushButton* ClearButton() const { return m_clear; }

 Q_SIGNALS:
  // The item's statement changed (an embedded sheet marks its document modified).
  void StatementChanged();

 private:
  void Changed();

  CIngredientStatementPageController m_controller;
  bool m_readOnly;
  bool m_french, m_spanish;
  Dialogs m_dialogs;
  QTabBar* m_tabs;
  QLineEdit* m_altName;
  QPlainTextEdit* m_text;
  QPushButton* m_edit;
  QPushButton* m_select;
  QPushButton* m_clear;
};
