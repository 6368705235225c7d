#pragma once
// The statement edit dialogs without widgets: one statement edited language by language, saved
// on OK when something was typed. For an item's statement the shared and duplicate checks run
// first (their questions go to the installed IIngredientStatementChoices).
#include <QString>
#include <functional>

#include "food/IngredientStatementInfo.h"

class CISEditPresenter {
 public:
  static constexpr int kAltName = 1239, kText = 1240, kTabs = 1929, kCurrentItem = 1940;
  static constexpr int kAltNameLimit = 60, kTextLimit = 8000;

  // What the dialog's OK ends with: closed (saved, or nothing typed) or kept open (the user
  // cancelled a check, or the save failed and was shown).
  enum class OkResult { Close, Stay };

  // The statement's own save (itemKey -1: a stored statement edited on its own), or the save of
  // an item's statement with the checks (itemKey of the item).
  explicit CISEditPresenter(const CIngredientStatementInfo& statement, int itemKey = -1);

  bool IsForItem() const { return m_itemKey != -1; }
  int GetItemKey() const { return m_itemKey; }
  const CIngredientStatementInfo& GetStatement() const { return m_statement; }
  int GetLanguageShown() const { return m_language; }
  void SetChanged() { m_changed = true; }
  bool IsChanged() const { return m_changed; }

  // Another tab: the texts shown are stored into the language shown first when asked; answers
  // the texts of the new language (never upper-cased).
  void SwitchLanguage(int language, bool store, const QString& altName, const QString& text, QString& newAltName,
                      QString& newText);
  // OK with the texts shown. Messages are shown through the prompt service.
  OkResult Ok(const QString& altName, const QString& text);

 private:
  void Store(const QString& altName, const QString& text);

  CIngredientStatementInfo m_statement;
  // The statement as the editor had it: its save is refused where the stored one differs.
  CIngredientStatementInfo m_loaded;
  int m_itemKey;
  int m_language = 1;
  bool m_changed = false;
};
