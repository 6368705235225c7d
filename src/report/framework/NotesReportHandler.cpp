/*
 * Clears the old rows, then wraps the object's memo into new ones; no object counts as empty
 * notes.
 */
#include "report/framework/NotesReportHandler.h"

#include "food/BaseFoodInterface.h"

void CNotesReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  CBaseFoodInterface* object = GetDocumentObject();
  const QString notes = object ? object->GetMemo() : QString();
  if (!notes.isEmpty()) WrapParagraph(canvas, notes, width, m_rows);
}
