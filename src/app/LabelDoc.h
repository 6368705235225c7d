#pragma once
// The item document of a label (object type 18, paths ending ".lab").
#include "app/BaseFoodDocument.h"

class CLabel;

class CLabelDoc : public CBaseFoodDocument {
 public:
  CLabelDoc() = default;
  explicit CLabelDoc(std::unique_ptr<CBaseFoodInterface> item) : CBaseFoodDocument(std::move(item)) {}

  int GetDocumentType() const override { return 18; }
  QString GetTypeName() const override { return QStringLiteral("Label"); }
  QString GetExtension() const override { return QStringLiteral(".lab"); }
  std::unique_ptr<CBaseFoodInterface> LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool create,
                                               bool checkGroups, int& status) override;
  // The label settings of the new label; the document is created only when they are accepted.
  bool InitNewItem(bool isNew) override;
  // New keys for the label's items, then the base Save As; a failure brings the label back.
  bool SaveAs() override;
  // The base; then message 10039 when some products of the label were not found.
  bool OnOpenDocument(const QString& path) override;

  CLabel* GetLabel() const;
};
