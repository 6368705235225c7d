#pragma once
// One cell of a column for one row: its text, colours and optional font. A column creates it,
// applies it to the grid's record item (CColumnProperties::ApplyItemProperties) and deletes it
// again; only bar cells live on, owned by their column (CBarGraphColumnProperties).
#include <QString>

#include "platform/LogFont.h"

class IColumnItemProperties {
 public:
  virtual ~IColumnItemProperties() = default;
  virtual QString GetText() const = 0;
  // COLORREF values (0x00BBGGRR).
  virtual COLORREF GetTextColor() const = 0;
  virtual COLORREF GetBackgroundColor() const = 0;
  // True when the cell has a font of its own, which it copies out.
  virtual bool GetFont(LOGFONT& font) const = 0;
};
