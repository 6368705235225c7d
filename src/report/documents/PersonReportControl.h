#pragma once
// The grid of the person window's tabs (sections 5, 6 and 7): the foodlist grid with the
// person's clipboard handler for cut, copy and paste of diet rows (days, meals and foods).
#include "report/framework/FoodlistDocumentReportControl.h"
#include "xml/PersonReportCutCopyPasteHandler.h"

namespace reportdocuments {

class CPersonReportControl : public CFoodlistDocumentReportControl {
  Q_OBJECT
 public:
  // The handler is not owned.
  explicit CPersonReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent = nullptr);
  ~CPersonReportControl() override;

  clipboard::CFoodlistDocumentReportCutCopyPasteHandler& GetClipboardHandler() override { return m_clipboard; }

 private:
  clipboard::CPersonReportCutCopyPasteHandler m_clipboard;
};

}  // namespace reportdocuments
