#pragma once
// "Format Options": the last page of the import and export edit sheets. The field separator,
// the text qualifier and the heading row; an export adds its decimal places and whether it
// overwrites or appends to the file. Every change goes into the document at once.
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class QCheckBox;
class QComboBox;
class QFormLayout;

class CFormatOptionsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  QComboBox* SeparatorBox() const { return m_separator; }
  QComboBox* QualifierBox() const { return m_qualifier; }
  QCheckBox* HeadingsBox() const { return m_headings; }

 protected:
  CFormatOptionsPage(int templateId, CVardolinDoc* document, bool wizardMode, const QStringList& separators,
                     const QString& headingText);
  // Shows the document's values.
  virtual void ShowMembers();
  QFormLayout* Form() const { return m_form; }

  CVardolinDoc& m_document;

 private:
  QFormLayout* m_form;
  QComboBox* m_separator;
  QComboBox* m_qualifier;
  QCheckBox* m_headings;
};
