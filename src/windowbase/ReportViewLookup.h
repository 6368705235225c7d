#pragma once
// The report windows of a document found by their view class (the class name that also names
// the view's placement section).
#include <QString>

class CTARQDocument;
class CTARQView;

namespace windowbase {

// The first view of the document whose class is the one named; null when it has none.
CTARQView* FindViewOfClass(const CTARQDocument& document, const QString& viewClass);
// Closes the frame of the document's first view of the class; false when it has none.
bool CloseReportView(const CTARQDocument& document, const QString& viewClass);

}  // namespace windowbase
