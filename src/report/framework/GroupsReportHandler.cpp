/*
 * Refills the section's rows from the names of the document object's groups; the old rows go
 * first, so a missing object, no groups or a failed load leaves the section empty.
 */
#include "report/framework/GroupsReportHandler.h"

#include <vector>

#include "app/GroupRecords.h"
#include "food/BaseFoodInterface.h"
#include "util/GroupKeys.h"

void CGroupsReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  CBaseFoodInterface* object = GetDocumentObject();
  if (!object || object->GetGroupCount() == 0) return;
  std::vector<groupservices::GroupRecord> records;
  if (!groupservices::LoadGroupRecords(object->GetGroups(), records)) return;
  // Allergen groups have a section of their own.
  WrapParagraph(canvas, groupservices::JoinGroupNames(records, kAllergenGroupType), width, m_rows);
}
