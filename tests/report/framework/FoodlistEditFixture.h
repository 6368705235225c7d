#pragma once
// A recipe document for the foodlist editing tests: the recipe "Soup" holds Water, the nested
// recipe Stock (which holds Salt) and Carrot. A grid view refills its rows from the recipe on
// every update (one row per line, keyed by the line's item key; lines of a nested list as
// child rows). The application's item services are a small store of foods by key, and the item
// dialogs are scripted slots that record what they were asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/BaseFoodDocument.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "food/TestMeasures.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportSection.h"
#include "support/ItemBuilders.h"
#include "util/SearchCriteria.h"
#include "windowbase/ItemDialogs.h"

namespace foodlistedit {

using reportframework::ReportModel;
using reportframework::ReportRecord;

enum Keys {
  kSoup = 2000100,
  kStock = 2000200,
  kWater = 2000001,
  kSalt = 2000002,
  kCarrot = 2000003,
  kOnion = 2000004,
  kSecret = 2000005,  // stored, but the user may not read it
};

inline std::unique_ptr<CIngredient> Ingredient(int key, const QString& name) {
  return IngredientBuilder(key).Name(name).Basis(100).Build();
}

inline std::unique_ptr<CRecipe> Stock() {
  return RecipeBuilder(kStock)
      .Name(QStringLiteral("Stock"))
      .Item(Ingredient(kSalt, QStringLiteral("Salt")), 10, testMeasures::Gram)
      .Build();
}

// Fills a model from a list: the line's name (its item key as the row key) and its grams, nested
// lines as children.
inline void FillRows(ReportModel& model, const CFoodlist& list, ReportRecord* parent = nullptr) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const CFoodlistItem* line = list.GetItem(i);
    ReportRecord* row = parent ? parent->AddChild(std::make_unique<ReportRecord>()) : model.AddRecord();
    row->AddItem(line->GetName(0))->SetItemData(line->GetItemKey());
    row->AddItem(QStringLiteral("%1 g").arg(line->GetAmountQuantity().GetValue()));
    if (const CFoodlist* inner = line->GetFoodlist()) FillRows(model, *inner, row);
  }
}

inline std::unique_ptr<CRecipe> Soup() {
  return RecipeBuilder(kSoup)
      .Name(QStringLiteral("Soup"))
      .Servings(4)
      .Item(Ingredient(kWater, QStringLiteral("Water")), 500, testMeasures::Gram)
      .Item(Stock(), 250, testMeasures::Gram)
      .Item(Ingredient(kCarrot, QStringLiteral("Carrot")), 80, testMeasures::Gram)
      .Build();
}

// The recipe document: it owns the recipe.
class RecipeDocument : public CBaseFoodDocument {
 public:
  explicit RecipeDocument(std::unique_ptr<CRecipe> item = Soup()) : CBaseFoodDocument(nullptr) {
    recipe = item.get();
    SetBaseFood(std::move(item));
  }
  int GetDocumentType() const override { return ObjRecipe; }
  CRecipe* recipe = nullptr;
};

// A person document: it owns the person, whose diet log its grid shows.
class PersonDocument : public CBaseFoodDocument {
 public:
  explicit PersonDocument(std::unique_ptr<CPerson> item) : CBaseFoodDocument(nullptr) {
    person = item.get();
    SetBaseFood(std::move(item));
  }
  int GetDocumentType() const override { return ObjPerson; }
  CPerson* person = nullptr;
};

// The document's grid: refilled from its list on every update.
class GridView : public IDocumentView {
 public:
  GridView(RecipeDocument& document, ReportModel& model) : GridView(document, model, *document.recipe) {}
  GridView(CBaseFoodDocument& document, ReportModel& model, const CFoodlist& list)
      : m_document(document), m_model(model), m_list(list) {
    m_model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Item Name"), 192));
    m_model.AddColumn(std::make_unique<reportframework::ReportColumn>(1, QStringLiteral("Quantity"), 70));
    m_model.SetTreeColumn(0);
    m_model.SetMultipleSelection(true);
    Refill();
    m_document.AddView(this);
  }
  ~GridView() override { m_document.RemoveView(this); }
  void OnDocumentUpdate(IDocumentView*, int hint) override {
    hints.push_back(hint);
    Refill();
  }
  void CloseDocumentFrame() override {}
  void Refill() {
    m_model.RemoveAllRecords();
    FillRows(m_model, m_list);
    m_model.Populate();
  }
  std::vector<int> hints;

 private:
  CBaseFoodDocument& m_document;
  ReportModel& m_model;
  const CFoodlist& m_list;
};

class Adaptor : public CReportDocumentHandler {};

class RecipeHandler : public CFoodlistDocumentReportHandler {
 public:
  explicit RecipeHandler(reportframework::FoodlistEditServices services)
      : CFoodlistDocumentReportHandler(nullptr, std::move(services)) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int) override { return nullptr; }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override { return nullptr; }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }
  CFoodlist* GetFoodlist() override {
    auto* document = dynamic_cast<RecipeDocument*>(adaptor.GetDocument());
    return document ? document->recipe : nullptr;
  }
  CReportFoodlistDocumentHandler* GetFoodlistDocumentHandler() override { return nullptr; }
  CFoodlistItemFactory* GetItemFactory() override { return &factory; }

  Adaptor adaptor;
  CRecipeItemFactory factory;
};

// The handler of a person's diet log: new lines are foods of meals, filed by the diet log into
// the day and meal their keys name.
class DietLogHandler : public CFoodlistDocumentReportHandler {
 public:
  explicit DietLogHandler(reportframework::FoodlistEditServices services)
      : CFoodlistDocumentReportHandler(nullptr, std::move(services)) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  std::unique_ptr<CReportSection> CreateSection(int) override { return nullptr; }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override { return nullptr; }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }
  CPerson* GetPerson() const override {
    auto* document = dynamic_cast<PersonDocument*>(adaptor.GetDocument());
    return document ? document->person : nullptr;
  }
  CFoodlist* GetFoodlist() override { return GetPerson() ? GetPerson()->GetDietLog() : nullptr; }
  const CFoodlist* GetDialogFoodlist() override { return GetFoodlist(); }
  CReportFoodlistDocumentHandler* GetFoodlistDocumentHandler() override { return nullptr; }
  CFoodlistItemFactory* GetItemFactory() override { return &factory; }

  Adaptor adaptor;
  CPersonMealItemFactory factory;
};

// The foods the fake application knows, and what it was asked.
struct FoodStore {
  std::map<int, std::function<std::unique_ptr<CBaseFoodInterface>()>> foods;
  std::set<int> unreadable;
  QStringList loads;  // "key:quantity" per line made
  QStringList accessChecks;
  int substituteFor = 0, substitute = 0;

  FoodStore() {
    Add(kWater, QStringLiteral("Water"));
    Add(kSalt, QStringLiteral("Salt"));
    Add(kCarrot, QStringLiteral("Carrot"));
    Add(kOnion, QStringLiteral("Onion"));
    Add(kSecret, QStringLiteral("Secret"));
    unreadable.insert(kSecret);
    foods[kStock] = [] { return Stock(); };
  }
  void Add(int key, const QString& name) {
    foods[key] = [key, name] { return Ingredient(key, name); };
  }

  reportframework::FoodlistEditServices Services() {
    reportframework::FoodlistEditServices services;
    services.CreateItem = [this](const ObjectKey& key, const CQuantityMeasure& amount,
                                 CFoodlistItemFactory& factory) -> std::unique_ptr<CFoodlistItem> {
      const auto found = foods.find(key.GetKey());
      if (found == foods.end()) return nullptr;
      std::unique_ptr<CBaseFoodInterface> made = factory.AllocItem(key);
      auto* line = dynamic_cast<CFoodlistItem*>(made.get());
      if (!line) return nullptr;
      (void)made.release();
      std::unique_ptr<CFoodlistItem> item(line);
      item->SetFood(found->second());
      item->SetAmountQuantity(amount.GetQuantity());
      item->SetAmountMeasureKey(amount.GetMeasureKey());
      loads << QStringLiteral("%1:%2").arg(key.GetKey()).arg(amount.GetQuantity());
      return item;
    };
    services.MayReadItem = [this](const ObjectKey& key) {
      accessChecks << QString::number(key.GetKey());
      return foods.count(key.GetKey()) && !unreadable.count(key.GetKey());
    };
    // The application's judge of a pasted key and type: a food of another type is refused.
    services.JudgeFood = [this](const ObjectKey& key, QString& refusal) {
      const auto found = foods.find(key.GetKey());
      if (found == foods.end()) return true;
      const std::unique_ptr<CBaseFoodInterface> food = found->second();
      if (food->GetObjectType() == key.GetType()) return true;
      refusal = QStringLiteral("%1 is not of type %2.").arg(food->GetName()).arg(key.GetType());
      return false;
    };
    services.LoadRecipe = [this](const ObjectKey& key) -> std::unique_ptr<CRecipe> {
      const auto found = foods.find(key.GetKey());
      if (found == foods.end()) return nullptr;
      std::unique_ptr<CBaseFoodInterface> made = found->second();
      auto* recipe = dynamic_cast<CRecipe*>(made.get());
      if (!recipe) return nullptr;
      (void)made.release();
      return std::unique_ptr<CRecipe>(recipe);
    };
    services.FindSubstitute = [this](int missing) { return missing == substituteFor ? substitute : 0; };
    return services;
  }
};

// The item dialogs' slots, scripted: each selection takes the next key (none left: cancelled),
// each modify dialog the next answer (none left: OK). Installed for the fixture's life.
struct ScriptedDialogs {
  std::deque<int> selections;
  std::deque<bool> modifyAnswers;
  std::vector<int> searchKinds;
  QStringList captions;
  QStringList modifyInstructions;
  std::vector<const CFoodlistItem*> modified;
  QStringList opened, previewed;
  std::function<void(CFoodlistItem&)> onModify;
  // Each "Substitute Found" question takes the next answer (none left: 2, keep the missing
  // food) and is recorded as "missing key>substitute key:list type".
  std::deque<int> substitutionAnswers;
  QStringList substitutions;

  ScriptedDialogs() : m_saved(windowbase::GetItemDialogs()) {
    auto& dialogs = windowbase::GetItemDialogs();
    dialogs = windowbase::ItemDialogs();
    dialogs.SelectItem = [this](const QString& caption, const QString&, int, const SearchCriteria& criteria,
                                ObjectKey& key) {
      captions << caption;
      searchKinds.push_back(criteria.GetSearchKind());
      if (selections.empty()) return false;
      const int next = selections.front();
      selections.pop_front();
      key = ObjectKey(next, 1, next == kStock || next == kSoup ? ObjRecipe : ObjIngredient);
      return true;
    };
    dialogs.ModifyFoodlistItem = [this](CFoodlistItem& line, const CFoodlist*, const QString& instruction) {
      modified.push_back(&line);
      modifyInstructions << instruction;
      const bool ok = modifyAnswers.empty() ? true : modifyAnswers.front();
      if (!modifyAnswers.empty()) modifyAnswers.pop_front();
      if (ok && onModify) onModify(line);
      return ok;
    };
    dialogs.HandleSubstitution = [this](CBaseFoodInterface* missing, CBaseFoodInterface* substitute, int type,
                                        QWidget*) {
      substitutions << QStringLiteral("%1>%2:%3").arg(missing->GetKey()).arg(substitute->GetKey()).arg(type);
      const int answer = substitutionAnswers.empty() ? 2 : substitutionAnswers.front();
      if (!substitutionAnswers.empty()) substitutionAnswers.pop_front();
      return answer;
    };
    dialogs.OpenItemByKey = [this](const ObjectKey& key) {
      opened << QString::number(key.GetKey());
      return true;
    };
    dialogs.PreviewItem = [this](const ObjectKey& key, QWidget*) { previewed << QString::number(key.GetKey()); };
  }
  ~ScriptedDialogs() { windowbase::GetItemDialogs() = m_saved; }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

 private:
  windowbase::ItemDialogs m_saved;
};

// Everything together; the measure list of the food tests is loaded meanwhile.
struct RecipeEditing {
  RecipeEditing() : prompts(nullptr), promptScope(&prompts) {
    testMeasures::Fill();
    document = std::make_unique<RecipeDocument>();
    view = std::make_unique<GridView>(*document, grid);
    handler = std::make_unique<RecipeHandler>(store.Services());
    handler->Initialize(document.get());
    handler->SetGrid(&grid);
  }
  ~RecipeEditing() {
    view.reset();
    ClearMeasureInfoList();
  }

  CRecipe& Recipe() { return *document->recipe; }
  // The names of the recipe's lines, nested ones in brackets.
  QString Lines() const {
    QStringList names;
    const CRecipe& recipe = *document->recipe;
    for (int i = 0; i < recipe.GetItemCount(); ++i) {
      QString name = recipe.GetItem(i)->GetName(0);
      if (const CFoodlist* inner = recipe.GetItem(i)->GetFoodlist()) {
        QStringList inside;
        for (int j = 0; j < inner->GetItemCount(); ++j) inside << inner->GetItem(j)->GetName(0);
        name += QStringLiteral("[%1]").arg(inside.join(QLatin1Char(',')));
      }
      names << name;
    }
    return names.join(QLatin1Char(' '));
  }
  CFoodlistItem* Line(int index) { return document->recipe->GetItem(index); }
  // The salt of the stock, wherever the stock's line stands.
  CFoodlistItem* NestedSalt() {
    int index = 0;
    return document->recipe->FindItemByFoodKey(kStock, index, false)->GetFoodlist()->GetItem(0);
  }
  ReportRecord* Row(int key) { return handler->FindRowByKey(grid, key); }
  // Selects the rows of the lines' item keys (nested rows made visible first).
  void Select(std::initializer_list<const CFoodlistItem*> lines) {
    grid.ExpandAll(true);
    grid.ClearSelection();
    for (const CFoodlistItem* line : lines) grid.SelectRecord(Row(line->GetItemKey()), false);
  }
  QStringList SelectedNames() {
    QStringList names;
    for (ReportRecord* row : grid.GetSelectedRecords()) names << row->GetItem(0)->GetCaption();
    return names;
  }
  QStringList PromptTexts() const {
    QStringList texts;
    for (const auto& shown : prompts.Shown()) texts << shown.text;
    return texts;
  }

  platform::HeadlessPromptService prompts;
  platform::ScopedPromptService promptScope;
  ScriptedDialogs dialogs;
  FoodStore store;
  ReportModel grid;
  std::unique_ptr<RecipeDocument> document;
  std::unique_ptr<GridView> view;
  std::unique_ptr<RecipeHandler> handler;
};

}  // namespace foodlistedit
