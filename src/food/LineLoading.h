#pragma once
// Whether an item weighs a line of it: a line names its food's yield and a measure, and counts
// only where the food, as it stands, has that yield and weighs that measure there. Asked before
// an item is replaced by another under its key, so that no line that uses it is left counting
// nothing.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistItemLookup.h"
#include "util/ObjectKey.h"

class CBaseFoodInterface;

// The item, as it stands, weighs an amount of the measure at the yield: the yield is one of its
// own, and the measure converts there (a weight always, a volume through a measure of volume, a
// count through its own measure, a serving and the whole item as the item states them). Where
// this holds, a line of the item at that yield and measure has a weight that can be told. A line
// of no measure (key 0 or below) asks for the yield alone.
bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey);

// Every stored line of another item (a recipe, a person's meal, a menu plan, a label) that uses
// the item of replacedKey and that the replacement, stored in its place, would leave without a
// weight: one sentence each, naming the line's holder, yield and measure and what the
// replacement is (source: "the file's recipe"). A replacement stored under another key keeps
// none of them. 1 when the lines could not be read, with the reason in errorText; a read that
// failed is no answer.
int LinesTheReplacementDrops(const daxLayer::ConnectionPtr& conn, int replacedKey, const CBaseFoodInterface& replacement,
                             const QString& source, QStringList& sentences, QString& errorText);
// The line that refuses such a replacement: the item is not replaced, and an Update (which keeps
// the item's yields and measures) is the way to change it.
QString ReplacementRefusedText(const CBaseFoodInterface& replacement, const QString& source);

// ---- The food a line names ----------------------------------------------------------------
// Every reader of a line's food (the delimited recipe rows, the XML recipe, meal and label lines,
// the text recipe) takes it by one rule: each column that names a food (its key, maker's code,
// user code or name) is looked up among the ingredients and recipes; the line's food is the one
// food they name, whichever column names it. Columns that name two foods are refused with one
// line naming both, and so is a type column (an ingredient, a recipe) that the food found is not.
// A column that names no food says nothing of it (the reader says so where no column names one).
// A name reads both as a food's whole name and, where it ends " (<yield's name>)", as the name the
// program gives a line of that food at that yield: it names each food it reads as, and the other
// columns (a key, a user code, the type) tell which. Where the columns together still name several
// foods (a name several foods share, and nothing else), the line is refused with one line naming
// them: the program never picks one of them.

// The name the program gives a line of a further yield, "<name> (<yield's name>)": the yield
// (stem the name before it), or 0 (and no stem) where the text does not end so.
int NamedYield(const QString& name, QString& stem);

struct LineFoodColumn {
  QString Caption;  // the column as the reader shows it: "Item Key", "itemTarqCode"
  CPersist::ItemLookupKind Kind = CPersist::ItemLookupKind::Name;
  QString Text;  // as the line gives it; empty names nothing
};

// The foods a file being read brings (an XML import's ingredients and recipes), which its lines
// may name before they are stored: each column looks among them as it looks among the stored foods,
// so that a line whose key names one of them and whose name names another food is refused as any
// line of two foods is.
class LineFoodFileFoods {
 public:
  void Add(int key, int objectType, const QString& name, const QString& userCode, int makersCode);
  // The file's foods the column's text names (the kind's comparison: a name or user code without
  // regard to case, a key or maker's code as a whole number above 0).
  void Find(CPersist::ItemLookupKind kind, const QString& text, std::vector<CPersist::FoundItem>& found) const;
  // The name of the file's food of the key, or an empty text where the file holds none.
  QString NameOf(int key) const;
  bool Holds(int key) const { return ByKey.count(key) != 0; }
  bool Empty() const { return Foods.empty(); }

 private:
  struct FileFood {
    int Key;
    int ObjectType;
    QString Name;
  };
  std::vector<FileFood> Foods;
  std::multimap<QString, size_t> ByName, ByUserCode;
  std::multimap<int, size_t> ByKey, ByMakersCode;
};

struct LineFoodNaming {
  std::vector<LineFoodColumn> Columns;
  // The foods the file being read brings, beside the stored ones (null: the stored foods alone).
  const LineFoodFileFoods* FileFoods = nullptr;
  // The type column: 1 an ingredient, 2 a recipe, 0 where the line gives none.
  int GivenType = 0;
  QString TypeCaption;
  QString TypeText;
  // The yield column (0 where the line gives none): a name of a further yield that names another
  // yield is refused with both.
  int GivenYield = 0;
  QString YieldCaption;
};

struct LineFoodFound {
  // The food (key -1 where no column names one); its yield is the given one, else the one the
  // name gives, else 1.
  ObjectKey Food{-1, 1, ObjIngredient};
  int Column = -1;     // the index of the first column that names it
  int NameYield = 0;   // the yield the name column gives ("<name> (<yield's name>)"), else 0
  QString Refusal;     // the one line that refuses the line's columns, empty when they hold
  bool Found() const { return Food.GetKey() > 0 && Refusal.isEmpty(); }
};

// Looks the line's columns up and judges them by the rule above. 0 done (found tells the food,
// none, or the refusal); 1 when a lookup failed, the reason in errorText: a read that failed is no
// answer.
int NameLineFood(const daxLayer::ConnectionPtr& conn, const LineFoodNaming& naming, LineFoodFound& found,
                 QString& errorText);

// A line named by its key and type alone (pasted or dropped text): its food by the rule above.
// True where the key's food is of the type (or names no stored food, which its load then says);
// false with the refusal line, or the reason a lookup failed, in refusal.
bool JudgeKeyedLineFood(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, QString& refusal);
