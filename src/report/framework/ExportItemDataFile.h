#pragma once
// The export of a document's item to an item data file (".tqx"), shared by the document report
// views and the label windows: the path through the file-choice service with a replace
// question, the file written by the application (WriteItemDataFile), and the outcome shown.
class CBaseFoodDocument;
class CBaseFoodInterface;

namespace reportframework {

// The proposed name is the document's item name made a valid file name. A cancelled choice or
// a refused replace opens no connection. False when nothing was written.
bool ExportItemDataFile(const CBaseFoodDocument& document, CBaseFoodInterface* item);

}  // namespace reportframework
