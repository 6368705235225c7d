#pragma once
// The clipboard handler of person documents: days, meals and food lines of the diet log. A
// pasted day or meal that meets one already there asks whether to replace it, merge into it or
// add a new day (PasteConflictChoices). Meals and lines go into the day of the first selected
// row; days need no selection.
#include "xml/FoodlistDocumentReportCutCopyPasteHandler.h"

class CPersonDietLog;

namespace clipboard {

class CPersonReportCutCopyPasteHandler : public CFoodlistDocumentReportCutCopyPasteHandler {
 protected:
  // An IntakeDay for a day row, a Meal for a meal row, else as the base.
  void WriteRow(CFoodlistItem& item, CXMLDataNode& parent, int index) override;
  int PasteIntakeDay(IClipboardReportHandler& handler, CXMLDataNode& element) override;
  int PasteMeal(IClipboardReportHandler& handler, CXMLDataNode& element) override;
  int PasteItem(IClipboardReportHandler& handler, CXMLDataNode& element, int insertPosition) override;

  static void WriteIntakeDayElement(CFoodlistItem& day, CXMLDataNode& parent);
  static void WriteMealElement(CFoodlistItem& meal, CXMLDataNode& parent);

 private:
  static CPersonDietLog* DietLogOf(IClipboardReportHandler& handler);
  // The day holding the first selected row; null without one.
  static CFoodlistItem* SelectedDay(IClipboardReportHandler& handler, CPersonDietLog& log);
  // A new day named and dated after the last one, added to the person; null when refused.
  static CFoodlistItem* AddNextDay(IClipboardReportHandler& handler, CPersonDietLog& log);
};

}  // namespace clipboard
