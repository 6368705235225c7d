#pragma once
// CISEdit (430 "Edit Ingredient Statement"): one statement's alternate name and text per
// language, saved on OK when something was typed (ISEditPresenter.h). For an item's statement
// (CISEditIngredient) the shared and duplicate checks run before the save.
#include "dialogs/editing/ISEditPresenter.h"
#include "windowbase/TARQDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QTabBar;

class CISEdit : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 430;

  // itemKey -1: a stored statement on its own; french and spanish: the languages shown.
  CISEdit(const CIngredientStatementInfo& statement, int firstTab, bool french, bool spanish, QWidget* parent = nullptr,
          int itemKey = -1);

  const CIngredientStatementInfo& GetStatement() const { return m_presenter.GetStatement(); }
  const CISEditPresenter& Presenter() const { return m_presenter; }
  QTabBar* Tabs() const { return m_tabs; }
  QLineEdit* AltNameEdit() const { return m_altName; }
  QPlainTextEdit* TextEdit() const { return m_text; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  void SwitchLanguage(bool store);

  CISEditPresenter m_presenter;
  int m_firstTab;
  QTabBar* m_tabs;
  QLineEdit* m_altName;
  QPlainTextEdit* m_text;
  bool m_loading = false;
};
