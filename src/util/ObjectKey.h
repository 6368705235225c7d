#pragma once
// The identity of a business object: the key of the item in its tables, the key of the yield
// in which the item is taken, and the item's object type. A plain copyable value.
#include <QString>

// Object type codes; each business object class answers its own.
enum ObjectType : int {
  ObjNone = 0,
  ObjIngredient = 1,
  ObjRecipe = 2,
  ObjPerson = 3,
  ObjMenuPlan = 4,
  ObjStandardProfile = 5,
  ObjActivity = 6,
  ObjPersonMeal = 7,
  ObjPersonIntake = 8,
  ObjRecipeItem = 9,
  ObjPersonMealItem = 10,
  ObjPersonIntakeItem = 11,
  ObjPersonDietLog = 12,
  ObjPersonDietLogItem = 13,
  ObjExerciseLog = 14,
  ObjExerciseLogItem = 15,
  ObjExerciseDay = 16,
  ObjExerciseDayItem = 17,
  ObjLabel = 18,
  ObjLabelProxy = 19,
  ObjLabelItem = 20,
  ObjLabelItemProxy = 21,
  // 22 and 23 have no class but are accepted as valid types.
  ObjLastValidType = 23,
};

class ObjectKey {
 public:
  ObjectKey() = default;
  ObjectKey(int key, int yieldKey, int type) : m_key(key), m_yieldKey(yieldKey), m_type(type) {}

  int GetKey() const { return m_key; }
  void SetKey(int key) { m_key = key; }
  int GetYieldKey() const { return m_yieldKey; }
  void SetYieldKey(int yieldKey) { m_yieldKey = yieldKey; }
  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }
  void SetObjectType(int type) { m_type = type; }

  void Set(int key, int yieldKey, int type);
  ObjectKey& Init(int key, int yieldKey, int type);
  void Reset() { Set(-1, -1, 0); }
  // Reads all three fields; returns the type.
  int Get(int& key, int& yieldKey, int& type) const;
  void Assign(const ObjectKey& other) { *this = other; }

  bool operator==(const ObjectKey& other) const = default;

  // Key above 0 or exactly -1 (a new item), yield key above 0, type 1 to 23.
  bool IsValid() const;

  // "key|yield|type", e.g. "17|1|1"; the default key reads "-1|-1|0".
  QString ToString() const;
  // Parses the text form; anything behind the third field (such as "|" and a path) is
  // ignored. An empty text, or one with fewer than three fields, gives false and leaves the
  // key unchanged. Each field is read like strtol (leading blanks, a sign, digits up to the
  // first other character; no digits give 0).
  bool FromString(const QString& text);

 private:
  int m_key = -1;
  int m_yieldKey = -1;
  int m_type = 0;
};
