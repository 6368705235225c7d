#pragma once
// The item document of a person (object type 3, paths ending ".per").
#include "app/BaseFoodDocument.h"

class CPerson;
class CPersonDietLog;

class CPersonDoc : public CBaseFoodDocument {
 public:
  CPersonDoc() = default;
  explicit CPersonDoc(std::unique_ptr<CBaseFoodInterface> item) : CBaseFoodDocument(std::move(item)) {}

  int GetDocumentType() const override { return 3; }
  QString GetTypeName() const override { return QStringLiteral("Person"); }
  QString GetExtension() const override { return QStringLiteral(".per"); }
  QString GetSaveQuestionName() const override;
  std::unique_ptr<CBaseFoodInterface> LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create,
                                               bool checkGroups, int& status) override;
  bool InitNewItem(bool isNew) override;
  // The person's names: OK renames the person (and its logs) and answers the full name.
  int ShowSaveAsDialog(QString& newName, int productKey, int supplierKey, int& newKey) override;
  // New keys for the entries of the diet log and exercise log, then the base Save As; a
  // failure brings the person back as it was.
  bool SaveAs() override;

  CPerson* GetPerson() const;
  CPersonDietLog* GetDietLog() const;
};
