#pragma once
// "Import File" / "Export File": the document's delimited file as a grid of its selected
// fields, read again each time the page is shown, with the number of rows under it.
#include "windowbase/TARQPropertyPage.h"

class CVardolinDoc;
class FileFieldsModel;
class QLabel;
class QTreeView;

class CFieldsDataPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CFieldsDataPage(CVardolinDoc& document, const QString& caption);

  // Reads the file and rebuilds the grid and the count.
  void ShowFileData();
  bool ValidateData(PageValidationInfo&) override { return true; }
  bool OnSetActive() override;

  QTreeView* Grid() const { return m_grid; }
  QLabel* CountLabel() const { return m_count; }
  FileFieldsModel* Model() const { return m_model; }

 private:
  CVardolinDoc& m_document;
  FileFieldsModel* m_model;
  QTreeView* m_grid;
  QLabel* m_count;
};
