/*
 * Tells a barcode search by its characters alone: "0123*" passes because of its star, "0123" fails
 * for want of one.
 */
#include "util/UPCText.h"

#include "util/NumberText.h"

bool IsUPCText(const QString& text) {
  if (text.isEmpty()) return false;
  if (IsNumericText(text) && !text.contains(QLatin1Char('.')) && text.size() == 12) return true;
  bool star = false;
  for (QChar c : text) {
    if (c == QLatin1Char('*'))
      star = true;
    else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  }
  return star;
}
