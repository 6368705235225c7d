/*
 * Gives the general item document the type number, names and path ending of an ingredient, and
 * replaces its load and new-item steps.
 */
#pragma once
// The item document of an ingredient (object type 1, paths ending ".ing").
#include "app/BaseFoodDocument.h"

class CIngredient;

class CIngredientDoc : public CBaseFoodDocument {
 public:
  CIngredientDoc() = default;
  // Ownership of the item moves to the base document; the caller's pointer is empty afterwards.
  explicit CIngredientDoc(std::unique_ptr<CBaseFoodInterface> item) : CBaseFoodDocument(std::move(item)) {}

  int GetDocumentType() const override { return 1; }
  QString GetTypeName() const override { return QStringLiteral("Ingredient"); }
  QString GetExtension() const override { return QStringLiteral(".ing"); }
  QString GetSaveQuestionName() const override;
  std::unique_ptr<CBaseFoodInterface> LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create,
                                               bool checkGroups, int& status) override;
  bool InitNewItem(bool isNew) override;

  CIngredient* GetIngredient() const;
};
