#pragma once
// The groups section (ingredient 75, recipe 36, person 10): the names of the object's groups,
// allergen groups left out, a group that cannot be read as "Undefined Group: <key>".
#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CGroupsReportHandler : public CParagraphReportHandler {
 public:
  using CParagraphReportHandler::CParagraphReportHandler;

  TextListRows& GetRows() override { return m_rows; }
  // Refills the rows, wrapped at the width.
  void BuildText(platform::Canvas& canvas, int width);

 private:
  TextListRows m_rows;
};
