#pragma once
// Report texts leaving the program: a text file, the clipboard, and the Export Report command
// that sends a document's report sections to either or both. The views' own exports
// (CTARQView) write through the same services, so every report text lands the same way: UTF-8,
// the text's own CR LF line ends, every failure shown.
#include <QString>

class CTARQDocument;

namespace windowbase {

// Creates the file (an existing one is replaced whole once the text is written) and writes the
// text; "Could not write data to <path>." (warning) and false when it could not.
bool WriteTextFile(const QString& text, const QString& path);
// "Could not write data to <path>." as a warning.
void ShowWriteFailure(const QString& path);
// "Export completed successfully" as information.
void ShowExportDone();
// The text becomes the clipboard's plain text; "Failed to copy data to clipboard." (warning)
// and false without a clipboard.
bool CopyTextToClipboard(const QString& text);
// Asks "<path> already exists. Do you want to replace it?" when the file exists and may be
// written: false when the user says No. A file that cannot be written asks nothing (writing it
// then reports the failure).
bool ConfirmReplaceFile(const QString& path);

// The class of the report view of a document type (1 ingredient, 2 recipe, 3 person); empty
// for any other type, which has no report text.
QString ReportViewClassOf(int documentType);

// Export Report: the export dialog of the document's report sections and destinations, then
// the text of the document's report view (its caption, the header and footer texts and its
// sections, followed by CR LF) to the clipboard and to the chosen path with ".txt" in place of
// its extension. Documents without report text do nothing.
void ExportReportSections(CTARQDocument& document);

}  // namespace windowbase
