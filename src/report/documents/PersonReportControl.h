#pragma once
// The grid of the person window's tabs (sections 5, 6 and 7): the foodlist grid with the
// person's clipboard handler for cut, copy and paste of diet rows (days, meals and foods). The
// Diet grid (5) is the foodlist grid throughout; the Exercises (6) and Clinical (7) grids open
// their own context menus, and their Delete and Enter keys run the person view's operations of
// their tab instead of the diet log's.
#include "report/framework/FoodlistDocumentReportControl.h"
#include "xml/PersonReportCutCopyPasteHandler.h"

namespace reportdocuments {

class CPersonReportControl : public CFoodlistDocumentReportControl {
  Q_OBJECT
 public:
  // The handler is not owned; sectionId is the tab section the grid shows.
  CPersonReportControl(CFoodlistDocumentReportHandler* handler, int sectionId, QWidget* parent = nullptr);
  ~CPersonReportControl() override;

  int GetSectionId() const { return m_sectionId; }
  // Menu 257 on Diet, 275 on Exercises, 276 on Clinical.
  int GetContextMenuId() const override;
  clipboard::CFoodlistDocumentReportCutCopyPasteHandler& GetClipboardHandler() override { return m_clipboard; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int m_sectionId;
  clipboard::CPersonReportCutCopyPasteHandler m_clipboard;
};

}  // namespace reportdocuments
