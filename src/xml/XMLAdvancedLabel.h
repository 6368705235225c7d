#pragma once
// Labels (type 18) in XML interchange files: the common item part (with the label option, the
// page objects and the barcode), then "barcodeString" and one "labelItem" per product line,
// each with its serving texts in three languages ("labelItemLanguage"). Product lines name
// their recipes by key and type; the recipes travel as elements of their own.
//
// Reading a label element replaces the label's product lines by the element's, so that reading
// the same element twice never doubles them; an element without product lines (an update
// record) leaves them as they are.
#include "xml/XMLBaseFood.h"

class CLabel;
class CLabelItem;

class CXMLAdvancedLabel : public CXMLBaseFood {
 public:
  QString GetTagName() const override { return QStringLiteral("label"); }
  int GetDataType() const override { return 18; }
  bool ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) override;
  bool WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) override;

  // The label behind an item, or null.
  static CLabel* AsLabel(CBaseFoodInterface* item);
  void WriteLabelItem(CXMLDataNode& element, const CLabelItem& line);
  void ReadLabelItem(const CXMLDataNode& node, CLabelItem& line);

 protected:
  bool IsItemOfType(const CBaseFoodInterface& item) const override;
  QString NotOfTypeText() const override { return QStringLiteral("Not an Label."); }
  QString CannotCreateText() const override { return QStringLiteral("Unable to create new Label object."); }
};
