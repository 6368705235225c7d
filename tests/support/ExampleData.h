#pragma once
// The example data of examples/ (ingredients.txt with the allergens of allergens.xml, and
// recipes.txt) as items built in memory, for tests that want realistic items with known keys:
// ingredient i (in file order) has key kFirstExampleIngredientKey + i (its key in the file),
// recipe j kFirstExampleRecipeKey + j. The measure list must be loaded (measure names are looked
// up). Header-only, on the item builders.
//
//   ExampleData data = ReadExampleData(EXAMPLES_DIR);
//   for (auto& ingredient : data.ingredients) ingredient->SaveToDB(conn, error);
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <vector>

#include "reference/MeasureText.h"
#include "support/ItemBuilders.h"
#include "util/NumberText.h"

constexpr int kFirstExampleIngredientKey = 3000001;
constexpr int kFirstExampleRecipeKey = 3000101;

struct ExampleData {
  std::vector<std::unique_ptr<CIngredient>> ingredients;
  std::vector<std::unique_ptr<CRecipe>> recipes;
};

// The fields of a comma-separated line whose texts are in double quotes (doubled inside).
inline QStringList SplitExampleLine(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  fields << field;
  return fields;
}

// The rows of an example file, without its heading row.
inline std::vector<QStringList> ReadExampleRows(const QString& path) {
  std::vector<QStringList> rows;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) rows.push_back(SplitExampleLine(lines[i].trimmed()));
  return rows;
}

inline double ExampleNumber(const QString& text) {
  double value = -1.0;
  ParseQuantityText(text, value);
  return value;
}

// The allergen groups (group keys 401 to 408) that each example ingredient is stored in, by the
// ingredient's key, as allergens.xml's update records give them: the interchange keeps them in
// their stored sense, an ingredient in a group being free of that allergen.
inline std::map<int, std::vector<int>> ReadExampleAllergens(const QString& folder) {
  static const std::map<QString, int> kAllergenKeys = {
      {QStringLiteral("Milk"), 401},      {QStringLiteral("Eggs"), 402},    {QStringLiteral("Fish"), 403},
      {QStringLiteral("Crustacean Shellfish"), 404}, {QStringLiteral("Tree Nuts"), 405},
      {QStringLiteral("Peanuts"), 406},   {QStringLiteral("Wheat"), 407},   {QStringLiteral("Soybeans"), 408}};
  std::map<int, std::vector<int>> groups;
  QFile file(folder + QStringLiteral("/allergens.xml"));
  if (!file.open(QIODevice::ReadOnly)) return groups;
  QXmlStreamReader reader(&file);
  int key = -1;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QLatin1String("ingredient")) {
      key = reader.attributes().value(QLatin1String("primaryKey")).toInt();
      groups[key];
    } else if (reader.name() == QLatin1String("Group")) {
      const auto found = kAllergenKeys.find(reader.attributes().value(QLatin1String("groupName")).toString());
      if (found != kAllergenKeys.end() && key > 0) groups[key].push_back(found->second);
    }
  }
  return groups;
}

inline ExampleData ReadExampleData(const QString& folder) {
  // The nutrient of each column of ingredients.txt from its fourth on, as its settings document
  // names them.
  static const int kNutrients[] = {0, 1, 2, 3, 6, 17, 18, 21, 22, 60, 47, 53, 58, 37};
  ExampleData data;
  std::map<QString, CIngredient*> byUserCode;
  const std::map<int, std::vector<int>> allergens = ReadExampleAllergens(folder);
  for (const QStringList& row : ReadExampleRows(folder + QStringLiteral("/ingredients.txt"))) {
    if (row.size() < 24) continue;
    const int key = row[0].toInt();
    IngredientBuilder builder(key);
    builder.Name(row[1]).UserCode(row[2]).Basis(ExampleNumber(row[3]));
    for (int i = 0; i < 14; ++i) builder.Nutrient(kNutrients[i], ExampleNumber(row[4 + i]));
    builder.Measure(ExampleNumber(row[18]), FindMeasureKey(row[19]), ExampleNumber(row[20]));
    builder.Measure(ExampleNumber(row[21]), FindMeasureKey(row[22]), ExampleNumber(row[23]));
    data.ingredients.push_back(builder.Build());
    if (const auto found = allergens.find(key); found != allergens.end())
      for (const int group : found->second) data.ingredients.back()->SetGroupMembership(group, true);
    byUserCode[row[2]] = data.ingredients.back().get();
  }
  // One row per recipe item; a recipe's rows come together.
  std::vector<std::vector<QStringList>> recipes;
  for (const QStringList& row : ReadExampleRows(folder + QStringLiteral("/recipes.txt"))) {
    if (row.size() < 8) continue;
    if (recipes.empty() || recipes.back().front()[1] != row[1]) recipes.emplace_back();
    recipes.back().push_back(row);
  }
  int key = kFirstExampleRecipeKey;
  for (const auto& rows : recipes) {
    RecipeBuilder builder(key++);
    const QStringList& first = rows.front();
    builder.Name(first[0]).UserCode(first[1]).ServingWeight(ExampleNumber(first[2]));
    for (const QStringList& row : rows) {
      const CIngredient* food = byUserCode[row[5]];
      if (!food) continue;
      auto copy = food->Clone();
      builder.Item(std::move(copy), row[6], FindMeasureKey(row[7]));
    }
    data.recipes.push_back(builder.Recalculated().Build());
    // As the import makes a new recipe: free of the major allergens itself (their groups are
    // stored in the inverse sense), so that its statement names its items' allergens alone.
    for (int group = 401; group <= 408; ++group) data.recipes.back()->SetGroupMembership(group, true);
  }
  return data;
}
