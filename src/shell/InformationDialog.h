#pragma once
// "Information": read-only, the program's version, the database the program is connected to
// with its structure and content versions, and the operating system with the machine's
// physical memory. The texts come from ProgramInformation.
#include "app/ProgramInformation.h"
#include "windowbase/TARQDialog.h"

class QLabel;

class CInformationDialog : public CTARQDialog {
  Q_OBJECT
 public:
  CInformationDialog(CTARQApp& app, QWidget* parent = nullptr);

  const ProgramInformation& Information() const { return m_info; }
  // The label showing a text of ProgramInformation, by its place in the dialog from the top.
  QLabel* Field(int index) const { return m_fields.value(index); }

 protected:
  void OnInitDialog() override;

 private:
  CTARQApp& m_app;
  ProgramInformation m_info;
  QList<QLabel*> m_fields;
};
