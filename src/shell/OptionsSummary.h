#pragma once
// What the options summary page shows of a settings document: the page title and labels of an
// import or an export, the document type and operation, the file, the selected fields, the
// separator and qualifier texts, the heading flag and, for an export, the write mode.
#include <QString>
#include <QStringList>

class CVardolinDoc;

struct OptionsSummary {
  QString pageTitle;
  QString operationLabel;
  QString fileLabel;
  QString headingLabel;
  QString documentType;
  QString operation;
  bool showOperation = true;
  bool showWriteMode = false;
  QString fileText;
  QStringList fields;
  QString separatorText;
  QString qualifierText;
  bool firstRowHeadings = false;
  int writeMode = 0;

  // The texts of the document. A value outside a table leaves the text of the summary it
  // refreshes (so a summary refreshed from such a document keeps what it showed).
  void RefreshFrom(const CVardolinDoc& document);

  // A field description of 60 characters or more shows its first 57 and "...".
  static constexpr int kFieldWidth = 60;
};
