#pragma once
// The base of every cell class: no font of its own.
#include "report/framework/IColumnItemProperties.h"

class CColumnItemProperties : public IColumnItemProperties {
 public:
  bool GetFont(LOGFONT&) const override { return false; }
};
