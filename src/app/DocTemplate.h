#pragma once
// The document templates of the item documents: for each family (persons, recipes, ingredients,
// labels) the document class, the string that names its documents and files, and the views it
// opens, each in its frame. The first template of a family is the family's own: a document of
// the family opens in its view. The others are the family's report windows.
//
// A template names its view and frame by class; the window program registers a window maker
// per view class (windowbase/ReportViewMakers.h), so a template whose view has no maker yet
// cannot open (its family's documents wait for their window).
#include <QString>
#include <memory>
#include <vector>

class CBaseFoodDocument;

// The families, as the bits of CTARQApp's DocumentKindFlags.
constexpr int kFamilyPersons = 1;
constexpr int kFamilyRecipes = 2;
constexpr int kFamilyIngredients = 4;
constexpr int kFamilyLabels = 8;

// The view classes the templates name.
namespace docview {
constexpr const char* kPersonReportView = "CPersonReportView";
constexpr const char* kRecipeReportView = "CRecipeReportView";
constexpr const char* kIngredientReportView = "CIngredientReportView";
constexpr const char* kLabelReportView = "CLabelReportView";
constexpr const char* kLabelProxyView = "CLabelProxyView";
}  // namespace docview

class CDocTemplate {
 public:
  CDocTemplate(int family, int resourceId, int objectType, QString viewClass, QString frameClass);

  int GetFamily() const { return m_family; }
  // The resource of the family's document string: 132 persons, 133 labels, 134 recipes, 136
  // ingredients.
  int GetResourceId() const { return m_resourceId; }
  // The object type of the family's items: 3, 2, 1 or 18.
  int GetObjectType() const { return m_objectType; }
  const QString& GetViewClass() const { return m_viewClass; }
  const QString& GetFrameClass() const { return m_frameClass; }

  // A field of the document string: 0 window title, 1 document name, 2 new-file name, 3 filter
  // name, 4 filter extension, 5 file type id, 6 file type name; empty past the last.
  QString GetDocString(int index) const;
  // ".per", ".rec", ".ing" or ".lab".
  QString GetFilterExtension() const { return GetDocString(4); }
  // A new document of the family's class, without an item.
  std::unique_ptr<CBaseFoodDocument> CreateDocument() const;

 private:
  int m_family;
  int m_resourceId;
  int m_objectType;
  QString m_viewClass;
  QString m_frameClass;
};

// The document string of the resource, its seven fields joined by "\n"; empty for another id.
QString DocumentString(int resourceId);

// The templates of the families in the flags, in the order they are registered: the ten of
// persons, the twelve of recipes, the one of ingredients, the one of labels.
std::vector<std::unique_ptr<CDocTemplate>> BuildDocTemplates(int familyFlags);
