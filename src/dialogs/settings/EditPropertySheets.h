#pragma once
// The modal sheets that edit a settings document: a wizard for a new document, a tree of pages
// for an open one. Their pages write into the document they are given, which is a working copy
// while the sheet runs.
#include "windowbase/TARQPropertySheet.h"

class CVardolinDoc;

// "Edit Import": import options, selected fields, format options.
class CEditImportPropertySheet : public CTARQPropertySheet {
  Q_OBJECT
 public:
  CEditImportPropertySheet(CVardolinDoc* document, SheetMode mode, QWidget* parent = nullptr);
};

// "Edit Export": export options, selected fields, selection criteria, format options; no Apply
// button.
class CEditExportPropertySheet : public CTARQPropertySheet {
  Q_OBJECT
 public:
  CEditExportPropertySheet(CVardolinDoc* document, SheetMode mode, QWidget* parent = nullptr);
};
