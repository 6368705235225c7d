#pragma once
// Small records of the reference tables and the text list that several subsystems pass around.
#include <QString>
#include <QStringList>

// One row of UYieldInfo.
class CYieldInfo {
 public:
  CYieldInfo() = default;
  CYieldInfo(int key, const QString& name) : YieldKey(key), Name(name) {}

  int GetKey() const { return YieldKey; }
  void SetKey(int key) { YieldKey = key; }
  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }

 private:
  int YieldKey = -1;
  QString Name;
};

// One row of UNutrientGroupInfo: a nutrient category (60001 to 60014; 60000 is no category).
class CNutrientCategoryInfo {
 public:
  CNutrientCategoryInfo() = default;
  CNutrientCategoryInfo(int key, const QString& name) : NutrientGroupKey(key), NutrientGroupName(name) {}
  CNutrientCategoryInfo(const CNutrientCategoryInfo&) = default;
  CNutrientCategoryInfo& operator=(const CNutrientCategoryInfo&) = default;
  virtual ~CNutrientCategoryInfo() = default;

  int GetKey() const { return NutrientGroupKey; }
  void SetKey(int key) { NutrientGroupKey = key; }
  QString GetName() const { return NutrientGroupName; }
  void SetName(const QString& name) { NutrientGroupName = name; }

  bool IsSameKey(const CNutrientCategoryInfo& other) const { return NutrientGroupKey == other.NutrientGroupKey; }
  // The order in which category lists are sorted: by key.
  bool IsLessThan(const CNutrientCategoryInfo& other) const { return NutrientGroupKey < other.NutrientGroupKey; }
  bool IsValid() const;

 private:
  int NutrientGroupKey = 60000;
  QString NutrientGroupName;
};

// An ordered list of texts with safe access by index; also the caption stack of the progress
// display (Push and Pop).
class CStringVector {
 public:
  int GetCount() const { return static_cast<int>(Texts.size()); }
  // A copy of the text at the index, or an empty text outside the list.
  QString GetAt(int index) const;
  void AddWithBlank(const QString& text) { Texts.append(text + QLatin1Char(' ')); }
  // Splits the text at every run of the delimiter characters and appends each piece trimmed of
  // white space (a piece of blanks only becomes an empty text). A text of tooLong characters or
  // more (1,024 unless given) appends nothing.
  void AddTokens(const QString& text, const QString& delimiters, int tooLong = 1024);
  void Push(const QString& text) { Texts.append(text); }
  void Pop() {
    if (!Texts.isEmpty()) Texts.removeLast();
  }

 private:
  QStringList Texts;
};

// The stored form of the maker's nutrient amounts in the database and in XML interchange files.
// The encoding is the identity: the stored form is the amount itself, so callers must keep it
// as a real number, never cut it to a whole one. A negative amount, and anything that is not a
// finite number, is stored and read back as no value (-1.0).
double EncodeNutrientValue(double amount);
double DecodeNutrientValue(double stored);
