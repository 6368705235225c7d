#pragma once
// The report windows of a document found by their view class (the class name that also names
// the view's placement section, or the name of a class it derives from), and what the program
// does to the one found: bring it forward, close it, print it or read its report text.
#include <QString>

class CTARQDocument;
class CTARQView;

namespace windowbase {

// What FindReportView does to the view it found.
enum class ReportViewAction {
  Find,      // nothing: the view is handed back
  Activate,  // its window comes forward, restored when minimised
  Close,     // its window closes
  Print,     // its Print command runs (the print dialog)
  Text,      // its report text (caption, header, report, footer) is appended to the text given
};

// The first view of the document whose class is the one named or one derived from it, with the
// caption when one is given; the action done on it. Null when the document has none.
CTARQView* FindReportView(const CTARQDocument& document, const QString& viewClass,
                          ReportViewAction action = ReportViewAction::Find, const QString& caption = QString(),
                          QString* text = nullptr);

// The first view of the document of the class; null when it has none.
inline CTARQView* FindViewOfClass(const CTARQDocument& document, const QString& viewClass) {
  return FindReportView(document, viewClass);
}
// Closes the frame of the document's first view of the class; false when it has none.
inline bool CloseReportView(const CTARQDocument& document, const QString& viewClass) {
  return FindReportView(document, viewClass, ReportViewAction::Close) != nullptr;
}

}  // namespace windowbase
