#pragma once
// The export edit sheet's "Format Options": decimal places, separator, qualifier, the heading
// row and the write mode ("Overwrite" or "Append").
#include "dialogs/settings/FormatOptionsPage.h"

class QRadioButton;
class QSpinBox;

class CExportFormatOptionsPage : public CFormatOptionsPage {
  Q_OBJECT
 public:
  CExportFormatOptionsPage(CVardolinDoc* document, bool wizardMode);

  QSpinBox* DecimalPlacesBox() const { return m_decimals; }
  QRadioButton* OverwriteRadio() const { return m_overwrite; }
  QRadioButton* AppendRadio() const { return m_append; }

 protected:
  void ShowMembers() override;

 private:
  QSpinBox* m_decimals;
  QRadioButton* m_overwrite;
  QRadioButton* m_append;
};
