#pragma once
// The base of the grid handlers of a document report's sections: it knows the document report
// handler that owns the section. Each section's handler builds its own columns and rows.
#include "report/framework/IDocumentReportControlHandler.h"
#include "report/framework/ReportControlHandler.h"

class CBaseFoodInterface;

class CDocumentReportControlHandler : public CReportControlHandler, public IDocumentReportControlHandler {
 public:
  // The owner is not owned.
  explicit CDocumentReportControlHandler(CDocumentReportHandler* owner) : m_owner(owner) {}

  CDocumentReportHandler* GetDocumentReportHandler() override { return m_owner; }

  // Shows "Failed to update report columns because memory allocation failed." with the error
  // icon: a column that could not be made or added.
  static void ShowColumnsFailed();

 protected:
  // The owner's report kind: 1 ingredient, 2 recipe, 3 person; 0 without an owner.
  int GetOwnerReportKind();
  // Whether the user selected the section of the owner's kind: ingredientId for kind 1,
  // recipeId for kind 2; false for any other kind.
  bool IsSectionSelected(int ingredientId, int recipeId);
  // The document's item (ingredient or recipe), or null.
  CBaseFoodInterface* GetDocumentFood();
  // The business object of the owner's document adaptor, or null.
  CBaseFoodInterface* GetDocumentObject();

 private:
  CDocumentReportHandler* m_owner;
};
