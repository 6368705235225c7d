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
  // Whether a labelItem element is a line the label can hold as the file gives it: the type of
  // its food an ingredient or a recipe, a quantity of 0 or more, texts of languages 1 to 3, and a
  // food that the database or the file holds (JudgeLineFood). A line that is not is named with
  // why in a read warning (NotRead); Failed, with the database's reason in errorText, when the
  // lookup fails.
  LineFood JudgeLabelLine(const CXMLDataNode& node, QString& errorText);

 protected:
  bool IsItemOfType(const CBaseFoodInterface& item) const override;
  QString NotOfTypeText() const override { return QStringLiteral("Not an Label."); }
  QString CannotCreateText() const override { return QStringLiteral("Unable to create new Label object."); }
};
