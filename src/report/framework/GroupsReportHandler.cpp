#include "report/framework/GroupsReportHandler.h"

#include <vector>

#include "app/GroupRecords.h"
#include "food/BaseFoodInterface.h"

namespace {
// Allergen groups have a section of their own.
constexpr int kAllergenGroupType = 5;
}  // namespace

void CGroupsReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  CBaseFoodInterface* object = GetDocumentObject();
  if (!object || object->GetGroupCount() == 0) return;
  std::vector<groupservices::GroupRecord> records;
  if (!groupservices::LoadGroupRecords(object->GetGroups(), records)) return;
  WrapParagraph(canvas, groupservices::JoinGroupNames(records, kAllergenGroupType), width, m_rows);
}
