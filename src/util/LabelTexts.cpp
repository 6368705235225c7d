/*
 * Maps a group number to its fixed heading and keeps one footnote text for the process, which the
 * setter and getter both reach through the same function.
 */
#include "util/LabelTexts.h"

namespace {
QString& FootnoteOverride() {
  // Built on the first call, and empty until the setter stores something.
  static QString text;
  return text;
}
}  // namespace

QString GetDualRecommendationHeadingText(int group) {
  switch (group) {
    case 0:
      return QStringLiteral("% Daily Value for Adults and Children 4 or More Years of Age");
    case 1:
      return QStringLiteral("% Daily Value for Infants up to 12 Months of Age");
    case 2:
      return QStringLiteral("% Daily Value for Children Under 4 Years of Age");
    default:
      return QStringLiteral("Enum value not supported for Dual Recommendations");
  }
}

void SetSecondaryFootnoteOverride(const QString& text) { FootnoteOverride() = text; }
QString GetSecondaryFootnoteOverride() { return FootnoteOverride(); }
