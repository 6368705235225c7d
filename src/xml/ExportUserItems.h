#pragma once
// The logic of the export variant of the import instructions: which of the user's own items an
// export takes, by type and optionally limited to groups (all of them, or any one of them). The
// result is the search criteria that select the items to export.
#include <QString>
#include <functional>
#include <optional>

#include "util/SearchCriteria.h"
#include "xml/ImportInstructions.h"

class CPreferences;
class CLongVector;

class CExportUserItems : public CXMLImportInstructions {
 public:
  CExportUserItems(bool hasPersons, bool hasLabels) : CXMLImportInstructions(false, hasPersons, hasLabels) {
    Selection = -1;
  }

  static QString Caption() { return QStringLiteral("Export Instructions"); }
  static QString QuestionText() { return QStringLiteral("Which items in the database should be exported?"); }
  static QString AllItemsText() { return QStringLiteral("Export all user items in the database."); }
  static QString ByTypeText() { return QStringLiteral("Export by type:"); }

  // The dialog starts: "all items", and criteria for a search of the user's own items of the
  // chosen types with the user's settings (the run's preferences when none are given), with
  // room for a million results.
  void StartExport(const CPreferences* preferences = nullptr);
  // The groups chosen in the group selection replace the included groups; Clear empties them.
  void SetGroups(const CLongVector& groups);
  void ClearGroups();
  // The any-group choice and the groups' names from the criteria. A group's name comes from
  // the loaded group tree unless a lookup is given.
  void UpdateGroups();
  // OK: the types from the choices (recipes, ingredients, persons, labels in this order) and
  // AND or OR over the groups.
  void OkExport();

  const SearchCriteria& GetSearchCriteria() const { return Criteria; }
  SearchCriteria& GetSearchCriteria() { return Criteria; }

  // 0 "Include ALL groups (AND)", 1 "Include ANY group (OR)".
  int AnyGroup = 0;
  QString GroupsText;
  std::function<std::optional<QString>(int key)> GroupName;

 private:
  SearchCriteria Criteria;
};
