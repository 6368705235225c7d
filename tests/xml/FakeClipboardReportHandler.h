#pragma once
// A report handler for the clipboard handlers' tests: a list (a recipe, or a person's diet log),
// the rows the test selects, foods made by key from the test's makers, and a record of what was
// asked of it. Header-only.
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/QuantityMeasure.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "xml/ClipboardReportHandler.h"
#include "xml/PasteConflictChoices.h"

class FakeClipboardReportHandler : public clipboard::IClipboardReportHandler {
 public:
  using FoodMaker = std::function<std::unique_ptr<CBaseFoodInterface>()>;

  // A recipe's grid.
  explicit FakeClipboardReportHandler(CFoodlist& list) : m_list(&list) {}
  // A person's grid: the diet log, lines made as meal foods.
  explicit FakeClipboardReportHandler(CPerson& person) : m_list(person.GetDietLog()), m_person(&person) {}

  void AddFood(int key, FoodMaker maker) { m_foods[key] = std::move(maker); }
  void Select(std::vector<CFoodlistItem*> rows) { m_selected = std::move(rows); }

  int GetSelectedCount() const override { return static_cast<int>(m_selected.size()); }
  CFoodlistItem* GetSelectedItem(int index) const override {
    return index >= 0 && index < GetSelectedCount() ? m_selected[static_cast<size_t>(index)] : nullptr;
  }
  std::unique_ptr<CFoodlistItem> CreateItem(const ObjectKey& key, const CQuantityMeasure& amount, int) override {
    requested.push_back(key);
    amounts.push_back(amount);
    auto found = m_foods.find(key.GetKey());
    if (found == m_foods.end()) return nullptr;
    std::unique_ptr<CFoodlistItem> line;
    if (m_person) {
      CPersonMealItemFactory factory;
      std::unique_ptr<CBaseFoodInterface> made = factory.AllocItem(key);
      line.reset(dynamic_cast<CFoodlistItem*>(made.release()));
    } else {
      line = m_list->AllocItem(key);
    }
    if (!line) return nullptr;
    line->SetFood(found->second());
    line->SetAmount(amount);
    return line;
  }
  bool IsRecordingDrops() const override { return recordingDrops; }
  void RecordDroppedItem(int itemKey) override { dropped.push_back(itemKey); }
  CFoodlist* GetFoodlist() const override { return m_list; }
  CPerson* GetPerson() const override { return m_person; }
  void UpdateViews(int hint) override { updates.push_back(hint); }

  bool recordingDrops = false;
  std::vector<ObjectKey> requested;
  std::vector<CQuantityMeasure> amounts;
  std::vector<int> dropped;
  std::vector<int> updates;

 private:
  CFoodlist* m_list;
  CPerson* m_person = nullptr;
  std::map<int, FoodMaker> m_foods;
  std::vector<CFoodlistItem*> m_selected;
};

// Scripted answers of the replace, merge or add question; Cancel when none is left.
class ScriptedPasteConflictChoices : public clipboard::IPasteConflictChoices {
 public:
  ScriptedPasteConflictChoices() { clipboard::SetPasteConflictChoices(this); }
  ~ScriptedPasteConflictChoices() override { clipboard::SetPasteConflictChoices(nullptr); }
  void Queue(clipboard::PasteConflictChoice choice) { m_script.push_back(choice); }
  clipboard::PasteConflictChoice AskReplaceMergeAdd(const QString& message) override {
    asked.push_back(message);
    if (m_script.empty()) return clipboard::PasteConflictChoice::Cancel;
    const clipboard::PasteConflictChoice choice = m_script.front();
    m_script.pop_front();
    return choice;
  }
  std::vector<QString> asked;

 private:
  std::deque<clipboard::PasteConflictChoice> m_script;
};
