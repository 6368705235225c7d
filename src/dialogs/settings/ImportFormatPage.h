#pragma once
// The import edit sheet's "Format Options": separator, qualifier and whether the first row of
// the file holds headings. In the wizard, reaching it enables Finish.
#include "dialogs/settings/FormatOptionsPage.h"

class CImportFormatPage : public CFormatOptionsPage {
  Q_OBJECT
 public:
  CImportFormatPage(CVardolinDoc* document, bool wizardMode);

  bool ValidateData(PageValidationInfo& info) override;
};
