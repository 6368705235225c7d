#pragma once
// The read-only sheets of a settings document's view: plain tabs inside the view, without the
// sheet's own buttons (the view carries the document's). The pages are added by AddPages.
#include "windowbase/TARQPropertySheet.h"

class CVardolinDoc;

class CVardolinPropertySheet : public CTARQPropertySheet {
  Q_OBJECT
 public:
  CVardolinPropertySheet(CVardolinDoc& document, QWidget* parent);
  virtual void AddPages() {}
  // The window opens wide enough for every tab to show whole; one made narrower scrolls its tabs.
  QSize sizeHint() const override;

 protected:
  CVardolinDoc& m_document;
};

// Options, Import File, Error Log File.
class CDocImportPropertySheet : public CVardolinPropertySheet {
  Q_OBJECT
 public:
  using CVardolinPropertySheet::CVardolinPropertySheet;
  void AddPages() override;
};

// Options, Selection Criteria, Export Documents, Export File, Error Log File.
class CDocExportPropertySheet : public CVardolinPropertySheet {
  Q_OBJECT
 public:
  using CVardolinPropertySheet::CVardolinPropertySheet;
  void AddPages() override;
};
