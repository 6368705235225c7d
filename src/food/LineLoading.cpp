/*
 * Finds the one food a line refers to, and finds which stored lines would lose their weight if an
 * item were replaced. NameLineFood reads each column through ReadColumn, which takes the stored
 * foods from TextFoods and adds those of the file being read; the columns are then judged against
 * each other, the type and the yield. JudgeKeyedLineFood sends a lone key down the same path.
 * LinesTheReplacementDrops puts each stored use of an item to WeighsLineAt. A failed read and a
 * refused line stay apart: the first returns 1 with errorText filled, the second returns 0 with
 * the reason in Refusal or in the sentences.
 */
#include "food/LineLoading.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "database/PersistBaseFood.h"
#include "database/PersistItemsUsed.h"
#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/KeyText.h"
#include "util/ObjectKey.h"

// The yield has to be selected on the item before its measures can be asked about, so the work is
// done on a clone and the caller's item keeps the yield it had. No clone means no.
bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey) {
  std::unique_ptr<CBaseFoodInterface> copy = item.Clone();
  if (!copy) return false;
  copy->SetYieldKey(yieldKey);
  // Selecting a yield key does not prove that the item has it; the property lookup does. It comes
  // before the measure test, so a line without a measure still needs its yield.
  if (!copy->GetProperty(yieldKey)) return false;
  // A line that names no measure is weighed by none: its yield is all there is to keep.
  if (measureKey <= 0) return true;
  const CMeasureInfo measure = GetMeasureInfo(measureKey);
  if (!copy->IsMeasureAllowed(measure)) return false;
  // Asks for the weight of one unit of the measure. Only a negative answer counts as no weight: a
  // measure that weighs 0 passes.
  CNutrientFormatOption request(1.0, measureKey, CNutrientFormatOption::kPlain,
                                CNutrientFormatOption::kStoredElseComputed);
  return copy->GetWeight(request) >= 0.0;
}

// Sentences are appended to the caller's list, which is not cleared here, so several replacements
// can be gathered in one list. When the lines cannot be read the list is left as it was, and an
// unchanged list means "nothing dropped" only together with the result 0.
int LinesTheReplacementDrops(const daxLayer::ConnectionPtr& conn, int replacedKey, const CBaseFoodInterface& replacement,
                             const QString& source, QStringList& sentences, QString& errorText) {
  std::vector<CPersist::ItemLineUse> uses;
  if (CPersist::GetLinesUsingItem(conn, replacedKey, uses, errorText) != 0) return 1;
  // Lines point at the old key. Under another key the weighing test is skipped and each use is
  // reported, however well the replacement would weigh it.
  const bool sameKey = replacement.GetKey() == replacedKey;
  for (const CPersist::ItemLineUse& use : uses) {
    if (sameKey && WeighsLineAt(replacement, use.YieldKey, use.MeasureKey)) continue;
    const QString holder =
        use.HolderName.isEmpty() ? QStringLiteral("The item of the key %1").arg(use.HolderKey) : use.HolderName;
    const QString yieldName = GetYieldInfo(use.YieldKey).GetName();
    const QString yield =
        yieldName.isEmpty() ? QString::number(use.YieldKey) : QStringLiteral("%1 (%2)").arg(use.YieldKey).arg(yieldName);
    // The names go in through one arg call with several arguments, which fills all places in a
    // single pass. With chained calls, an item named "Mix %2" would have its own "%2" filled by
    // the next argument.
    sentences << (sameKey ? QStringLiteral("Error: %1 uses %2 at the yield %3 by the measure \"%4\", which %5 does "
                                           "not have.")
                                .arg(holder, replacement.GetName(), yield, GetMeasureInfo(use.MeasureKey).GetName(),
                                     source)
                          : QStringLiteral("Error: %1 uses %2, and %3 would be stored under a key of its own, "
                                           "leaving that line counting nothing.")
                                .arg(holder, replacement.GetName(), source));
  }
  return 0;
}

QString ReplacementRefusedText(const CBaseFoodInterface& replacement, const QString& source) {
  const QString update =
      replacement.GetObjectType() == ObjRecipe ? QStringLiteral("a Recipe Update") : QStringLiteral("an Ingredient Update");
  return QStringLiteral("%1: not replaced: items use it at a yield or by a measure %2 does not have. An Update keeps "
                        "the item's yields and measures: change it with %3.")
      .arg(replacement.GetName(), source, update);
}

// Compares the end of the name with each named yield of the reference list and takes the first
// that fits, without regard to case. With a yield named "Cooked" the suffix is " (Cooked)", 9
// characters; "Rice (cooked)" has 13, so the stem is the first 4, "Rice".
int NamedYield(const QString& name, QString& stem) {
  stem.clear();
  for (int i = 0; i < GetYieldCount(); ++i) {
    const CYieldInfo yield = GetYieldInfoAt(i);
    // Key 1 is the yield a line has when nothing names another, so it is no further yield. A yield
    // without a name would give the suffix " ()" and is passed over too.
    if (yield.GetKey() <= 1 || yield.GetName().isEmpty()) continue;
    const QString suffix = QStringLiteral(" (") + yield.GetName() + QLatin1Char(')');
    // A text no longer than the suffix has nothing left for a stem and does not match.
    if (name.size() <= suffix.size() || !name.endsWith(suffix, Qt::CaseInsensitive)) continue;
    stem = name.left(name.size() - suffix.size()).trimmed();
    return yield.GetKey();
  }
  return 0;
}

// The maps hold positions in Foods, not pointers, so they stay right when the vector grows. The
// name is kept as it would be stored, while the maps use the folded form; Find must fold its text
// in the same way or it would miss. An empty name, an empty user code and a maker's code of 0 or
// below get no map entry, so foods without one are not found together by it.
void LineFoodFileFoods::Add(int key, int objectType, const QString& name, const QString& userCode, int makersCode) {
  const size_t at = Foods.size();
  Foods.push_back({key, objectType, CPersist::StoredItemText(name)});
  ByKey.emplace(key, at);
  if (!Foods.back().Name.isEmpty()) ByName.emplace(CPersist::FoldedItemText(name), at);
  if (!CPersist::StoredItemText(userCode).isEmpty()) ByUserCode.emplace(CPersist::FoldedItemText(userCode), at);
  if (makersCode > 0) ByMakersCode.emplace(makersCode, at);
}

// Adds to found and does not clear it. TextFoods passes the stored foods in first, so a key that
// is both stored and in the file stays listed once, with the type of the stored food.
void LineFoodFileFoods::Find(CPersist::ItemLookupKind kind, const QString& text,
                             std::vector<CPersist::FoundItem>& found) const {
  const auto add = [&](auto range) {
    for (auto it = range.first; it != range.second; ++it) {
      const FileFood& food = Foods[it->second];
      // Compares keys alone. Without this test a food known from both places would count as two,
      // and a column that names it alone would look ambiguous.
      if (std::none_of(found.begin(), found.end(), [&](const CPersist::FoundItem& f) { return f.Key == food.Key; }))
        found.push_back({food.Key, food.ObjectType});
    }
  };
  switch (kind) {
    case CPersist::ItemLookupKind::PrimaryKey:
    case CPersist::ItemLookupKind::TarqCode: {
      int number = 0;
      // Text that is no whole number, or a number of 0 or below, finds nothing and is no error.
      // ByKey holds whatever key Add was given, so this test is what keeps such keys from being
      // found.
      if (!ReadWholeNumberText(text, number) || number <= 0) return;
      add(kind == CPersist::ItemLookupKind::PrimaryKey ? ByKey.equal_range(number) : ByMakersCode.equal_range(number));
      return;
    }
    case CPersist::ItemLookupKind::UserCode:
      add(ByUserCode.equal_range(CPersist::FoldedItemText(text)));
      return;
    case CPersist::ItemLookupKind::Name:
      add(ByName.equal_range(CPersist::FoldedItemText(text)));
      return;
  }
}

QString LineFoodFileFoods::NameOf(int key) const {
  const auto it = ByKey.find(key);
  return it == ByKey.end() ? QString() : Foods[it->second].Name;
}

namespace {

// Gives "3 (Cooked)" for a named yield and "3" for one without a name, so a refusal can still
// point at it.
QString LineYieldText(int yieldKey) {
  const QString name = GetYieldInfo(yieldKey).GetName();
  return name.isEmpty() ? QString::number(yieldKey) : QStringLiteral("%1 (%2)").arg(yieldKey).arg(name);
}

// Anything but a recipe reads as an ingredient, which fits the two types that TextFoods asks for.
QString FoodTypeText(int type) { return type == ObjRecipe ? QStringLiteral("a recipe") : QStringLiteral("an ingredient"); }

// The foods a column's text names: the stored ingredients and recipes it finds, then the file's
// foods beside them (several where it names more than one); a maker's code of 0 or below, as the
// exports write a food without one, names none. At most limit stored ones: a column that names
// that many may name more.
constexpr int kEnoughFoods = 20;
int TextFoods(const daxLayer::ConnectionPtr& conn, const LineFoodNaming& naming, CPersist::ItemLookupKind kind,
              const QString& text, std::vector<CPersist::FoundItem>& foods, QString& errorText, int limit) {
  foods.clear();
  if (text.trimmed().isEmpty()) return 0;
  // Settled before the database is asked: a number that can name no food costs no query and leaves
  // the column naming nothing.
  if (kind == CPersist::ItemLookupKind::TarqCode || kind == CPersist::ItemLookupKind::PrimaryKey) {
    int number = 0;
    if (!ReadWholeNumberText(text, number) || number <= 0) return 0;
  }
  // The stored foods have to come first, as Find skips the keys already listed. The limit holds
  // for this lookup alone; the file's foods come on top of it, so the list can be longer than the
  // limit.
  if (CPersist::FindItemsByKey(conn, kind, text, {ObjIngredient, ObjRecipe}, limit, foods, errorText) != 0) return 1;
  if (naming.FileFoods) naming.FileFoods->Find(kind, text, foods);
  return 0;
}

// A column's foods, and the yield a name gives each food it names as "<name> (<yield's name>)" (a
// food it names whole is absent there).
struct ColumnRead {
  // The place in naming.Columns, kept so that the same column can be read again and quoted in a
  // refusal.
  int column = -1;
  std::vector<CPersist::FoundItem> foods;
  std::map<int, int> nameYields;
  bool Holds(int key) const {
    return std::any_of(foods.begin(), foods.end(), [&](const CPersist::FoundItem& f) { return f.Key == key; });
  }
};

// Reads the column: its text whole, and a name also as the name of a line of a further yield.
int ReadColumn(const daxLayer::ConnectionPtr& conn, const LineFoodNaming& naming, int c, int limit, ColumnRead& read,
               QString& errorText) {
  const LineFoodColumn& column = naming.Columns[static_cast<size_t>(c)];
  // Clears what an earlier read left, as a second read of a column goes into the same object. The
  // column number comes in by value, so it survives this even when the caller passes the object's
  // own number.
  read = ColumnRead();
  read.column = c;
  if (TextFoods(conn, naming, column.Kind, column.Text, read.foods, errorText, limit) != 0) return 1;
  if (column.Kind == CPersist::ItemLookupKind::Name) {
    QString stem;
    // For "Rice (Cooked)" this looks up "Rice" as well. If a food is really called "Rice (Cooked)"
    // and another "Rice", the column names both, and the other columns have to tell which.
    const int yield = NamedYield(column.Text.trimmed(), stem);
    std::vector<CPersist::FoundItem> stemFoods;
    if (yield > 0 && TextFoods(conn, naming, column.Kind, stem, stemFoods, errorText, limit) != 0) return 1;
    for (const CPersist::FoundItem& food : stemFoods) {
      // A food already found by its whole name gets no yield from the name: the bracketed part
      // belongs to what it is called.
      if (read.Holds(food.Key)) continue;
      read.foods.push_back(food);
      read.nameYields[food.Key] = yield;
    }
  }
  // A column of several foods is narrowed by the type given; where none is of it, the column
  // names them all, and the line is refused with them.
  if (read.foods.size() > 1 && naming.GivenType > 0 &&
      std::any_of(read.foods.begin(), read.foods.end(),
                  [&](const CPersist::FoundItem& f) { return f.ObjectType == naming.GivenType; }))
    std::erase_if(read.foods, [&](const CPersist::FoundItem& f) { return f.ObjectType != naming.GivenType; });
  return 0;
}

}  // namespace

// Works in stages: read the columns, settle on one food, then check the type and the yield against
// it. A refusal while settling the food leaves found.Food at key -1; a refusal over type or yield
// comes after the food is set. Callers should therefore ask Found(), which looks at both, and not
// the key alone.
int NameLineFood(const daxLayer::ConnectionPtr& conn, const LineFoodNaming& naming, LineFoodFound& found,
                 QString& errorText) {
  found = LineFoodFound();
  std::vector<ColumnRead> named;
  for (int c = 0; c < static_cast<int>(naming.Columns.size()); ++c) {
    ColumnRead read;
    if (ReadColumn(conn, naming, c, kEnoughFoods, read, errorText) != 0) return 1;
    // Columns that name no food are dropped here and have no say later: an unknown user code
    // beside a known key does not refuse the line.
    if (!read.foods.empty()) named.push_back(std::move(read));
  }
  if (named.empty()) return 0;  // no column names a food
  // A column that names as many foods as were looked for may name more: read whole.
  const auto readWhole = [&](ColumnRead& n) {
    if (n.foods.size() < static_cast<size_t>(kEnoughFoods)) return 0;
    return ReadColumn(conn, naming, n.column, std::numeric_limits<int>::max(), n, errorText);
  };
  // The file's own name for a key goes before the stored one, and the database is asked only when
  // the file gives none. An item without a description is shown by its key. False means that the
  // read failed, and the caller must then return 1 and not a refusal.
  const auto nameOf = [&](const CPersist::FoundItem& food, QString& name) {
    if (naming.FileFoods) name = naming.FileFoods->NameOf(food.Key);
    if (!name.isEmpty()) return true;
    CPersist::BaseFoodInfoRecord info;
    if (CPersist::GetBaseFoodInfo(conn, food.Key, info, errorText) != 0) return false;
    name = info.Description.isEmpty() ? QStringLiteral("the item of the key %1").arg(food.Key) : info.Description;
    return true;
  };
  const auto columnText = [&](int c) {
    const LineFoodColumn& column = naming.Columns[static_cast<size_t>(c)];
    return QStringLiteral("%1 \"%2\"").arg(column.Caption, column.Text.trimmed());
  };
  // Foods as a refusal names them: "N Sauce (a recipe)", and the key beside where names repeat.
  const auto foodsText = [&](const std::vector<CPersist::FoundItem>& foods, QString& text) {
    // Keeps the refusal to one readable line: 12 foods read "12 foods, A, B, C, D, E, 7 others",
    // each name with its type and key.
    constexpr size_t kShown = 5;
    QStringList names;
    for (size_t i = 0; i < foods.size() && i < kShown; ++i) {
      QString name;
      if (!nameOf(foods[i], name)) return false;
      names << (foods.size() == 1 ? QStringLiteral("%1 (%2)").arg(name, FoodTypeText(foods[i].ObjectType))
                                  : QStringLiteral("%1 (%2 of the key %3)")
                                        .arg(name, FoodTypeText(foods[i].ObjectType))
                                        .arg(foods[i].Key));
    }
    if (foods.size() > kShown) names << QStringLiteral("%1 others").arg(foods.size() - kShown);
    text = foods.size() == 1 ? names.front()
                             : QStringLiteral("%1 foods, %2").arg(foods.size()).arg(names.join(QStringLiteral(", ")));
    return true;
  };
  // The food of the first column that names one food alone; each other column names it where it
  // is among that column's foods.
  const ColumnRead* first = nullptr;
  // The pointer stays good because named gets no more elements from here on. A column read again
  // is changed in place, and the first one is not, since it holds the food already.
  for (const ColumnRead& n : named)
    if (n.foods.size() == 1) {
      first = &n;
      break;
    }
  CPersist::FoundItem food;
  int foodColumn = -1;
  if (first) {
    food = first->foods.front();
    foodColumn = first->column;
    const int firstColumn = first->column;
    for (ColumnRead& n : named) {
      // A column that already holds the food needs no second read. One that does not is read again
      // before it is judged, as its first read was limited and may have stopped short of the food.
      if (!n.Holds(food.Key) && readWhole(n) != 0) return 1;
      if (n.Holds(food.Key)) continue;
      QString firstName, other;
      if (!nameOf(food, firstName) || !foodsText(n.foods, other)) return 1;
      // The first column that disagrees ends the judgement, so a line gets one refusal even if
      // more of its columns disagree.
      found.Refusal = QStringLiteral("Its %1 names %2 (%3), its %4 names %5: a line is of one food.")
                          .arg(columnText(firstColumn), firstName, FoodTypeText(food.ObjectType), columnText(n.column),
                               other);
      return 0;
    }
  } else {
    // No column names one food alone: the foods every column names.
    for (ColumnRead& n : named)
      if (readWhole(n) != 0) return 1;
    // Starts from the first column's foods and strikes those that another column lacks. If the
    // name gives the keys 101 and 102 and the user code 102 and 205, only 102 is left and is the
    // line's food.
    std::vector<CPersist::FoundItem> common = named.front().foods;
    for (const ColumnRead& n : named)
      std::erase_if(common, [&](const CPersist::FoundItem& f) { return !n.Holds(f.Key); });
    if (common.size() != 1) {
      QStringList columns;
      for (const ColumnRead& n : named) columns << columnText(n.column);
      QString foods;
      // One column alone strikes nothing from its own foods, so an empty list comes from two
      // columns or more, and named[1] is there to be quoted.
      if (common.empty()) {
        QString firstFoods, otherFoods;
        if (!foodsText(named.front().foods, firstFoods) || !foodsText(named[1].foods, otherFoods)) return 1;
        found.Refusal = QStringLiteral("Its %1 names %2, its %3 names %4: a line is of one food.")
                            .arg(columnText(named.front().column), firstFoods, columnText(named[1].column), otherFoods);
        return 0;
      }
      if (!foodsText(common, foods)) return 1;
      found.Refusal =
          QStringLiteral("Its %1 %2 %3: a line is of one food, and its key, user code or type tells which.")
              .arg(columns.join(QStringLiteral(" and its ")), named.size() == 1 ? QStringLiteral("names")
                                                                                : QStringLiteral("name"),
                   foods);
      return 0;
    }
    food = common.front();
    foodColumn = named.front().column;
  }
  found.Column = foodColumn;
  // The yield of 1 is a placeholder until the checks below have passed; the last step sets the
  // real one.
  found.Food = ObjectKey(food.Key, 1, food.ObjectType);
  // ReadColumn narrows by type only where a column names several foods, and leaves them where none
  // is of the type. A key that names a single recipe on a line that says "ingredient" therefore
  // gets as far as this test and is refused here.
  if (naming.GivenType > 0 && naming.GivenType != food.ObjectType) {
    QString name;
    if (!nameOf(food, name)) return 1;
    found.Refusal = QStringLiteral("Its %1 \"%2\" names %3, and %4, which its %5 names, is %6.")
                        .arg(naming.TypeCaption, naming.TypeText.trimmed(), FoodTypeText(naming.GivenType), name,
                             columnText(foodColumn), FoodTypeText(food.ObjectType));
    return 0;
  }
  // The name of a further yield gives the line's yield where no column gives one, and refuses
  // another.
  const auto name = std::find_if(named.begin(), named.end(), [&](const ColumnRead& n) {
    return naming.Columns[static_cast<size_t>(n.column)].Kind == CPersist::ItemLookupKind::Name;
  });
  // Looks at the first name column that named a food. The yield counts only if the name reached
  // this very food through its stem.
  if (name != named.end()) {
    const auto yield = name->nameYields.find(food.Key);
    if (yield != name->nameYields.end()) found.NameYield = yield->second;
  }
  if (found.NameYield > 0 && naming.GivenYield > 0 && found.NameYield != naming.GivenYield) {
    found.Refusal = QStringLiteral("Its %1 names the yield %2, its %3 the yield %4.")
                        .arg(columnText(name->column), LineYieldText(found.NameYield), naming.YieldCaption,
                             LineYieldText(naming.GivenYield));
    return 0;
  }
  // The order of trust is the yield column, then the name, then 1. When the first two are both
  // given they agree here, as a difference was refused above.
  found.Food.SetYieldKey(naming.GivenYield > 0 ? naming.GivenYield : found.NameYield > 0 ? found.NameYield : 1);
  return 0;
}

// Builds a line of one column, the key, with the type beside it. A key that finds no food leaves
// the refusal empty and so answers true. The yield of the key is not judged. The refusal is
// overwritten on each path, so an old text does not linger.
bool JudgeKeyedLineFood(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, QString& refusal) {
  LineFoodNaming naming;
  naming.Columns.push_back({QStringLiteral("key"), CPersist::ItemLookupKind::PrimaryKey, QString::number(key.GetKey())});
  naming.GivenType = key.GetType();
  naming.TypeCaption = QStringLiteral("type");
  naming.TypeText = QString::number(key.GetType());
  LineFoodFound found;
  QString errorText;
  if (NameLineFood(conn, naming, found, errorText) != 0) {
    refusal = QStringLiteral("The food of the key %1 could not be read: %2").arg(key.GetKey()).arg(errorText);
    return false;
  }
  refusal = found.Refusal;
  return refusal.isEmpty();
}
