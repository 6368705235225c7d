#pragma once
// The import options page without its widgets: the import file and error log, the document
// type ("Ingredient", "Recipe") with Update or Create, and what to do with an item that
// matches one of the database.
#include "dialogs/settings/DocOptionsController.h"

namespace settingsdialogs {

class ImportDocController : public DocOptionsController {
 public:
  enum Control { ErrorLogControl = 1049 };

  using DocOptionsController::DocOptionsController;

  // A new document's file names ("Import.txt" and "Error Log.txt" in the current folder),
  // stored in the document, then type and radio from the operation.
  void Init();

  // The ImportOperation of a document type (0 ingredient, 1 recipe) and a radio (0 update, 1
  // create); -1 when they give none.
  static int GetSelectedOperation(int documentType, int radio);

  int MatchAction() const;
  void SetMatchAction(int action);

  PageProblem Validate() const;

 protected:
  int OperationOf(int documentType, int radio) const override { return GetSelectedOperation(documentType, radio); }
  // Every type and radio that the page offers gives an operation.
  int FallbackOperation(int documentType) const override { return documentType == 1 ? kRecipeUpdate : 0; }
  void ShowOperation() override;

 private:
  static constexpr int kRecipeUpdate = 2;
};

}  // namespace settingsdialogs
