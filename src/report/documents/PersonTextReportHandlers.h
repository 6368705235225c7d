#pragma once
// The lines of the person report's text sections: Client (2, name and address beside the phone,
// fax and e-mail), Medical (3, the physicians, allergies and dietary restrictions under
// underlined captions), Personal (4, one line of vital data) and Weight Gain/Loss (9, the
// desired weight beside the weekly change). Each handler holds a first list of lines and, for
// the two-column sections, a second list; BuildLines refills both from the person of the
// owner's document, and the grid shows a text column per list that holds lines, one row per
// line.
#include "report/framework/DocumentStringListReportHandler.h"
#include "report/framework/TextListColumnProperties.h"

class CPerson;

class CPersonTextReportHandler : public CDocumentStringListReportHandler {
 public:
  using CDocumentStringListReportHandler::CDocumentStringListReportHandler;

  // Empties both lists, then fills them from the person (nothing without one).
  void BuildLines();
  const TextListRows& GetFirstList() const { return m_first; }
  const TextListRows& GetSecondList() const { return m_second; }

  // A text column for each list that holds lines, the first list's first.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // One record per line, with a cell per column holding that column's line of the index (a
  // blank cell where the other list is shorter).
  void FillRows(reportframework::IReportGrid& grid) override;

 protected:
  virtual void FillLines(const CPerson& person) = 0;

  TextListRows m_first;
  TextListRows m_second;
};

class CPersonClientReportHandler : public CPersonTextReportHandler {
 public:
  using CPersonTextReportHandler::CPersonTextReportHandler;

 protected:
  // First list: the name, the address lines, the place line (city, state and ZIP code in
  // fields of 15, 8 and 8 blanks when empty, trimmed) and the country; second list: the phone,
  // fax and e-mail lines, after a blank line when the first list has an address. A name alone
  // takes the second list's lines below it; otherwise the shorter list is padded with blank
  // lines.
  void FillLines(const CPerson& person) override;
};

class CPersonMedicalReportHandler : public CPersonTextReportHandler {
 public:
  using CPersonTextReportHandler::CPersonTextReportHandler;

 protected:
  // For each of the physicians, allergies and dietary restrictions that the person has: a blank
  // line, the caption in the underlined report font, the text.
  void FillLines(const CPerson& person) override;
};

class CPersonalReportHandler : public CPersonTextReportHandler {
 public:
  using CPersonTextReportHandler::CPersonTextReportHandler;

 protected:
  // One line of the gender, the age, the height, the current weight, the activity level and
  // the BMI, four blanks between them, in the units of the StandardOfMeasure preference.
  void FillLines(const CPerson& person) override;
};

class CPersonWeightGainLossReportHandler : public CPersonTextReportHandler {
 public:
  using CPersonTextReportHandler::CPersonTextReportHandler;

 protected:
  // First list: "DesiredWeight: " and the desired weight, second list: "Gain/Loss per Week: "
  // and the weekly change, each in kg or lb. as StandardOfMeasure says; "N\A" for a weight
  // that is not set.
  void FillLines(const CPerson& person) override;
};
