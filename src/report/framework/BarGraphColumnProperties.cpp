#include "report/framework/BarGraphColumnProperties.h"

void CBarGraphColumnProperties::AddItemProperties(std::unique_ptr<IBarGraphColumnItemProperties> cell) {
  if (cell) m_cells.push_back(std::move(cell));
}
