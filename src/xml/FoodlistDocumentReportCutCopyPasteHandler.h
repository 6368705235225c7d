#pragma once
// The clipboard handler of foodlist documents: selected rows become a small XML text
//
//   <root>
//     <IntakeDay createDate="05/14/2011" name="Day 1">      (a person's day)
//       <Meal itemKey="...">                                (a meal of the day, by its key)
//         <Item itemDataType="1" itemKey="..." itemYieldKey="..." itemQuantityText="1 1/2"
//               itemMeasureKey="..." mealType="3" itemMemo="..."/>
//       </Meal>
//     </IntakeDay>
//     <Item .../>                                           (a food line)
//   </root>
//
// and pasted text becomes new lines of the target document, each food loaded through the
// report handler. The recipe and person handlers say what a day, a meal and a line become.
#include <QByteArray>

#include "xml/IFoodlistDocumentReportCutCopyPasteHandler.h"

class CFoodlistItem;
class CXMLDataNode;

namespace clipboard {

class CFoodlistDocumentReportCutCopyPasteHandler : public IFoodlistDocumentReportCutCopyPasteHandler {
 public:
  // The hint of the views' update after a paste.
  static constexpr int kPasteUpdateHint = 0x10000001;

  ~CFoodlistDocumentReportCutCopyPasteHandler() override = default;

  bool CanPaste() override;
  QByteArray CopyRows(IClipboardReportHandler& handler) override;
  bool PutOnClipboard(const QByteArray& text) override;
  bool GetFromClipboard(QByteArray& text) override;
  void PasteText(IClipboardReportHandler& handler, const QByteArray& text, CLongVector& pastedKeys,
                 int insertPosition) override;
  bool HasClipboardData() override { return CanPaste(); }

  // The text of the selected rows, without touching the clipboard.
  QByteArray BuildRowsText(IClipboardReportHandler& handler);

 protected:
  // Writes the row's element under the parent: an Item for ingredient and recipe rows.
  virtual void WriteRow(CFoodlistItem& item, CXMLDataNode& parent, int index);
  virtual void PasteElements(IClipboardReportHandler& handler, CXMLDataNode& root, CLongVector& pastedKeys,
                             int insertPosition);
  // The item key of the row each element made, or -1.
  virtual int PasteIntakeDay(IClipboardReportHandler& handler, CXMLDataNode& element) = 0;
  virtual int PasteMeal(IClipboardReportHandler& handler, CXMLDataNode& element) = 0;
  virtual int PasteItem(IClipboardReportHandler& handler, CXMLDataNode& element, int insertPosition) = 0;

  void WriteRows(IClipboardReportHandler& handler, CXMLDataNode& root);
  static void WriteItemElement(const CFoodlistItem& item, CXMLDataNode& parent);
  // Makes the line of an Item element and adds it to the report's list; the line, or null. The
  // meal type and intake key are set when neither is -1.
  static CFoodlistItem* PasteItemElement(IClipboardReportHandler& handler, const CXMLDataNode& element, int mealKeyType,
                                         int intakeKey, int insertPosition);
  // Every child of a meal element as a line; the line of the last child (null when it failed).
  static CFoodlistItem* PasteMealItems(IClipboardReportHandler& handler, const CXMLDataNode& meal, int intakeKey);
  // Every meal of a day element; the line of the last one's last child.
  static CFoodlistItem* PasteDayMeals(IClipboardReportHandler& handler, const CXMLDataNode& day, int intakeKey);
  // A whole number of an attribute: 0 when it is missing or no number.
  static int IntAttribute(const CXMLDataNode& element, const QString& name);
};

}  // namespace clipboard
