// The "Select" dialog's logic without a window or a database: the search each text and key
// calls for, what each dialog kind offers, the buttons after a search, the limit warning, the
// access answers of Open and Delete, and the exported list.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/DocumentDeletion.h"
#include "dialogs/maintenance/HandleSubstitutionPresenter.h"
#include "dialogs/maintenance/MoreSearchPresenter.h"
#include "dialogs/maintenance/SearchAndReplacePresenter.h"
#include "dialogs/maintenance/SelectItemPresenter.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "reference/ReferenceRecords.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

namespace {

// A search that records what it was asked and answers the rows it was given.
struct FakeSearch {
  // Each call adds one entry here and one to texts, so an empty list proves that the search
  // function was not reached.
  std::vector<int> kinds;
  std::vector<QString> texts;
  CProxyBaseFoodList rows;
  // No test here sets this to true, so a limit warning they see comes from the presenter's own
  // count of the rows.
  bool more = false;

  // The function holds a pointer to this object, which must therefore outlive the presenter using
  // it. The rows are copied at each call, so items added after the function was installed turn up
  // in the next search.
  CSelectItemPresenter::SearchFunction Function() {
    return [this](const QString& text, const SearchCriteria& criteria, const CNutrientSearchCriteria*,
                  CProxyBaseFoodList& results, bool& limitReached, QString&) {
      kinds.push_back(criteria.GetSearchKind());
      texts.push_back(text);
      results = rows;
      limitReached = more;
      return true;
    };
  }
  // The default type 1 is an ingredient; the recipe tests pass 2.
  void AddItem(int key, const QString& name, int type = 1, std::vector<CYieldInfo> yields = {}) {
    CProxyBaseFood row;
    row.SetObjectKey(ObjectKey(key, 1, type));
    row.SetName(name);
    for (const auto& y : yields) row.AddYield(y);
    rows.AddUnique(row);
  }
};

class SelectItemPresenterTest : public ::testing::Test {
 protected:
  // The search limit is a program-wide preference that one test lowers to 5, so it is saved here
  // and put back in TearDown.
  void SetUp() override { limit = util::Preferences().GetSearchLimit(); }
  void TearDown() override { util::Preferences().SearchLimit = limit; }
  // Reading the prompts also clears them, so each call returns only what was shown since the last
  // one. A call whose result is ignored simply discards them.
  QStringList Shown() {
    QStringList texts;
    for (const auto& p : prompts.Shown()) texts << p.text;
    prompts.ClearShown();
    return texts;
  }
  // The fake search is installed before the presenter is handed out, so no search can go
  // elsewhere. A presenter kept in a test's local variable is gone before the fixture's search
  // member it refers to.
  std::unique_ptr<CSelectItemPresenter> Make(CSelectItemPresenter::Kind kind, int mask,
                                             const QString& text = QString()) {
    auto presenter = std::make_unique<CSelectItemPresenter>(kind, mask, text);
    presenter->SetSearchFunction(search.Function());
    return presenter;
  }

  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  FakeSearch search;
  int limit = 0;
};

TEST_F(SelectItemPresenterTest, TheTypedTextChoosesTheSearch) {
  const struct {
    const char* text;
    int mask;
    int kind;
  } cases[] = {
      {"12345", SearchMaskIngredient, SearchKindTarqOrUserCode},
      {"123456789012", SearchMaskIngredient, SearchKindUPC},
      {"12*4", SearchMaskIngredient, SearchKindUPC},
      {"12.5", SearchMaskIngredient, SearchKindAny},
      {"abc", SearchMaskIngredient, SearchKindAny},
      {"", SearchMaskIngredient, SearchKindAny},
      // Only ingredient dialogs look numbers up as codes.
      {"12345", SearchMaskRecipe, SearchKindAny},
      {"123456789012", SearchMaskRecipe, SearchKindUPC},
  };
  for (const auto& c : cases) {
    auto presenterOwner = Make(CSelectItemPresenter::Kind::Document, c.mask, QString::fromUtf8(c.text));
    CSelectItemPresenter& presenter = *presenterOwner;
    // DefaultCriteria only decides which search fits the text. Twelve digits or an asterisk among
    // digits mean a UPC, for recipes as well; a shorter number is a code only where ingredients
    // are listed; "12.5" is not made of digits alone and stays a general search.
    EXPECT_EQ(presenter.DefaultCriteria().GetSearchKind(), c.kind) << c.text << " mask " << c.mask;
  }
  // The recipe-or-ingredient dialog lists ingredients when its criteria hold them.
  SearchCriteria both;
  InitSearchCriteria(both, SearchKindNames, SearchMaskIngredient | SearchMaskRecipe);
  // The mask passed is 0, so the two types come from the criteria. Because ingredients are among
  // them, "12345" is looked up as a code, where the recipe-only dialog above treats it as plain
  // text.
  CSelectItemPresenter picker(CSelectItemPresenter::Kind::RecipeOrIngredient, 0, QStringLiteral("12345"), both);
  EXPECT_EQ(picker.GetTypeMasks(), (std::vector<int>{SearchMaskIngredient, SearchMaskRecipe}));
  EXPECT_EQ(picker.DefaultCriteria().GetSearchKind(), SearchKindTarqOrUserCode);
}

TEST_F(SelectItemPresenterTest, EachKindOffersItsKeysButtonsAndLegend) {
  using K = CSelectItemPresenter;
  const QString shortLegend =
      QStringLiteral("F1 - Help             F2 - Preview           F3 - More Search    F8 - Name/Code");
  // The inert list names the function keys that do nothing for that kind and mask. The keys not
  // listed are expected to work.
  const struct {
    K::Kind kind;
    int mask;
    bool more, newButton, multi, codeColumns;
    std::vector<int> inert;
    bool shortLegend;
    const char* open;
  } cases[] = {
      {K::Kind::Document, SearchMaskLabel, false, true, false, false, {K::F3, K::F5, K::F7}, false, "Select"},
      {K::Kind::Document, SearchMaskPerson, true, true, false, false, {K::F4, K::F5, K::F7, K::F11}, true, "Select"},
      {K::Kind::Document, SearchMaskRecipe, true, true, false, true, {K::F5}, false, "Select"},
      {K::Kind::OpenExisting, SearchMaskIngredient, true, false, false, true, {K::F7}, false, "Select"},
      {K::Kind::Delete, SearchMaskRecipe, true, false, true, true, {K::F5}, false, "Delete"},
  };
  for (const auto& c : cases) {
    auto pOwner = Make(c.kind, c.mask);
    CSelectItemPresenter& p = *pOwner;
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(p.IsMoreShown(), c.more);
    EXPECT_EQ(p.ShowNewButton(), c.newButton);
    EXPECT_EQ(p.IsMultiSelect(), c.multi);
    EXPECT_EQ(p.ShowTARQCodeColumn(), c.codeColumns);
    EXPECT_TRUE(p.ShowUserCodeColumn());
    EXPECT_EQ(p.GetLegend() == shortLegend, c.shortLegend);
    EXPECT_EQ(p.GetOpenText(), QString::fromUtf8(c.open));
    // Each key is compared in both directions, so the test fails when a key stops working as well
    // as when an inert one starts to.
    for (int key : {K::F3, K::F4, K::F5, K::F6, K::F7, K::F8, K::F11}) {
      const bool inert = std::find(c.inert.begin(), c.inert.end(), key) != c.inert.end();
      EXPECT_EQ(p.IsKeyInert(key), inert) << "F" << key;
    }
    // An inert key searches nothing.
    search.kinds.clear();
    for (int key : c.inert) {
      if (key == K::F3) continue;
      EXPECT_FALSE(p.OnFunctionKey(key));
    }
    EXPECT_TRUE(search.kinds.empty());
  }
}

TEST_F(SelectItemPresenterTest, CodeSearchesWithLettersAskNothingAndFindNothing) {
  auto pOwner = Make(CSelectItemPresenter::Kind::Document, SearchMaskIngredient, QStringLiteral("12a"));
  CSelectItemPresenter& p = *pOwner;
  // The item is there so that a search would find it. "No Items Found" below can then only come
  // from the text being refused before any search.
  search.AddItem(2000001, QStringLiteral("Flour"));
  // The key counts as handled although "12a" is no code and nothing is searched; true does not
  // mean that rows were found.
  EXPECT_TRUE(p.OnFunctionKey(CSelectItemPresenter::F11));
  EXPECT_TRUE(search.kinds.empty()) << "the database was asked";
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("No Items Found")});
  const auto buttons = p.GetButtons();
  EXPECT_FALSE(buttons.open || buttons.preview || buttons.print || buttons.exportList || buttons.openIsDefault);
  EXPECT_EQ(buttons.countText, QStringLiteral("Total Items = 0"));

  // The same key with a number does search: USDA codes of recipes and ingredients.
  p.SetSearchText(QStringLiteral("1234"));
  EXPECT_TRUE(p.OnFunctionKey(CSelectItemPresenter::F11));
  // The list holds a single kind, which also confirms that the earlier press with letters left no
  // trace.
  EXPECT_EQ(search.kinds, std::vector<int>{SearchKindUSDACode});
}

TEST_F(SelectItemPresenterTest, ButtonsFollowTheRowsFoundAndThePreviewSlot) {
  auto pOwner = Make(CSelectItemPresenter::Kind::Document, SearchMaskRecipe, QStringLiteral("pie"));
  CSelectItemPresenter& p = *pOwner;
  p.OnSearch();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("No Items Found")});
  EXPECT_FALSE(p.GetButtons().open);

  // One item with two yields makes three rows. The count shown to the user must still be 1.
  search.AddItem(2000001, QStringLiteral("Pie"), 2,
                 {CYieldInfo(1, QStringLiteral("Whole")), CYieldInfo(2, QStringLiteral("Slice"))});
  p.OnSearch();
  auto buttons = p.GetButtons();
  EXPECT_TRUE(buttons.open && buttons.preview && buttons.print && buttons.exportList && buttons.openIsDefault);
  EXPECT_EQ(buttons.countText, QStringLiteral("Total Items = 1")) << "a yield row is no further item";

  // Preview depends on two separate switches, whether a preview dialog is installed and whether
  // previewing is allowed, besides rows being found. Turning either off disables it, and Open
  // stays as it was.
  p.SetPreviewAvailable(false);  // no preview dialog installed
  EXPECT_FALSE(p.GetButtons().preview);
  EXPECT_TRUE(p.GetButtons().open);
  p.SetPreviewAvailable(true);
  p.SetPreviewAllowed(false);
  EXPECT_FALSE(p.GetButtons().preview);
}

// Enter in the search box opens once the list shows the rows its text found, and searches
// while the text differs from that search's, before any search, with nothing found, and in the
// delete dialog.
TEST_F(SelectItemPresenterTest, EnterInTheSearchBoxOpensWhatTheListShowsForItsText) {
  auto open = Make(CSelectItemPresenter::Kind::Document, SearchMaskRecipe, QStringLiteral("ban"));
  EXPECT_FALSE(open->EnterInSearchBoxOpens());
  open->OnSearch();
  EXPECT_FALSE(open->EnterInSearchBoxOpens()) << "nothing found";
  // Drops the "No Items Found" message of the empty search.
  Shown();
  search.AddItem(2000001, QStringLiteral("Banana bread"), 2);
  // A recipe list searches by itself at the start, and true says that it did. The text "ban" now
  // counts as the searched one.
  EXPECT_TRUE(open->RunInitialSearch());
  EXPECT_TRUE(open->EnterInSearchBoxOpens());
  open->SetSearchText(QStringLiteral("banana"));
  EXPECT_FALSE(open->EnterInSearchBoxOpens());
  // The decision compares the current text with the searched one rather than noting that something
  // was typed, so restoring the text is enough.
  open->SetSearchText(QStringLiteral("ban"));
  EXPECT_TRUE(open->EnterInSearchBoxOpens()) << "typed back to the searched text";
  open->SetSearchText(QStringLiteral("oat"));
  // A search from More also records its text as the searched one. Without that, Enter would search
  // again instead of opening a row.
  open->RunMoreSearch(SearchCriteria(), QStringLiteral("oat"));
  EXPECT_TRUE(open->EnterInSearchBoxOpens());

  auto remove = Make(CSelectItemPresenter::Kind::Delete, SearchMaskRecipe, QStringLiteral("ban"));
  remove->OnSearch();
  // The rows are there and the button is enabled, so it is the kind of dialog alone that keeps
  // Enter from acting on them. Enter in the search box thus cannot start a deletion.
  EXPECT_TRUE(remove->GetButtons().open);
  EXPECT_FALSE(remove->EnterInSearchBoxOpens());
}

TEST_F(SelectItemPresenterTest, TheLimitWarningCountsItemsNotYieldRows) {
  util::Preferences().SearchLimit = 5;
  const QString warning = QStringLiteral("The search stopped after reaching 5 items.");
  // With the limit at 5 the warning appears from 4 items on. Three items with two yields each fill
  // 9 rows and two items with three yields fill 8, both above the limit, yet neither warns because
  // only items count.
  const struct {
    int items;
    int yieldsEach;
    bool warns;
  } cases[] = {{4, 0, true}, {5, 0, true}, {3, 0, false}, {3, 2, false}, {2, 3, false}};
  for (const auto& c : cases) {
    // The fake search is shared by all cases, so its rows are emptied before the next set is
    // added.
    search.rows.Clear();
    for (int i = 0; i < c.items; ++i) {
      std::vector<CYieldInfo> yields;
      for (int y = 0; y < c.yieldsEach; ++y) yields.emplace_back(y + 2, QStringLiteral("Y"));
      search.AddItem(2000001 + i, QStringLiteral("Item %1").arg(i), 2, yields);
    }
    auto pOwner = Make(CSelectItemPresenter::Kind::Document, SearchMaskRecipe);
    CSelectItemPresenter& p = *pOwner;
    p.OnSearch();
    // Shown also clears the prompts, so a warning from one case cannot be taken for one of the
    // next.
    EXPECT_EQ(Shown().join(QLatin1Char('|')).contains(warning), c.warns) << c.items << " items";
  }
}

TEST_F(SelectItemPresenterTest, OpenAndDeleteAccessByLevel) {
  // Opening needs level 1 and deleting level 2; 0 and -1 permit neither.
  const struct {
    int level;
    bool open;
    bool remove;
  } cases[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(CSelectItemPresenter::AllowsOpen({true, true, c.level}), c.open) << c.level;
    // With the second value false the level is ignored, so even -1 may open.
    EXPECT_TRUE(CSelectItemPresenter::AllowsOpen({true, false, c.level})) << "security off";
    EXPECT_EQ(documentdeletion::AllowsDelete(c.level), c.remove) << c.level;
  }
  // A missing connection outweighs the highest level and security being off alike, since it is
  // checked with level 2.
  EXPECT_FALSE(CSelectItemPresenter::AllowsOpen({false, false, 2})) << "no connection";
}

TEST_F(SelectItemPresenterTest, OpenStopsAtTheFirstRefusedRow) {
  auto pOwner = Make(CSelectItemPresenter::Kind::Delete, SearchMaskRecipe);
  CSelectItemPresenter& p = *pOwner;
  // Security is on, and only the middle item has level 0. The other two have level 2 and would be
  // accepted alone.
  p.SetAccessFunction([](int key) { return itemselection::ItemAccess{true, true, key == 2000002 ? 0 : 2}; });
  for (int k = 2000001; k <= 2000003; ++k) search.AddItem(k, QStringLiteral("R%1").arg(k), 2);
  p.OnSearch();
  const CProxyBaseFoodList& rows = p.Results();
  // The vector gets its full size at once, because pointers to its elements are passed on and
  // growing it later would make them invalid.
  std::vector<CProxyBaseFood> copies(3);
  for (int i = 0; i < 3; ++i) rows.GetAt(i, copies[static_cast<size_t>(i)]);
  // The first row is permitted, but the refusal of the second rejects the whole choice: the
  // selection stays empty and a single message is shown.
  EXPECT_FALSE(p.AcceptRows({&copies[0], &copies[1], &copies[2]}));
  EXPECT_TRUE(p.GetSelection().empty());
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("You do not have access to this item.")});
  EXPECT_TRUE(p.AcceptRows({&copies[2], &copies[0]}));
  ASSERT_EQ(p.GetSelection().size(), 2u);
  // The rows were passed with the third item first, and the selection keeps that order rather than
  // the order of the list.
  EXPECT_EQ(p.GetSelection()[0].GetKey(), 2000003) << "selection order";
}

TEST_F(SelectItemPresenterTest, TheDeleteDialogListsOnlyDeletableItems) {
  auto pOwner = Make(CSelectItemPresenter::Kind::Delete, SearchMaskIngredient, QStringLiteral("x"));
  CSelectItemPresenter& p = *pOwner;
  EXPECT_FALSE(p.IsAutoSearch()) << "ingredient lists wait for a search";
  EXPECT_FALSE(p.RunInitialSearch());
  // The presses should search only among deletable items: Search and F4 give the plain kind, F6
  // the one for user codes. F11 asks nothing while the text is "x" and gives the plain kind once
  // it is "123", which makes four entries from five calls.
  p.OnSearch();
  p.OnFunctionKey(CSelectItemPresenter::F4);
  p.OnFunctionKey(CSelectItemPresenter::F6);
  p.OnFunctionKey(CSelectItemPresenter::F11);
  p.SetSearchText(QStringLiteral("123"));
  p.OnFunctionKey(CSelectItemPresenter::F11);
  // F11 with "x" asked nothing (not a code).
  EXPECT_EQ(search.kinds, (std::vector<int>{SearchKindDeletables, SearchKindDeletables, SearchKindDeletablesUC,
                                            SearchKindDeletables}));
  p.SetSearchText(QStringLiteral("x"));

  // Delete asks first; No deletes nothing; Yes hands the rows over and searches again.
  search.AddItem(2000001, QStringLiteral("Old flour"));
  p.OnSearch();
  CProxyBaseFood row;
  p.Results().GetAt(0, row);
  std::vector<std::vector<CProxyBaseFood>> runs;
  // Stands in for the real deletion: it records the rows it was given and reports one item
  // deleted, the number DeleteRows then returns.
  p.SetDeleteFunction([&](const std::vector<CProxyBaseFood>& chosen) {
    runs.push_back(chosen);
    return 1;
  });
  p.SetAutoSearch(true);
  // No answer has been queued, and the headless prompt then does not confirm. The result is 0 and
  // the delete function is not called.
  EXPECT_EQ(p.DeleteRows({&row}), 0);
  EXPECT_TRUE(runs.empty());
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  // Cleared so that the only search counted below is the one that refreshes the list after the
  // deletion.
  search.kinds.clear();
  EXPECT_EQ(p.DeleteRows({&row}), 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0][0].GetKey(), 2000001);
  EXPECT_EQ(search.kinds, std::vector<int>{SearchKindDeletables});
}

TEST_F(SelectItemPresenterTest, ExportListWritesAHeadingAndEachItemWithItsYields) {
  auto pOwner = Make(CSelectItemPresenter::Kind::Document, SearchMaskRecipe);
  CSelectItemPresenter& p = *pOwner;
  search.AddItem(2000001, QStringLiteral("Pie"), 2,
                 {CYieldInfo(2, QStringLiteral("Slice")), CYieldInfo(3, QStringLiteral("Half"))});
  p.OnSearch();
  const QStringList lines = p.ExportText().split(QStringLiteral("\r\n"));
  // The last line also ends in a line break, so splitting gives an empty fifth part after the
  // heading, the pie and its two yields.
  ASSERT_EQ(lines.size(), 5) << p.ExportText().toStdString();  // heading, three rows, the empty rest
  EXPECT_TRUE(lines[4].isEmpty());
  const int columns = p.Model().columnCount();
  // Columns are separated by tabs, one fewer than there are columns.
  EXPECT_EQ(lines[0].count(QLatin1Char('\t')), columns - 1);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Pie")));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("Slice")));
  EXPECT_TRUE(lines[3].contains(QStringLiteral("Half")));

  QTemporaryDir dir;
  platform::HeadlessFileChoiceService files;
  platform::ScopedFileChoiceService installed(&files);
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  // The path is queued before the export asks for a file, because the headless service has no user
  // to choose one.
  files.QueueAnswer(path);
  ASSERT_TRUE(p.ExportList());
  QFile file(path);
  // Opened without text mode, so the line ends are compared exactly as they were written.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), p.ExportText());
  ASSERT_EQ(files.Shown().size(), 1u);
  EXPECT_EQ(files.Shown()[0].defaultExtension, QStringLiteral("txt"));

  // A folder cannot be written: said, not reported as done.
  files.QueueAnswer(dir.path());
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_FALSE(p.ExportList());
  EXPECT_TRUE(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Could not write data to")));
}

TEST(MoreSearchPresenter, StartsWithNamesAndRemembersTheLastChoicesForTheRun) {
  // The memory is static and shared by all presenters, so it is emptied before the test, which
  // expects the defaults first, and again at the end for the tests that follow.
  CMoreSearchPresenter::Memory() = CMoreSearchPresenter::Remembered();
  CMoreSearchPresenter first(QStringLiteral("salt"), SearchMaskIngredient | SearchMaskRecipe, SearchMaskIngredient);
  EXPECT_EQ(first.GetSearchBy(), 0);
  EXPECT_EQ(first.GetGroupRule(), 0);
  EXPECT_FALSE(first.GetWithin());
  EXPECT_TRUE(first.GetGroups().IsEmpty());
  EXPECT_FALSE(first.IsWithinShown()) << "ingredient dialogs hide the search-within box";
  // The position in this array is the index of the "search by" choice, so the order must match the
  // one the presenter uses.
  const int kinds[] = {SearchKindNames, SearchKindUSDACode, SearchKindTarqCode, SearchKindUserCode};
  for (int index = 0; index < 4; ++index) {
    CMoreSearchPresenter p(QStringLiteral("salt"), SearchMaskRecipe, SearchMaskRecipe);
    EXPECT_TRUE(p.IsWithinShown());
    p.SetSearchBy(index);
    p.SetGroupRule(1);
    p.SetWithin(true);
    CLongVector groups;
    groups.Add(2000418);
    p.SetGroups(groups);
    const SearchCriteria criteria = p.Accept();
    EXPECT_EQ(criteria.GetSearchKind(), kinds[index]);
    EXPECT_EQ(criteria.IsOrSearch(), 1);
    EXPECT_TRUE(criteria.UsesItemSearch());
    // Given an empty text and set to nothing itself, this presenter can have its choices only from
    // the Accept before it. The index changes with every pass, so a value left from an earlier
    // pass would be noticed.
    CMoreSearchPresenter next(QString(), SearchMaskRecipe, SearchMaskRecipe);
    EXPECT_EQ(next.GetSearchBy(), index);
    EXPECT_EQ(next.GetGroupRule(), 1);
    EXPECT_TRUE(next.GetWithin());
    EXPECT_TRUE(next.GetGroups().Contains(2000418));
  }
  CMoreSearchPresenter::Memory() = CMoreSearchPresenter::Remembered();
}

// The end of a replacement says success only where it changed a document: the items counted may
// all have been opened elsewhere while the user was asked.
TEST(SearchAndReplacePresenter, AReplacementThatChangedNothingIsNotCalledASuccess) {
  searchreplace::ReplaceAnswer none;
  // Ok says only that the run did not fail. Which text appears depends on Count: left untouched
  // here it gives the "No document was changed" message, and 3 below gives the success.
  none.Ok = true;
  none.SkippedLocked = 2;
  none.SkippedLockedNames = {QStringLiteral("\"Apple Pie\" (alice (session 4 on box))"),
                             QStringLiteral("\"Stew\" (bob (session 9 on vm))")};
  EXPECT_EQ(CSearchAndReplacePresenter::ReplacedText(none),
            QStringLiteral("No document was changed: every one that was to be is left out.\n\n2 document(s) in use "
                           "are left out: \"Apple Pie\" (alice (session 4 on box)), \"Stew\" (bob (session 9 on vm))."));
  searchreplace::ReplaceAnswer some = none;
  some.Count = 3;
  // The names of the skipped documents are still in the copy, but with the number at 0 they must
  // not be mentioned.
  some.SkippedLocked = 0;
  EXPECT_EQ(CSearchAndReplacePresenter::ReplacedText(some), QStringLiteral("Search and Replace successful!"));
}

TEST(SearchAndReplacePresenter, OkNeedsBothItemsAndAPlaceAndTheChoiceFollowsTheText) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  // A short number means only a TARQ code here, whereas the selection dialog also tries user codes
  // for it. The user code flag takes precedence over what the text looks like: "salt" is a name
  // search without it and a user code search with it.
  const struct {
    const char* text;
    bool userCode;
    int kind;
  } cases[] = {{"123456789012", false, SearchKindUPC}, {"12*", false, SearchKindUPC},
               {"12345", false, SearchKindTarqCode},   {"1.5", false, SearchKindNames},
               {"salt", false, SearchKindNames},       {"salt", true, SearchKindUserCode}};
  for (const auto& c : cases)
    EXPECT_EQ(CSearchAndReplacePresenter::ChoiceCriteria(QString::fromUtf8(c.text), c.userCode).GetSearchKind(), c.kind)
        << c.text;

  CSearchAndReplacePresenter none(0);
  // -1 means that no place has been chosen yet, a state Accept refuses.
  EXPECT_EQ(none.GetReplaceIn(), -1);
  EXPECT_FALSE(none.Accept());
  searchreplace::ReplaceItem salt;
  salt.Key = 2000010;
  salt.Name = QStringLiteral("Salt");
  none.SetOriginal(salt);
  EXPECT_FALSE(none.Accept()) << "no replacement yet";
  // The same item serves as original and replacement. That is enough for the first check, so
  // Accept gets as far as asking for the place.
  none.SetReplacement(salt);
  EXPECT_FALSE(none.Accept()) << "no place chosen";
  // Each of the three refused calls showed one message. The items are checked before the place, so
  // the first two complain about the items and only the third about the place.
  ASSERT_EQ(prompts.Shown().size(), 3u);
  EXPECT_EQ(prompts.Shown()[0].text,
            QStringLiteral("You must select both an original and replacement item before continuing"));
  EXPECT_EQ(prompts.Shown()[0].caption, QStringLiteral("Invalid"));
  EXPECT_EQ(prompts.Shown()[2].text, QStringLiteral("Choose where to replace: Recipe, Person or Both."));

  // Started with 1, the place is fixed at 0 and the choice is hidden. Started with 2, the place is
  // preset to 2.
  EXPECT_EQ(CSearchAndReplacePresenter(1).GetReplaceIn(), 0);
  EXPECT_FALSE(CSearchAndReplacePresenter(1).IsReplaceInShown());
  EXPECT_EQ(CSearchAndReplacePresenter(2).GetReplaceIn(), 2);
}

TEST(HandleSubstitutionPresenter, YesToAllAlwaysAnswersTheSubstituteAndShowsAFailure) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  auto missing = IngredientBuilder(2000050, 1).Name(QStringLiteral("Old salt")).Build();
  auto substitute = IngredientBuilder(2000051, 2).Name(QStringLiteral("Sea salt")).TarqCode(77).Build();
  // Both items are dereferenced when the presenter is built, so the test must stop here if either
  // could not be made.
  ASSERT_TRUE(missing && substitute);
  CHandleSubstitutionPresenter p(*missing, *substitute, 2);
  EXPECT_EQ(p.GetMissingText(), QStringLiteral("Old salt"));
  EXPECT_EQ(p.GetSubstituteText(), QStringLiteral("Sea salt"));
  EXPECT_EQ(p.GetMissingItem().Key, 2000050);
  EXPECT_EQ(p.GetSubstituteItem().Key, 2000051);
  EXPECT_EQ(p.GetSubstituteItem().YieldKey, 2);
  EXPECT_EQ(p.GetSubstituteItem().TarqCode, 77);
  EXPECT_EQ(p.GetSubstituteItem().DataType, 1);
  // The answers are numbers: 1 takes the substitute and 2 does not. Neither call asks anything, as
  // the single prompt counted after YesToAll shows.
  EXPECT_EQ(p.Yes(), 1);
  EXPECT_EQ(p.No(), 2);
  // Declined: nothing replaced, still the substitute this time.
  EXPECT_EQ(p.YesToAll(), 1);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].caption, QStringLiteral("Substitute?"));
  // Accepted without a database: the failure is shown, the answer stays 1.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_EQ(p.YesToAll(), 1);
  // The three prompts are the question that was declined, the question answered with Yes, and the
  // message about the failure.
  ASSERT_EQ(prompts.Shown().size(), 3u);
  EXPECT_TRUE(prompts.Shown()[2].text.startsWith(QStringLiteral("The substitute could not replace \"Old salt\"")));
}

TEST(DocumentDeletionTexts, UsedByListsFiveNamesThenHowManyMore) {
  // Up to five names are listed in full. With 6 the rest is 6 - 5 = 1 and the wording is singular;
  // with 8 it is 3 and plural.
  const struct {
    int count;
    const char* tail;
  } cases[] = {{1, "\tU1\n"}, {5, "\tU5\n"}, {6, "\tU5\n\t...and 1 more item."}, {8, "\tU5\n\t...and 3 more items."}};
  for (const auto& c : cases) {
    QStringList names;
    for (int i = 1; i <= c.count; ++i) names << QStringLiteral("U%1").arg(i);
    const QString text = documentdeletion::UsedByMessage(QStringLiteral("Flour"), c.count, names);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The item \"Flour\" is used by %1 other record(s).\n").arg(c.count)));
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.tail))) << text.toStdString();
    // Each listed name has one tab, and the closing "and more" line adds another: 5 users give 5
    // tabs, 8 give 5 + 1 = 6.
    EXPECT_EQ(text.count(QLatin1Char('\t')), std::min(c.count, 5) + (c.count > 5 ? 1 : 0));
  }
}

}  // namespace
