#pragma once
// The logic of "Search and Replace": the item to replace and its replacement (each chosen
// through the recipe-or-ingredient selection), where to replace (Recipe, Person, Both), the
// count, the two confirmations and the replacement. Messages go through the prompt service;
// the database work through the application's search and replace service.
#include <QString>
#include <functional>

#include "app/SearchReplaceService.h"
#include "util/ObjectKey.h"

class SearchCriteria;

class CSearchAndReplacePresenter {
 public:
  // The selection that picks an item: caption, text, criteria, out key; true when one was
  // chosen. The item selection slot by default.
  using ChooseFunction =
      std::function<bool(const QString& caption, const QString& text, const SearchCriteria& criteria, ObjectKey& key)>;

  // mode: the application's search-and-replace mode (1 recipes only, 2 Both preselected).
  explicit CSearchAndReplacePresenter(int mode);

  void SetChooseFunction(ChooseFunction choose) { m_choose = std::move(choose); }

  // Whether the "Replace In" list shows; its selected index (-1 none).
  bool IsReplaceInShown() const { return m_mode != 1; }
  int GetReplaceIn() const { return m_replaceIn; }
  void SetReplaceIn(int index) { m_replaceIn = index; }

  // The criteria of a choice: names, a UPC text the UPC, a whole number the maker's code; the
  // user code (F6) whatever the text.
  static SearchCriteria ChoiceCriteria(const QString& text, bool userCode);
  // Chooses the item to replace (replacement false) or its replacement; true when the group's
  // record changed (its name is then the edit's text).
  bool Choose(bool replacement, const QString& text, bool userCode);
  const searchreplace::ReplaceItem& GetOriginal() const { return m_original; }
  const searchreplace::ReplaceItem& GetReplacement() const { return m_replacement; }
  void SetOriginal(const searchreplace::ReplaceItem& item) { m_original = item; }
  void SetReplacement(const searchreplace::ReplaceItem& item) { m_replacement = item; }

  // OK: true when the dialog closes (replaced, or the last confirmation declined).
  bool Accept();
  // What the replacement's end says: success only where it changed a document (every one may
  // have been opened elsewhere while the user was asked), and what it left out.
  static QString ReplacedText(const searchreplace::ReplaceAnswer& done);

 private:
  int m_mode;
  int m_replaceIn = -1;
  searchreplace::ReplaceItem m_original;
  searchreplace::ReplaceItem m_replacement;
  ChooseFunction m_choose;
};
