#pragma once
// The ordered, owning list of the column properties of one grid. Every report control handler
// holds one: it clears the grid's columns and ClearColumns, adds one column per column
// properties object in column order (CColumnHandler::AddColumn, directly or through
// BuildColumns), then fills the rows. The print path and the text export read the list back.
#include <memory>

#include "report/framework/IColumnProperties.h"

namespace reportframework {
class ReportModel;
}

class IColumnHandler {
 public:
  virtual ~IColumnHandler() = default;
  virtual int GetColumnCount() const = 0;
  // Appends the object; the handler owns it from then on.
  virtual void AddColumnProperties(std::unique_ptr<IColumnProperties> properties) = 0;
  // The object at the index (0 is the first column); null outside 0 .. count - 1.
  virtual IColumnProperties* GetColumnProperties(int index) const = 0;
  // Deletes every held object and empties the list.
  virtual void ClearColumns() = 0;
  // Creates the grid columns of a grid.
  virtual void BuildColumns(reportframework::ReportModel& grid) = 0;
};
