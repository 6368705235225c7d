#pragma once
// The notes section (ingredient 76, recipe 39, person 11): the object's notes; no rows (and so
// no column) when they are empty.
#include "report/framework/ParagraphReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CNotesReportHandler : public CParagraphReportHandler {
 public:
  using CParagraphReportHandler::CParagraphReportHandler;

  TextListRows& GetRows() override { return m_rows; }
  // Refills the rows, wrapped at the width.
  void BuildText(platform::Canvas& canvas, int width);

 private:
  TextListRows m_rows;
};
