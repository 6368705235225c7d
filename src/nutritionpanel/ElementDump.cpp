/*
 * Turns an element tree into indented text lines by walking it depth first, parent before
 * children. Each element is measured again as it is reached, which is why the walk needs the
 * canvas and a tree it may modify.
 */
#include "nutritionpanel/ElementDump.h"

#include "nutritionpanel/CompositeElement.h"
#include "nutritionpanel/Line.h"
#include "nutritionpanel/Paragraph.h"
#include "nutritionpanel/TextElement.h"

namespace nutritionpanel {

namespace {

// The first match wins, so a class derived from another one tested here has to be tested before
// its base.
QString KindName(const CElement& e) {
  if (dynamic_cast<const CCenteredNutritionFacts*>(&e)) return QStringLiteral("Title");
  if (dynamic_cast<const CParagraph*>(&e)) return QStringLiteral("Paragraph");
  if (dynamic_cast<const CText*>(&e)) return QStringLiteral("Text");
  if (dynamic_cast<const CLine*>(&e)) return QStringLiteral("Line");
  if (dynamic_cast<const CTable*>(&e)) return QStringLiteral("Table");
  if (dynamic_cast<const CCompositeColumn*>(&e)) return QStringLiteral("Column");
  if (dynamic_cast<const CCompositeRow*>(&e)) return QStringLiteral("Row");
  return QStringLiteral("Element");
}

void Dump(CElement& e, platform::Canvas& dc, int depth, QStringList& out) {
  const QSize size = e.GetSize(dc);
  QString line = QString(depth * 2, QLatin1Char(' ')) + KindName(e) +
                 QStringLiteral(" (%1,%2) %3x%4")
                     .arg(e.GetPosition().x())
                     .arg(e.GetPosition().y())
                     .arg(size.width())
                     .arg(size.height());
  // Line feeds are escaped in a copy of the text, so the element stays unchanged and still takes
  // one output line.
  if (dynamic_cast<const CText*>(&e)) {
    QString text = e.Format().Text;
    line += QStringLiteral(" \"") + text.replace(QLatin1Char('\n'), QLatin1String("\\n")) + QLatin1Char('"');
  }
  out << line;
  // The base class reports a count of -1, which ends the recursion at elements without children.
  for (int i = 0; i < e.GetCount(); ++i) Dump(*e.GetAt(i), dc, depth + 1, out);
}

}  // namespace

QStringList DumpElementTree(CElement& root, platform::Canvas& dc) {
  QStringList out;
  Dump(root, dc, 0, out);
  return out;
}

}  // namespace nutritionpanel
